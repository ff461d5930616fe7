/*
 * Connects the main window's run actions to the task configuration. The list run walks the open
 * task list by row number, skips some rows, and hands each remaining task's program path and
 * command line to the configuration manager. While a list run is active, the automatic mode is
 * held at 0. The saved mode, the idle run buttons, the status and the log are put back on every
 * way out, including an exception. Stoppen sets a flag that the list run checks before each row.
 */
#include "DV_LaufAnbindung.h"

#include "Clock.h"
#include "DV_LaufFenster.h"
#include "Execute.h"
#include "KR_Text.h"
#include "Kommandozeile.h"
#include "KonfigVerwaltung.h"
#include "KurzDatum.h"
#include "Meldung.h"
#include "Protokoll.h"

#include <QDateTime>

// STAND-IN for the list run of manager/lauf (see the header).

namespace {

const QString kKeinEintrag = QStringLiteral("Kein Eintrag vorhanden!");

// Builds the program path and command line from the task and runs it with the task's kind, number
// and timeout. The list run treats a false result as a failure that ends it.
bool TaskLaufen(t_TaskObjekt &task)
{
    QString programm;
    QString parameter;
    ProgrammpfadErmitteln(task, programm);
    KommandozeileErstellen(task, parameter);
    return KonfigVerwaltung->TaskAusfuehren(programm, parameter, task.Art, task.Nummer, task.Timeout);
}

} // namespace

t_LaufAnbindung::t_LaufAnbindung(t_LaufFenster &fenster) : m_fenster(fenster) {}

t_LaufAnbindung::~t_LaufAnbindung() = default;

bool t_LaufAnbindung::TasklisteAusfuehren()
{
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    const quint8 modus = satz.Modus;
    // The mode stays 0 for the whole run; ende writes the saved value back.
    satz.Modus = 0;
    const QDateTime jetzt = Clock::instance().now();
    satz.LetztesDatum = jetzt.date().toString(QStringLiteral("dd.MM.yyyy"));
    satz.LetzteZeit = jetzt.time().toString(QStringLiteral("hh:mm:ss"));
    t_ParameterListe &liste = *Konfiguration->Taskliste;
    ProtokollZeile(satz.LetztesDatum + u' ' + satz.LetzteZeit + QStringLiteral(" Start der Taskliste ")
                   + DateinameTeil(KonfigVerwaltung->AktuelleListe.Dateiname));
    bool ok = true;
    // Shared end for the three exits (empty list, exception, normal end).
    auto ende = [&] {
        m_fenster.LaufKnoepfeSetzen(t_LaufFenster::t_Laeuft::Nein);
        satz.Modus = modus;
        m_fenster.StatusAktualisieren();
        m_fenster.ProtokollAnzeigen();
    };
    // An empty list is no error: a notice is shown and the run reports success.
    if (liste.TaskAnzahl() == 0) {
        Hinweis(kKeinEintrag);
        ende();
        return true;
    }
    // Reset before the loop, so that a Stoppen from before does not end this run at once.
    m_stopAnforderung = false;
    m_fenster.LaufKnoepfeSetzen(t_LaufFenster::t_Laeuft::Ja);
    try {
        // Rows count from 1, and TaskAnzahl is read again on each pass.
        for (int i = 1; i <= liste.TaskAnzahl() && !m_stopAnforderung; ++i) {
            t_ParameterListe::TaskZeiger task;
            // Rows that cannot be read, that lack kFlagAusfuehren, or that are query tasks are
            // skipped without counting as a failure.
            if (!liste.TaskLesen(i, task) || !(task->Flags & kFlagAusfuehren) || task->Art == ta_Abfrage)
                continue;
            m_fenster.ZeileWaehlen(i);
            // The first failing task ends the run: later rows are not tried and the result is
            // false.
            if (!TaskLaufen(*task)) {
                ok = false;
                break;
            }
        }
    } catch (...) {
        ende();
        throw;
    }
    ende();
    return ok;
}

void t_LaufAnbindung::EintragStarten()
{
    t_ParameterListe::TaskZeiger task;
    if (!Konfiguration->Taskliste->TaskLesen(m_fenster.GewaehlteZeile(), task)) {
        Hinweis(kKeinEintrag);
        return;
    }
    // A program still running is ended before the single task starts.
    if (ProzessLaeuft())
        ProzessBeenden();
    // The window stays minimised while the task runs and is restored after it, also when the task
    // throws.
    m_fenster.Minimieren();
    try {
        if (TaskLaufen(*task))
            m_fenster.ProtokollAnzeigen();
    } catch (...) {
        m_fenster.Wiederherstellen();
        throw;
    }
    m_fenster.Wiederherstellen();
}

void t_LaufAnbindung::Timer1Timer()
{
    if (m_timerSperre)
        return;
    m_timerSperre = true;
    const QDateTime jetzt = Clock::instance().now();
    m_fenster.DatumUhrzeitZeigen(KurzDatumText(jetzt.date()), jetzt.time().toString(QStringLiteral("hh:mm:ss")));
    m_timerSperre = false;
}

void t_LaufAnbindung::AutomatikEinstellen()
{
    if (m_fenster.AutomatikDialogZeigen(Konfiguration->AutoStart))
        m_fenster.StatusAktualisieren();
}

void t_LaufAnbindung::AutomatikAnhalten()
{
    Konfiguration->AutoStart.Modus = 0;
    ProtokollZeile(QStringLiteral("Automatische Ausführung vom Benutzer angehalten."));
    m_fenster.StatusAktualisieren();
}

void t_LaufAnbindung::Stoppen()
{
    ProzessBeenden();
    m_stopAnforderung = true;
}
