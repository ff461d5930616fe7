/*
 * Tests the program task dialog through the DialogTest fixture. Each test builds a program task,
 * and bearbeiten opens the shared form modally with it and runs a callback that drives the
 * controls. bearbeiten returns true for OK and false for cancel. The test then checks the task's
 * fields, its stored bytes, the arguments the copied helper program records, or the messages
 * collected in bediener. The default comment is always the program, a blank and the parameters,
 * built with placeholders left as typed. Only the started programs get the placeholders replaced.
 */
#include "DV_ProgrammEinstellungen.h"

#include "DialogTestHilfe.h"
#include "FakeClock.h"
#include "KonfigSatz.h"
#include "Modal.h"
#include "TaskObjekt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class ProgrammDialogTest : public DialogTest {
protected:
    // Starts from the defaults that TaskNachArtVorbelegen gives a program task with no log folder.
    // Fields not set here keep those defaults.
    t_TaskObjekt task(const QString &programm, const QString &parameter) const
    {
        t_TaskObjekt t;
        TaskNachArtVorbelegen(t, ta_Programm, /*logOrdner=*/{});
        ProgrammdateiSetzen(t, programm);
        t.Parameter = parameter;
        return t;
    }

    // One form per test. A test with several bearbeiten calls therefore also checks that the form
    // reloads each task over what the last one left.
    TForm_ProgrammEinstellungen form;
};

} // namespace

TEST_F(ProgrammDialogTest, LoadsAndStoresEveryField)
{
    // Constructing the form must set its global pointer to this instance.
    EXPECT_EQ(Form_ProgrammEinstellungen, &form);
    t_TaskObjekt t = task(QStringLiteral("/opt/a/prog"), QStringLiteral("-x datei.txt"));
    t.Flags = 0;
    t.Beschreibung = {true, QStringLiteral("alt"), QStringLiteral("frei")};
    t.Timeout = 45;
    // The first pass only confirms. It checks that loading fills every control and that OK writes
    // the same values back.
    EXPECT_TRUE(bearbeiten(form, t, [](QWidget *d) {
        EXPECT_EQ(Kind<QLineEdit>(d, "Programmdatei_Eingabe")->text(), QStringLiteral("/opt/a/prog"));
        EXPECT_EQ(Kind<QLineEdit>(d, "Parameter_Eingabe")->text(), QStringLiteral("-x datei.txt"));
        EXPECT_FALSE(Kind<QCheckBox>(d, "Ausfuehren_Schalter")->isChecked());
        EXPECT_TRUE(Kind<QRadioButton>(d, "FreitextKommentar_Schalter")->isChecked());
        // The default comment is the program and the parameters joined by a blank: "/opt/a/prog" +
        // " " + "-x datei.txt".
        EXPECT_EQ(Kind<QLineEdit>(d, "StandardKommentar_Eingabe")->text(), QStringLiteral("/opt/a/prog -x datei.txt"));
        EXPECT_EQ(Kind<QLineEdit>(d, "FreitextKommentar_Eingabe")->text(), QStringLiteral("frei"));
        EXPECT_EQ(Kind<QComboBox>(d, "Timeout_Auswahl")->currentText(), QStringLiteral("45 Sekunden"));
        Klick(d, "OkKnopf");
    }));
    EXPECT_EQ(t.Programmdatei, QStringLiteral("/opt/a/prog"));
    EXPECT_EQ(t.Parameter, QStringLiteral("-x datei.txt"));
    EXPECT_EQ(t.Flags, 0);
    EXPECT_TRUE(t.Beschreibung.Freitext);
    EXPECT_EQ(t.Beschreibung.Standardkommentar, QStringLiteral("/opt/a/prog -x datei.txt"));
    EXPECT_EQ(t.Beschreibung.Freitextkommentar, QStringLiteral("frei"));
    EXPECT_EQ(t.Timeout, 45);

    // Item 8 of the time-out list is "2 Minuten", which is stored as 120. "frei" is not a start of
    // the old default, so the free comment stays even though the default changes.
    EXPECT_TRUE(bearbeiten(form, t, [](QWidget *d) {
        Tippen(d, "Programmdatei_Eingabe", QStringLiteral("/usr/bin/neu"));
        Tippen(d, "Parameter_Eingabe", QStringLiteral("b c"));
        Kind<QCheckBox>(d, "Ausfuehren_Schalter")->setChecked(true);
        Kind<QRadioButton>(d, "StandardKommentar_Schalter")->setChecked(true);
        Kind<QComboBox>(d, "Timeout_Auswahl")->setCurrentIndex(8);
        Klick(d, "OkKnopf");
    }));
    EXPECT_EQ(t.Programmdatei, QStringLiteral("/usr/bin/neu"));
    EXPECT_EQ(t.Parameter, QStringLiteral("b c"));
    EXPECT_EQ(t.Flags & kFlagAusfuehren, kFlagAusfuehren);
    EXPECT_FALSE(t.Beschreibung.Freitext);
    EXPECT_EQ(t.Beschreibung.Standardkommentar, QStringLiteral("/usr/bin/neu b c"));
    EXPECT_EQ(t.Beschreibung.Freitextkommentar, QStringLiteral("frei"));
    EXPECT_EQ(t.Timeout, 120);
}

