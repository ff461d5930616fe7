#pragma once

#include <QString>
#include <QStringList>

// Small text files of the engine (the e-mail body and attachment lists, the processing
// program's parameter file): Windows-1252 lines.

// Reads the lines of a file. A line ends with CR LF, LF or CR; a break at the end of the
// file ends the last line and adds no empty one. False, and no lines, when the file
// cannot be read or is not a regular file (a folder, a named pipe, a device).
bool TextZeilenLesen(const QString &pfad, QStringList &zeilen);

// Writes the lines, each ended by CR LF, replacing the file through a temporary file in
// the same folder. False when that fails; the old file then stays as it was.
bool TextZeilenSchreiben(const QString &pfad, const QStringList &zeilen);

// Splits a text into lines as TextZeilenLesen does.
QStringList TextZeilen(const QString &text);
