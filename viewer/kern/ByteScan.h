#pragma once

#include <QtGlobal>

// Scanning routines over a block of bytes, vectorised where the processor allows. The
// file model runs them over whole pages and blocks, never byte by byte through a call
// chain.
namespace bytescan {

// The instruction sets a routine may use. Every routine answers the same on every level;
// the plain functions below take the highest level this processor has.
enum class t_Stufe { Schleife, Sse2, Avx2 };

// The highest level of this processor (decided once, at the first call).
t_Stufe hoechsteStufe();

// The first byte equal to a or b in [p, end), or end.
const char *findeErstes(const char *p, const char *end, char a, char b);

// The last byte equal to a or b in [begin, end), or nullptr.
const char *findeLetztes(const char *begin, const char *end, char a, char b);

// The first line break byte (CR or LF) in [p, end), or end.
inline const char *findeUmbruch(const char *p, const char *end)
{
    return findeErstes(p, end, '\r', '\n');
}

// The last line break byte in [begin, end), or nullptr.
inline const char *findeLetztenUmbruch(const char *begin, const char *end)
{
    return findeLetztes(begin, end, '\r', '\n');
}

// The first q in [p, end - abstand) whose byte is a1 or a2 and whose byte at q + abstand is
// b1 or b2, or end. A quick filter for the places where a pattern of abstand + 1 bytes
// may stand.
const char *findePaar(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2);
const char *findePaarMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                         char b1, char b2);

// The number of line breaks that end in [p, end): every CR, and every LF not directly
// after a CR (CR LF is one break). vorherCR tells whether the byte before p was a CR.
qint64 zaehleUmbrueche(const char *p, const char *end, bool vorherCR);
qint64 zaehleUmbruecheMit(t_Stufe stufe, const char *p, const char *end, bool vorherCR);

} // namespace bytescan
