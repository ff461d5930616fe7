/*
 * Drives the viewer widget through the SichtTest fixture and checks what the user would see.
 * Helpers such as klick, maus, rad and taste send mouse, wheel and key events to cells of the
 * window. The caret, selection, top line, scroll bars and clipboard are then read back. MausTest
 * opens the sample file before each test, and the other tests open contents of their own.
 */
#include "SichtTestHilfe.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class MausTest : public SichtTest {
protected:
    void SetUp() override { oeffne(BeispielDatei()); }

    // The double-click event and its release follow a first click, in the order Qt delivers them.
    // The selection is checked only after the final release.
    void doppelKlick(QPoint punkt)
    {
        klick(punkt);
        maus(QEvent::MouseButtonDblClick, punkt);
        maus(QEvent::MouseButtonRelease, punkt);
    }
};

constexpr Qt::KeyboardModifiers kOhne = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr int kRand = -1; // the column of the bookmark margin

} // namespace

TEST_F(MausTest, ClicksMoveTheCaretOrSelectLines)
{
    const struct {
        t_Position caret;       // before
        int reihe, spalte;      // the cell clicked (row and display column of the window)
        Qt::KeyboardModifiers modifikatoren;
        t_Position caretDanach, anfang, ende;
    } kFaelle[] = {
        {{0, 0}, 1, 4, kOhne, {1, 4}, {1, 4}, {1, 4}},
        // Display column 5 of line 0 lies in the tab.
        {{0, 0}, 0, 5, kOhne, {0, 2}, {0, 2}, {0, 2}},
        {{0, 0}, 3, 20, kOhne, {3, 3}, {3, 3}, {3, 3}},
        {{1, 4}, 3, 1, kShift, {3, 1}, {1, 4}, {3, 1}},
        {{5, 2}, 1, 3, kShift, {1, 3}, {1, 3}, {5, 2}},
        // The margin selects whole lines; with Shift from or to the caret's line.
        {{0, 0}, 3, kRand, kOhne, {3, 3}, {3, 0}, {3, 3}},
        {{5, 2}, 1, kRand, kShift, {1, 0}, {1, 0}, {5, 7}},
        {{5, 2}, 7, kRand, kShift, {7, 7}, {5, 0}, {7, 7}},
        {{5, 2}, 5, kRand, kShift, {5, 7}, {5, 0}, {5, 7}},
    };
    // Each case first moves the caret with GotoPosition, so a Shift case extends the selection
    // from that caret. For example, caret (1,4) plus a Shift click at row 3, column 1 gives (1,4)
    // to (3,1), with the caret at the click.
    for (const auto &f : kFaelle) {
        sicht.GotoPosition(f.caret.zeile, f.caret.spalte);
        klick(zelle(f.reihe, f.spalte), f.modifikatoren);
        SCOPED_TRACE(testing::Message() << "row " << f.reihe << " column " << f.spalte);
        EXPECT_EQ(sicht.CaretZeichen(), f.caretDanach);
        EXPECT_EQ(auswahlAnfang(), f.anfang);
        EXPECT_EQ(auswahlEnde(), f.ende);
    }
}

TEST_F(MausTest, DoubleClickSelectsAWordAndTheBlanksBehindIt)
{
    const struct {
        int reihe, spalte;
        t_Position anfang, ende;
    } kFaelle[] = {
        {0, 9, {0, 3}, {0, 6}},  // on "cd"
        {0, 4, {0, 0}, {0, 3}},  // on the tab: the word before it
        {1, 5, {1, 0}, {1, 16}}, // a line of one word
        {2, 3, {2, 0}, {2, 0}},  // an empty line: nothing
    };
    for (const auto &f : kFaelle) {
        doppelKlick(zelle(f.reihe, f.spalte));
        SCOPED_TRACE(testing::Message() << "row " << f.reihe << " column " << f.spalte);
        EXPECT_EQ(auswahlAnfang(), f.anfang);
        EXPECT_EQ(auswahlEnde(), f.ende);
        // After a double click the caret sits at the end of the selected word and its trailing
        // blanks.
        EXPECT_EQ(sicht.CaretZeichen(), f.ende);
    }
}

