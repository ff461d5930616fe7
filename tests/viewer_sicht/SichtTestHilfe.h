#pragma once

#include "BedienerAufzeichnung.h"
#include "DateiSicht.h"
#include "PositionDrucken.h"
#include "TestUmgebung.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPoint>

#include <functional>

#include <gtest/gtest.h>


// A display on a real file in a test folder, sized to a number of rows and columns, with
// a recording operator for its error messages.
class SichtTest : public ::testing::Test {
protected:
    SichtTest();

    // Shows the bytes as a file; the text area holds exactly zeilen rows and spalten
    // columns.
    void oeffne(const QByteArray &inhalt, int zeilen = 10, int spalten = 40);
    void groesse(int zeilen, int spalten);

    void taste(int taste, Qt::KeyboardModifiers modifikatoren = Qt::NoModifier);

    // The middle of a cell of the text area: row of the window, display column of the
    // window; a negative column is the bookmark margin.
    [[nodiscard]] QPoint zelle(int reihe, int spalte) const;
    void maus(QEvent::Type art, QPoint punkt, Qt::KeyboardModifiers modifikatoren = Qt::NoModifier,
              Qt::MouseButtons knoepfe = Qt::LeftButton);
    void klick(QPoint punkt, Qt::KeyboardModifiers modifikatoren = Qt::NoModifier);
    void rad(int winkel);

    // The selection (start, end); both the caret when it is empty.
    [[nodiscard]] t_Position auswahlAnfang() const;
    [[nodiscard]] t_Position auswahlEnde() const;

    TestOrdner ordner;
    t_BedienerAufzeichnung bediener;
    TDateiSicht sicht;
};

// How the event loop answers: a timer of 10 ms is handled again and again while this
// lives, and the longest time from its start or one turn to the next is kept. A loop that
// work holds up shows the whole time it was held, also a wait for a lock or for the disk;
// only the time the thread was ready to run but other processes had the processors (a
// loaded machine) does not count, as the kernel tells it (/proc/thread-self/schedstat).
class t_Antwortzeit : public QObject {
public:
    t_Antwortzeit();

    // The longest time until a turn, up to now, in milliseconds.
    [[nodiscard]] qint64 laengsteMs() const;

    // Runs at every turn.
    std::function<void()> beiJederRunde;

protected:
    void timerEvent(QTimerEvent *e) override;

private:
    // Milliseconds since the start, less the time the thread waited for a processor.
    [[nodiscard]] qint64 jetztMs() const;

    QBasicTimer m_timer;
    QElapsedTimer m_uhr;
    qint64 m_wartenAmStartNs = 0;
    qint64 m_zuletzt = 0;
    qint64 m_laengste = 0;
};

// 40 lines: line 0 holds a tab (shown as "ab      cd ef"), line 1 is "0123456789abcdef",
// line 2 is empty, line 3 has a tab between two characters ("x\ty"), lines 4 to 38 read
// "line NN", line 39 is "end" without a line break.
QByteArray BeispielDatei();

// The lines "Zeile 000" to "Zeile <n-1>", each ended by CR LF.
QByteArray NummerierteZeilen(int anzahl);
