/*
 * Byte scans over memory: find one of two bytes from either end, find a pattern's first and last
 * byte at a fixed distance (each end one of two bytes, for searches without regard to case), find
 * the first or last byte that equals neither of two strings, and count line breaks (a CR, or an LF
 * not after a CR). Each scan has a form taking a level (t_Stufe) and a form that uses the
 * process-wide level, which starts at what the processor offers and which t_StufeWahl can lower
 * for a scope. A scan runs the widest routine first, then SSE2 on what is left, then a byte loop,
 * each stage taking the position by reference so the next one starts where it stopped. Vector
 * counters are 8-bit lanes, summed into 64-bit totals before a lane could overflow.
 */
#include "ByteScan.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Without this, only the byte loops are compiled and ermittleStufe answers t_Stufe::Schleife.
#define BYTESCAN_X86 1
#endif

namespace bytescan {
namespace {

#if defined(BYTESCAN_X86)

// The AVX2 routines are compiled for that instruction set alone and called only when the
// processor has it. Where a loop takes 64 bytes a turn, two vectors share one branch.

// How the bytes at an end of the pattern are compared: one byte (a search with regard to
// case), two that differ in one bit (a letter in both cases: the bit set, one comparison),
// or any two.
enum class t_Vergleich {
    // Both ends are fixed bytes, so each end takes one comparison.
    Einzeln,
    // Example: 'a' (0x61) and 'A' (0x41) differ in 0x20, so the vector holds 0x61 and the bit
    // 0x20; a loaded 0x41 ORed with 0x20 becomes 0x61 and compares equal.
    Bit,
    // Each end takes two comparisons and an OR.
    Zwei
};

// einBit holds when the bytes are equal or differ in exactly one bit, since d & (d - 1) clears the
// lowest set bit of d. When one end is equal and the other differs in one bit, Bit is chosen; the
// equal end's bit is 0, so the OR leaves its bytes unchanged.
t_Vergleich vergleichFuer(char a1, char a2, char b1, char b2)
{
    auto einBit = [](char x, char y) {
        const unsigned d = static_cast<unsigned char>(x ^ y);
        return (d & (d - 1)) == 0;
    };
    if (a1 == a2 && b1 == b2)
        return t_Vergleich::Einzeln;
    return einBit(a1, a2) && einBit(b1, b2) ? t_Vergleich::Bit : t_Vergleich::Zwei;
}

// The places among the 32 at p where the pattern's first and last byte stand.
template <t_Vergleich kVergleich> struct t_PaarAvx2 {
    // The four bytes broadcast to every lane; abstand is the distance from the pattern's first
    // byte to its last.
    __m256i a1, a2, b1, b2;
    qsizetype abstand;

    // Bit: a2 and b2 hold the bit in which the two bytes differ, a1 and b1 the byte with it.
    __attribute__((target("avx2"))) t_PaarAvx2(qsizetype abstand, char a1, char a2, char b1, char b2)
        : a1(_mm256_set1_epi8(kVergleich == t_Vergleich::Bit ? char(a1 | a2) : a1)),
          a2(_mm256_set1_epi8(kVergleich == t_Vergleich::Bit ? char(a1 ^ a2) : a2)),
          b1(_mm256_set1_epi8(kVergleich == t_Vergleich::Bit ? char(b1 | b2) : b1)),
          b2(_mm256_set1_epi8(kVergleich == t_Vergleich::Bit ? char(b1 ^ b2) : b2)),
          abstand(abstand)
    { }

    // Lane i is all ones when p[i] matches the first end and p[i + abstand] the last; both 32-byte
    // loads must lie in readable memory.
    __attribute__((target("avx2"))) __m256i bei(const char *p) const
    {
        const __m256i vorn = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i hinten = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + abstand));
        if constexpr (kVergleich == t_Vergleich::Einzeln)
            return _mm256_and_si256(_mm256_cmpeq_epi8(vorn, a1), _mm256_cmpeq_epi8(hinten, b1));
        if constexpr (kVergleich == t_Vergleich::Bit)
            return _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(vorn, a2), a1),
                                    _mm256_cmpeq_epi8(_mm256_or_si256(hinten, b2), b1));
        return _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi8(vorn, a1), _mm256_cmpeq_epi8(vorn, a2)),
                                _mm256_or_si256(_mm256_cmpeq_epi8(hinten, b1), _mm256_cmpeq_epi8(hinten, b2)));
    }
};

