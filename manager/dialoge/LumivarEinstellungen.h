#pragma once

#include "DV_TaskDialog.h"
#include "KrForm.h"
#include "TaskObjekt.h"

#include <QString>

class QLineEdit;

namespace Ui {
class TForm_LumivarEinstellungen;
}

// The settings dialog of display tasks (kinds 1 and 4) and, in a reduced layout, of
// query tasks (kind 7): the parameter file, the content and the relevant data, the
// period, the output and the comment. Translated with the text base 6400.
//
// The query layout shows only the period, the device query, the comment and the buttons.
// The list run shows it for each query task through AbfrageBearbeiten and may confirm it
// after a time-out.
class TForm_LumivarEinstellungen
    : public TKrForm<TForm_LumivarEinstellungen, TDV_TaskDialog, Ui::TForm_LumivarEinstellungen> {
    Q_OBJECT
public:
    // The first form created becomes Form_LumivarEinstellungen.
    explicit TForm_LumivarEinstellungen(QWidget *parent = nullptr);
    ~TForm_LumivarEinstellungen() override;

    // TaskBearbeiten (of the base) edits a display or query task. OK checks both dates
    // first: a date that is no date keeps the dialog open with a message. A cancelled
    // dialog leaves the task as it was, its day count included (0 is shown as 2 and
    // stored as 2 only on OK).

    // How the query run's dialog ended.
    struct t_AbfrageAntwort {
        bool Bestaetigt = false;    // OK, or the time-out confirmed it
        bool TaskGeaendert = false; // the store changed the period, a comment or the time-out
        // Set when the time-out confirmed the dialog while a date field held no date: the
        // task stayed as it was, and the log has a line saying so.
        QString Fehler;
    };
    // The query run's entry: the dialog on a query task. The run confirms it after the
    // task's time-out through ZeitablaufBestaetigen; with timeoutSekunden above 0 the
    // dialog keeps such a timer itself, which lives only as long as this call, so it can
    // never end a later dialog.
    t_AbfrageAntwort AbfrageBearbeiten(t_TaskObjekt &task, int timeoutSekunden = 0);

    // Whether the last store changed the period, the day count, the comment or the
    // time-out against the task's values before it (false from each entry on).
    [[nodiscard]] bool TaskGeaendert() const { return m_taskGeaendert; }

    // Confirms the open dialog as the query run's time-out does: it closes as with OK,
    // without the check of the dates (see t_AbfrageAntwort). While the dialog waits for a
    // program it started, or a dialog of its own stands above it, the confirmation waits
    // until that has ended (TDV_Dialog::BeendenNachWarten).
    void ZeitablaufBestaetigen();

    // The output kind of the output switches.
    [[nodiscard]] t_AusgabeArt AusgabeArtErmitteln() const;

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    // Throws EFehler ("'<text>' ist kein gültiges Datum.") before anything is stored
    // when a date field holds no date; OK never lets it come to that, the time-out of
    // the query run may.
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    // Reads the head of a newly named ".VPA" parameter file first, and lets the export
    // file follow the output. The free comment does not follow the default comment.
    [[nodiscard]] t_Standardkommentar StandardkommentarBilden() override;
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) override;
    [[nodiscard]] bool EingabenPruefen() override;

private:
    void FormCreate();
    void LayoutAnpassen(quint8 art);
    void ZeitraumUebernehmen();
    void ParameterdateiKopfLesen();
    [[nodiscard]] bool DatenPruefen(QString &fehler) const;
    [[nodiscard]] bool Abfragelayout() const { return m_art == ta_Abfrage; }
    [[nodiscard]] int InhaltIndex() const;
    [[nodiscard]] int RelevantIndex() const;
    void RelevantSetzen(int index);
    void AusgabeSetzen(quint8 typ);
    void ExportDateiSetzen(const QString &text);

    // Handlers.
    void ParameterDatei_AuswahlKnopfClick();
    void Zeitraum_AuswahlBoxChange();
    void EdStartdatumExit();
    void EndDatum_EditExit();
    void StartDatumAuswahlKnopfClick();
    void EndDatumAuswahlKnopfClick();
    void AusgabeDateiAuswahlKnopfClick();
    void Bearbeiten_KnopfClick();
    void DateiAusgabe_KnopfClick();
    void ExportDatei_EingabeChange();
    void DatumExit(const QString &text);
    void KalenderWahl(QLineEdit *feld);

    t_ZeitraumCode ZeitraumCode = 0;
    QString LetzteParameterdatei;
    quint8 m_art = ta_Lumivar;
    bool m_taskGeaendert = false;
};

// The program's display task dialog (null while there is none).
extern TForm_LumivarEinstellungen *Form_LumivarEinstellungen;