TEST_F(ProgrammDialogTest, CancelLeavesTheTaskAsItWas)
{
    t_TaskObjekt t = task(QStringLiteral("prog"), QStringLiteral("p"));
    // The stored default differs from what the dialog would build, so a rebuild written back on
    // cancel would show in the bytes.
    t.Beschreibung = {false, QStringLiteral("gespeichert, nicht neu gebaut"), QString()};
    t.Timeout = 90;
    // The packed bytes cover every stored field, so any change at all fails the comparison.
    const QByteArray vorher = TaskBytes(t);
    EXPECT_FALSE(bearbeiten(form, t, [](QWidget *d) {
        Tippen(d, "Programmdatei_Eingabe", QStringLiteral("anders"));
        Tippen(d, "Parameter_Eingabe", QString());
        Kind<QComboBox>(d, "Timeout_Auswahl")->setCurrentIndex(2);
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_EQ(TaskBytes(t), vorher);
}

TEST_F(ProgrammDialogTest, DefaultCommentIsProgramBlankParameterAndTheFreeCommentStays)
{
    // The default comment keeps the blank even at an edge: "C:\X.EXE" with no parameters gives
    // "C:\X.EXE " with a trailing blank, and an empty program gives a leading blank. Placeholders
    // stay as typed. The free comment keeps its value in every row, including the empty one.
    const struct {
        const char *programm;
        const char *parameter;
        const char *frei;
        const char *standard;
    } kFaelle[] = {
        {"C:\\X.EXE", "", "", "C:\\X.EXE "},
        {"/usr/bin/prog", "-a b", "", "/usr/bin/prog -a b"},
        {"", "brief.odt", "Brief", " brief.odt"},
        {"[&TASK_PROG]p", "[dd].txt", "/usr", "[&TASK_PROG]p [dd].txt"},
    };
    for (const auto &f : kFaelle) {
        t_TaskObjekt t = task(QString::fromUtf8(f.programm), QString::fromUtf8(f.parameter));
        t.Beschreibung.Freitextkommentar = QString::fromUtf8(f.frei);
        EXPECT_TRUE(bearbeiten(form, t, [](QWidget *d) { Klick(d, "OkKnopf"); }));
        EXPECT_EQ(t.Beschreibung.Standardkommentar, QString::fromUtf8(f.standard)) << f.programm;
        EXPECT_EQ(t.Beschreibung.Freitextkommentar, QString::fromUtf8(f.frei)) << f.programm;
    }
}

// The button follows each text change, including edits made by insert and backspace without focus.
// It is enabled only while the parameters are not empty.
TEST_F(ProgrammDialogTest, FileDisplayButtonFollowsTheParameterText)
{
    t_TaskObjekt t = task(QStringLiteral("prog"), QString());
    EXPECT_FALSE(bearbeiten(form, t, [](QWidget *d) {
        auto *knopf = Kind<QPushButton>(d, "DateiAusgabe_Knopf");
        EXPECT_FALSE(knopf->isEnabled());
        Kind<QLineEdit>(d, "Parameter_Eingabe")->insert(QStringLiteral("x"));
        EXPECT_TRUE(knopf->isEnabled());
        Kind<QLineEdit>(d, "Parameter_Eingabe")->backspace();
        EXPECT_FALSE(knopf->isEnabled());
        Klick(d, "AbbruchKnopf");
    }));
    t_TaskObjekt mitParameter = task(QStringLiteral("prog"), QStringLiteral("a.txt"));
    EXPECT_FALSE(bearbeiten(form, mitParameter, [](QWidget *d) {
        EXPECT_TRUE(Kind<QPushButton>(d, "DateiAusgabe_Knopf")->isEnabled());
        Klick(d, "AbbruchKnopf");
    }));
}

// "Bearbeiten..." starts what the task run starts: the program's path placeholder and
// the parameters' date placeholders replaced.
TEST_F(ProgrammDialogTest, EditStartsTheProgramWithPlaceholdersReplacedAndWaits)
{
    // The fake clock fixes the date, so [yyyy]-[mm]-[dd] turns into one known argument.
    const FakeClock uhr(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
    helferKopie(programmOrdner() + QStringLiteral("helfer"));
    // [&TASK_PROG] becomes the program folder, where the helper was copied. The quoted "zwei
    // Worte" reaches the program as one argument without its quotes.
    t_TaskObjekt t = task(QStringLiteral("[&TASK_PROG]helfer"), QStringLiteral("-d [yyyy]-[mm]-[dd] \"zwei Worte\""));
    QStringList argumente;
    EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
        Klick(d, "Bearbeiten_Knopf");
        // The click returns when the program has ended.
        argumente = helferArgumente();
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_EQ(argumente, (QStringList{QStringLiteral("-d"), QStringLiteral("2026-03-04"), QStringLiteral("zwei Worte")}));
    // A successful start reports nothing.
    EXPECT_TRUE(bediener.texte().isEmpty()) << bediener.texte().join(u'\n').toStdString();
}

TEST_F(ProgrammDialogTest, EditReportsWhatCannotStartByItsTypedName)
{
    // This file exists, unlike "fehlt.odt", so its row checks a failure other than a missing file.
    ordner.schreibe(QStringLiteral("programm/ohne Zuordnung.xyz"), "x");
    const struct {
        const char *programm;
        const char *parameter;
        const char *meldung;
    } kFaelle[] = {
        {"[&TASK_PROG]fehlt", "x", "Fehler beim Ausführen von [&TASK_PROG]fehlt"},
        {"", "[&TASK_PROG]fehlt.odt", "Fehler beim Öffnen von [&TASK_PROG]fehlt.odt"},
        {"", "[&TASK_PROG]ohne Zuordnung.xyz", "Fehler beim Öffnen von [&TASK_PROG]ohne Zuordnung.xyz"},
    };
    for (const auto &f : kFaelle) {
        bediener.eintraege.clear();
        t_TaskObjekt t = task(QString::fromUtf8(f.programm), QString::fromUtf8(f.parameter));
        EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
            Klick(d, "Bearbeiten_Knopf");
            // A failed start leaves the dialog open.
            EXPECT_TRUE(d->isVisible());
            Klick(d, "AbbruchKnopf");
        }));
        EXPECT_EQ(bediener.texte(), QStringList{QString::fromUtf8(f.meldung)}) << f.parameter;
    }
}

TEST_F(ProgrammDialogTest, FileDisplayStartsTheViewerOfTheProgramFolderOnTheReplacedName)
{
    // The fake clock fixes the year and month, which [yy][mm] turn into two digits each.
    const FakeClock uhr(QDateTime(QDate(2026, 11, 30), QTime(9, 0)));
    // The viewer is looked up under this name in the program folder. The program field "prog"
    // plays no part in the file display.
    helferKopie(programmOrdner() + QStringLiteral("vistrane"));
    t_TaskObjekt t = task(QStringLiteral("prog"), QStringLiteral("[&TASK_PROG]bericht_[yy][mm].txt"));
    EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
        Klick(d, "DateiAusgabe_Knopf");
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_EQ(helferArgumente(), QStringList{programmOrdner() + QStringLiteral("bericht_2611.txt")});
    EXPECT_TRUE(bediener.texte().isEmpty());
}

TEST_F(ProgrammDialogTest, AMissingViewerIsNamedInTheMessage)
{
    t_TaskObjekt t = task(QStringLiteral("prog"), QStringLiteral("a.txt"));
    EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
        Klick(d, "DateiAusgabe_Knopf");
        Klick(d, "AbbruchKnopf");
    }));
    // A missing viewer is reported by its full path, not by the name as typed.
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Fehler beim Ausführen von ") + programmOrdner()
                                            + QStringLiteral("vistrane")});
}

