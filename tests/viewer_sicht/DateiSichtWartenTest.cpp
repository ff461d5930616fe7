// The display on a long file without line breaks (a sparse file of zeros): painting shows
// at once what it has while the line is counted beside the interface, and an operation
// that needs a long walk waits for it while the window goes on answering.

#include "SichtTestHilfe.h"

#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr qint64 kGroesse = qint64(256) << 20;
// The longest the event loop may be held up.
constexpr qint64 kAntwortMs = 100;
// How long a count of the file may take on a loaded machine.
constexpr int kZaehlenMs = 120000;

class DateiSichtWartenTest : public SichtTest {
protected:
    // Opens a sparse file of kGroesse zero bytes.
    void oeffneDuenn()
    {
        sicht.SetFileName(ordner.schreibeNullen(QStringLiteral("nullen.bin"), kGroesse));
        sicht.SetIsOpen(true);
    }
};

} // namespace

TEST_F(DateiSichtWartenTest, MaltSofortUndZaehltDieLangeZeileDaneben)
{
    groesse(10, 40);
    oeffneDuenn();
    t_Antwortzeit antwort;
    int rundenBeimZaehlen = 0;
    antwort.beiJederRunde = [&] {
        if (sicht.LineCount() == kZeilenOffen)
            ++rundenBeimZaehlen;
    };
    // Painting the window needs to know whether a second line follows the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sicht.LineCount() != kZeilenOffen; }, kZaehlenMs));
    EXPECT_EQ(sicht.LineCount(), 1);
    EXPECT_LT(antwort.laengsteMs(), kAntwortMs);
    EXPECT_GE(rundenBeimZaehlen, 3) << "the window answered while the line was counted";
    EXPECT_EQ(sicht.LineText(0), QByteArray(1023, ' '));
}

TEST_F(DateiSichtWartenTest, EineOperationWartetAufDenLangenLaufUndDasFensterAntwortet)
{
    const struct {
        const char *name;
        std::function<void(TDateiSicht &)> operation;
        t_Position caret;
    } kFaelle[] = {
        {"Ctrl+End", [](TDateiSicht &s) { QTest::keyClick(&s, Qt::Key_End, Qt::ControlModifier); }, {0, 1023}},
        {"search", [](TDateiSicht &s) { EXPECT_FALSE(s.FindText("x", 0)); }, {0, 0}},
        {"go to line", [](TDateiSicht &s) { s.GotoPosition(7, 5); }, {0, 5}},
    };
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(fall.name);
        // Hidden, the display paints nothing, so that the operation's own walk counts.
        sicht.hide();
        oeffneDuenn();
        t_Antwortzeit antwort;
        int runden = 0;
        antwort.beiJederRunde = [&] { ++runden; };
        fall.operation(sicht);
        EXPECT_LT(antwort.laengsteMs(), kAntwortMs);
        EXPECT_GE(runden, 3) << "the window answered while the operation walked";
        EXPECT_EQ(sicht.LineCount(), 1);
        EXPECT_EQ(sicht.CaretZeichen(), fall.caret);
        sicht.SetIsOpen(false);
    }
}

// What a timer would do while an operation waits (here the scroll bar's repeat, which
// would count the rows below) is refused: the block reader serves the operation's walk
// alone until it ends. Nothing moves and no error is shown.
TEST_F(DateiSichtWartenTest, EinTimerWaehrendDesWartensWirdAbgewiesen)
{
    sicht.hide();
    oeffneDuenn();
    bool gerollt = false;
    QTimer::singleShot(0, &sicht, [&] {
        EXPECT_TRUE(sicht.Wartet());
        sicht.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        gerollt = true;
    });
    EXPECT_FALSE(sicht.FindText("x", 0));
    EXPECT_TRUE(gerollt) << "the timer fired during the wait";
    EXPECT_EQ(sicht.TopLine(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(bediener.texte(), QStringList());
    EXPECT_EQ(sicht.LineCount(), 1);
}
