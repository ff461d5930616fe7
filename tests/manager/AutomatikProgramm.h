#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// The automatic mode of the real program against the real clock.

// Writes the list STANDARD.TLI (one start helper task with the parameter "lauf") and the
// configuration into the program folder: mode 1 from a start some seconds ahead,
// repeated every intervall units (AutoStart.h). Returns the first start, to the second.
QDateTime AutomatikEinrichten(const QString &programmOrdner, int sekundenVoraus, qint32 intervall, quint8 einheit);

// The times of the list runs in the ring log.
QList<QDateTime> ListenLaeufe();