// The 64 places of two vectors of places, the first vector in the low bits.
__attribute__((target("avx2"))) quint64 maske64(__m256i vorn, __m256i hinten)
{
    // movemask answers an int; casting it to quint32 before widening keeps a set bit 31 from being
    // sign-extended into the high half.
    return static_cast<quint32>(_mm256_movemask_epi8(vorn))
           | (quint64(static_cast<quint32>(_mm256_movemask_epi8(hinten))) << 32);
}

__attribute__((target("avx2"))) bool leer(__m256i v)
{
    // True when no lane has a bit set.
    return _mm256_testz_si256(v, v) != 0;
}

// The line breaks among the 32 bytes at q, whose byte before must be readable: a CR, or an
// LF that does not follow a CR; -1 in each byte of a break.
__attribute__((target("avx2"))) __m256i umbruchAvx2(const char *q)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q));
    const __m256i davor = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q - 1));
    // The load at q - 1 gives each lane its preceding byte. For "\r\n", the CR's lane is -1 and
    // the LF's lane is 0, so the pair counts once, at its CR.
    return _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_andnot_si256(_mm256_cmpeq_epi8(davor, cr),
                                                                         _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'))));
}

// Counts the LFs among the 64 bytes at p into the byte counters and notes the CRs among
// them in crs: the breaks, as long as no CR has come.
__attribute__((target("avx2"))) void zaehleLfAvx2(const char *p, __m256i &zaehler, __m256i &crs)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
    // A comparison gives -1 per matching lane, so subtracting adds 1; two vectors a turn add at
    // most 2 to a lane.
    zaehler = _mm256_sub_epi8(zaehler, _mm256_add_epi8(_mm256_cmpeq_epi8(v0, lf), _mm256_cmpeq_epi8(v1, lf)));
    // crs only records that some lane saw a CR; the caller tests whether it is empty.
    crs = _mm256_or_si256(crs, _mm256_or_si256(_mm256_cmpeq_epi8(v0, cr), _mm256_cmpeq_epi8(v1, cr)));
}

// The sum of the 32 byte counters.
__attribute__((target("avx2"))) qint64 summeAvx2(__m256i zaehler)
{
    // sad against zero sums each group of 8 unsigned bytes into one 64-bit lane; the four lanes
    // are then added.
    const __m256i teil = _mm256_sad_epu8(zaehler, _mm256_setzero_si256());
    return _mm256_extract_epi64(teil, 0) + _mm256_extract_epi64(teil, 1) + _mm256_extract_epi64(teil, 2)
           + _mm256_extract_epi64(teil, 3);
}

// The byte before q must be readable.
__attribute__((target("avx2"))) qint64 umbruecheGenauAvx2(const char *&q, const char *end)
{
    // Each lane adds 1 for a break; the 8-bit lane sums are folded before they overflow.
    qint64 anzahl = 0;
    const char *p = q; // kept in a register
    while (end - p >= 64) {
        __m256i zaehler = _mm256_setzero_si256();
        // A stretch is at most 127 turns: at 2 per turn a lane reaches 254, which still fits in
        // its byte.
        const char *const grenze = end - p >= 127 * 64 ? p + 127 * 64 : end;
        for (; grenze - p >= 64; p += 64)
            zaehler = _mm256_sub_epi8(zaehler, _mm256_add_epi8(umbruchAvx2(p), umbruchAvx2(p + 32)));
        anzahl += summeAvx2(zaehler);
    }
    // One more 32-byte step; fewer than 32 bytes are left for the caller, which continues at q.
    if (end - p >= 32) {
        anzahl += summeAvx2(_mm256_sub_epi8(_mm256_setzero_si256(), umbruchAvx2(p)));
        p += 32;
    }
    q = p;
    return anzahl;
}

