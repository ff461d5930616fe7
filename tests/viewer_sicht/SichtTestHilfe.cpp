/*
 * Drives a TDateiSicht the way the operator would. The fixture shows the widget without a frame,
 * writes test bytes to a file in the test folder, and sizes the window so the text area holds
 * exactly the requested rows and columns. It then sends key, mouse and wheel events to the
 * viewport and reads the selection back. t_Antwortzeit keeps the longest gap between turns of a 10
 * ms timer, minus the time the kernel reports the thread waited for a processor. Two builders
 * produce sample file contents.
 */
#include "SichtTestHilfe.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

SichtTest::SichtTest()
{
    sicht.SetBorderStyle(TBasisSicht::t_Rahmen::bsNone);
    sicht.show();
    // The test fails here if the window is never exposed; groesse measures the shown widget.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&sicht));
}

void SichtTest::oeffne(const QByteArray &inhalt, int zeilen, int spalten)
{
    groesse(zeilen, spalten);
    sicht.SetFileName(ordner.schreibe(QStringLiteral("datei.txt"), inhalt));
    sicht.SetIsOpen(true);
}

void SichtTest::groesse(int zeilen, int spalten)
{
    // A large size comes first so the frame can be measured. The widget's size minus its
    // viewport's size is the border and any scroll bars, which are added back on top of the text
    // area.
    sicht.resize(600, 600);
    const int rahmenBreite = sicht.width() - sicht.viewport()->width();
    const int rahmenHoehe = sicht.height() - sicht.viewport()->height();
    // Example: 40 columns give kRand plus 40 character widths plus the frame width. The height
    // gets no margin, only the frame.
    sicht.resize(TBasisSicht::kRand + spalten * sicht.CharWidth() + rahmenBreite,
                 zeilen * sicht.LineHeight() + rahmenHoehe);
    // ASSERT only ends this helper, so a size mismatch is reported but the calling test keeps
    // running.
    ASSERT_EQ(sicht.VisibleLines(), zeilen);
    ASSERT_EQ(sicht.VisibleColumns(), spalten);
}

void SichtTest::taste(int taste, Qt::KeyboardModifiers modifikatoren)
{
    QTest::keyClick(&sicht, static_cast<Qt::Key>(taste), modifikatoren);
}

QPoint SichtTest::zelle(int reihe, int spalte) const
{
    // A negative column lands in the middle of the left margin kRand.
    const int x = spalte < 0 ? TBasisSicht::kRand / 2 : TBasisSicht::kRand + spalte * sicht.CharWidth() + sicht.CharWidth() / 2;
    return {x, reihe * sicht.LineHeight() + sicht.LineHeight() / 2};
}

void SichtTest::maus(QEvent::Type art, QPoint punkt, Qt::KeyboardModifiers modifikatoren, Qt::MouseButtons knoepfe)
{
    // A press or release carries the left button and a move carries none. After a release, no
    // button is held.
    const Qt::MouseButton knopf = art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    if (art == QEvent::MouseButtonRelease)
        knoepfe = Qt::NoButton;
    QMouseEvent e(art, punkt, sicht.viewport()->mapToGlobal(punkt), knopf, knoepfe, modifikatoren);
    QApplication::sendEvent(sicht.viewport(), &e);
}

void SichtTest::klick(QPoint punkt, Qt::KeyboardModifiers modifikatoren)
{
    maus(QEvent::MouseButtonPress, punkt, modifikatoren);
    maus(QEvent::MouseButtonRelease, punkt, modifikatoren);
}

void SichtTest::rad(int winkel)
{
    // The wheel always turns over the cell at row 1, column 1, and winkel becomes the vertical
    // angle delta.
    const QPoint punkt = zelle(1, 1);
    QWheelEvent e(punkt, sicht.viewport()->mapToGlobal(punkt), QPoint(), QPoint(0, winkel), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sicht.viewport(), &e);
}

t_Position SichtTest::auswahlAnfang() const
{
    t_Position a;
    t_Position e;
    sicht.GetSelection(a, e);
    return a;
}

t_Position SichtTest::auswahlEnde() const
{
    t_Position a;
    t_Position e;
    sicht.GetSelection(a, e);
    return e;
}

namespace {

// Nanoseconds the calling thread has waited, ready to run, for a processor; 0 where the
// kernel does not tell.
qint64 AufProzessorGewartetNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    // If the file cannot be opened, or its line has fewer than two fields, the result is 0, so no
    // waiting is subtracted.
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = stat.readAll().simplified().split(' ');
    return felder.size() >= 2 ? felder[1].toLongLong() : 0;
}

} // namespace

t_Antwortzeit::t_Antwortzeit()
{
    // The wait so far is read before the clock starts, so jetztMs subtracts only waiting that
    // happens from here on.
    m_wartenAmStartNs = AufProzessorGewartetNs();
    m_uhr.start();
    m_timer.start(10, this);
}

qint64 t_Antwortzeit::jetztMs() const
{
    // Example: 500 ms elapsed with 120000000 ns more waiting than at the start gives 380 ms.
    return m_uhr.elapsed() - (AufProzessorGewartetNs() - m_wartenAmStartNs) / 1000000;
}

qint64 t_Antwortzeit::laengsteMs() const
{
    // This also counts the gap since the last turn, so a loop that is still held up shows its time
    // before the next turn arrives.
    return std::max(m_laengste, jetztMs() - m_zuletzt);
}

void t_Antwortzeit::timerEvent(QTimerEvent *)
{
    const qint64 jetzt = jetztMs();
    // m_zuletzt starts at 0, so the first turn is measured from the start of the clock.
    m_laengste = std::max(m_laengste, jetzt - m_zuletzt);
    m_zuletzt = jetzt;
    if (beiJederRunde)
        beiJederRunde();
}

QByteArray NummerierteZeilen(int anzahl)
{
    QByteArray text;
    for (int i = 0; i < anzahl; ++i)
        text += "Zeile " + QByteArray::number(i).rightJustified(3, '0') + "\r\n";
    return text;
}

QByteArray BeispielDatei()
{
    QByteArray text = "ab\tcd ef\r\n0123456789abcdef\r\n\r\nx\ty\r\n";
    for (int i = 4; i <= 38; ++i)
        text += "line " + QByteArray::number(i).rightJustified(2, '0') + "\r\n";
    return text + "end";
}
