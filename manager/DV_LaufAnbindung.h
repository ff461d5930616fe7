#pragma once

class t_LaufFenster;

// The main window's entry points into the list run and the automatic mode.
//
// STAND-IN: until the list run of manager/lauf is joined, this holds the smallest run that
// lets the window work: a list run without pauses and without query tasks, the single
// task start, the clock panels of the timer and the switching off of the automatic mode.
// The window calls nothing else of the run, so joining it replaces this file only.
class t_LaufAnbindung {
public:
    explicit t_LaufAnbindung(t_LaufFenster &fenster);
    ~t_LaufAnbindung();
    t_LaufAnbindung(const t_LaufAnbindung &) = delete;
    t_LaufAnbindung &operator=(const t_LaufAnbindung &) = delete;

    // Runs the flagged tasks of the open list once. False when a task could not be run
    // (the run ended there) or raised an error (which passes on).
    bool TasklisteAusfuehren();
    // Runs the task of the selected row once.
    void EintragStarten();
    // The once-a-second timer.
    void Timer1Timer();
    void AutomatikEinstellen();
    void AutomatikAnhalten();
    // The stop action: ends a running program and asks the list run to stop.
    void Stoppen();

private:
    t_LaufFenster &m_fenster;
    bool m_stopAnforderung = false;
    // Keeps a second timer tick out while one is at work (its run processes events).
    bool m_timerSperre = false;
};