// The same, with the LFs alone counted as long as no CR has come (with fewer steps); a
// stretch that holds a CR is counted again exactly, and so is the rest.
__attribute__((target("avx2"))) qint64 umbruecheAvx2(const char *&q, const char *end)
{
    qint64 anzahl = 0;
    const char *p = q;
    // The LF-only count is exact only when no CR is in the stretch and the byte before it is not a
    // CR. If the byte before is a CR, a leading LF belongs to that CR, so the count goes straight
    // to the exact routine.
    if (p[-1] != '\r') {
        while (end - p >= 64) {
            __m256i zaehler = _mm256_setzero_si256();
            __m256i crs = _mm256_setzero_si256();
            const char *const von = p;
            const char *const grenze = end - p >= 127 * 64 ? p + 127 * 64 : end;
            for (; grenze - p >= 64; p += 64)
                zaehleLfAvx2(p, zaehler, crs);
            // A CR in the stretch adds a break the LF count missed and may swallow the next LF, so
            // the stretch is dropped and recounted from von. A stretch that follows one without a
            // CR starts after a non-CR byte, so the LF rule stays exact there.
            if (!leer(crs)) {
                p = von;
                break;
            }
            anzahl += summeAvx2(zaehler);
        }
    }
    // Counts the stretch holding a CR, everything after it, and the last part under 64 bytes.
    anzahl += umbruecheGenauAvx2(p, end);
    q = p;
    return anzahl;
}

// The pair routines answer the place found, or nullptr with p at the first place not
// looked at.
template <t_Vergleich kVergleich>
__attribute__((target("avx2"))) const char *paarAvx2T(const char *&p, const char *letzter, qsizetype abstand, char a1,
                                                      char a2, char b1, char b2)
{
    const t_PaarAvx2<kVergleich> paar(abstand, a1, a2, b1, b2);
    const char *q = p; // kept in a register
    const char *ort = nullptr;
    // 64 places a turn, only while all of them lie before letzter, so the second load (up to p +
    // abstand + 63) stays before end.
    for (; !ort && letzter - q >= 64; q += 64) {
        const __m256i vorn = paar.bei(q);
        const __m256i hinten = paar.bei(q + 32);
        if (!leer(_mm256_or_si256(vorn, hinten)))
            ort = q + __builtin_ctzll(maske64(vorn, hinten));
    }
    for (; !ort && letzter - q >= 32; q += 32) {
        const unsigned maske = static_cast<unsigned>(_mm256_movemask_epi8(paar.bei(q)));
        if (maske != 0)
            ort = q + __builtin_ctz(maske);
    }
    // On a find, the loop has already stepped q past that turn, so callers use ort; on nullptr, p
    // is the first place not looked at.
    p = q;
    return ort;
}

// Backward: the last place found, or nullptr with letzter at the lowest place looked at.
template <t_Vergleich kVergleich>
__attribute__((target("avx2"))) const char *letztesPaarAvx2T(const char *p, const char *&letzter, qsizetype abstand,
                                                             char a1, char a2, char b1, char b2)
{
    const t_PaarAvx2<kVergleich> paar(abstand, a1, a2, b1, b2);
    const char *ende = letzter; // kept in a register
    const char *ort = nullptr;
    // Walks down from letzter; 63 - clz is the highest set bit, the last place in the turn.
    for (; !ort && ende - p >= 64; ende -= 64) {
        const char *const q = ende - 64;
        const __m256i vorn = paar.bei(q);
        const __m256i hinten = paar.bei(q + 32);
        if (!leer(_mm256_or_si256(vorn, hinten)))
            ort = q + (63 - __builtin_clzll(maske64(vorn, hinten)));
    }
    for (; !ort && ende - p >= 32; ende -= 32) {
        const char *const q = ende - 32;
        const unsigned maske = static_cast<unsigned>(_mm256_movemask_epi8(paar.bei(q)));
        if (maske != 0)
            ort = q + (31 - __builtin_clz(maske));
    }
    // The SSE2 and byte loops then look only below letzter.
    letzter = ende;
    return ort;
}