TEST_F(MausTest, DraggingBelowTheWindowScrollsOneLinePerMove)
{
    maus(QEvent::MouseButtonPress, zelle(4, 2));
    maus(QEvent::MouseMove, zelle(6, 5));
    EXPECT_EQ(auswahlAnfang(), (t_Position{4, 2}));
    EXPECT_EQ(auswahlEnde(), (t_Position{6, 5}));

    const QPoint darunter(zelle(0, 5).x(), 10 * sicht.LineHeight() + 5);
    maus(QEvent::MouseMove, darunter);
    EXPECT_EQ(sicht.TopLine(), 1);
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{10, 5}));
    maus(QEvent::MouseMove, darunter);
    EXPECT_EQ(sicht.TopLine(), 2);
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{11, 5}));
    maus(QEvent::MouseButtonRelease, darunter);
    EXPECT_EQ(auswahlAnfang(), (t_Position{4, 2}));
    EXPECT_EQ(auswahlEnde(), (t_Position{11, 5}));
}

TEST_F(MausTest, DraggingInTheMarginSelectsWholeLines)
{
    maus(QEvent::MouseButtonPress, zelle(4, kRand));
    EXPECT_EQ(auswahlAnfang(), (t_Position{4, 0}));
    EXPECT_EQ(auswahlEnde(), (t_Position{4, 7}));
    maus(QEvent::MouseMove, zelle(6, kRand));
    EXPECT_EQ(auswahlAnfang(), (t_Position{4, 0}));
    EXPECT_EQ(auswahlEnde(), (t_Position{6, 7}));
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{6, 7}));
    // Above the first line the caret stands at the start.
    maus(QEvent::MouseMove, zelle(1, 3));
    // Moving above the anchor line keeps that line whole, so the selection now ends at (4,7)
    // instead of starting at (4,0).
    EXPECT_EQ(auswahlAnfang(), (t_Position{1, 0}));
    EXPECT_EQ(auswahlEnde(), (t_Position{4, 7}));
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{1, 0}));
    maus(QEvent::MouseButtonRelease, zelle(1, 3));
}

TEST_F(MausTest, WheelScrollsByLinesAndLeavesTheCaret)
{
    sicht.GotoPosition(1, 1);
    const struct {
        int winkel;
        t_Zeile oben;
    } kSchritte[] = {{120, 0}, {-120, 1}, {-240, 3}, {120, 2}, {-60, 2}, {-60, 3}, {-12000, 31}};
    for (const auto &s : kSchritte) {
        rad(s.winkel);
        EXPECT_EQ(sicht.TopLine(), s.oben) << s.winkel;
    }
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{1, 1}));
}

TEST_F(SichtTest, CopyTakesTheSelectedCharactersWithCrLfBetweenLines)
{
    oeffne("first line\r\nsecond line\r\nthird\tline\r\nfourth line\r\n");
    sicht.CopyToClipboard(); // nothing selected: the clipboard keeps its text
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    sicht.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));

    sicht.SetSelection({1, 4}, {3, 2}, TBasisSicht::t_CaretOrt::AmEnde);
    sicht.CopyToClipboard();
    // The copy starts at column 4 of "second line", which gives "nd line". It ends before column 2
    // of "fourth line", which gives "fo". Lines are joined with CR LF.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("nd line\r\nthird\tline\r\nfo"));

    // Ctrl+C and Ctrl+Ins copy as well.
    sicht.SetSelection({0, 0}, {0, 5}, TBasisSicht::t_CaretOrt::AmEnde);
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first"));
    sicht.SetSelection({0, 6}, {0, 10}, TBasisSicht::t_CaretOrt::AmEnde);
    taste(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("line"));

    // Select all reaches the end of the last line.
    sicht.SelectAll(TBasisSicht::t_CaretOrt::AmEnde);
    sicht.CopyToClipboard();
    // The break after the last line is not copied.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("first line\r\nsecond line\r\nthird\tline\r\nfourth line"));
}

TEST_F(SichtTest, CopyInHexModeTakesTheRows)
{
    oeffne("Hello\r\nWorld!!!!\xe4\x01xy");
    sicht.SetInHexMode(true);
    EXPECT_EQ(sicht.LineCount(), 2);
    sicht.SelectAll(TBasisSicht::t_CaretOrt::AmEnde);
    sicht.CopyToClipboard();
    // Each hex row holds 16 bytes, so the 20 bytes fill two rows. Bytes outside printable ASCII
    // show as '.'. The short last row is padded with spaces in both columns, and rows are joined
    // with CR LF.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("00000000  48 65 6C 6C 6F 0D 0A 57 6F 72 6C 64 21 21 21 21  Hello..World!!!!\r\n"
                             "00000010  E4 01 78 79                                      ..xy            "));
}

