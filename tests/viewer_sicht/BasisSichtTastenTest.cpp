/*
 * Tests the view's key handling on the example file. Each test sets the caret or selection, sends
 * keys through the helper's taste, and reads the result back from the view: caret, selection, top
 * line, bookmarks or the ShowStatus signal. The first two tests are tables whose rows are checked
 * in order against one view. Each row of the first table resets caret and selection through
 * stelle, so no row depends on the one before it.
 */
#include "SichtTestHilfe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Modifier shorthands for the tables; kStrgShift combines both flags, so a row with it tests Ctrl
// and Shift held together.
constexpr Qt::KeyboardModifiers kOhne = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kStrg = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kStrgShift = Qt::ControlModifier | Qt::ShiftModifier;

// Builds a readable key name such as "Ctrl+Shift+Left" for the failure trace, so that a failing
// table row can be told from the others.
std::string tastenName(int taste, Qt::KeyboardModifiers modifikatoren)
{
    return QKeySequence(QKeyCombination(modifikatoren, static_cast<Qt::Key>(taste))).toString().toStdString();
}

class TastenTest : public SichtTest {
protected:
    // Every test starts on the example file, whose last line is 39 and ends at column 3.
    void SetUp() override { oeffne(BeispielDatei()); }

    // The caret at a position, with the selection from the anchor when that differs.
    void stelle(t_Position anker, t_Position caret)
    {
        // Equal positions go through GotoPosition, which leaves no selection; otherwise the
        // anchor-to-caret selection is set with the caret at its end.
        if (anker == caret)
            sicht.GotoPosition(caret.zeile, caret.spalte);
        else
            sicht.SetSelection(anker, caret, TBasisSicht::t_CaretOrt::AmEnde);
    }
};

} // namespace