// The pair search that counts the line breaks it passes, in one sweep over the bytes:
// answers the place found or nullptr as paarAvx2, with the breaks before the place (before
// p) added to anzahl. The byte before p must be readable.
//
// As long as no CR has come, the LFs alone are the breaks and are counted with fewer steps;
// a stretch that holds a CR is counted again exactly, and so is the rest.
template <t_Vergleich kVergleich>
__attribute__((target("avx2"))) const char *paarZaehlendAvx2T(const char *&p, const char *letzter, qsizetype abstand,
                                                              char a1, char a2, char b1, char b2, qint64 &anzahl)
{
    const t_PaarAvx2<kVergleich> paar(abstand, a1, a2, b1, b2);
    const char *q = p; // kept in a register
    const char *ort = nullptr;
    // q[-1] is readable by precondition; a CR there would make a leading LF belong to it, so the
    // LF-only counting is turned off from the start.
    bool ohneCR = q[-1] != '\r';
    while (!ort && letzter - q >= 64) {
        // Each turn adds at most 2 to a byte counter, which holds 255.
        __m256i zaehler = _mm256_setzero_si256();
        __m256i crs = _mm256_setzero_si256();
        const char *const von = q;
        // Same 127-turn cap as in umbruecheGenauAvx2.
        const char *const grenze = letzter - q >= 127 * 64 ? q + 127 * 64 : letzter;
        for (; grenze - q >= 64; q += 64) {
            const __m256i vorn = paar.bei(q);
            const __m256i hinten = paar.bei(q + 32);
            // The turn with the match is left before its breaks are added, so only bytes before
            // ort are counted, below.
            if (!leer(_mm256_or_si256(vorn, hinten))) {
                ort = q + __builtin_ctzll(maske64(vorn, hinten));
                break;
            }
            if (ohneCR)
                zaehleLfAvx2(q, zaehler, crs);
            else
                zaehler = _mm256_sub_epi8(zaehler, _mm256_add_epi8(umbruchAvx2(q), umbruchAvx2(q + 32)));
        }
        // q - von is a multiple of 64, so umbruecheGenauAvx2 recounts the whole stretch; later
        // stretches count exactly turn by turn.
        if (ohneCR && !leer(crs)) {
            ohneCR = false;
            const char *nochmal = von;
            anzahl += umbruecheGenauAvx2(nochmal, q);
        } else {
            anzahl += summeAvx2(zaehler);
        }
    }
    if (ort) {
        // Bytes from the start of the matching turn up to ort, one by one; for a match at byte 5
        // of the turn, bytes 0 to 4 are counted here.
        for (; q < ort; ++q)
            anzahl += *q == '\r' || (*q == '\n' && q[-1] != '\r');
    }
    p = q;
    return ort;
}

// The pair routines for any bytes.
__attribute__((target("avx2"))) const char *paarAvx2(const char *&p, const char *letzter, qsizetype abstand, char a1,
                                                     char a2, char b1, char b2)
{
    // The switch fixes the comparison form at compile time, so the inner loops carry no branch on
    // it.
    switch (vergleichFuer(a1, a2, b1, b2)) {
    case t_Vergleich::Einzeln:
        return paarAvx2T<t_Vergleich::Einzeln>(p, letzter, abstand, a1, a2, b1, b2);
    case t_Vergleich::Bit:
        return paarAvx2T<t_Vergleich::Bit>(p, letzter, abstand, a1, a2, b1, b2);
    case t_Vergleich::Zwei:
        break;
    }
    return paarAvx2T<t_Vergleich::Zwei>(p, letzter, abstand, a1, a2, b1, b2);
}

__attribute__((target("avx2"))) const char *letztesPaarAvx2(const char *p, const char *&letzter, qsizetype abstand,
                                                            char a1, char a2, char b1, char b2)
{
    switch (vergleichFuer(a1, a2, b1, b2)) {
    case t_Vergleich::Einzeln:
        return letztesPaarAvx2T<t_Vergleich::Einzeln>(p, letzter, abstand, a1, a2, b1, b2);
    case t_Vergleich::Bit:
        return letztesPaarAvx2T<t_Vergleich::Bit>(p, letzter, abstand, a1, a2, b1, b2);
    case t_Vergleich::Zwei:
        break;
    }
    return letztesPaarAvx2T<t_Vergleich::Zwei>(p, letzter, abstand, a1, a2, b1, b2);
}

__attribute__((target("avx2"))) const char *paarZaehlendAvx2(const char *&p, const char *letzter, qsizetype abstand,
                                                             char a1, char a2, char b1, char b2, qint64 &anzahl)
{
    switch (vergleichFuer(a1, a2, b1, b2)) {
    case t_Vergleich::Einzeln:
        return paarZaehlendAvx2T<t_Vergleich::Einzeln>(p, letzter, abstand, a1, a2, b1, b2, anzahl);
    case t_Vergleich::Bit:
        return paarZaehlendAvx2T<t_Vergleich::Bit>(p, letzter, abstand, a1, a2, b1, b2, anzahl);
    case t_Vergleich::Zwei:
        break;
    }
    return paarZaehlendAvx2T<t_Vergleich::Zwei>(p, letzter, abstand, a1, a2, b1, b2, anzahl);
}