TEST_F(SichtTest, SelectAllOfOneLineWithoutBreakTakesTheLine)
{
    oeffne("one line");
    sicht.SelectAll(TBasisSicht::t_CaretOrt::AmAnfang);
    EXPECT_EQ(auswahlAnfang(), (t_Position{0, 0}));
    // AmAnfang leaves the caret at the start while the selection still runs to column 8, the end
    // of the line.
    EXPECT_EQ(auswahlEnde(), (t_Position{0, 8}));
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{0, 0}));
    EXPECT_EQ(sicht.LineCount(), 1);
}

TEST_F(SichtTest, ThumbCountsTheLinesAndKeepsItsPlace)
{
    oeffne(NummerierteZeilen(1000));
    QScrollBar *balken = sicht.verticalScrollBar();
    ASSERT_EQ(sicht.LineCount(), kZeilenOffen);
    // Uncounted, the bar is scaled for the largest line count.
    EXPECT_EQ(balken->maximum(), 16375);
    // Half way down stays half way down once the lines are counted.
    balken->setSliderPosition(8188);
    EXPECT_EQ(sicht.LineCount(), 1000);
    EXPECT_EQ(sicht.TopLine(), 495);
    EXPECT_EQ(balken->maximum(), 991);
    EXPECT_EQ(balken->value(), 495);

    balken->setSliderPosition(balken->maximum());
    EXPECT_EQ(sicht.TopLine(), 991);
    balken->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(sicht.TopLine(), 990);
    balken->triggerAction(QAbstractSlider::SliderPageStepSub);
    // A single step moves one line (991 to 990), and a page step moves ten (990 to 980).
    EXPECT_EQ(sicht.TopLine(), 980);
    balken->setSliderPosition(0);
    EXPECT_EQ(sicht.TopLine(), 0);
}

TEST_F(SichtTest, HorizontalScrollingReachesTheEndOfTheLongestLine)
{
    oeffne("short\r\n" + QByteArray(600, 'x') + "\r\nend", 10, 40);
    QScrollBar *balken = sicht.horizontalScrollBar();
    sicht.GotoPosition(1, 0);
    taste(Qt::Key_End);
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{1, 600}));
    // End puts the caret at column 600, just past the last x. The left column reached there is
    // also the bar's maximum, so a slider position of 9999 is clamped back to 561.
    EXPECT_EQ(sicht.LeftColumn(), 561);
    EXPECT_EQ(balken->maximum(), 561);
    taste(Qt::Key_Home);
    EXPECT_EQ(sicht.LeftColumn(), 0);
    balken->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(sicht.LeftColumn(), 10);
    balken->setSliderPosition(9999);
    EXPECT_EQ(sicht.LeftColumn(), 561);
}

TEST_F(SichtTest, AReadErrorWhilePaintingIsReportedOnce)
{
    oeffne(NummerierteZeilen(100));
    // The file shrinks behind the viewer's back before anything was read.
    ASSERT_TRUE(QFile::resize(sicht.FileName(), 0));
    sicht.viewport()->repaint();
    QCoreApplication::processEvents();
    // Truncating the file makes the first paint fail to read, and that failure reaches the user
    // once through bediener.
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Viewer triggered I/O error 38")});

    sicht.viewport()->repaint();
    taste(Qt::Key_Down);
    taste(Qt::Key_End, Qt::ControlModifier);
    rad(-120);
    QCoreApplication::processEvents();
    // Later paints, keys and wheel turns on the same broken file add no second message, and the
    // view stays open.
    EXPECT_EQ(bediener.texte().size(), 1);
    EXPECT_TRUE(sicht.IsOpen());

    // A new file is reported again.
    sicht.SetFileName(ordner.schreibe(QStringLiteral("zwei.txt"), "a\r\nb"));
    ASSERT_TRUE(QFile::resize(sicht.FileName(), 0));
    sicht.viewport()->repaint();
    QCoreApplication::processEvents();
    // Setting a new file name resets the once-only state, so the failure in the second file is
    // reported as well.
    EXPECT_EQ(bediener.texte().size(), 2);
}
