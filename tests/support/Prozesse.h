#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Looks at processes through /proc, for tests of what a program leaves running.

// A process lives when it exists and is no zombie.
[[nodiscard]] bool Lebt(qint64 pid);

// The processes of a process group that still live.
[[nodiscard]] QList<qint64> GruppenMitglieder(qint64 gruppe);

// Waits up to two seconds for the group to end (a killed process needs a moment) and
// gives the members that still live.
[[nodiscard]] QList<qint64> GruppeNachEnde(qint64 gruppe);

// Waits up to two seconds for every process to end; the ones that still live.
[[nodiscard]] QList<qint64> LebendeNachEnde(const QList<qint64> &pids);

// The process ids that a program wrote into a file, separated by blanks or line breaks,
// once the file ends with a line break (waits up to `ms` milliseconds; empty without one).
[[nodiscard]] QList<qint64> ProzessNummernLesen(const QString &datei, int ms = 5000);
