/*
 * Tests for the data-retrieval task dialog, opened through TaskBearbeiten on a task record. The
 * fixture builds a configuration manager, sets the display program path and the log folder, and
 * creates the form last. Helpers write the display program's INI file and timestamped logs, and
 * they copy a start helper under program names. An environment variable tells that helper where to
 * write the arguments it was started with, so tests can read them back. Each test drives the form
 * through a queued action that ends with a chosen button, then checks the task record, the button
 * states or the recorded arguments.
 */
#include "DatenAbrufEinstellungen.h"

#include "BedienerAufzeichnung.h"
#include "DialogTestHilfe.h"
#include "EnvGuard.h"
#include "KonfigVerwaltung.h"
#include "Modal.h"
#include "StartHelferAusgabe.h"
#include "TestUmgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QPixmap>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DatenAbrufTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        // Created before the configuration fields are set and before the form is built.
        verwaltung = std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{});
        Konfiguration->LumivarProgramm = anzeige() + QStringLiteral("Lumivar.EXE");
        // The log folder name contains a blank, so a log path has to reach a started program as a
        // single argument.
        Konfiguration->ProgrammPfade.LOGPATH = ordner.wurzel() + QStringLiteral("/log mit blank/");
        QDir().mkpath(anzeige());
        // Built last, after the display folder exists and the paths are set.
        form = std::make_unique<TForm_DatenAbrufEinstellungen>();
    }
    void TearDown() override
    {
        // The form is released before the configuration manager, the reverse of their creation
        // order.
        form.reset();
        verwaltung.reset();
    }

    [[nodiscard]] QString anzeige() const { return ordner.wurzel() + QStringLiteral("/lumivar/"); }
    void programm(const char *name) const
    {
        // Gives the display folder a real executable under the given name, which the form treats
        // as that program being present.
        ASSERT_TRUE(QFile::copy(QStringLiteral(START_HELFER), anzeige() + QString::fromLatin1(name)));
    }
    void ini(const QByteArray &abruf) const
    {
        // Each call replaces the whole INI, with the given lines under the [Abruf] section.
        ordner.schreibe(QStringLiteral("lumivar/LumiVAR.INI"), "[Abruf]\n" + abruf);
    }
    QString log(const char *name, int sekunden) const
    {
        // The log is written and then its modification time is set to a fixed base plus the given
        // seconds, so tests decide which log is newest.
        const QString pfad = ordner.schreibe(QStringLiteral("log mit blank/") + QString::fromLatin1(name), "log");
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(8, 0)).addSecs(sekunden),
                                  QFileDevice::FileModificationTime));
        return pfad;
    }

    static t_TaskObjekt abrufTask(quint8 nummer, const QString &parameter = QStringLiteral("/para/NORD.VPA"))
    {
        t_TaskObjekt task;
        AbrufTaskInitialisieren(task);
        task.AbrufNummer = nummer;
        task.Parameter = parameter;
        return task;
    }

    // The action runs inside the modal dialog, then the named button ends it. OK is the default.
    bool bearbeiten(t_TaskObjekt &task, const std::function<void(QWidget *)> &aktion, const char *ende = "OkKnopf")
    {
        ImModalenDialog([&aktion, ende](QWidget *d) {
            aktion(d);
            QTest::mouseClick(Kind<QPushButton>(d, ende), Qt::LeftButton);
        });
        return form->TaskBearbeiten(task);
    }

    static QString nummer(QWidget *d) { return Kind<QLineEdit>(d, "KonfigNr_Edit")->text(); }
    static QString name(QWidget *d) { return Kind<QLineEdit>(d, "AbrufKonfig_Edit")->text(); }

    // File in which the start helper records the arguments it was called with.
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
    t_BedienerAufzeichnung bediener;
    std::unique_ptr<t_KonfigVerwaltung> verwaltung;
    std::unique_ptr<TForm_DatenAbrufEinstellungen> form;
};

} // namespace

