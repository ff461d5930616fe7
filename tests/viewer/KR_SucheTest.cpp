/*
 * Tests the search dialog: how it opens modeless with a callback or modal without one, how a
 * search record sets its controls, how the two radio groups constrain each other, how the search
 * text is read back and cut to 80 characters, and how it is translated. Each test drives the one
 * TSuchen_Form of the fixture through Ausfuehren, then clicks its children by object name.
 */
#include "KR_Suche.h"

#include "KR_SPR_Auswerten.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "ViewerTestHilfe.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh dialog, and every record the callback receives is collected in erhalten.
class SuchenFormTest : public ViewerTest {
protected:
    // The name must belong to a checkable child, such as a radio button or check box.
    bool gewaehlt(const char *name) { return Kind<QAbstractButton>(&form, name)->isChecked(); }

    // Opens the dialog for the record with a callback that notes what it gets.
    void oeffne(TSuchDaten daten, bool antwort = true)
    {
        m_antwort = antwort;
        // With a callback and t_Ersetzen::Nein the dialog opens modeless. The callback must see
        // the identifier 0 given here and mode 1.
        form.Ausfuehren(daten, 0, {}, TSuchen_Form::t_Ersetzen::Nein,
                        [this](qint32 kennung, const TSuchDaten &d, quint8 modus) {
                            EXPECT_EQ(kennung, 0);
                            EXPECT_EQ(modus, 1);
                            erhalten.push_back(d);
                            // The answer decides whether WeiterSuchen_Knopf is enabled after a
                            // search, as the last steps of SearchHandsAFreshRecordToTheCallback
                            // show.
                            return m_antwort;
                        });
    }

    TSuchen_Form form;
    std::vector<TSuchDaten> erhalten;
    bool m_antwort = true;
};

} // namespace

TEST_F(SuchenFormTest, OpensModelessWithoutTheReplaceRow)
{
    // Constructing the dialog makes the global Suchen_Form point at it.
    EXPECT_EQ(Suchen_Form, &form);
    oeffne({});
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Suchen"));
    // The replace row stays hidden because the dialog was opened with t_Ersetzen::Nein.
    for (const char *name : {"Ersetzen_Label", "Ersetzen_Edit", "Ersetzen_Knopf", "Konvertieren_Schalter"})
        EXPECT_TRUE(Kind<QWidget>(&form, name)->isHidden()) << name;
    // Continuing a search is disabled until a search has succeeded.
    EXPECT_FALSE(Kind<QWidget>(&form, "WeiterSuchen_Knopf")->isEnabled());
    // Pixel layout with the replace row hidden: the range and direction boxes sit side by side at
    // the same height.
    const struct {
        const char *name;
        int y, hoehe;
    } kLage[] = {
        {"Texte_Box", 0, 51},
        {"SuchBereich_Box", 54, 65},
        {"SuchRichtung_Box", 54, 65},
        {"SchreibeweiseBeachten_Schalter", 127, 17},
        {"Abbrechen_Knopf", 73, 25},
    };
    for (const auto &l : kLage) {
        EXPECT_EQ(Kind<QWidget>(&form, l.name)->y(), l.y) << l.name;
        EXPECT_EQ(Kind<QWidget>(&form, l.name)->height(), l.hoehe) << l.name;
    }
    EXPECT_EQ(form.height(), 165);
    EXPECT_EQ(form.width(), 483);

    // Cancel only hides the modeless dialog.
    Klicken(&form, "Abbrechen_Knopf");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SuchenFormTest, RecordSetsTheControls)
{
    const struct {
        quint8 optionen;
        const char *bereich, *richtung;
        bool schreibweise;
    } kFaelle[] = {
        {0, "AbCursor_Schalter", "VorwaertsSuchen_Schalter", false},
        {sd_AbAnfang, "GlobaleSuche_Schalter", "VorwaertsSuchen_Schalter", false},
        {sd_Rueckwaerts, "AbCursor_Schalter", "RueckwaertsSuchen_Schalter", false},
        {sd_SchreibweiseBeachten, "AbCursor_Schalter", "VorwaertsSuchen_Schalter", true},
        // Backward from the start cannot be chosen: backward wins, from the cursor.
        {sd_AbAnfang | sd_Rueckwaerts, "AbCursor_Schalter", "RueckwaertsSuchen_Schalter", false},
    };
    // The dialog is reopened for each case, so each record must reset every control rather than
    // add to the last one.
    for (const auto &f : kFaelle) {
        oeffne({f.optionen, QStringLiteral("abc"), {}});
        EXPECT_TRUE(gewaehlt(f.bereich)) << int(f.optionen);
        EXPECT_TRUE(gewaehlt(f.richtung)) << int(f.optionen);
        EXPECT_EQ(gewaehlt("SchreibeweiseBeachten_Schalter"), f.schreibweise) << int(f.optionen);
        EXPECT_EQ(Kind<QLineEdit>(&form, "Suchen_Edit")->text(), QStringLiteral("abc"));
    }
}