TEST_F(TastenTest, CommandTableMovesTheCaretAndTheSelection)
{
    // anker and caret give the state before the key; caretDanach, anfang and ende give the state
    // after it, with anfang never behind ende whichever side the caret is on.
    const struct {
        t_Position anker, caret;
        int taste;
        Qt::KeyboardModifiers modifikatoren;
        t_Position caretDanach, anfang, ende; // anfang == ende: no selection
    } kFaelle[] = {
        {{1, 5}, {1, 5}, Qt::Key_Left, kOhne, {1, 4}, {1, 4}, {1, 4}},
        {{1, 0}, {1, 0}, Qt::Key_Left, kOhne, {0, 8}, {0, 8}, {0, 8}},
        {{0, 0}, {0, 0}, Qt::Key_Left, kOhne, {0, 0}, {0, 0}, {0, 0}},
        {{1, 5}, {1, 5}, Qt::Key_Right, kOhne, {1, 6}, {1, 6}, {1, 6}},
        {{0, 8}, {0, 8}, Qt::Key_Right, kOhne, {1, 0}, {1, 0}, {1, 0}},
        {{39, 3}, {39, 3}, Qt::Key_Right, kOhne, {39, 3}, {39, 3}, {39, 3}},
        // Up and down keep the display column: the tab of line 0 spans columns 2 to 7.
        {{0, 3}, {0, 3}, Qt::Key_Down, kOhne, {1, 8}, {1, 8}, {1, 8}},
        {{1, 8}, {1, 8}, Qt::Key_Up, kOhne, {0, 3}, {0, 3}, {0, 3}},
        {{1, 5}, {1, 5}, Qt::Key_Up, kOhne, {0, 2}, {0, 2}, {0, 2}},
        {{1, 12}, {1, 12}, Qt::Key_Down, kOhne, {2, 0}, {2, 0}, {2, 0}},
        {{3, 2}, {3, 2}, Qt::Key_Down, kOhne, {4, 7}, {4, 7}, {4, 7}},
        {{39, 1}, {39, 1}, Qt::Key_Down, kOhne, {39, 1}, {39, 1}, {39, 1}},
        {{1, 5}, {1, 5}, Qt::Key_Home, kOhne, {1, 0}, {1, 0}, {1, 0}},
        {{1, 5}, {1, 5}, Qt::Key_End, kOhne, {1, 16}, {1, 16}, {1, 16}},
        {{5, 2}, {5, 2}, Qt::Key_Home, kStrg, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, Qt::Key_End, kStrg, {39, 3}, {39, 3}, {39, 3}},
        // Shift extends from the anchor, also across it and back to an empty selection.
        {{1, 5}, {1, 5}, Qt::Key_Right, kShift, {1, 6}, {1, 5}, {1, 6}},
        {{1, 5}, {1, 7}, Qt::Key_Left, kShift, {1, 6}, {1, 5}, {1, 6}},
        {{1, 5}, {1, 5}, Qt::Key_Left, kShift, {1, 4}, {1, 4}, {1, 5}},
        {{1, 5}, {1, 6}, Qt::Key_Left, kShift, {1, 5}, {1, 5}, {1, 5}},
        {{1, 5}, {1, 7}, Qt::Key_Left, kOhne, {1, 6}, {1, 6}, {1, 6}},
        {{0, 3}, {0, 3}, Qt::Key_Down, kShift, {1, 8}, {0, 3}, {1, 8}},
        {{1, 8}, {1, 8}, Qt::Key_Up, kShift, {0, 3}, {0, 3}, {1, 8}},
        {{1, 2}, {1, 2}, Qt::Key_End, kShift, {1, 16}, {1, 2}, {1, 16}},
        {{38, 1}, {38, 1}, Qt::Key_End, kStrgShift, {39, 3}, {38, 1}, {39, 3}},
        {{1, 2}, {1, 2}, Qt::Key_Home, kStrgShift, {0, 0}, {0, 0}, {1, 2}},
        // Words: left to the start of a word, right to the next word or the line end.
        {{0, 8}, {0, 8}, Qt::Key_Left, kStrgShift, {0, 6}, {0, 6}, {0, 8}},
        {{0, 6}, {0, 6}, Qt::Key_Left, kStrgShift, {0, 3}, {0, 3}, {0, 6}},
        {{1, 0}, {1, 0}, Qt::Key_Left, kStrgShift, {0, 8}, {0, 8}, {1, 0}},
        {{0, 0}, {0, 0}, Qt::Key_Left, kStrgShift, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, Qt::Key_Right, kStrgShift, {0, 3}, {0, 0}, {0, 3}},
        {{0, 3}, {0, 3}, Qt::Key_Right, kStrgShift, {0, 6}, {0, 3}, {0, 6}},
        {{0, 8}, {0, 8}, Qt::Key_Right, kStrgShift, {1, 0}, {0, 8}, {1, 0}},
        {{39, 3}, {39, 3}, Qt::Key_Right, kStrgShift, {39, 3}, {39, 3}, {39, 3}},
        // Keys outside the table do nothing here.
        {{1, 5}, {1, 5}, Qt::Key_Left, kStrg, {1, 5}, {1, 5}, {1, 5}},
        {{1, 5}, {1, 5}, Qt::Key_Delete, kOhne, {1, 5}, {1, 5}, {1, 5}},
    };
    // The trace is opened after the key press but before the checks, which is all it must cover.
    for (const auto &f : kFaelle) {
        stelle(f.anker, f.caret);
        taste(f.taste, f.modifikatoren);
        SCOPED_TRACE(tastenName(f.taste, f.modifikatoren) + " at " + testing::PrintToString(f.caret));
        EXPECT_EQ(sicht.CaretZeichen(), f.caretDanach);
        EXPECT_EQ(auswahlAnfang(), f.anfang);
        EXPECT_EQ(auswahlEnde(), f.ende);
    }
}

TEST_F(TastenTest, PagesKeepTheCaretsRowInTheWindow)
{
    const struct {
        int taste;
        Qt::KeyboardModifiers modifikatoren;
        t_Position caret;
        t_Zeile oben;
    } kSchritte[] = {
        {Qt::Key_PageDown, kOhne, {12, 0}, 9},
        {Qt::Key_PageDown, kOhne, {21, 0}, 18},
        {Qt::Key_PageUp, kOhne, {12, 0}, 9},
        {Qt::Key_PageDown, kStrg, {18, 0}, 9},
        {Qt::Key_PageUp, kStrg, {9, 0}, 9},
        {Qt::Key_End, kStrg, {39, 3}, 30},
        {Qt::Key_PageDown, kOhne, {39, 3}, 30},
        {Qt::Key_PageUp, kShift, {30, 3}, 21},
        {Qt::Key_Home, kStrg, {0, 0}, 0},
    };
    // Start with the caret on row 3 of the window, the row that plain PageDown and PageUp must
    // keep.
    sicht.GotoPosition(3, 0);
    for (const auto &s : kSchritte) {
        taste(s.taste, s.modifikatoren);
        SCOPED_TRACE(tastenName(s.taste, s.modifikatoren));
        EXPECT_EQ(sicht.CaretZeichen(), s.caret);
        EXPECT_EQ(sicht.TopLine(), s.oben);
    }
    // Ctrl+End made the view count all lines, so the total is known here.
    EXPECT_EQ(sicht.LineCount(), 40);
}

