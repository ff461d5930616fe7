/*
 * Tests t_KR_SPR_Auswerten::FormUebersetzen, which fills a form's texts from a language module.
 * Each text number is the number passed in plus the component's "tag" property. The fixture sets
 * up an EN module with numbered texts, where a text with a bar splits at its first bar into
 * caption and hint. The Designer form supplies components of each kind with German default texts,
 * so a kept default shows that no text was applied. The tests cover each kind of component, number
 * wrap-around, a form tag of zero, and German or an unknown language.
 */
#include "KR_SPR_Auswerten.h"

#include "BedienerAufzeichnung.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"
#include "ui_UebersetzungsForm.h"

#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// The test form of a Designer file: components of every kind, tags as dynamic
// properties, a radio group, a list, tabs, a menu and actions.
class Form : public QMainWindow {
public:
    // Builds every component from the Designer file, with its German texts and tag properties.
    Form() { ui.setupUi(this); }
    Ui::UebersetzungsForm ui;
};

class FormUebersetzenTest : public UmgebungTest {
protected:
    // Numbers follow form number 6400 plus tag: 6420 is the form's own text, 6397 is for the label
    // tagged -3, and 7000 (tag 600) is left out on purpose.
    FormUebersetzenTest()
    {
        SprachModulEinrichten(ordner, QStringLiteral("EN"), {
            {6420, QStringLiteral("Settings|Settings of the program starter")},
            {6400, QStringLiteral("tag 0")},
            {6397, QStringLiteral("tag -3")},
            {6401, QStringLiteral("Caption")},
            {6402, QStringLiteral("Run|Run within the task list?")},
            {6403, QStringLiteral("Single")},
            {6404, QStringLiteral("Folders|Paths")},
            {6405, QStringLiteral("OK|Accept")},
            {6406, QStringLiteral("Cancel")},
            {6407, QStringLiteral("New")},
            {6409, QStringLiteral("Program|Program file")},
            {6410, QStringLiteral("Comment")},
            {6411, QStringLiteral("two|hint|with bar")},
            {6412, QStringLiteral("Page A|not split")},
            {6414, QStringLiteral("Page C")},
            {6431, QStringLiteral("Files|File paths")},
            {6440, QStringLiteral("Relevant data")},
            {6441, QStringLiteral("Single values")},
            {6443, QStringLiteral("Monthly values")},
            {6451, QStringLiteral("Hour(s)|h")},
            {6453, QStringLiteral("Months")},
            {6460, QStringLiteral("&File")},
            {6461, QStringLiteral("&New|New task list")},
            {6462, QStringLiteral("E&xit")},
            {64, QStringLiteral("sixty-four")},
        });
    }
    // Path prefix of the module files in the program folder's SPR directory.
    QString praefix() const { return ordner.programm() + QStringLiteral("/SPR/DV_"); }

    t_BedienerAufzeichnung bediener;
};

} // namespace

