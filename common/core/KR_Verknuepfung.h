#pragma once

#include <QString>

// Resolves a shortcut to what it stands for, in place, however long the result (a cut
// one would name another file; the caller decides what it can hold):
// - a launcher (a desktop file, extension "desktop"): its program, "?" and its arguments
//   as one command line by the Windows rules, field codes such as %f removed; without
//   arguments the "?" stays at the end;
// - a symbolic link: its target (absolute, one step);
// - anything else, and a launcher without a usable program, stays as it is.
void VerknuepfungAufloesen(QString &pfad);