// The choosers keep the path placeholder of the text and rebuild the comment.
TEST_F(ProgrammDialogTest, ChoosersPutThePlaceholderBackAndRebuildTheComment)
{
    const struct {
        const char *knopf;
        const char *edit;
    } kFaelle[] = {
        {"ProgrammDatei_AuswahlKnopf", "Programmdatei_Eingabe"},
        {"ParameterDatei_AuswahlKnopf", "Parameter_Eingabe"},
    };
    // The chosen file lies in the program folder, so the dialog can turn that prefix back into
    // [&TASK_PROG].
    ordner.schreibe(QStringLiteral("programm/neu.dat"), "x");
    for (const auto &f : kFaelle) {
        t_TaskObjekt t = task(QStringLiteral("[&TASK_PROG]alt"), QStringLiteral("[&TASK_PROG]alt"));
        // bediener answers the next file dialog with this path.
        bediener.dateiAntworten = {{true, programmOrdner() + QStringLiteral("neu.dat"), 0}};
        QString standard;
        EXPECT_TRUE(bearbeiten(form, t, [&](QWidget *d) {
            Klick(d, f.knopf);
            standard = Kind<QLineEdit>(d, "StandardKommentar_Eingabe")->text();
            Klick(d, "OkKnopf");
        }));
        // Checked on the form after it has closed, because its controls keep the last text.
        EXPECT_EQ(Kind<QLineEdit>(&form, f.edit)->text(), QStringLiteral("[&TASK_PROG]neu.dat")) << f.knopf;
        // Choosing a file rebuilds the default comment from both fields at once.
        EXPECT_EQ(standard, t.Programmdatei + u' ' + t.Parameter) << f.knopf;
        EXPECT_TRUE(standard.contains(QStringLiteral("[&TASK_PROG]neu.dat"))) << f.knopf;
    }
}

