#pragma once

#include "AutoStart.h"
#include "DV_LaufFenster.h"
#include "ExclusiveLock.h"
#include "FolderLock.h"
#include "NamedMutex.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QEventLoop;
class t_Bediener;
class t_KonfigVerwaltung;

// How the task manager runs its task list: once on demand, once per task, once from the
// command line (batch mode) and automatically, driven by the once-a-second timer `Timer1`
// that this object owns. It talks to the window only through t_LaufFenster and to the
// list, the record and the task run through the configuration manager (the record is the
// global Konfiguration).
//
// Guard: no list run ever starts inside another run, nor while one of the task manager's
// modal dialogs is open (t_LaufFenster::ModalerDialogOffen) or a program started by the
// task manager is being waited for (a single task's or a sibling program's). A timer tick
// in that time only shows the date and time; a start that fell due meanwhile is decided
// at the first tick after the guard is free. Such a start was held back, not missed: it
// runs then whatever the catch-up window, which is for starts that fell due while the
// program did not run. Its run stands for the starts that fell due after it too, and
// one ring log line before the run names them: every start is in the log, run or not.
// The automatic-start dialog confirmed with the schedule as it stood keeps such a start,
// as a cancel does.
//
// Only one process at a time runs the automatic schedule of a program folder: the one
// that holds the lock on the program folder itself (platform::FolderLock), whatever
// session or user started it. It needs nothing in the folder, so a read-only folder
// offers it too, and no user of the folder can take it away. Another copy shows the mode
// as the files hold it, leaves the automatic settings alone and takes the schedule over
// at the first tick after the holder has ended. Where the folder offers no lock (a folder
// this user may enter but not read), the exclusive named lock AutomatikSperrName() of the
// session's runtime folder stands in, which copies of other sessions do not see; the
// ring log and the status bar say so once. Batch mode never takes either. Copies of
// earlier versions know only the lock file AutomatikSperrDatei(): the copy running the
// schedule holds it besides, where the folder can hold it, so that they leave the
// schedule to it, and gives way to one of them that holds it. A name that cannot hold
// that file (a folder, a link, a pipe, a file of another user that may not be read, a
// read-only folder) keeps no copy of this version from the schedule.
//
// The configuration file is written as soon as the automatic settings change (the
// dialog, the stop, the standard values, the mode switched off) and as soon as a start's
// bookkeeping is done (next start, last start), so that a kill or a crash neither repeats
// a start nor loses the mode.
//
// A start that ran is never run again and never logged as not run, whatever the copy
// that ran it could save. How far the schedule has come (the first start not yet
// decided) goes, besides the configuration file, to two places that a later holder
// reads: the holder shows it on the folder's lock, where every copy that waits for the
// schedule reads it at each tick; and where the configuration file does not hold it (a
// file of another user, a read-only folder), every copy that knows it keeps it in its
// user's registry stand-in (Software\Marvik\Dorvant\Automatik, a value per program
// folder) for the file as it stands. A copy that takes the schedule over goes on from the
// latest of these: the starts before it were the other copy's, and are neither run nor
// logged again.
//
// In automatic and batch runs nothing waits for an operator: messages that are no
// questions (such as "Kein Eintrag vorhanden!") become ring log lines, every question
// answered on the operator's behalf is a ring log line with its answer, and a query task
// is confirmed with its own values without its dialog, which a ring log line says. A
// failure that ends a run is one ring log line in every run.
//
// Everything runs on the GUI thread; while a list runs, events are processed (in the
// pauses and while a started program is waited for), so the window's actions call in.
class t_ListenLauf : public QObject {
public:
    t_ListenLauf(t_LaufFenster &fenster, t_KonfigVerwaltung &verwaltung, QObject *parent = nullptr);
    ~t_ListenLauf() override;
    t_ListenLauf(const t_ListenLauf &) = delete;
    t_ListenLauf &operator=(const t_ListenLauf &) = delete;

