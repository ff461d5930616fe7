// Where the caret is painted after the window scrolled: read from the pixels that reach
// the screen, not from a fresh paint of the whole view, so that a caret left behind by
// moved pixels or a stale rectangle shows.

#include "SichtTestHilfe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A caret cell: row of the window and display column from the window's left edge.
struct t_Zelle {
    int reihe;
    int spalte;
    friend bool operator==(const t_Zelle &, const t_Zelle &) = default;
};

class CaretMalenTest : public SichtTest {
protected:
    void SetUp() override
    {
        // No blinking: the caret is painted whenever it is on screen.
        m_blinken = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        // Lines of blanks only, 100 columns wide: every dark pixel of the text area is the
        // caret.
        QByteArray datei;
        for (int i = 0; i < 100; ++i)
            datei += QByteArray(100, ' ') + "\r\n";
        oeffne(datei, 10, 40);
        sicht.ClampLine(kZeilenOffen);
        QApplication::setActiveWindow(&sicht);
        sicht.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sicht.hasFocus(); }, 2000));
    }
    void TearDown() override { QApplication::setCursorFlashTime(m_blinken); }

    // The screen's pixels of the viewport once every pending paint has reached it.
    QImage bildschirm()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPoint oben = sicht.viewport()->mapTo(sicht.window(), QPoint(0, 0));
        const QImage fenster = sicht.screen()->grabWindow(sicht.window()->winId()).toImage();
        return fenster.copy(QRect(oben, sicht.viewport()->size()));
    }

    // The cells of the text area that hold dark pixels, with the dark pixels' bounding box.
    std::optional<t_Zelle> gemalterCaret(QRect *rahmen = nullptr)
    {
        const QImage bild = bildschirm();
        QRect dunkel;
        for (int y = 0; y < bild.height(); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                if (qGray(bild.pixel(x, y)) < 128)
                    dunkel |= QRect(x, y, 1, 1);
            }
        }
        if (rahmen)
            *rahmen = dunkel;
        if (dunkel.isEmpty())
            return std::nullopt;
        return t_Zelle{dunkel.top() / sicht.LineHeight(), (dunkel.left() - TBasisSicht::kRand) / sicht.CharWidth()};
    }

    // The window's height for this many rows, the width kept, in one step.
    void hoehe(int zeilen)
    {
        const int rahmen = sicht.height() - sicht.viewport()->height();
        sicht.resize(sicht.width(), zeilen * sicht.LineHeight() + rahmen);
        ASSERT_EQ(sicht.VisibleLines(), zeilen);
    }

    int m_blinken = 0;
};

} // namespace

TEST_F(CaretMalenTest, TheCaretIsPaintedWhereItIsAfterEveryKindOfScroll)
{
    QScrollBar *senkrecht = sicht.verticalScrollBar();
    QScrollBar *waagerecht = sicht.horizontalScrollBar();
    const struct {
        const char *was;
        std::function<void()> tun;
        t_Zeile oben;
        int links;
        std::optional<t_Zelle> caret;
    } kFaelle[] = {
        {"nothing", [] {}, 0, 0, t_Zelle{3, 5}},
        {"page step of the bar down", [&] { senkrecht->triggerAction(QAbstractSlider::SliderPageStepAdd); }, 10, 0,
         std::nullopt},
        {"page step down and up",
         [&] {
             senkrecht->triggerAction(QAbstractSlider::SliderPageStepAdd);
             bildschirm();
             senkrecht->triggerAction(QAbstractSlider::SliderPageStepSub);
         },
         0, 0, t_Zelle{3, 5}},
        {"line step of the bar", [&] { senkrecht->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 1, 0,
         t_Zelle{2, 5}},
        {"thumb to line 45", [&] { senkrecht->setSliderPosition(45); }, 45, 0, std::nullopt},
        {"thumb to line 2", [&] { senkrecht->setSliderPosition(2); }, 2, 0, t_Zelle{1, 5}},
        {"thumb away and back to line 1",
         [&] {
             senkrecht->setSliderPosition(60);
             bildschirm();
             senkrecht->setSliderPosition(1);
         },
         1, 0, t_Zelle{2, 5}},
        {"SetTopLine by less than a screen", [&] { sicht.SetTopLine(2); }, 2, 0, t_Zelle{1, 5}},
        {"SetTopLine past the caret", [&] { sicht.SetTopLine(50); }, 50, 0, std::nullopt},
        {"SetTopLine by more than a screen", [&] { sicht.SetTopLine(12); }, 12, 0, std::nullopt},
        {"SetTopLine to the caret's line", [&] { sicht.SetTopLine(3); }, 3, 0, t_Zelle{0, 5}},
        {"wheel two lines down", [&] { rad(-240); }, 2, 0, t_Zelle{1, 5}},
        {"horizontal step", [&] { waagerecht->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 0, 1,
         t_Zelle{3, 4}},
        {"horizontal page step", [&] { waagerecht->triggerAction(QAbstractSlider::SliderPageStepAdd); }, 0, 10,
         std::nullopt},
        {"horizontal jump far right", [&] { waagerecht->setSliderPosition(50); }, 0, 50, std::nullopt},
        {"horizontal jump right and back",
         [&] {
             waagerecht->setSliderPosition(50);
             bildschirm();
             waagerecht->setSliderPosition(3);
         },
         0, 3, t_Zelle{3, 2}},
        {"page down key keeps the caret's row", [&] { taste(Qt::Key_PageDown); }, 9, 0, t_Zelle{3, 5}},
        {"page down key twice and up", [&] {
             taste(Qt::Key_PageDown);
             bildschirm();
             taste(Qt::Key_PageDown);
             bildschirm();
             taste(Qt::Key_PageUp);
         },
         9, 0, t_Zelle{3, 5}},
    };
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(fall.was);
        sicht.SetTopLine(0);
        sicht.ScrollBy(-1000, 0);
        sicht.GotoPosition(3, 5);
        ASSERT_EQ(gemalterCaret(), (t_Zelle{3, 5}));
        fall.tun();
        EXPECT_EQ(sicht.TopLine(), fall.oben);
        EXPECT_EQ(sicht.LeftColumn(), fall.links);
        QRect rahmen;
        EXPECT_EQ(gemalterCaret(&rahmen), fall.caret);
        if (fall.caret) {
            // One caret of two pixels' width and a row's height, and nothing else.
            EXPECT_EQ(rahmen.size(), QSize(2, sicht.LineHeight()));
            EXPECT_EQ(rahmen.left(), TBasisSicht::kRand + fall.caret->spalte * sicht.CharWidth());
        }
        // The view paints the caret from the state it reports.
        const QRect erwartet = fall.caret ? QRect(TBasisSicht::kRand + fall.caret->spalte * sicht.CharWidth(),
                                                  fall.caret->reihe * sicht.LineHeight(), 2, sicht.LineHeight())
                                          : QRect();
        EXPECT_EQ(sicht.CaretRechteck(), erwartet);
    }
}

// The view had the focus before the set-up switched blinking off, so a blinking had begun:
// the next move ends it, and the caret stays painted longer than a blink.
TEST_F(CaretMalenTest, ACaretMovedAfterBlinkingWasSwitchedOffStaysOn)
{
    sicht.GotoPosition(3, 5);
    // Longer than two of the standard blinks' half periods (500 ms), looked at often.
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 1100) {
        ASSERT_FALSE(sicht.CaretRechteck().isEmpty()) << "after " << uhr.elapsed() << " ms";
        QTest::qWait(20);
    }
    EXPECT_EQ(gemalterCaret(), (t_Zelle{3, 5}));
}

