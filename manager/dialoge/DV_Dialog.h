#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <optional>

// What every dialog of the task manager shares about being shown and about waiting.
//
// Shown modally through ModalZeigen, never a second time while it is shown: its modal
// show stays on the stack until its event loop returns, also when the dialog is hidden
// meanwhile, and a second show in that time would work on the controls of the first. Only
// QDialog::Accepted is a confirmation.
//
// A handler of the dialog that waits in a nested event loop (a program it started and
// waits for, a message being sent, a dialog it opened) holds a t_Warten for the wait. The
// event loop goes on, so that the window paints and everything else stays alive, but the
// dialog stays in charge of what it edits: it stays open, its controls are disabled
// (apart from those named by WaehrendWartenOffen) under a busy cursor, and OK, Abbruch,
// Escape and the window's close are refused (the operator's Escape and close box with a
// beep; an end asked for by the program, such as the close at a signal, is simply
// refused and may be asked for again). When the wait ends the controls are as they were
// and the focus is back where it was.
//
// How many dialogs are shown modally is known process-wide (AngezeigtAnzahl), so that the
// main window takes no operator entry meanwhile, also from an event loop that runs
// beneath a dialog.
class TDV_Dialog : public QDialog {
    Q_OBJECT
public:
    // Held for the length of a wait of the dialog's own handler; waits may nest.
    class t_Warten {
    public:
        explicit t_Warten(TDV_Dialog &dialog);
        ~t_Warten();
        t_Warten(const t_Warten &) = delete;
        t_Warten &operator=(const t_Warten &) = delete;

    private:
        QPointer<TDV_Dialog> m_dialog;
    };

    ~TDV_Dialog() override;

    // A handler of the dialog waits (a t_Warten is held).
    [[nodiscard]] bool Wartet() const { return m_warten > 0; }
    // The task manager's dialogs whose modal show is on the stack now.
    [[nodiscard]] static int AngezeigtAnzahl() { return s_angezeigt; }

    // Ends the modal show with the result as soon as the dialog neither waits nor has
    // another modal dialog above it: at once when that is so. For an end that is not the
    // operator's (the query's time-out), which must never act during a wait but must not
    // be lost either. Nothing when the dialog is not shown; the show's end drops a result
    // that is still pending.
    void BeendenNachWarten(int ergebnis);

    // OK: refused while the dialog waits, else closes with Accepted unless EingabenPruefen
    // refuses.
    void accept() override;
    // Every end of the modal show passes here (OK, Abbruch, Escape, the close box): refused
    // while the dialog waits.
    void done(int ergebnis) override;

protected:
    TDV_Dialog(QWidget *parent, Qt::WindowFlags flags);

    // The operator's Escape and close box while the dialog waits: a beep.
    void keyPressEvent(QKeyEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

    // True when the dialog may be shown; refused with a beep while it is shown already.
    [[nodiscard]] bool ZeigenErlaubt() const;
    // Shows the dialog modally (unless ZeigenErlaubt refuses: QDialog::Rejected) and
    // returns how it ended.
    int ModalZeigen();

    // Checked when OK is pressed; false keeps the dialog open (the dialog has told the
    // operator why).
    [[nodiscard]] virtual bool EingabenPruefen() { return true; }

    // A control of the dialog (a direct child) that stays usable while the dialog waits,
    // such as a log the wait writes into.
    void WaehrendWartenOffen(QWidget *teil) { m_offen.append(teil); }

private:
    void WartenBeginnen();
    void WartenBeenden();
    void AusstehendesPruefen();

    int m_warten = 0;
    bool m_angezeigt = false;
    std::optional<int> m_ausstehend;
    QTimer m_ausstehendPruefen;
    QList<QPointer<QWidget>> m_offen;
    // While the dialog waits: the controls it disabled and the focus before the wait.
    QList<QPointer<QWidget>> m_gesperrt;
    QPointer<QWidget> m_fokus;

    static int s_angezeigt;
};
