#pragma once

#include <QString>
#include <QStringList>

// Program starts of the task dialogs' buttons. Each waits for the program's end (window
// events go on meanwhile) and reports whether it could be started.

// The viewer that shows files: `vistrane` in the task manager's own folder.
QString BetrachterProgramm();

// Starts the program with exactly these arguments. Programs run in the task manager's own
// folder, whatever folder a button names.
bool DialogProgrammStarten(const QString &programm, const QStringList &argumente);

// Starts a program and its parameters as the task run starts a task: the parameters are
// split into arguments first, then the path placeholders of the program and of each
// argument are replaced.
bool ProgrammMitPlatzhalternStarten(const QString &programm, const QString &parameter);
