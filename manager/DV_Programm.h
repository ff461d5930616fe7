#pragma once

// The mutex that tells the partner programs (the viewer) that the task manager runs.
inline constexpr char kDorvantMutexName[] = "DorVANTMutex";

// The program run of Dorvant: holds the mutex "DorVANTMutex" for the whole run (a second
// copy starts all the same and holds it too), creates the application and the main
// window, runs the event loop and ends a program that is still running. The mutex is
// released last. In batch mode nothing waits for an operator from the start on
// (t_ListenLauf::ProgrammOhneAnwender). SIGTERM, SIGINT and SIGHUP end the run in order
// (t_SignalEnde). Returns the exit code (see TDV_HauptFormular::ProgrammErgebnis; 1 for
// a batch run that a signal ended).
int DorvantAusfuehren(int argc, char **argv);
