#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QProcess;

// Starting programs and waiting for them. One program at a time is registered: the one
// that the innermost wait is waiting for, so that the operator can end it (the main
// window's stop action, the close query). Everything runs on the main thread; while a
// program is waited for, events are processed, so a nested start can happen inside a
// wait.
//
// A command line becomes a program and its arguments by the Windows command-line rules
// (double quotes group); no shell is involved. A program without folder is looked up in
// the program folder, then in PATH, never in the current folder. The program runs in the
// task manager's current folder with its environment; its input is empty and its output
// goes where the task manager's goes. It leads a process group of its own, so that a
// time-out or a stop ends it together with every process it started.
//
// Once the application is quitting (its event loop was told to end while a wait ran, or
// it emitted aboutToQuit), no further program starts: the start fails with code 31.

// A started program (the process and thread handles of the Windows call).
struct t_ProzessInfo {
    std::shared_ptr<QProcess> prozess;
    qint64 prozessId = 0;
};

// The error code of the last start that failed, in the Windows numbering: 2 the program
// does not exist, 5 it cannot be executed, 31 any other failure.
quint32 ProzessFehlerCode();

// Starts the command line (at most 1023 characters are used); false, with
// ProzessFehlerCode set, when the program cannot be started.
bool ProzessStarten(const QString &kommandozeile, t_ProzessInfo &info);
// Starts a program with an argument list that is passed as it is; the program is the
// file as named (looked up as above), never split or unquoted.
bool ProzessStarten(const QString &programm, const QStringList &argumente, t_ProzessInfo &info);

// Registers the program and waits for its end while events go on; the event loop sleeps
// between checks. After the time-out (seconds; 0 waits without limit) the program and
// its process group are ended by force. Only the program's end or the time-out ends the
// wait: when the application quits meanwhile, the wait goes on, still processing events,
// and from then on no program starts. Then the program is released and the registration
// goes back to the wait around this one, if its program still runs.
void ProzessAbwarten(t_ProzessInfo &info, quint32 timeoutSekunden);

// A program is registered (waited for).
bool ProzessLaeuft();

// Ends the registered program and its process group by force, if any. It does not wait:
// the wait that registered the program sees it end and releases it. Also called when the
// program ends, so that nothing it waited for outlives it.
void ProzessBeenden();

// The application is quitting: programs no longer start.
bool AnwendungEndet();

// Another wait beside the event loop (a sending) saw the application quit: from now on
// no program starts, as after a wait for a program that saw it.
void AnwendungEndetSetzen();

// For tests only: programs may start again after a test let the application quit.
void AnwendungEndetZuruecksetzen();