// The compare routines answer the index of the first unequal byte, or -1 with i at the
// first index not looked at.
__attribute__((target("avx2"))) qsizetype ungleichAvx2(const char *a, const char *u1, const char *u2, qsizetype laenge,
                                                       qsizetype &i)
{
    for (; laenge - i >= 32; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + i));
        const __m256i gleich =
            _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(u1 + i))),
                            _mm256_cmpeq_epi8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(u2 + i))));
        const unsigned maske = ~static_cast<unsigned>(_mm256_movemask_epi8(gleich));
        if (maske != 0)
            return i + __builtin_ctz(maske);
    }
    return -1;
}

// Backward: i counts from the ends.
__attribute__((target("avx2"))) qsizetype ungleichZurueckAvx2(const char *aEnde, const char *u1Ende, const char *u2Ende,
                                                              qsizetype laenge, qsizetype &i)
{
    for (; laenge - i >= 32; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(aEnde - i - 32));
        const __m256i gleich = _mm256_or_si256(
            _mm256_cmpeq_epi8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(u1Ende - i - 32))),
            _mm256_cmpeq_epi8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(u2Ende - i - 32))));
        const unsigned maske = ~static_cast<unsigned>(_mm256_movemask_epi8(gleich));
        if (maske != 0)
            return i + __builtin_clz(maske);
    }
    return -1;
}

struct t_PaarSse2 {
    __m128i a1, a2, b1, b2;
    qsizetype abstand;

    // SSE2 always uses two comparisons per end; with a1 == a2 the OR changes nothing.
    t_PaarSse2(qsizetype abstand, char a1, char a2, char b1, char b2)
        : a1(_mm_set1_epi8(a1)), a2(_mm_set1_epi8(a2)), b1(_mm_set1_epi8(b1)), b2(_mm_set1_epi8(b2)), abstand(abstand)
    { }

    [[nodiscard]] unsigned bei(const char *p) const
    {
        const __m128i vorn = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hinten = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + abstand));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(vorn, a1), _mm_cmpeq_epi8(vorn, a2)),
                                            _mm_or_si128(_mm_cmpeq_epi8(hinten, b1), _mm_cmpeq_epi8(hinten, b2)))));
    }
};

// The break rule of umbruchAvx2 for 16 bytes; q - 1 must be readable.
__m128i umbruchSse2(const char *q)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
    const __m128i davor = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q - 1));
    return _mm_or_si128(_mm_cmpeq_epi8(v, cr),
                        _mm_andnot_si128(_mm_cmpeq_epi8(davor, cr), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
}

qint64 summeSse2(__m128i zaehler)
{
    const __m128i teil = _mm_sad_epu8(zaehler, _mm_setzero_si128());
    // sad gives two sums, at 16-bit positions 0 and 4; each is at most 8 * 255 = 2040, so both
    // reads hold it.
    return _mm_cvtsi128_si32(teil) + _mm_extract_epi16(teil, 4);
}

const char *paarSse2(const char *&p, const char *letzter, qsizetype abstand, char a1, char a2, char b1, char b2)
{
    const t_PaarSse2 paar(abstand, a1, a2, b1, b2);
    // 16 places a turn while all lie before letzter.
    for (; letzter - p >= 16; p += 16) {
        if (const unsigned maske = paar.bei(p); maske != 0)
            return p + __builtin_ctz(maske);
    }
    return nullptr;
}

const char *letztesPaarSse2(const char *p, const char *&letzter, qsizetype abstand, char a1, char a2, char b1, char b2)
{
    const t_PaarSse2 paar(abstand, a1, a2, b1, b2);
    for (; letzter - p >= 16; letzter -= 16) {
        const char *const q = letzter - 16;
        // 31 - clz on a mask of 16 low bits gives its highest set bit, the last place in the turn.
        if (const unsigned maske = paar.bei(q); maske != 0)
            return q + (31 - __builtin_clz(maske));
    }
    return nullptr;
}

const char *paarZaehlendSse2(const char *&p, const char *letzter, qsizetype abstand, char a1, char a2, char b1, char b2,
                             qint64 &anzahl)
{
    const t_PaarSse2 paar(abstand, a1, a2, b1, b2);
    while (letzter - p >= 16) {
        __m128i zaehler = _mm_setzero_si128();
        // Each 16-byte turn adds at most 1 per lane, so 255 turns fit in a byte.
        const char *const grenze = letzter - p >= 255 * 16 ? p + 255 * 16 : letzter;
        const char *ort = nullptr;
        for (; grenze - p >= 16; p += 16) {
            if (const unsigned maske = paar.bei(p); maske != 0) {
                ort = p + __builtin_ctz(maske);
                break;
            }
            zaehler = _mm_sub_epi8(zaehler, umbruchSse2(p));
        }
        // The finished turns of this stretch are summed before the matching turn's leading bytes
        // are added one by one.
        anzahl += summeSse2(zaehler);
        if (ort) {
            for (; p < ort; ++p)
                anzahl += *p == '\r' || (*p == '\n' && p[-1] != '\r');
            return ort;
        }
    }
    return nullptr;
}

qsizetype ungleichSse2(const char *a, const char *u1, const char *u2, qsizetype laenge, qsizetype &i)
{
    for (; laenge - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i));
        const __m128i gleich =
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i *>(u1 + i))),
                         _mm_cmpeq_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i *>(u2 + i))));
        // movemask fills only the low 16 bits; after the inversion the upper bits are cleared so
        // they never count as unequal.
        const unsigned maske = ~static_cast<unsigned>(_mm_movemask_epi8(gleich)) & 0xffffu;
        if (maske != 0)
            return i + __builtin_ctz(maske);
    }
    return -1;
}