TEST_F(DatenAbrufTest, TheJobSelectorWrapsAndShowsTwoDigits)
{
    ini("Job-Konfig.1=Erster\nJob-Konfig.16=Letzter\n");
    t_TaskObjekt task = abrufTask(16);
    ASSERT_TRUE(bearbeiten(task, [](QWidget *d) {
        auto *auswahl = Kind<QSpinBox>(d, "AbrufKonfig_UpDown");
        // Number 16 shows with its INI name "Letzter".
        EXPECT_EQ(nummer(d), QStringLiteral("16"));
        EXPECT_EQ(name(d), QStringLiteral("Letzter"));
        EXPECT_TRUE(Kind<QLineEdit>(d, "AbrufKonfig_Edit")->isVisibleTo(d));
        // Stepping up from the maximum 16 wraps to 1, shown as "01".
        auswahl->stepUp();
        EXPECT_EQ(nummer(d), QStringLiteral("01"));
        EXPECT_EQ(name(d), QStringLiteral("Erster"));
        auswahl->stepDown();
        EXPECT_EQ(nummer(d), QStringLiteral("16"));
        // 16 to 01, then six more steps up reach 07, which has no INI entry, so the name shown is
        // "Info07".
        auswahl->stepUp();
        for (int i = 0; i < 6; ++i)
            auswahl->stepUp();
        EXPECT_EQ(nummer(d), QStringLiteral("07"));
        EXPECT_EQ(name(d), QStringLiteral("Info07"));
    }));
    // OK stores the number reached, 7.
    EXPECT_EQ(task.AbrufNummer, 7);
    // The job does not enter the comment.
    EXPECT_EQ(task.Beschreibung.Standardkommentar, QStringLiteral("/para/NORD.VPA: Datenabruf"));
}

TEST_F(DatenAbrufTest, WithoutTheIniOnlyTheNumber)
{
    t_TaskObjekt task = abrufTask(3);
    ASSERT_TRUE(bearbeiten(task, [](QWidget *d) {
        // Without the INI, the number still shows as two digits, and the name edit is hidden.
        EXPECT_EQ(nummer(d), QStringLiteral("03"));
        EXPECT_FALSE(Kind<QLineEdit>(d, "AbrufKonfig_Edit")->isVisibleTo(d));
    }));
    EXPECT_EQ(task.AbrufNummer, 3);
}

TEST_F(DatenAbrufTest, StoresOnOkAndNothingOnCancel)
{
    t_TaskObjekt task = abrufTask(2, QStringLiteral("/para/ALT.VPA"));
    // A timeout outside the selection list must survive Cancel unchanged.
    task.Timeout = 90; // not in the list
    // Packed bytes taken before the dialog, so the check after Cancel covers every field, not just
    // the ones changed.
    const QByteArray haupt = task.Hauptblock().Packen();
    const QByteArray erweiterung = task.Erweiterung().Packen();
    const auto aendern = [](QWidget *d) {
        auto *datei = Kind<QLineEdit>(d, "Parameterdatei_Eingabe");
        datei->setText(QStringLiteral("/para/NEU.VPA"));
        // Leaving the edit is what refreshes the default comment from the new file name.
        QFocusEvent aus(QEvent::FocusOut);
        QApplication::sendEvent(datei, &aus);
        EXPECT_EQ(Kind<QLineEdit>(d, "StandardKommentar_Eingabe")->text(), QStringLiteral("/para/NEU.VPA: Datenabruf"));
        Kind<QSpinBox>(d, "AbrufKonfig_UpDown")->stepUp();
        // The fifth timeout entry, which the test expects to store as 20.
        Kind<QComboBox>(d, "Timeout_Auswahl")->setCurrentIndex(4);
        Kind<QCheckBox>(d, "Ausfuehren_Schalter")->setChecked(false);
    };
    EXPECT_FALSE(bearbeiten(task, aendern, "AbbruchKnopf"));
    EXPECT_EQ(task.Hauptblock().Packen(), haupt);
    EXPECT_EQ(task.Erweiterung().Packen(), erweiterung);

    EXPECT_TRUE(bearbeiten(task, aendern));
    EXPECT_EQ(task.Parameter, QStringLiteral("/para/NEU.VPA"));
    // Stepping up from 2 gives job 3.
    EXPECT_EQ(task.AbrufNummer, 3);
    EXPECT_EQ(task.Timeout, 20);
    // Unchecking the run switch clears the flags to 0.
    EXPECT_EQ(task.Flags, 0);
    EXPECT_EQ(task.Beschreibung.Standardkommentar, QStringLiteral("/para/NEU.VPA: Datenabruf"));
}