    // --- the window's actions -------------------------------------------------------
    // Runs every task of the open list whose run flag is set, in list order (the run-now
    // action). Messages are shown; an exception of a task run passes on to the caller
    // after the run's end steps.
    void TasklisteAusfuehren();
    // Batch mode at the window's first show: minimizes the window and runs the list once,
    // without waiting for an operator. The window closes itself afterwards.
    void Stapellauf();
    // Runs the task of the selected grid row once (the start action).
    void EintragStarten();
    // Who asks a run to stop: the operator (the stop action, a close), whose stop the
    // run logs, or the end of the program (a signal), which has a log line of its own.
    enum class t_StopGrund {
        Anwender,
        Programmende
    };
    // The stop action: ends the running program and asks the running list to stop at its
    // next pause, which then returns at once.
    void Stoppen(t_StopGrund grund = t_StopGrund::Anwender);
    // The automatic-start dialog on the configuration's record (Aktion_AutomatischAusfuehren).
    void AutomatikEinstellen();
    // Switches the automatic mode off (Aktion_Anhalten).
    void AutomatikAnhalten();
    // The record's automatic settings were set anew by the operator (the standard
    // values): a start held back is forgotten and the configuration is written. Never
    // during a run: the window refuses the reset then.
    void ModusUebernehmen();

    // Another copy of the program runs the automatic schedule of this program folder.
    [[nodiscard]] bool AutomatikFremd() const;
    // The lock file in the program folder that copies of earlier versions hold while they
    // run the schedule, and the copy of this version besides the folder's lock.
    [[nodiscard]] static QString AutomatikSperrDatei();
    // The name of the runtime folder's lock that stands in where the program folder
    // offers no lock: named after the folder.
    [[nodiscard]] static QString AutomatikSperrName();
    // The runtime folder's lock stands in for the program folder's, which that folder
    // does not offer; the ring log and the status bar say so with AutomatikSperrHinweis().
    [[nodiscard]] bool AutomatikNurSitzung() const { return m_nurSitzung; }
    [[nodiscard]] static QString AutomatikSperrHinweis();
    // Where the user's registry stand-in keeps how far the schedule of this program
    // folder has come, while the configuration file does not hold it: the key and the
    // value's name. The value is "<first start not decided>;<next start of the file>",
    // both "dd.mm.yyyy hh:mm:ss", and counts only while the file's next start is the
    // second.
    [[nodiscard]] static QString AutomatikStandSchluessel();
    [[nodiscard]] static QString AutomatikStandName();

    // --- Timer1 ---------------------------------------------------------------------
    // Timer1 ticks every second while it is switched on; the window switches it on after
    // its first show (not in batch mode) and off when it closes.
    void TimerEinschalten();
    void TimerAusschalten();
    [[nodiscard]] bool TimerEingeschaltet() const { return m_timerGewuenscht; }
    // One tick: the date and time in the status bar, then the automatic start when it is
    // due and the guard is free.
    void Timer1Timer();

    // --- parts of the run, public for the window and the tests ------------------------
    // The update test: true when a watched file is newer than the record's Dateizeit,
    // which then takes that time.
    [[nodiscard]] bool NeueDatenVorhanden();
    // Waits the pause between two tasks in the event loop (no busy polling); returns at
    // once when a stop is requested. Result: the stop request.
    [[nodiscard]] bool TaskPause();
    // A query task (kind 7): the display-task dialog in its query layout, confirmed by its
    // time-out when the task has one; the confirmed period is kept in the configuration.
    // The task is one of the open list's: a changed query is written back into it,
    // wherever it stands when the dialog has closed. (Runs without an operator do not
    // come here: they confirm a query without its dialog.)
    void AbfrageAusfuehren(t_TaskObjekt &task);