qsizetype ungleichZurueckSse2(const char *aEnde, const char *u1Ende, const char *u2Ende, qsizetype laenge, qsizetype &i)
{
    for (; laenge - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aEnde - i - 16));
        const __m128i gleich =
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i *>(u1Ende - i - 16))),
                         _mm_cmpeq_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i *>(u2Ende - i - 16))));
        const unsigned maske = ~static_cast<unsigned>(_mm_movemask_epi8(gleich)) & 0xffffu;
        if (maske != 0)
            return i + (__builtin_clz(maske) - 16);
    }
    return -1;
}

qint64 umbruecheSse2(const char *&q, const char *end)
{
    qint64 anzahl = 0;
    while (end - q >= 16) {
        __m128i zaehler = _mm_setzero_si128();
        // 255 turns of at most 1 per lane fit in a byte.
        const char *const grenze = end - q >= 255 * 16 ? q + 255 * 16 : end;
        for (; grenze - q >= 16; q += 16)
            zaehler = _mm_sub_epi8(zaehler, umbruchSse2(q));
        anzahl += summeSse2(zaehler);
    }
    return anzahl;
}

#endif

// __builtin_cpu_init fills the data that __builtin_cpu_supports reads, so the test works even when
// called before constructors run.
t_Stufe ermittleStufe()
{
#if defined(BYTESCAN_X86)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return t_Stufe::Avx2;
    return t_Stufe::Sse2;
#else
    return t_Stufe::Schleife;
#endif
}

std::atomic<t_Stufe> &gewaehlteStufe()
{
    // A function-local static is initialised once, thread-safely, at the first call, to the
    // detected level.
    static std::atomic<t_Stufe> gewaehlt{hoechsteStufe()};
    return gewaehlt;
}

} // namespace

t_Stufe hoechsteStufe()
{
    // Detection runs only at the first call.
    static const t_Stufe stufe = ermittleStufe();
    return stufe;
}

t_Stufe stufe()
{
    // Relaxed order: only this value is read, and no other data is published with it.
    return gewaehlteStufe().load(std::memory_order_relaxed);
}

// The previous level is kept for the destructor; the new one is clamped with std::min against the
// detected level, so a scope cannot ask for instructions the processor lacks.
t_StufeWahl::t_StufeWahl(t_Stufe stufe) : m_vorher(bytescan::stufe())
{
    gewaehlteStufe().store(std::min(stufe, hoechsteStufe()), std::memory_order_relaxed);
}

t_StufeWahl::~t_StufeWahl()
{
    // Restoring the saved level makes nested scopes unwind in reverse order.
    gewaehlteStufe().store(m_vorher, std::memory_order_relaxed);
}

// Answers the first byte equal to a or b, or end when there is none.
const char *findeErstes(const char *p, const char *end, char a, char b)
{
#if defined(BYTESCAN_X86)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int maske = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        if (maske != 0)
            return p + __builtin_ctz(static_cast<unsigned>(maske));
    }
#endif
    for (; p < end; ++p) {
        if (*p == a || *p == b)
            return p;
    }
    return end;
}

