#pragma once

#include "SichtTypen.h"

#include <ostream>

// Readable GoogleTest output for a place in the viewer's lines: (line, column).
inline void PrintTo(const t_Position &p, std::ostream *os)
{
    *os << "(" << p.zeile << ", " << p.spalte << ")";
}
