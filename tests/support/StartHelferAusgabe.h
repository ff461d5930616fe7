#pragma once

#include <QString>
#include <QStringList>

// Waits (up to five seconds) for the start helper's output file and returns its lines:
// the working folder, then the arguments. Empty when the file did not appear.
QStringList StartHelferAusgabe(const QString &datei);