const char *findeLetztes(const char *begin, const char *end, char a, char b)
{
#if defined(BYTESCAN_X86)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; end - begin >= 16; end -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(end - 16));
        const int maske = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        // The highest set bit is the last matching byte among the 16.
        if (maske != 0)
            return end - 16 + (31 - __builtin_clz(static_cast<unsigned>(maske)));
    }
#endif
    while (end > begin) {
        --end;
        if (*end == a || *end == b)
            return end;
    }
    // nullptr when none, whereas findeErstes answers end.
    return nullptr;
}

// Turns the break found by findeLetztenUmbruch into the place where that break starts. A CR starts
// its own break. An LF after a CR starts at the CR: for "x\r\n" the \r is answered. An LF at p
// after a CR from before p (vorherCR) answers nullptr, because that break began before the range.
const char *findeLetztenUmbruchAnfang(const char *p, const char *end, bool vorherCR)
{
    const char *u = findeLetztenUmbruch(p, end);
    if (!u || *u == '\r')
        return u;
    if (u > p)
        return u[-1] == '\r' ? u - 1 : u;
    return vorherCR ? nullptr : u;
}

const char *findePaar(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2)
{
    return findePaarMit(stufe(), p, end, abstand, a1, a2, b1, b2);
}

const char *findePaarMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                         char b1, char b2)
{
    // No place fits when end - p <= abstand. Example: end - p = 3, abstand = 3: a place needs p +
    // 3 < end, so end is answered.
    if (end - p <= abstand)
        return end;
    const char *const letzter = end - abstand; // one past the last place
#if defined(BYTESCAN_X86)
    if (stufe == t_Stufe::Avx2) {
        if (const char *ort = paarAvx2(p, letzter, abstand, a1, a2, b1, b2))
            return ort;
    }
    // After the AVX2 pass, and as the whole pass at the SSE2 level, 16-byte turns take what is
    // left; the byte loop then takes the last places.
    if (stufe != t_Stufe::Schleife) {
        if (const char *ort = paarSse2(p, letzter, abstand, a1, a2, b1, b2))
            return ort;
    }
#else
    (void)stufe;
#endif
    for (; p < letzter; ++p) {
        if ((*p == a1 || *p == a2) && (p[abstand] == b1 || p[abstand] == b2))
            return p;
    }
    return end;
}

const char *findePaarZaehlend(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2,
                              bool vorherCR, qint64 &umbrueche)
{
    return findePaarZaehlendMit(stufe(), p, end, abstand, a1, a2, b1, b2, vorherCR, umbrueche);
}

const char *findePaarZaehlendMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                                 char b1, char b2, bool vorherCR, qint64 &umbrueche)
{
    // Too short for even one place: end, with nothing counted.
    if (end - p <= abstand)
        return end;
    const char *const letzter = end - abstand; // one past the last place
    auto istPaar = [&](const char *q) { return (*q == a1 || *q == a2) && (q[abstand] == b1 || q[abstand] == b2); };
    // The first byte alone, so that the byte before is in the text from here on.
    if (istPaar(p))
        return p;
    // vorherCR stands for the byte before p. If it is true and *p is an LF, that LF completes a CR
    // LF already counted with its CR, so 0 is added.
    umbrueche += *p == '\r' || (*p == '\n' && !vorherCR);
    ++p;
#if defined(BYTESCAN_X86)
    if (stufe == t_Stufe::Avx2) {
        if (const char *ort = paarZaehlendAvx2(p, letzter, abstand, a1, a2, b1, b2, umbrueche))
            return ort;
    }
    if (stufe != t_Stufe::Schleife) {
        if (const char *ort = paarZaehlendSse2(p, letzter, abstand, a1, a2, b1, b2, umbrueche))
            return ort;
    }
#else
    (void)stufe;
#endif
    // The places the vector routines left; each byte's break is added only after the pair test, so
    // a match's own byte is not counted.
    for (; p < letzter; ++p) {
        if (istPaar(p))
            return p;
        umbrueche += *p == '\r' || (*p == '\n' && p[-1] != '\r');
    }
    return end;
}

const char *findeLetztesPaar(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2)
{
    return findeLetztesPaarMit(stufe(), p, end, abstand, a1, a2, b1, b2);
}

