#pragma once

#include <QtGlobal>

#include <limits>

// Line numbers are 0-based, offsets are byte positions in the file. Both are 64-bit, so
// that files of any size are shown; a view with a narrower interface converts them with a
// range check.
using t_Zeile = qint64;
using t_Offset = qint64;

// `LineCount` while the lines of a text file are not all counted yet. Every caller treats
// it as "count still open", never as a number of lines.
inline constexpr t_Zeile kZeilenOffen = std::numeric_limits<t_Zeile>::max();

// A place in the shown lines: line and character index within the line (0-based).
struct t_Position {
    t_Zeile zeile = 0;
    int spalte = 0;

    friend bool operator==(const t_Position &, const t_Position &) = default;
};