// With the caret off screen, Ctrl+PageDown scrolls until the caret's line is the last row (top 21,
// as GotoPosition(30, 0) gives), and Ctrl+PageUp scrolls until it is the first row (top 30).
// Neither key moves the caret.
TEST_F(TastenTest, WindowKeysWithTheCaretOutsideTheWindowScrollTheWindow)
{
    sicht.GotoPosition(30, 0);
    EXPECT_EQ(sicht.TopLine(), 21);
    sicht.SetTopLine(0);
    taste(Qt::Key_PageDown, kStrg);
    EXPECT_EQ(sicht.TopLine(), 21);
    sicht.SetTopLine(0);
    taste(Qt::Key_PageUp, kStrg);
    EXPECT_EQ(sicht.TopLine(), 30);
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{30, 0}));
}

// Ctrl+Shift+digit sets a bookmark at the caret and Ctrl+digit jumps to it; an unset bookmark
// reads as {-1, -1}.
TEST_F(TastenTest, BookmarksAreSetUnsetAndVisited)
{
    sicht.GotoPosition(5, 2);
    taste(Qt::Key_3, kStrgShift);
    EXPECT_EQ(sicht.Bookmark(3), (t_Position{5, 2}));
    sicht.GotoPosition(20, 1);
    taste(Qt::Key_3, kStrg);
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{5, 2}));
    // Unset when set again where it stands; then the key does nothing.
    taste(Qt::Key_3, kStrgShift);
    EXPECT_EQ(sicht.Bookmark(3), (t_Position{-1, -1}));
    sicht.GotoPosition(20, 1);
    taste(Qt::Key_3, kStrg);
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{20, 1}));

    // With Shift the digit row gives other characters; its keys are known by scan code.
    QKeyEvent mitShift(QEvent::KeyPress, Qt::Key_Exclam, kStrgShift, 10, 0, 0, QStringLiteral("!"));
    // The key is Key_Exclam rather than a digit, yet the expectation is on bookmark 1: the scan
    // code, not the key, selects the slot.
    QApplication::sendEvent(&sicht, &mitShift);
    EXPECT_EQ(sicht.Bookmark(1), (t_Position{20, 1}));

    // Opening the file again clears them.
    sicht.SetIsOpen(false);
    // Closing and reopening resets every bookmark, as bookmark 1 shows.
    sicht.SetIsOpen(true);
    EXPECT_EQ(sicht.Bookmark(1), (t_Position{-1, -1}));
}

TEST_F(TastenTest, StatusArrivesAfterTheOperation)
{
    // ShowStatus carries the line and the display column.
    QSignalSpy status(&sicht, &TBasisSicht::ShowStatus);
    // Flushes the status posted by opening the file, so that the count starts at zero.
    QCoreApplication::processEvents();
    status.clear();

    // Line 0 column 3 stands at display column 8, behind the tab.
    sicht.GotoPosition(0, 3);
    // Nothing yet: the status is posted and only arrives on the next turn of the event loop.
    EXPECT_EQ(status.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).value<t_Zeile>(), 0);
    EXPECT_EQ(status.at(0).at(1).toInt(), 8);

    taste(Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(status.count(), 2);
    EXPECT_EQ(status.at(1).at(0).value<t_Zeile>(), 1);
    EXPECT_EQ(status.at(1).at(1).toInt(), 8);

    // A key that moves nothing tells nothing (once the lines are counted).
    taste(Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End counted the lines, so a Down on the last line moves nothing and posts no status.
    sicht.GotoPosition(39, 1);
    QCoreApplication::processEvents();
    status.clear();
    taste(Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(status.count(), 0);
}