const char *findeLetztesPaarMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                                char b1, char b2)
{
    // No place fits; nullptr here, whereas findePaarMit answers end.
    if (end - p <= abstand)
        return nullptr;
    const char *letzter = end - abstand; // one past the last place
#if defined(BYTESCAN_X86)
    if (stufe == t_Stufe::Avx2) {
        if (const char *ort = letztesPaarAvx2(p, letzter, abstand, a1, a2, b1, b2))
            return ort;
    }
    if (stufe != t_Stufe::Schleife) {
        if (const char *ort = letztesPaarSse2(p, letzter, abstand, a1, a2, b1, b2))
            return ort;
    }
#else
    (void)stufe;
#endif
    // Places below where the vector passes stopped, from the top down.
    while (letzter > p) {
        --letzter;
        if ((*letzter == a1 || *letzter == a2) && (letzter[abstand] == b1 || letzter[abstand] == b2))
            return letzter;
    }
    return nullptr;
}

qsizetype ersteUngleiche(const char *a, const char *u1, const char *u2, qsizetype laenge)
{
    return ersteUngleicheMit(stufe(), a, u1, u2, laenge);
}

qsizetype ersteUngleicheMit(t_Stufe stufe, const char *a, const char *u1, const char *u2, qsizetype laenge)
{
    // i is passed through every stage, each leaving it at the first index not yet compared.
    qsizetype i = 0;
#if defined(BYTESCAN_X86)
    if (stufe == t_Stufe::Avx2) {
        if (const qsizetype ort = ungleichAvx2(a, u1, u2, laenge, i); ort >= 0)
            return ort;
    }
    if (stufe != t_Stufe::Schleife) {
        if (const qsizetype ort = ungleichSse2(a, u1, u2, laenge, i); ort >= 0)
            return ort;
    }
#else
    (void)stufe;
#endif
    for (; i < laenge; ++i) {
        // A byte is unequal only when it differs from both strings, e.g. from the lower- and
        // upper-case forms of the pattern.
        if (a[i] != u1[i] && a[i] != u2[i])
            return i;
    }
    // All laenge bytes matched one string or the other.
    return laenge;
}

qsizetype letzteUngleiche(const char *aEnde, const char *u1Ende, const char *u2Ende, qsizetype laenge)
{
    return letzteUngleicheMit(stufe(), aEnde, u1Ende, u2Ende, laenge);
}

qsizetype letzteUngleicheMit(t_Stufe stufe, const char *aEnde, const char *u1Ende, const char *u2Ende, qsizetype laenge)
{
    // Indices count from the ends: 0 is the byte just before aEnde, and laenge is answered when
    // all match.
    qsizetype i = 0;
#if defined(BYTESCAN_X86)
    if (stufe == t_Stufe::Avx2) {
        if (const qsizetype ort = ungleichZurueckAvx2(aEnde, u1Ende, u2Ende, laenge, i); ort >= 0)
            return ort;
    }
    if (stufe != t_Stufe::Schleife) {
        if (const qsizetype ort = ungleichZurueckSse2(aEnde, u1Ende, u2Ende, laenge, i); ort >= 0)
            return ort;
    }
#else
    (void)stufe;
#endif
    for (; i < laenge; ++i) {
        const char c = aEnde[-1 - i];
        if (c != u1Ende[-1 - i] && c != u2Ende[-1 - i])
            return i;
    }
    return laenge;
}

qint64 zaehleUmbrueche(const char *p, const char *end, bool vorherCR)
{
    return zaehleUmbruecheMit(stufe(), p, end, vorherCR);
}

qint64 zaehleUmbruecheMit(t_Stufe stufe, const char *p, const char *end, bool vorherCR)
{
    // An empty range has no breaks, and *p must not be read.
    if (p >= end)
        return 0;
    // Only the first byte needs vorherCR; from q = p + 1 on, the byte before lies inside [p, end).
    qint64 anzahl = (*p == '\r' || (*p == '\n' && !vorherCR)) ? 1 : 0;
    const char *q = p + 1; // from here on the byte before is in the block
#if defined(BYTESCAN_X86)
    // AVX2 leaves q with fewer than 32 bytes to go, SSE2 leaves fewer than 16, and the byte loop
    // counts the rest.
    if (stufe == t_Stufe::Avx2)
        anzahl += umbruecheAvx2(q, end);
    if (stufe != t_Stufe::Schleife)
        anzahl += umbruecheSse2(q, end);
#else
    (void)stufe;
#endif
    for (; q < end; ++q) {
        if (*q == '\r' || (*q == '\n' && q[-1] != '\r'))
            ++anzahl;
    }
    return anzahl;
}

} // namespace bytescan
