#pragma once

#include <QtGlobal>

// Scanning routines over a block of bytes, vectorised where the processor allows. The
// file model runs them over whole pages and blocks, never byte by byte through a call
// chain.
namespace bytescan {

// The instruction sets a routine may use. Every routine answers the same on every level;
// the plain functions below take the level in use (stufe()).
enum class t_Stufe { Schleife, Sse2, Avx2 };

// The highest level of this processor (decided once, at the first call).
t_Stufe hoechsteStufe();

// The level in use: the highest one, unless a t_StufeWahl chose a lower one.
t_Stufe stufe();

// Chooses the level in use for the whole process while it lives (never above the highest
// one), so that tests run the file model and its search on every level.
class t_StufeWahl {
public:
    explicit t_StufeWahl(t_Stufe stufe);
    ~t_StufeWahl();
    t_StufeWahl(const t_StufeWahl &) = delete;
    t_StufeWahl &operator=(const t_StufeWahl &) = delete;

private:
    t_Stufe m_vorher;
};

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

// The first byte of the last line break that begins in [p, end): a CR, or an LF that does
// not follow a CR (vorherCR tells whether the byte before p is one); nullptr without one.
const char *findeLetztenUmbruchAnfang(const char *p, const char *end, bool vorherCR);

// The first q in [p, end - abstand) whose byte is a1 or a2 and whose byte at q + abstand is
// b1 or b2, or end. A quick filter for the places where a pattern of abstand + 1 bytes
// may stand.
const char *findePaar(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2);
const char *findePaarMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                         char b1, char b2);

// findePaar and zaehleUmbrueche in one sweep: the first such q, with the line breaks that
// end in [p, q) added to umbrueche; without one end, with those in [p, end - abstand) added
// (none when the text holds no place). vorherCR as for zaehleUmbrueche.
const char *findePaarZaehlend(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2,
                              bool vorherCR, qint64 &umbrueche);
const char *findePaarZaehlendMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                                 char b1, char b2, bool vorherCR, qint64 &umbrueche);

// The last such q in [p, end - abstand), or nullptr.
const char *findeLetztesPaar(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2);
const char *findeLetztesPaarMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                                char b1, char b2);

// The first i in [0, laenge) where a[i] is neither u1[i] nor u2[i], or laenge. Compares a
// text with the bytes a pattern allows at each place, or with itself some bytes before.
qsizetype ersteUngleiche(const char *a, const char *u1, const char *u2, qsizetype laenge);
qsizetype ersteUngleicheMit(t_Stufe stufe, const char *a, const char *u1, const char *u2, qsizetype laenge);

// The same from the ends towards the starts: the first i in [0, laenge) where aEnde[-1 - i]
// is neither u1Ende[-1 - i] nor u2Ende[-1 - i], or laenge.
qsizetype letzteUngleiche(const char *aEnde, const char *u1Ende, const char *u2Ende, qsizetype laenge);
qsizetype letzteUngleicheMit(t_Stufe stufe, const char *aEnde, const char *u1Ende, const char *u2Ende,
                             qsizetype laenge);

// The number of line breaks that end in [p, end): every CR, and every LF not directly
// after a CR (CR LF is one break). vorherCR tells whether the byte before p was a CR.
qint64 zaehleUmbrueche(const char *p, const char *end, bool vorherCR);
qint64 zaehleUmbruecheMit(t_Stufe stufe, const char *p, const char *end, bool vorherCR);

} // namespace bytescan
