/*
 * Tests the free functions that work on one line of bytes: display columns with tabs expanded, the
 * character index at a display column, word boundaries, the text shown for control bytes, and how
 * digit keys with modifiers become bookmark commands.
 */
#include "SichtBefehle.h"
#include "SichtSpalten.h"

#include <gtest/gtest.h>

using namespace sicht;

TEST(SichtSpalten, DisplayColumnsAndCharacterIndexes)
{
    // "a\tbc\t\td": a at 0, tab 1..7, b 8, c 9, tab 10..15, tab 16..23, d 24.
    const QByteArrayView zeile = "a\tbc\t\td";
    const struct {
        int k, anzeige;
    } kSpalten[] = {{0, 0}, {1, 1}, {2, 8}, {3, 9}, {4, 10}, {5, 16}, {6, 24}, {7, 25}, {9, 27}};
    for (const auto &f : kSpalten)
        EXPECT_EQ(AnzeigeSpalte(zeile, f.k, 8), f.anzeige) << f.k;
    // With tab size 0 the expected display column equals the character index, so index 6 stays at
    // column 6.
    EXPECT_EQ(AnzeigeSpalte(zeile, 6, 0), 6);
    // With tab size 4, a sits at 0 and the tab fills 1..3, so b (index 2) is expected at column 4.
    EXPECT_EQ(AnzeigeSpalte(zeile, 2, 4), 4);
    EXPECT_EQ(AnzeigeBreite(zeile, 8), 25);

    const struct {
        int anzeige, k;
    } kIndexe[] = {{0, 0}, {1, 1}, {4, 1}, {7, 1}, {8, 2}, {9, 3}, {10, 4}, {15, 4}, {16, 5}, {23, 5}, {24, 6},
                   {25, 7}, {99, 7}};
    // A column inside a tab's run (4 or 7) gives the tab's index 1, and a column far past the end
    // (99) gives the line length 7.
    for (const auto &f : kIndexe)
        EXPECT_EQ(ZeichenIndex(zeile, f.anzeige, 8), f.k) << f.anzeige;
    EXPECT_EQ(ZeichenIndex(zeile, 4, 0), 4);
    // An empty line gives index 0 for any column.
    EXPECT_EQ(ZeichenIndex("", 3, 8), 0);
}

TEST(SichtSpalten, Words)
{
    const QByteArrayView zeile = "  ab\tcd  ef";
    const struct {
        int spalte, links, rechts;
    } kFaelle[] = {
        {0, 0, 2}, {1, 0, 2}, {2, 0, 5}, {3, 2, 5}, {4, 2, 5}, {5, 2, 9}, {7, 5, 9}, {9, 5, 11}, {11, 9, 11},
        {20, 9, 11},
    };
    // Indexes count bytes, and a tab counts as one. From the start of "ab" (2), moving left goes
    // to 0 and moving right goes to 5, the start of "cd". Past the end (20), the results stay at 9
    // and 11.
    for (const auto &f : kFaelle) {
        EXPECT_EQ(WortLinks(zeile, f.spalte), f.links) << f.spalte;
        EXPECT_EQ(WortRechts(zeile, f.spalte), f.rechts) << f.spalte;
    }

    const struct {
        int spalte, anfang, ende;
    } kBereiche[] = {
        {2, 2, 5},   // on a word: the word and the tab behind it
        {3, 2, 5},
        {4, 2, 5},   // on the tab: the word before it
        {8, 5, 9},
        {0, 0, 2},   // leading blanks
        {11, 9, 11}, // behind the end: the last word
    };
    for (const auto &f : kBereiche)
        EXPECT_EQ(WortBereich(zeile, f.spalte), std::make_pair(f.anfang, f.ende)) << f.spalte;
}

TEST(SichtSpalten, ControlCharactersShowAsTheReplacement)
{
    // The bytes \x01, tab, \x7f and \x81 are expected to show as U+25A1. The bytes \xe4 and \x80
    // are expected to show as in Windows-1252.
    EXPECT_EQ(AnzeigeText("a\x01\tb\x7f\x81\xe4\x80"),
              QStringView(u"a\u25A1\u25A1b\u25A1\u25A1\u00E4\u20AC").toString());
}

TEST(SichtBefehle, DigitKeysWithAndWithoutShift)
{
    EXPECT_EQ(ZifferTaste(Qt::Key_7, 0), 7);
    // The shifted keys Key_Exclam and Key_Equal are expected to give digits 1 and 0, and a letter
    // gives -1.
    EXPECT_EQ(ZifferTaste(Qt::Key_Exclam, 10), 1);
    EXPECT_EQ(ZifferTaste(Qt::Key_Equal, 19), 0);
    EXPECT_EQ(ZifferTaste(Qt::Key_A, 38), -1);

    // Ctrl+Shift on the shifted digit sets mark 1, and Ctrl on a keypad digit goes to a mark. No
    // modifier at all, or Alt added to Ctrl, gives no command.
    const t_TastenBefehl setzen = BefehlFuerTaste(Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, 1);
    EXPECT_EQ(setzen.befehl, t_Befehl::MarkeSetzen);
    EXPECT_EQ(setzen.marke, 1);
    EXPECT_EQ(BefehlFuerTaste(Qt::Key_4, Qt::ControlModifier | Qt::KeypadModifier, 4).befehl, t_Befehl::ZuMarke);
    EXPECT_EQ(BefehlFuerTaste(Qt::Key_4, Qt::NoModifier, 4).befehl, t_Befehl::Keiner);
    EXPECT_EQ(BefehlFuerTaste(Qt::Key_4, Qt::AltModifier | Qt::ControlModifier, 4).befehl, t_Befehl::Keiner);
}
