#pragma once

#include <QString>

#include <functional>

// Called when a program could not be started, with its file name and the Windows-like
// error code (2 file not found, 5 not executable, 267 no such folder, 31 otherwise).
using t_StartFehler = std::function<void(const QString &programm, quint32 fehlerCode)>;

// Starts a program with parameters without waiting for it, or, with an empty program,
// opens the document named by the parameters with its associated program.
// - A program: the parameters become its arguments by the Windows command-line rules
//   (no shell); a name without folder is looked up in the program folder, then in
//   PATH. It runs in the given folder, or in the current one when the folder is empty.
//   A failure calls the error callback, when one is given.
// - A document: false when it has no association or cannot be opened; the callback is
//   not called on this path.
// True when the program was started or the document opened.
bool ProgrammAufrufen(const QString &programm, const QString &parameter, const QString &ordner,
                      const t_StartFehler &fehler = {});
