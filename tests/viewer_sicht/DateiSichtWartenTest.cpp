// The display on a long file without line breaks (a sparse file of zeros): painting shows
// at once what it has while the line is counted beside the interface, and an operation
// that needs a long walk waits for it while the window goes on answering.

#include "SichtTestHilfe.h"

#include <QBasicTimer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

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

// Counts the turns of the event loop (a timer of 0 ms fires at each) at which a condition
// holds: unlike a timer with an interval, it sees a turn however short the walk is.
class t_Runden : public QObject {
public:
    explicit t_Runden(std::function<bool()> wann) : m_wann(std::move(wann)) { m_timer.start(0, this); }

    int anzahl = 0;

protected:
    void timerEvent(QTimerEvent *) override
    {
        if (m_wann())
            ++anzahl;
    }

private:
    std::function<bool()> m_wann;
    QBasicTimer m_timer;
};

// Notes that a widget was painted.
class t_Gemalt : public QObject {
public:
    explicit t_Gemalt(QWidget &widget) { widget.installEventFilter(this); }

    bool gemalt = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            gemalt = true;
        return false;
    }
};

} // namespace

TEST_F(DateiSichtWartenTest, MaltSofortUndZaehltDieLangeZeileDaneben)
{
    groesse(10, 40);
    // The window's first painting (fonts, the backing store) is done before the file is
    // opened: what is timed is the painting of the file.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sicht));
    sicht.viewport()->repaint();
    oeffneDuenn();
    t_Antwortzeit antwort;
    // Painting the window needs to know whether a second line follows the first: the
    // count that painting starts runs on while the loop turns.
    t_Gemalt malen(*sicht.viewport());
    t_Runden beimZaehlen([&] { return malen.gemalt && sicht.LineCount() == kZeilenOffen; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return sicht.LineCount() != kZeilenOffen; }, kZaehlenMs));
    EXPECT_EQ(sicht.LineCount(), 1);
    EXPECT_LT(antwort.laengsteMs(), kAntwortMs);
    EXPECT_GE(beimZaehlen.anzahl, 1) << "the window answered after painting while the line was counted";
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
        t_Runden imWarten([&] { return sicht.Wartet(); });
        fall.operation(sicht);
        EXPECT_LT(antwort.laengsteMs(), kAntwortMs);
        EXPECT_GE(imWarten.anzahl, 1) << "the window answered while the operation waited for its walk";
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
