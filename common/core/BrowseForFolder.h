#pragma once

#include <QString>

// Lets the operator pick a folder (through the operator interface), starting in the
// start folder when it exists (an empty one preselects nothing). The result is the
// chosen folder, cut to 255 characters, or empty when the operator cancelled.
void BrowseForFolder(const QString &titel, const QString &startOrdner, QString &ergebnis);
