#pragma once

#include <QPointer>
#include <QWidget>

// Where a dialog of the programs stands: above the window that opens it, also when that
// window stays on top (a window manager keeps a dialog above the window it belongs to,
// and nothing else). So every dialog, message box, file and print dialog gets that window
// as its parent.

// The window that opens a dialog now: the topmost modal dialog shown, else the active
// window, else the program's visible main window; null when there is none.
[[nodiscard]] QWidget *DialogEltern();

// For a form made once and shown modally again and again (the calendar): while it is
// held, the form belongs to the window that opens it (DialogEltern), so that it stands
// above that window; the destructor gives it its own parent back. Hold it while the form
// is hidden, around its modal show.
class t_UeberDemOeffner {
public:
    explicit t_UeberDemOeffner(QWidget &form);
    ~t_UeberDemOeffner();
    t_UeberDemOeffner(const t_UeberDemOeffner &) = delete;
    t_UeberDemOeffner &operator=(const t_UeberDemOeffner &) = delete;

private:
    QWidget &m_form;
    QPointer<QWidget> m_eigenerElter;
    bool m_umgehaengt = false;
};