// Choosing backward switches the range to the cursor, and choosing from the start switches the
// direction to forward.
TEST_F(SuchenFormTest, BackwardMeansFromTheCursorAndFromTheStartMeansForward)
{
    oeffne({sd_AbAnfang, {}, {}});
    Klicken(&form, "RueckwaertsSuchen_Schalter");
    EXPECT_TRUE(gewaehlt("AbCursor_Schalter"));
    Klicken(&form, "GlobaleSuche_Schalter");
    EXPECT_TRUE(gewaehlt("VorwaertsSuchen_Schalter"));
}

TEST_F(SuchenFormTest, SearchHandsAFreshRecordToTheCallback)
{
    TSuchDaten daten{sd_AbAnfang, QStringLiteral("alt"), {}};
    oeffne(daten);
    auto *edit = Kind<QLineEdit>(&form, "Suchen_Edit");
    edit->clear();
    // The edit's length limit cuts the 100 typed characters to 80.
    QTest::keyClicks(edit, QString(100, u'x'));
    EXPECT_EQ(edit->text().size(), 80);
    Klicken(&form, "SchreibeweiseBeachten_Schalter");
    Klicken(&form, "Suchen_Knopf");
    // Two searches give two separate records, each built from the controls at the time of the
    // click.
    Klicken(&form, "Suchen_Knopf");
    ASSERT_EQ(erhalten.size(), 2u);
    EXPECT_EQ(erhalten[0].SuchText, QString(80, u'x'));
    // The record keeps sd_AbAnfang from the opening record and adds the case flag toggled on by
    // the click.
    EXPECT_EQ(erhalten[0].Optionen, sd_AbAnfang | sd_SchreibweiseBeachten);
    EXPECT_TRUE(Kind<QWidget>(&form, "WeiterSuchen_Knopf")->isEnabled());
    EXPECT_EQ(daten.SuchText, QStringLiteral("alt")) << "the caller keeps its own record";

    // A text longer than 80 characters set from elsewhere is cut as well.
    TSuchDaten gelesen;
    // Raising the edit's limit gets past it, yet OptionenLesen still cuts the text to 80
    // characters.
    edit->setMaxLength(200);
    edit->setText(QString(100, u'y'));
    form.OptionenLesen(gelesen);
    EXPECT_EQ(gelesen.SuchText, QString(80, u'y'));

    // A search that the callback answers with false disables WeiterSuchen_Knopf again, and
    // WeiterSuchenFreigeben re-enables it.
    m_antwort = false;
    Klicken(&form, "Suchen_Knopf");
    EXPECT_FALSE(Kind<QWidget>(&form, "WeiterSuchen_Knopf")->isEnabled());
    form.WeiterSuchenFreigeben(true);
    EXPECT_TRUE(Kind<QWidget>(&form, "WeiterSuchen_Knopf")->isEnabled());
}

TEST_F(SuchenFormTest, ModalWithoutCallbackFillsTheRecord)
{
    TSuchDaten daten;
    // The lambda drives the dialog while the modal Ausfuehren call below blocks.
    ImModalenDialog([](QWidget *dialog) {
        Kind<QLineEdit>(dialog, "Suchen_Edit")->setText(QStringLiteral("wort"));
        Klicken(dialog, "RueckwaertsSuchen_Schalter");
        Klicken(dialog, "Suchen_Knopf");
    });
    // Without a callback the dialog runs modal and returns 1 after a search. The title "&Finden"
    // is shown without its ampersand.
    EXPECT_EQ(form.Ausfuehren(daten, 7, QStringLiteral("&Finden"), TSuchen_Form::t_Ersetzen::Ja, {}), 1);
    EXPECT_EQ(daten.SuchText, QStringLiteral("wort"));
    // Only the direction chosen by the click is set; the record started with no options.
    EXPECT_EQ(daten.Optionen, sd_Rueckwaerts);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Finden"));
}

TEST_F(SuchenFormTest, TranslatedWithItsBase)
{
    // LANGUAGE=EN in the INI file selects VX_EN.DLL under the module prefix SPR/VX_.
    ordner.schreibe(QStringLiteral("programm/Vistrane.INI"), "[COMMON]\nLANGUAGE=EN\n");
    SprachModulSchreiben(ordner.programm() + QStringLiteral("/SPR/VX_EN.DLL"),
                         {{20703, QStringLiteral("&Find")}, {20722, QStringLiteral("From the &start")}});
    const t_KR_SPR_Auswerten modul(ordner.programm() + QStringLiteral("/SPR/VX_"));
    form.Uebersetzen(modul);
    oeffne({});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(Kind<QAbstractButton>(&form, "GlobaleSuche_Schalter")->text(), QStringLiteral("From the &start"));
    // A control with no entry in the module keeps its German text.
    EXPECT_EQ(Kind<QAbstractButton>(&form, "AbCursor_Schalter")->text(), QStringLiteral("Ab &Cursor"));
}