TEST_F(CaretMalenTest, ShiftArrowAfterAScrollExtendsFromTheCaretShown)
{
    // A light selection, so that only the caret is dark.
    sicht.SetHighlightColors(Qt::yellow, Qt::black);
    sicht.GotoPosition(3, 5);
    sicht.SetTopLine(50);
    EXPECT_EQ(gemalterCaret(), std::nullopt);
    taste(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(auswahlAnfang(), (t_Position{3, 5}));
    EXPECT_EQ(auswahlEnde(), (t_Position{3, 6}));
    EXPECT_EQ(sicht.TopLine(), 3);
    EXPECT_EQ(gemalterCaret(), (t_Zelle{0, 6}));
}

TEST_F(CaretMalenTest, GrowingUntilAllLinesFitScrollsToTheTop)
{
    sicht.SetIsOpen(false);
    oeffne(NummerierteZeilen(12), 10, 40);
    const struct {
        int zeilen;
        t_Zeile oben;
    } kSchritte[] = {
        {10, 3},  // at the bottom: one empty row below the last line
        {11, 2},  // not all fit yet: within the limits
        {12, 0},  // all fit now
        {13, 0},
        {11, 0},  // shrinking keeps the top line
        {12, 0},
    };
    sicht.SetTopLine(3);
    for (const auto &s : kSchritte) {
        SCOPED_TRACE(s.zeilen);
        hoehe(s.zeilen);
        EXPECT_EQ(sicht.TopLine(), s.oben);
    }
    // Growing to fit from any place goes to the top.
    hoehe(6);
    sicht.SetTopLine(4);
    hoehe(12);
    EXPECT_EQ(sicht.TopLine(), 0);
}

// The caret may stand in the column just behind the last whole one, in the pixels beside
// the text area that a narrower window leaves: a scroll that moves the text area's pixels
// does not move it, so the caret is painted anew where it is and gone where it was.
TEST_F(CaretMalenTest, TheCaretBehindTheLastColumnIsNotLeftBehindByAScroll)
{
    QScrollBar *waagerecht = sicht.horizontalScrollBar();
    const struct {
        const char *was;
        std::function<void()> tun;
        t_Zeile oben;
        int links;
        t_Zelle caret;
    } kFaelle[] = {
        {"wheel one line down", [&] { rad(-120); }, 1, 0, {2, 39}},
        {"SetTopLine by less than a screen", [&] { sicht.SetTopLine(2); }, 2, 0, {1, 39}},
        {"horizontal step", [&] { waagerecht->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 0, 1, {3, 38}},
    };
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(fall.was);
        groesse(10, 40);
        sicht.SetTopLine(0);
        sicht.ScrollBy(-1000, 0);
        sicht.GotoPosition(3, 39);
        // One column less, and half a column of pixels beside the text area.
        const int rahmen = sicht.width() - sicht.viewport()->width();
        sicht.resize(TBasisSicht::kRand + 39 * sicht.CharWidth() + sicht.CharWidth() / 2 + rahmen, sicht.height());
        ASSERT_EQ(sicht.VisibleColumns(), 39);
        ASSERT_EQ(sicht.LeftColumn(), 0);
        ASSERT_EQ(gemalterCaret(), (t_Zelle{3, 39}));

        fall.tun();
        EXPECT_EQ(sicht.TopLine(), fall.oben);
        EXPECT_EQ(sicht.LeftColumn(), fall.links);
        QRect rahmenDunkel;
        EXPECT_EQ(gemalterCaret(&rahmenDunkel), fall.caret);
        EXPECT_EQ(rahmenDunkel.size(), QSize(2, sicht.LineHeight()));
        EXPECT_EQ(rahmenDunkel.left(), TBasisSicht::kRand + fall.caret.spalte * sicht.CharWidth());
    }
}
