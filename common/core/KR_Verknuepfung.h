#pragma once

#include <QString>

// Resolves a shortcut to what it stands for, in place (the path is a short string: the
// result is cut to 255 characters):
// - a launcher (a desktop file, extension "desktop"): its program, "?" and its arguments
//   as one command line by the Windows rules, field codes such as %f removed; without
//   arguments the "?" stays at the end;
// - a symbolic link: its target (absolute, one step);
// - anything else, and a launcher without a usable program, stays as it is.
void VerknuepfungAufloesen(QString &pfad);
