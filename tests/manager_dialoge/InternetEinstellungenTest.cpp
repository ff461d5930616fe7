/*
 * Tests the internet-output task dialog on one form per test: loading and storing each field, and
 * cancelling. It checks that the edit button is enabled only while the parameter file exists after
 * placeholder expansion, and that the display program is started on that file. The display program
 * is a copy of the start helper at the configured program path, and the fixture reads back its
 * recorded arguments. task() presets an internet task and sets only its parameter file.
 */
#include "DV_InternetEinstellungen.h"

#include "DialogTestHilfe.h"
#include "Modal.h"
#include "TaskObjekt.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class InternetDialogTest : public DialogTest {
protected:
    static t_TaskObjekt task(const QString &datei)
    {
        t_TaskObjekt t;
        TaskNachArtVorbelegen(t, ta_Internet, /*logOrdner=*/{});
        t.Parameter = datei;
        return t;
    }

    TForm_InternetEinstellungen form;
};

} // namespace

TEST_F(InternetDialogTest, LoadsAndStoresEveryField)
{
    // While the form exists, the global Form_InternetEinstellungen points at it.
    EXPECT_EQ(Form_InternetEinstellungen, &form);
    t_TaskObjekt t = task(QStringLiteral("X.VPA"));
    // The stored standard comment is not kept: on opening, the field already shows "X.VPA:
    // Internet-Ausgabe", built from the file, and after OK it holds the one built from the new
    // name. The free text stays "frei".
    t.Beschreibung = {false, QStringLiteral("alt"), QStringLiteral("frei")};
    // 1800 seconds shows as "30 Minuten".
    t.Timeout = 1800;
    EXPECT_TRUE(bearbeiten(form, t, [](QWidget *d) {
        EXPECT_EQ(Kind<QLineEdit>(d, "Parameterdatei_Eingabe")->text(), QStringLiteral("X.VPA"));
        // The internet kind's defaults set the execute flag, so the box starts checked and
        // unchecking it leaves Flags 0.
        EXPECT_TRUE(Kind<QCheckBox>(d, "Ausfuehren_Schalter")->isChecked());
        EXPECT_EQ(Kind<QLineEdit>(d, "StandardKommentar_Eingabe")->text(), QStringLiteral("X.VPA: Internet-Ausgabe"));
        EXPECT_EQ(Kind<QComboBox>(d, "Timeout_Auswahl")->currentText(), QStringLiteral("30 Minuten"));
        // The new name, left with Tab, is what the stored standard comment is built from after OK.
        Tippen(d, "Parameterdatei_Eingabe", QStringLiteral("[&VIEW_PARA]Web Seite.vpa"));
        Kind<QCheckBox>(d, "Ausfuehren_Schalter")->setChecked(false);
        Kind<QRadioButton>(d, "FreitextKommentar_Schalter")->setChecked(true);
        // Index 0 of the time-out list stores a time-out of 0.
        Kind<QComboBox>(d, "Timeout_Auswahl")->setCurrentIndex(0);
        Klick(d, "OkKnopf");
    }));
    EXPECT_EQ(t.Art, ta_Internet);
    EXPECT_EQ(t.Parameter, QStringLiteral("[&VIEW_PARA]Web Seite.vpa"));
    EXPECT_EQ(t.Flags, 0);
    EXPECT_TRUE(t.Beschreibung.Freitext);
    EXPECT_EQ(t.Beschreibung.Standardkommentar, QStringLiteral("[&VIEW_PARA]Web Seite.vpa: Internet-Ausgabe"));
    EXPECT_EQ(t.Beschreibung.Freitextkommentar, QStringLiteral("frei"));
    EXPECT_EQ(t.Timeout, 0);
}