TEST_F(DatenAbrufTest, ButtonsFollowTheProgramsPresent)
{
    // A log starting with NORD exists, so the log button can appear for NORD.VPA but not for
    // SUED.VPA.
    log("NORD_1.log", 10);
    const struct {
        const char *fall;
        bool konfig, ergebnis;
        const char *parameter;
        bool bearbeiten, protokoll;
    } kFaelle[] = {
        {"neither program", false, false, "/para/NORD.VPA", false, false},
        {"configuration program", true, false, "/para/NORD.VPA", true, false},
        {"no parameter file", true, false, "", false, false},
        {"result viewer", true, true, "/para/NORD.VPA", true, true},
        {"no log of that name", true, true, "/para/SUED.VPA", true, false},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        // Both programs are removed first so that each case sees only the programs it installs.
        QFile::remove(anzeige() + QStringLiteral("LV_AK.EXE"));
        QFile::remove(anzeige() + QStringLiteral("LV_Erg.EXE"));
        if (f.konfig)
            programm("LV_AK.EXE");
        if (f.ergebnis)
            programm("LV_Erg.EXE");
        t_TaskObjekt task = abrufTask(1, QString::fromUtf8(f.parameter));
        // Results are ignored: each case only inspects the buttons and then cancels.
        bearbeiten(task, [&f](QWidget *d) {
            EXPECT_EQ(Kind<QPushButton>(d, "Bearbeiten_Knopf")->isEnabled(), f.bearbeiten);
            EXPECT_EQ(Kind<QToolButton>(d, "DateiAusgabe_Knopf")->isVisibleTo(d), f.protokoll);
        }, "AbbruchKnopf");
    }
}

TEST_F(DatenAbrufTest, BearbeitenStartsTheJobConfigurationAndReadsTheNamesAgain)
{
    programm("LV_AK.EXE");
    ini("Job-Konfig.5=Vorher\n");
    t_TaskObjekt task = abrufTask(5);
    bearbeiten(task, [this](QWidget *d) {
        EXPECT_EQ(name(d), QStringLiteral("Vorher"));
        // Rewritten before the click, so the name shown afterwards proves the INI was read again
        // once the program returned.
        ini("Job-Konfig.5=Nachher\n");
        QTest::mouseClick(Kind<QPushButton>(d, "Bearbeiten_Knopf"), Qt::LeftButton);
        EXPECT_EQ(name(d), QStringLiteral("Nachher"));
        // The run switch's click names the program in the button's hint.
        QTest::mouseClick(Kind<QCheckBox>(d, "Ausfuehren_Schalter"), Qt::LeftButton);
        EXPECT_EQ(Kind<QPushButton>(d, "Bearbeiten_Knopf")->toolTip(),
                  QStringLiteral("Start: ") + anzeige() + QStringLiteral("LV_AK.EXE"));
    }, "AbbruchKnopf");
    // The entries after the first are the arguments: the job number alone, "5".
    EXPECT_EQ(StartHelferAusgabe(ausgabe).mid(1), QStringList{QStringLiteral("5")});
}

// A display program named with a path placeholder is found in the folder the placeholder
// stands for, as the task run finds it.
TEST_F(DatenAbrufTest, TheDisplayProgramsFolderWithItsPlaceholderReplaced)
{
    // The placeholder is replaced by the test's program folder, so the INI and LV_AK.EXE are
    // looked up in programm/anzeige/.
    Konfiguration->LumivarProgramm = QStringLiteral("[&TASK_PROG]anzeige/Lumivar.EXE");
    const QString folder = ordner.programm() + QStringLiteral("/anzeige/");
    ordner.schreibe(QStringLiteral("programm/anzeige/LumiVAR.INI"), "[Abruf]\nJob-Konfig.4=Nord\n");
    ASSERT_TRUE(QFile::copy(QStringLiteral(START_HELFER), folder + QStringLiteral("LV_AK.EXE")));
    t_TaskObjekt task = abrufTask(4);
    bearbeiten(task, [](QWidget *d) {
        EXPECT_TRUE(Kind<QLineEdit>(d, "AbrufKonfig_Edit")->isVisibleTo(d));
        EXPECT_EQ(name(d), QStringLiteral("Nord"));
        auto *knopf = Kind<QPushButton>(d, "Bearbeiten_Knopf");
        EXPECT_TRUE(knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
    }, "AbbruchKnopf");
    EXPECT_EQ(StartHelferAusgabe(ausgabe).mid(1), QStringList{QStringLiteral("4")});
}

TEST_F(DatenAbrufTest, TheLogButtonShowsTheNewestLogAsOneArgument)
{
    programm("LV_Erg.EXE");
    // NORD_a b.log (30 s) is newer than NORD_c.log (20 s). Schedule.log is the newest file (40 s)
    // but does not match NORD, so NORD_a b.log is shown.
    log("NORD_a b.log", 30);
    log("NORD_c.log", 20);
    log("Schedule.log", 40);
    t_TaskObjekt task = abrufTask(1, QStringLiteral("[&TASK_PROG]NORD.VPA"));
    bearbeiten(task, [](QWidget *d) { QTest::mouseClick(Kind<QToolButton>(d, "DateiAusgabe_Knopf"), Qt::LeftButton); },
               "AbbruchKnopf");
    EXPECT_EQ(form->ErgebnisProtokoll(), ordner.wurzel() + QStringLiteral("/log mit blank/NORD_a b.log"));
    // The path with blanks arrives as a single argument.
    EXPECT_EQ(StartHelferAusgabe(ausgabe).mid(1), QStringList{form->ErgebnisProtokoll()});
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 0);

    // A viewer that cannot be started: the start error message.
    QFile::setPermissions(anzeige() + QStringLiteral("LV_Erg.EXE"), QFileDevice::ReadOwner);
    bearbeiten(task, [](QWidget *d) { QTest::mouseClick(Kind<QToolButton>(d, "DateiAusgabe_Knopf"), Qt::LeftButton); },
               "AbbruchKnopf");
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
}

