#pragma once

#include "EndeSignale.h"

#include <QPointer>
#include <QTimer>

class TDV_HauptFormular;

// The task manager's answer to a signal that asks it to end (SIGTERM, SIGINT, SIGHUP: a
// scheduler's stop, a logout, Ctrl+C): it ends as after a close without questions. The
// program that a run or a dialog waits for is ended with its process group, a sending on
// its way is cut off (EmailAbbrechen) and fails, one ring log line names the signal, open
// dialogs close unanswered (as by Escape), and the window closes as after the operator's
// close, its questions left out: the program INI, the configuration and the operator's
// settings are stored as at every close (in batch mode as at every batch end), a changed
// task list is not saved. A run or a sending on its way is stopped first, and the close
// completes when it has returned. A batch run ends with exit code 1.
//
// Made before the main window, so that a signal during the window's creation is not
// lost: it closes the window as soon as it is handed over.
//
// Nobody watches such an end: a settings write that fails is a ring log line, and a
// question (a save over settings that another copy changed too) is answered as in a run
// without an operator.
class t_SignalEnde {
public:
    t_SignalEnde();
    ~t_SignalEnde();
    t_SignalEnde(const t_SignalEnde &) = delete;
    t_SignalEnde &operator=(const t_SignalEnde &) = delete;

    // The window to close; after a signal already received it is closed at once.
    void FensterSetzen(TDV_HauptFormular *fenster);
    // A signal asked for the end.
    [[nodiscard]] bool Empfangen() const { return m_empfangen; }

private:
    void Reagieren(int signal);
    // One attempt of the close; repeated until the window is closed, since a run, a wait
    // or a dialog on the stack may hold it back for a while.
    void Schliessen();

    QPointer<TDV_HauptFormular> m_fenster;
    QTimer m_takt;
    bool m_empfangen = false;
    platform::EndeSignale m_signale;
};
