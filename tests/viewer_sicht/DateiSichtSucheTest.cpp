/*
 * Tests FindText on small files. Each step of SucheTest::schritte searches and then checks the
 * return value, the selection and the caret. Steps run in order on one view, so each search
 * continues from where the previous one left the caret. A failed search, including one for empty
 * text, leaves selection and caret as they were.
 */
#include "SichtTestHilfe.h"
#include "Suche.h"

#include <gtest/gtest.h>

namespace {

// One search and the state the view must hold after it.
struct t_Schritt {
    const char *text;
    quint8 optionen;
    bool gefunden;
    t_Position anfang, ende, caret; // after the search
};

class SucheTest : public SichtTest {
protected:
    // Runs the steps in order; the trace names the text and options of the step that failed.
    void schritte(std::initializer_list<t_Schritt> liste)
    {
        for (const t_Schritt &s : liste) {
            SCOPED_TRACE(testing::Message() << "\"" << s.text << "\" options " << int(s.optionen));
            EXPECT_EQ(sicht.FindText(s.text, s.optionen), s.gefunden);
            EXPECT_EQ(auswahlAnfang(), s.anfang);
            EXPECT_EQ(auswahlEnde(), s.ende);
            EXPECT_EQ(sicht.CaretZeichen(), s.caret);
        }
    }
};

// Option flags, combinable with |: backward, case-sensitive, whole file (start from the file's
// start, or its end when backward).
constexpr quint8 kRueck = so_Rueckwaerts;
constexpr quint8 kGross = so_SchreibweiseBeachten;
constexpr quint8 kGanz = so_GanzeDatei;

} // namespace

TEST_F(SucheTest, ForwardSearchesStepThroughTheMatches)
{
    oeffne("xxabyyab\r\nzzab\r\nAB\r\n");
    schritte({
        {"ab", 0, true, {0, 2}, {0, 4}, {0, 4}},
        {"ab", 0, true, {0, 6}, {0, 8}, {0, 8}},
        {"ab", 0, true, {1, 2}, {1, 4}, {1, 4}},
        {"ab", kGross, false, {1, 2}, {1, 4}, {1, 4}},
        {"AB", kGross, true, {2, 0}, {2, 2}, {2, 2}},
        {"ab", 0, false, {2, 0}, {2, 2}, {2, 2}},
        // From the start the first match again, whatever the caret.
        {"ab", kGanz, true, {0, 2}, {0, 4}, {0, 4}},
        {"ab", kGanz, true, {0, 2}, {0, 4}, {0, 4}},
        {"abcdefghijklmnopqrstuvwxyz", 0, false, {0, 2}, {0, 4}, {0, 4}},
        {"", 0, false, {0, 2}, {0, 4}, {0, 4}},
    });
}

TEST_F(SucheTest, BackwardSearchesPutTheCaretAtTheStart)
{
    oeffne("xxabyyab\r\nzzab\r\nAB\r\n");
    sicht.GotoPosition(0, 8);
    schritte({
        {"ab", kRueck, true, {0, 6}, {0, 8}, {0, 6}},
        {"ab", kRueck, true, {0, 2}, {0, 4}, {0, 2}},
        {"ab", kRueck, false, {0, 2}, {0, 4}, {0, 2}},
        // From the end of the file: all lines are counted first.
        {"ab", kRueck | kGanz, true, {2, 0}, {2, 2}, {2, 0}},
    });
    // A backward whole-file search starts at the end, so all three lines were counted.
    EXPECT_EQ(sicht.LineCount(), 3);
}

TEST_F(SucheTest, HexSearchSelectsInTheCharacterColumnAcrossRows)
{
    // 40 dots with "QZ" at offsets 15 and 16; in hex mode the match spans two rows.
    QByteArray datei(40, '.');
    datei.replace(15, 2, "QZ");
    oeffne(datei);
    sicht.SetInHexMode(true);
    schritte({
        {"qz", 0, true, {0, 74}, {1, 60}, {1, 60}},
        {"qz", kGross, false, {0, 74}, {1, 60}, {1, 60}},
        {"QZ", kGross | kRueck | kGanz, true, {0, 74}, {1, 60}, {0, 74}},
    });
}
