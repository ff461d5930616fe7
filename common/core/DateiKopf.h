#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text header that begins each of the program's binary files (configuration,
// parameter and task list files, the ring log): 81 bytes holding a short string of
// capacity 80. The text names the program or file kind and its version and ends with the
// character 26, the end-of-file mark that stops a listing of the file at the header.

constexpr int KopfLaenge = 81;
constexpr int KopfKapazitaet = KopfLaenge - 1;

// The header block of a text: the text followed by the character 26, padded with blanks
// on the right to `breite` characters (62 in the task list and ring log, 80 in the
// configuration file) and cut to 80; the bytes behind the text are zero.
QByteArray KopfBlock(const QString &text, int breite);

// The text of a header block within its length (a length above 80 counts as 80), the
// character 26 included where it stands; readers judge only the name and the version in
// it, so a text without the character 26 is a header all the same. Empty when the block
// is shorter than 81 bytes.
QString KopfText(QByteArrayView block);

// True when the header text holds the decimal text of a version from `min` to `max`
// followed by one of the marks ("1." for version 1 with the mark ".").
bool KopfVersionPasst(QStringView kopfText, int min, int max, QStringView marken);

// What KopfDateiLesen found in a file that starts with a header.
struct t_KopfDatei {
    bool geoeffnet = false; // the file could be opened for reading
    QByteArray kopf;        // the first 81 bytes, fewer when the file is shorter
    QByteArray satz;        // up to satzGroesse + 1 bytes behind the header
};

// Opens the file read-only (others may have it open, and a file marked read-only can be
// read) and reads the header and what follows it. Reading stops one byte behind the
// record, enough to see that the file is longer than it should be. What is not a regular
// file (a folder, a named pipe, a device) counts as a file that cannot be opened.
t_KopfDatei KopfDateiLesen(const QString &pfad, qsizetype satzGroesse);