    // The operator at the screen: the one beneath the operator of an automatic or batch
    // run, which answers every question Yes and logs every other message. The window's
    // handlers of the operator's own actions install it for their length (DienstGuard),
    // so that the questions they raise reach the operator also while such a run waits for
    // a program; outside such a run it is the operator installed.
    [[nodiscard]] static t_Bediener &Anwender();
    // The operator of a program that nobody watches (batch mode), installed for the
    // lifetime of the object returned, from the program's first step on: every message
    // becomes a ring log line and every question is answered as in a run without an
    // operator, so that nothing before or after the run waits either (the language
    // module, the files read at the start, the close). Anwender() stays with it.
    [[nodiscard]] static std::unique_ptr<t_Bediener> ProgrammOhneAnwender();
    // The automatic mode as the operator set it: during a run the record holds 0, and this
    // is the mode the run restores at its end.
    [[nodiscard]] quint8 AutomatikModus() const;

    // True while a list runs.
    [[nodiscard]] bool Laeuft() const { return m_laeuft; }
    [[nodiscard]] bool StopAnforderung() const { return m_stopAnforderung; }
    // The last list run ended at a task that could not be run or raised an error (batch
    // mode's exit code).
    [[nodiscard]] bool Fehlgeschlagen() const { return m_fehlgeschlagen; }
    // The pause between two tasks (2 s unless changed; tests and benchmarks shorten it).
    void PauseSetzen(std::chrono::milliseconds pause) { m_pause = pause; }
    [[nodiscard]] std::chrono::milliseconds Pause() const { return m_pause; }

private:
    // Who started a run: the operator, batch mode or the automatic mode. The last two
    // run without an operator.
    enum class t_Lauf {
        VonHand,
        Stapel,
        Automatisch
    };

    // The seven steps of the list run; an exception is logged and passes on after the
    // end steps.
    void ListeLaufen(t_Lauf lauf);
    // The run's own steps after the mode was saved: the start line and the tasks.
    void TasksLaufen(t_Lauf lauf);
    // The run of one tick when the start is due (the special list around it).
    void AutomatischLaufen();
    // A due start that does not run, or the mode switched off by the schedule: one log
    // line that says which start and why, the configuration written, the status.
    void NichtGelaufen(const t_AutoStartErgebnis &ergebnis);
    // A start without interval used up switched the mode off: the log line.
    static void EinmaligerStartErledigt(const t_Termin &start);
    // The automatic-start dialog was confirmed with the schedule as it stood: the same
    // mode, interval and unit, and the due start as it was or moved past now (the moment
    // after the dialog) as the dialog moves it.
    [[nodiscard]] static bool ZeitplanUnveraendert(const t_AutoStartSatz &vorher, const t_AutoStartSatz &nachher,
                                                   const t_Termin &start, const t_Jetzt &jetzt);
    // The dialog was confirmed with another schedule while the start of the one before
    // was due: one log line names the starts up to now that do not run.
    static void AufgegebeneTermineProtokollieren(const t_AutoStartSatz &vorher, const t_Jetzt &jetzt);
    [[nodiscard]] bool Gesperrt() const;
    [[nodiscard]] QString LaufListenName() const;
    [[nodiscard]] static qint32 NachholMinuten();
    // The query task with the configuration's dates of the last query, as its dialog
    // shows it.
    [[nodiscard]] static t_TaskObjekt AbfrageVorbereiten(const t_TaskObjekt &task);
    // The query of a run without an operator: confirmed at once, logged.
    void AbfrageOhneAnwender(const t_TaskObjekt &task);
    // A confirmed query: its period, output flags and day count into the configuration,
    // which is written; the display program's work file goes.
    void AbfrageUebernehmen(const t_TaskObjekt &abfrage);
    // A tick while the guard holds: a start that falls due now is held back.
    void ZurueckhaltenMerken();
    // Writes the configuration with the automatic mode as the operator set it (during a
    // run the record holds 0).
    void KonfigurationSchreiben();
    // True when this copy runs the automatic schedule: it holds the lock or takes it now
    // (then with the automatic settings as the files hold them).
    bool AutomatikUebernehmen();
    // True when this copy holds the schedule's lock or takes it now: the program
    // folder's, or the runtime folder's lock where the program folder offers none; and
    // no copy of an earlier version holds the lock file (AlteSperreHalten).
    bool AutomatikSperreHalten();
    // Holds the lock file of earlier versions, or finds that it cannot be held; false
    // when another copy holds it.
    bool AlteSperreHalten();
    // In a copy that does not run the schedule: the automatic settings anew from the
    // files when the configuration file has changed.
    void FremdeAutomatikZeigen();
    // The first start of the schedule that is not decided yet, as far as this copy knows:
    // the next start while the mode is on, else how far it had come before (m_stand).
    [[nodiscard]] std::optional<t_Termin> ErledigtBis() const;
    // Shows ErledigtBis() on the folder's lock while this copy holds it, and keeps it in
    // the user's store unless the configuration file holds it (StandBewahren).
    void StandWeitergeben();
    // Keeps how far the schedule has come in the user's store while the configuration
    // file (its next start) lags behind it; clears what is kept once the file holds it.
    void StandBewahren(const t_Termin &stand) const;
    // What the user's store keeps for the file's record as it stands.
    [[nodiscard]] static std::optional<t_Termin> BewahrterStand(const t_AutoStartSatz &datei);
    // In a copy that does not run the schedule: how far the holder shows it has come,
    // remembered and kept.
    void StandVerfolgen();
    // Taking the schedule over: the next start is moved past the starts that the copy
    // before decided (as it showed them, or as the user's store keeps them), without a
    // run or a log line; a start without interval that it used up switches the mode off.
    // True when the record changed.
    bool StandUebernehmen();
    // During a run the mode just set in the record is the one the run's end keeps; the
    // record holds 0 until then.
    void ModusWaehrendLauf();

