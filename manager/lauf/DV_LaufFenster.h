#pragma once

#include "TaskObjekt.h"

#include <QString>

struct t_AutoStartSatz;

// What the list run and the automatic mode need of the window that hosts them. The main
// window implements it; the run's tests use a recording fake, so the run itself never
// sees a widget. Every call comes on the GUI thread.
//
// Rows are grid rows: row i (1..Count) shows task i of the list, row 0 is the header.
class t_LaufFenster {
public:
    enum class t_ListeZeigen { Nein, Ja };
    enum class t_Laeuft { Nein, Ja };

    // How the display-task dialog in its query layout ended.
    struct t_AbfrageErgebnis {
        bool Bestaetigt = false;    // OK, or its time-out confirmed it
        bool TaskGeaendert = false; // the dialog changed the task
    };

    virtual ~t_LaufFenster() = default;

    // The grid's selected row; the run moves it to the running task.
    [[nodiscard]] virtual int GewaehlteZeile() const = 0;
    virtual void ZeileWaehlen(int zeile) = 0;

    // The run controls act as stop controls while a list runs.
    virtual void LaufKnoepfeSetzen(t_Laeuft laeuft) = 0;

    // The caption and the grid from the open list.
    virtual void AnzeigeAktualisieren(t_ListeZeigen zeigen) = 0;

    // Status bar: panels 0 and 1 (date and time of day) and the automatic-start panels.
    virtual void DatumUhrzeitZeigen(const QString &datum, const QString &uhrzeit) = 0;
    virtual void StatusAktualisieren() = 0;

    // Reloads the log grid when it is shown.
    virtual void ProtokollAnzeigen() = 0;

    // The window while a single task runs.
    virtual void Minimieren() = 0;
    virtual void Wiederherstellen() = 0;

    // Shows the display-task dialog in its query layout for the task, modally, and
    // returns when it closes. The query's time-out belongs to the run: while the dialog is
    // open, the run may call AbfrageBestaetigen.
    virtual t_AbfrageErgebnis AbfrageZeigen(t_TaskObjekt &task) = 0;
    // Closes the open query dialog as if OK were pressed; nothing when none is open.
    virtual void AbfrageBestaetigen() = 0;

    // The automatic-start dialog on the record; true when it stored anything.
    virtual bool AutomatikDialogZeigen(t_AutoStartSatz &satz) = 0;

    // True while one of the task manager's modal dialogs is open (a task dialog, the
    // automatic-start dialog, the options, a message box): no automatic run starts
    // then; a start that falls due meanwhile is held back and runs at the first tick
    // after it closed, however long it stayed open.
    [[nodiscard]] virtual bool ModalerDialogOffen() const = 0;
};
