#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The configuration file: folder + name + KonfigEndung, the 81-byte header
// " " + name + " Version " + the first 4 characters of the version + " Konfigurationsdatei"
// + character 26, padded with blanks to 80 characters, followed by the record bytes.
// The file is exactly header plus record long.

// The extension of configuration files, initially ".KNF".
extern QString KonfigEndung;
// The versions accepted by LeseKonfiguration, initially 1 to 2: the header must hold
// one of them as "1.".
extern quint8 KonfigVersionMin;
extern quint8 KonfigVersionMax;
// The configuration was changed. Whoever changes a stored field sets it; nothing is
// written while it is false, and every write attempt clears it.
extern bool KonfigGeaendert;

// Writes the file when KonfigGeaendert is set; true when it was written. The file is
// replaced as a whole, so a failed write leaves the old one; the failure becomes message
// 8 with name + KonfigEndung (a log line in log mode). The caller that checks the file
// before it replaces it holds the file's ReplaceLock around both.
bool SchreibeKonfiguration(const QString &ordner, const QString &name, const QString &version, QByteArrayView satz);

// Reads the record of satzGroesse bytes into satz, which is left alone unless the result
// is 0. 6 the file cannot be opened; 7 it is shorter or longer than header and record;
// 16 the header is damaged or does not hold the name (compared exactly); 17 the header
// holds no accepted version. The file is opened read-only.
[[nodiscard]] quint8 LeseKonfiguration(const QString &ordner, const QString &name, QByteArray &satz,
                                       qsizetype satzGroesse);