// Both buttons split the parameters before the placeholders are replaced, so a folder
// with blanks stays one argument.
TEST_F(ProgrammDialogTest, AFolderWithBlanksStaysOneArgument)
{
    // A view folder whose path has blanks and quotes in it, which a split after replacement would
    // break apart.
    Konfiguration->ProgrammPfade.VIEW_FORM = ordner.wurzel() + QStringLiteral("/form mit \"blank\"/");
    helferKopie(programmOrdner() + QStringLiteral("helfer"));
    helferKopie(programmOrdner() + QStringLiteral("vistrane"));
    const QStringList erwartet{ordner.wurzel() + QStringLiteral("/form mit \"blank\"/bericht.txt"), QStringLiteral("-x")};
    // The helper's earlier record is removed before each button, so helferArgumente reads only
    // this run.
    for (const char *knopf : {"Bearbeiten_Knopf", "DateiAusgabe_Knopf"}) {
        QFile::remove(ausgabe);
        t_TaskObjekt t = task(QStringLiteral("[&TASK_PROG]helfer"), QStringLiteral("[&VIEW_FORM]bericht.txt -x"));
        EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
            Klick(d, knopf);
            Klick(d, "AbbruchKnopf");
        }));
        // The whole replaced path stays the first argument and "-x" is the second, for both
        // buttons.
        EXPECT_EQ(helferArgumente(), erwartet) << knopf;
    }
    EXPECT_TRUE(bediener.texte().isEmpty());
}