// A picture for a look by eye: written to the folder that MARVIK_BILDER_ORDNER names, if set.
TEST_F(DatenAbrufTest, Renders)
{
    programm("LV_Erg.EXE");
    log("NORD_1.log", 10);
    ini("Job-Konfig.4=Z\xE4hlerfernauslesung Nord\n");
    const QString bilder = qEnvironmentVariable("MARVIK_BILDER_ORDNER");
    t_TaskObjekt task = abrufTask(4);
    // The first image is taken with the INI, which is then deleted, so the second image shows the
    // dialog without it.
    for (const QString &datei : {QStringLiteral("/datenabruf.png"), QStringLiteral("/datenabruf-ohne-ini.png")}) {
        bearbeiten(task, [&bilder, &datei](QWidget *d) {
            const QPixmap bild = d->grab();
            EXPECT_FALSE(bild.isNull());
            // The image is saved only when the folder variable is set; otherwise only a non-empty
            // grab is required.
            if (!bilder.isEmpty()) {
                EXPECT_TRUE(bild.save(bilder + datei));
            }
        }, "AbbruchKnopf");
        QFile::remove(anzeige() + QStringLiteral("LumiVAR.INI"));
    }
}

TEST_F(DatenAbrufTest, ComponentsCarryTheirTagsAndTexts)
{
    EXPECT_EQ(form->property("tag").toInt(), 20);
    EXPECT_EQ(form->TextBasis(), 6500);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Einstellungen Datenabruf"));
    // Each entry gives a component name, its tag, its text and its hint. An empty string stands
    // for no text or no hint.
    const t_Teil kTeile[] = {
        {"GrBoxDateien", 1, "Parameterdatei", ""},
        {"Parameterdatei_Eingabe", 2, "", "Name der Parameterdatei"},
        {"ParameterDatei_AuswahlKnopf", 3, "", "Auswahl der Parameterdatei"},
        {"Ausfuehren_Schalter", 12, "Ausführen", "Ausführung innerhalb der Taskliste?"},
        {"Bearbeiten_Knopf", 13, "Bearbeiten...", "Bearbeiten der ausgewählten Abrufkonfiguration"},
        {"GroupBox6", 16, "Abruf-Konfiguration", ""},
        {"DateiAusgabe_Knopf", 18, "", "zuletzt erzeugtes Protokoll anzeigen..."},
        {"Timeout_Label", 40, "Timeout", "Programmende nach Timeout erzwingen."},
    };
    TeilePruefen(form.get(), kTeile);
    auto *auswahl = Kind<QSpinBox>(form.get(), "AbrufKonfig_UpDown");
    // Jobs run from 1 to 16 and wrap around at both ends, as the selector test shows.
    EXPECT_EQ(auswahl->minimum(), 1);
    EXPECT_EQ(auswahl->maximum(), 16);
    EXPECT_TRUE(auswahl->wrapping());
    EXPECT_EQ(Kind<QLineEdit>(form.get(), "AbrufKonfig_Edit")->maxLength(), 40);
    // The number edit is display only; the number is changed through the spin box.
    EXPECT_FALSE(Kind<QLineEdit>(form.get(), "KonfigNr_Edit")->isEnabled());
}
