#pragma once

#include "KR_Datum.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Parameter files: an 81-byte header that holds a signature and a version mark, then one
// data record; the file ends right after it. The display program's visualisation
// parameter files (".VPA") are read for the period and content that a display task
// takes over.

// The extension, initially ".PAR".
extern QString ParameterEndung;
// The signature the header must hold, initially empty: the first read then takes the
// name of its file as the signature, which stays.
extern QString ParameterKennung;
// The versions accepted, initially 1 to 2: the header must hold one as "1." or "1,".
extern quint8 ParameterVersionMin;
extern quint8 ParameterVersionMax;

// How LeseParameterDatei reacts to a failure.
enum t_ParameterModus : quint8 {
    pm_Standard = 0, // a file other than "STANDARD" failed: read "STANDARD" of the same folder (with pm_Hinweis)
    pm_Hinweis = 1,  // a missing file gives the notice "Neue Datei. Eine Taste drücken ..."
    pm_Still = 2,    // nothing more
};

// Reads folder + name + ParameterEndung into daten (satzGroesse bytes), which is left
// alone unless that file, or the "STANDARD" file it falls back to, is read. When no file
// of exactly that name exists, one whose extension differs only in letter case is read.
// 0 read; 46 the file cannot be opened; 47 it is shorter or longer than header and
// record; 16 the header is damaged or lacks the signature; 17 it holds no accepted
// version. The result is that of the file named, also after a fallback.
[[nodiscard]] quint8 LeseParameterDatei(const QString &ordner, const QString &name, QByteArray &daten, quint8 modus,
                                        qsizetype satzGroesse);

// Reads the period and content of a visualisation parameter file (the full file name;
// its folder and its name before the first "." are used). From now on only version 1,
// the extension ".VPA" and the signature "Lumivar" are accepted. On success the content
// index becomes the file's content number - 1 (unless that is 0, meaning none), and the
// relevant-data number and the two day numbers are set; otherwise all stay as they were.
// Returns the code of LeseParameterDatei.
quint8 LeseVisualisierungsparameter(const QString &pfad, int &inhaltIndex, quint8 &relevanteDaten, t_TagNr &von,
                                    t_TagNr &bis);

// Date-time values count days since 30.12.1899, the time of day as the fraction.
// The day number of the date part; kTagNrUngueltig outside 01.01.1900 to 31.12.2078.
t_TagNr TagNrAusDateTime(double datumZeit);
// Midnight of the day. Throws EFehler for a day number that gives no date
// (kTagNrUngueltig).
double DateTimeAusTagNr(t_TagNr tagNr);
// The local date and time of a moment as a date-time value (to the millisecond); 0 for an
// invalid moment.
double DateTimeAusQDateTime(const QDateTime &zeit);
