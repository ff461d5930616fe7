#pragma once

#include <QStringList>

// The lines of the ring log file (ProtokollDatei), oldest first, read with the file
// object; empty when the log cannot be opened.
QStringList ProtokollZeilen();
// The same of the ring log file named (the log of a program the test started).
QStringList ProtokollZeilen(const QString &datei);
