#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable GoogleTest output for Qt values: texts in quotes (UTF-8), lists one entry per
// line, bytes in hex. Found by GoogleTest through argument-dependent lookup; every test
// source includes this header (tests/CMakeLists.txt), as a source without it would
// instantiate GoogleTest's own printer, and the linker keeps only one of the two.
void PrintTo(const QString &text, std::ostream *os);
void PrintTo(const QStringList &liste, std::ostream *os);
void PrintTo(const QByteArray &bytes, std::ostream *os);
// A rectangle as "x,y wxh".
void PrintTo(const QRect &r, std::ostream *os);