TEST_F(InternetDialogTest, CancelLeavesTheTaskAsItWas)
{
    t_TaskObjekt t = task(QStringLiteral("X.VPA"));
    t.Beschreibung = {false, QStringLiteral("von Hand"), QString()};
    // TaskBytes covers every field, so cancelling must leave the packed bytes equal even though
    // the name was typed over.
    const QByteArray vorher = TaskBytes(t);
    EXPECT_FALSE(bearbeiten(form, t, [](QWidget *d) {
        Tippen(d, "Parameterdatei_Eingabe", QStringLiteral("Y.VPA"));
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_EQ(TaskBytes(t), vorher);
}

// The existence test replaces the path placeholders, as the task run does before it
// hands the file to the display program.
TEST_F(InternetDialogTest, EditIsEnabledWhileTheParameterFileExists)
{
    ordner.schreibe(QStringLiteral("lumivar/para/web.vpa"), "x");
    ordner.schreibe(QStringLiteral("lumivar/para/mit blank.vpa"), "x");
    // ordner.vpa is made as a folder, so a name that exists but is not a file must leave the
    // button disabled.
    QDir().mkpath(ordner.wurzel() + QStringLiteral("/lumivar/para/ordner.vpa"));
    const QString para = ordner.wurzel() + QStringLiteral("/lumivar/para/");
    const struct {
        QString datei;
        bool frei;
    } kFaelle[] = {
        {para + QStringLiteral("web.vpa"), true},
        {QStringLiteral("[&VIEW_PARA]web.vpa"), true},
        {QStringLiteral("[&view_para]mit blank.vpa"), true},
        {QStringLiteral("[&VIEW_PARA]fehlt.vpa"), false},
        {QStringLiteral("[&VIEW_PARA]ordner.vpa"), false},
        {QString(), false},
    };
    for (const auto &f : kFaelle) {
        t_TaskObjekt t = task(f.datei);
        // Both flags start opposite to their expectation, so a dialog that never ran the action
        // fails both checks.
        bool beimOeffnen = !f.frei;
        bool nachEingabe = f.frei;
        EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
            beimOeffnen = Kind<QPushButton>(d, "Bearbeiten_Knopf")->isEnabled();
            // Typed over another name and back, and the field left.
            Tippen(d, "Parameterdatei_Eingabe", f.frei ? QStringLiteral("fehlt.vpa") : para + QStringLiteral("web.vpa"));
            nachEingabe = Kind<QPushButton>(d, "Bearbeiten_Knopf")->isEnabled();
            Klick(d, "AbbruchKnopf");
        }));
        EXPECT_EQ(beimOeffnen, f.frei) << f.datei.toStdString();
        EXPECT_EQ(nachEingabe, !f.frei) << f.datei.toStdString();
    }
}

// The display program gets the parameter file as one argument, blanks included, its path
// placeholders replaced.
TEST_F(InternetDialogTest, EditStartsTheDisplayProgramOnTheParameterFile)
{
    helferKopie(Konfiguration->LumivarProgramm);
    // The file name holds blanks and quotes. The helper must still receive it as one argument,
    // with [&VIEW_PARA] replaced by <root>/lumivar/para/.
    ordner.schreibe(QStringLiteral("lumivar/para/mit blank \"q\".vpa"), "x");
    t_TaskObjekt t = task(QStringLiteral("[&VIEW_PARA]mit blank \"q\".vpa"));
    const QByteArray vorher = TaskBytes(t);
    EXPECT_FALSE(bearbeiten(form, t, [](QWidget *d) {
        Klick(d, "Bearbeiten_Knopf");
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_EQ(helferArgumente(),
              QStringList{ordner.wurzel() + QStringLiteral("/lumivar/para/mit blank \"q\".vpa")});
    EXPECT_EQ(TaskBytes(t), vorher);
    // A successful start leaves no operator message.
    EXPECT_TRUE(bediener.texte().isEmpty());
}

TEST_F(InternetDialogTest, AMissingDisplayProgramIsReported)
{
    // No helper copy is made here, so the configured display program does not exist and the edit
    // button ends in the one error message.
    ordner.schreibe(QStringLiteral("lumivar/para/web.vpa"), "x");
    t_TaskObjekt t = task(QStringLiteral("[&VIEW_PARA]web.vpa"));
    EXPECT_FALSE(bearbeiten(form, t, [](QWidget *d) {
        Klick(d, "Bearbeiten_Knopf");
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Fehler beim Ausführen von ") + Konfiguration->LumivarProgramm});
}
