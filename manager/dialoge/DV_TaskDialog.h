#pragma once

#include "DV_Dialog.h"

#include <QMetaObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class t_TaskObjekt;

namespace Ui {
class TDV_TaskDialogTeile;
}

// What every task dialog of the task manager shares: the entry `TaskBearbeiten`, the
// comment group, the buttons row with the time-out list, the default comment with the
// rule by which the free comment follows it, and the store on OK.
//
// How a dialog hooks in
// ---------------------
// A task dialog is a form on this class (a TDV_Dialog) instead of QDialog:
//
//   class TForm_XEinstellungen
//       : public TKrForm<TForm_XEinstellungen, TDV_TaskDialog, Ui::TForm_XEinstellungen> { ... };
//
// Its .ui file (top-level widget a QDialog) holds only the dialog's own controls and, at
// the bottom, one plain QWidget named `Gemeinsam_Platz` across the whole width, 111 pixels
// high, that nothing else uses. Its constructor calls
//
//   TaskDialogEinrichten(ui->Gemeinsam_Platz);
//
// which puts the shared part (DV_TaskDialogTeile.ui) into that place: `GrBoxKommentar`
// (Tag 7) with `StandardKommentar_Schalter` (8), `FreitextKommentar_Schalter` (9),
// `StandardKommentar_Eingabe` (10, disabled) and `FreitextKommentar_Eingabe` (11) above
// `Auswertung_Box` with `Ausfuehren_Schalter` (12), `Timeout_Label` (40, with the
// time-out hint), `Timeout_Auswahl` (no Tag), `Bearbeiten_Knopf` (13), `OkKnopf` (14,
// default) and `AbbruchKnopf` (15). They carry the common German texts and hints, so the
// form's translation (base + Tag) reaches them like the form's own controls. The derived
// dialog reaches them through `teile` (include "ui_DV_TaskDialogTeile.h") and adjusts
// what differs in its constructor: the hint of `Bearbeiten_Knopf`, hiding it (the
// processing dialog has none), another Tag or hiding of the time-out label.
//
// The virtuals a dialog overrides:
//   TaskLaden(task)             loads the kind's own fields and the parameter text into
//                               its controls (the base has loaded the run switch, the
//                               comment switches and texts; the time-out follows)
//   EinstellungenSpeichern(t)   the store: the kind's setter, then
//                               GemeinsameFelderSpeichern(t, parameter), which runs
//                               BeschreibungSetzen and stores the time-out
//   StandardkommentarBilden()   the dialog's default comment, and whether and to what
//                               the free comment follows it (t_Standardkommentar)
//   AenderungsbehandlerVerbinden(h)
//                               connects h to the change signals of the controls whose
//                               content the comment uses, each through Verbinden(...),
//                               so that AenderungsbehandlerSetzen can detach them again
//   EingabenPruefen()           (optional, TDV_Dialog) checked when OK is pressed; false
//                               keeps the dialog open (the dialog has told the operator why)
//   TaskVerlassen()             (optional) runs when the modal show has ended, stored
//                               or not
// A control whose handler stays bound whatever AenderungsbehandlerSetzen does is
// connected in the constructor as usual. The time-out list rebuilds the comment on every
// change the operator makes; loading it does not. A button whose handler waits for a
// program or a sending holds a t_Warten for the wait (TDV_Dialog).
//
// The time-out list holds the 19 choices of t_KonfigVerwaltung::TimeoutIndex /
// TimeoutSekunden and then two empty items; it cannot be typed into. An empty item is
// 0 seconds. A stored time-out that is not among the choices (90 seconds, or a value
// written by hand) is shown as an extra item "<n> Sekunden" after them and is stored
// unchanged unless the operator picks another item.
class TDV_TaskDialog : public TDV_Dialog {
    Q_OBJECT
public:
    // A handler that AenderungsbehandlerSetzen attaches; empty: none.
    using t_Aenderungsbehandler = std::function<void()>;

    // The default comment that StandardkommentarBilden returns.
    struct t_Standardkommentar {
        QString Kommentar;
        // Set when the free comment follows the default comment: the text the free
        // comment becomes when it is empty or equals the start of the old default
        // comment (as many characters as the free comment has). Unset: the free comment
        // always stays as the operator left it.
        std::optional<QString> Folgetext;
    };

    // Loads the task, shows the dialog modally with the focus in its first field and, when
    // the operator confirms, stores the dialog into the task and returns true. On Abbruch
    // (or the close box) the task stays exactly as it was and the result is false. The
    // store works on a copy that replaces the task only when it has completed, so an
    // exception out of the store leaves the task unchanged as well. While the dialog is
    // shown already (its show is on the stack) it is neither loaded nor shown again: a beep
    // and false.
    bool TaskBearbeiten(t_TaskObjekt &task);

    // Detaches the change handlers of the loaded controls (an empty handler), or attaches
    // them all to one handler.
    void AenderungsbehandlerSetzen(const t_Aenderungsbehandler &behandler);

    // Rebuilds the default comment into StandardKommentar_Eingabe and lets the free
    // comment follow as StandardkommentarBilden says (FreitextFolgt).
    void Standardkommentar_Erstellen();

    // The rule by which a free comment follows a new default comment: the free comment
    // when it stays, otherwise the follow text. It follows when it is empty or equals the
    // first characters of the old default comment, as many as it has.
    [[nodiscard]] static QString FreitextFolgt(const QString &freitext, const QString &alterStandard,
                                               const QString &folgetext);

    // The seconds of the time-out list's current item.
    [[nodiscard]] quint16 TimeoutAuswahlSekunden() const;

    // OK: refused while the dialog waits; else closes the dialog with its result unless a
    // field holds characters that Windows-1252 has not (Win1252Felder.h) or EingabenPruefen
    // refuses.
    void accept() override;

protected:
    TDV_TaskDialog(QWidget *parent, Qt::WindowFlags flags);
    ~TDV_TaskDialog() override;

    // Puts the shared part into `platz` (see above) and connects its buttons; from then
    // on the dialog's line edits refuse characters that Windows-1252 has not
    // (Win1252FelderBegrenzen). Called once by the derived constructor, after its own
    // controls exist.
    void TaskDialogEinrichten(QWidget *platz);

    virtual void TaskLaden(const t_TaskObjekt &task) = 0;
    virtual void EinstellungenSpeichern(t_TaskObjekt &task) = 0;
    [[nodiscard]] virtual t_Standardkommentar StandardkommentarBilden() = 0;
    virtual void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) = 0;
    virtual void TaskVerlassen() {}

    // Connects a change signal of a control to the handler, to be detached again by the
    // next AenderungsbehandlerSetzen.
    template <typename Sender, typename Signal>
    void Verbinden(Sender *sender, Signal signal, const t_Aenderungsbehandler &behandler)
    {
        m_behandler.push_back(connect(sender, signal, this, [behandler] { behandler(); }));
    }

    // BeschreibungSetzen with the run switch, the parameter text and the comment record
    // (each text cut to 255 characters), then the time-out of the list.
    void GemeinsameFelderSpeichern(t_TaskObjekt &task, const QString &parameter) const;

    // Selects the item of the stored seconds (an extra item when they are not listed).
    void TimeoutLaden(quint16 sekunden);

    std::unique_ptr<Ui::TDV_TaskDialogTeile> teile;

private:
    // Gives the first field of the tab order that the operator can use the focus.
    void ErstesFeldFokussieren();

    std::vector<QMetaObject::Connection> m_behandler;
};