    t_LaufFenster &m_fenster;
    t_KonfigVerwaltung &m_verwaltung;
    QTimer m_timer1;
    bool m_timerGewuenscht = false;
    bool m_imTimer = false;     // Timer1Timer is working (TimerSperre)
    bool m_laeuft = false;      // a list runs
    bool m_eintragLaeuft = false; // a single task runs
    bool m_dialogOffen = false;   // the automatic-start dialog is open
    bool m_stopAnforderung = false;
    bool m_programmende = false; // a stop for the program's end: no stop line
    bool m_fehlgeschlagen = false;
    // The mode saved at the start of a run; a change of the mode during the run (the stop
    // of the automatic mode, the dialog) replaces it, so that it survives the run.
    std::optional<quint8> m_gemerkterModus;
    std::chrono::milliseconds m_pause{2000};
    QEventLoop *m_pauseSchleife = nullptr; // the loop of a running pause
    // The due start that the guard held back while the program ran.
    std::optional<t_Termin> m_zurueckgehalten;
    // Held while this copy runs the automatic schedule: the program folder's lock, or,
    // where that folder offers none, the runtime folder's lock.
    platform::FolderLock m_automatikSperre;
    platform::NamedMutex m_sitzungsSperre;
    platform::ExclusiveLock m_alteSperre; // the lock file of earlier versions
    bool m_nurSitzung = false;     // the runtime folder's lock stands in
    bool m_ersatzGemeldet = false; // and the ring log has said so
    bool m_halter = false;         // this copy ran the schedule at the last tick
    // How far the copy running the schedule showed it had come, while this one waits.
    std::optional<t_Termin> m_vorgaengerStand;
    // How far this copy has come with the schedule while it runs it: the last
    // ErledigtBis(), which stays when the mode goes off (the moment after a start without
    // interval that was used up, when that switched it off).
    std::optional<t_Termin> m_stand;
    // The configuration file's time when a copy that does not run the schedule last took
    // the automatic settings from it.
    QDateTime m_dateiStand;
};