TEST_F(FormUebersetzenTest, EveryKindTakesItsTexts)
{
    // Built with the prefix; it must reach zs_Geladen before any text can be applied.
    const t_KR_SPR_Auswerten modul(praefix());
    ASSERT_EQ(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    Form f;
    modul.FormUebersetzen(&f, 6400);
    const Ui::UebersetzungsForm &u = f.ui;

    // Each ist value is read once when the table is built, after the translation above.
    struct {
        const char *was;
        QString ist;
        QString soll;
    } const kCases[] = {
        {"form caption", f.windowTitle(), QStringLiteral("Settings")},
        {"form hint", f.toolTip(), QStringLiteral("Settings of the program starter")},
        {"label caption", u.Label1->text(), QStringLiteral("Caption")},
        {"label keeps hint", u.Label1->toolTip(), QStringLiteral("alter Hinweis")},
        {"no tag", u.LabelOhneTag->text(), QStringLiteral("bleibt")},
        {"tag 0", u.LabelNull->text(), QStringLiteral("bleibt auch")},
        {"tag -3", u.LabelNegativ->text(), QStringLiteral("negativ")},
        {"check box", u.Ausfuehren_Schalter->text(), QStringLiteral("Run")},
        {"check box hint", u.Ausfuehren_Schalter->toolTip(), QStringLiteral("Run within the task list?")},
        {"radio button", u.Einzeln_Schalter->text(), QStringLiteral("Single")},
        {"group box", u.Pfad_Box->title(), QStringLiteral("Folders")},
        {"group box hint", u.Pfad_Box->toolTip(), QStringLiteral("Paths")},
        {"button", u.OK_Knopf->text(), QStringLiteral("OK")},
        {"button hint", u.OK_Knopf->toolTip(), QStringLiteral("Accept")},
        {"button without hint", u.Abbruch_Knopf->text(), QStringLiteral("Cancel")},
        {"button keeps hint", u.Abbruch_Knopf->toolTip(), QStringLiteral("bleibender Hinweis")},
        {"speed button", u.Neu_Knopf->text(), QStringLiteral("New")},
        {"speed button hint emptied", u.Neu_Knopf->toolTip(), QString()},
        {"speed button default caption", u.Oeffnen_Knopf->text(), QString()},
        {"speed button default hint", u.Oeffnen_Knopf->toolTip(), QStringLiteral("Öffnen")},
        {"edit text stays", u.Programmdatei_Eingabe->text(), QStringLiteral("C:\\PROG\\A.EXE")},
        {"edit hint", u.Programmdatei_Eingabe->toolTip(), QStringLiteral("Program file")},
        {"edit hint emptied", u.Kommentar_Eingabe->toolTip(), QString()},
        {"split at the first bar", u.ZweiStriche_Label->text(), QStringLiteral("two")},
        {"second bar stays in the hint", u.ZweiStriche_Label->toolTip(), QStringLiteral("hint|with bar")},
        {"notebook page 0", u.Notizbuch->tabText(0), QStringLiteral("Page A|not split")},
        {"notebook page 1", u.Notizbuch->tabText(1), QStringLiteral("Seite B")},
        {"notebook page 2", u.Notizbuch->tabText(2), QStringLiteral("Page C")},
        {"tab sheet", u.PageControl1->tabText(0), QStringLiteral("Files")},
        {"tab sheet hint", u.PageControl1->tabToolTip(0), QStringLiteral("File paths")},
        {"tab sheet without text", u.PageControl1->tabText(1), QStringLiteral("eMail")},
        {"radio group", u.relevanteDaten_Schalter->title(), QStringLiteral("Relevant data")},
        {"radio group keeps hint", u.relevanteDaten_Schalter->toolTip(), QStringLiteral("Welche Werte?")},
        {"radio group item 0", u.Einzelwerte->text(), QStringLiteral("Single values")},
        {"radio group item 1", u.Tageswerte->text(), QStringLiteral("S#6442")},
        {"radio group item 2", u.Monatswerte->text(), QStringLiteral("Monthly values")},
        {"list item 0", u.ZeitEinheit_Liste->item(0)->text(), QStringLiteral("Hour(s)")},
        {"list item 1", u.ZeitEinheit_Liste->item(1)->text(), QStringLiteral("Tage/s")},
        {"list item 2", u.ZeitEinheit_Liste->item(2)->text(), QStringLiteral("Months")},
        {"menu", u.Datei_Menue->title(), QStringLiteral("&File")},
        {"action", u.Aktion_Neu->text(), QStringLiteral("&New")},
        {"action hint", u.Aktion_Neu->toolTip(), QStringLiteral("New task list")},
        {"action keeps hint", u.Aktion_Beenden->toolTip(), QStringLiteral("Programm verlassen")},
        {"text 7000 is missing", u.Basis_Label->text(), QStringLiteral("Basis")},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(c.ist, c.soll) << c.was;
}

// Numbers wrap at 65536: 65000 + 600 = 65600, minus 65536 gives 64. The form's own number 65000 +
// 20 has no text, so its German caption stays.
TEST_F(FormUebersetzenTest, TextNumbersWrapAndFormTagZero)
{
    const t_KR_SPR_Auswerten modul(praefix());
    Form f;
    modul.FormUebersetzen(&f, 65000);
    EXPECT_EQ(f.ui.Basis_Label->text(), QStringLiteral("sixty-four")); // 65000 + 600 = 64
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Einstellungen"));

    Form ohneTag;
    // A tag of 0 on the form skips only its own caption; Label1 is still translated from 6400 + 1.
    ohneTag.setProperty("tag", 0);
    modul.FormUebersetzen(&ohneTag, 6400);
    EXPECT_EQ(ohneTag.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(ohneTag.ui.Label1->text(), QStringLiteral("Caption"));
}

// Neither DE nor the unknown XX leads to a loaded module. Translating then changes no text, and a
// null form is passed as well.
TEST_F(FormUebersetzenTest, GermanOrAFailedModuleTranslatesNothing)
{
    for (const char *sprache : {"[COMMON]\nLANGUAGE=DE\n", "[COMMON]\nLANGUAGE=XX\n"}) {
        // Written before the module is built, as it reads the language from this INI's COMMON
        // section.
        ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), sprache);
        const t_KR_SPR_Auswerten modul(praefix());
        ASSERT_NE(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
        Form f;
        modul.FormUebersetzen(&f, 6400);
        modul.FormUebersetzen(nullptr, 6400);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Einstellungen"));
        EXPECT_EQ(f.ui.Label1->text(), QStringLiteral("Beschriftung"));
        EXPECT_EQ(f.ui.Tageswerte->text(), QStringLiteral("Tageswerte"));
    }
}
