#include "ByteScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bytescan {

const char *findeErstes(const char *p, const char *end, char a, char b)
{
#if defined(__SSE2__)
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
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; end - begin >= 16; end -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(end - 16));
        const int maske = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        if (maske != 0)
            return end - 16 + (31 - __builtin_clz(static_cast<unsigned>(maske)));
    }
#endif
    while (end > begin) {
        --end;
        if (*end == a || *end == b)
            return end;
    }
    return nullptr;
}

const char *findePaar(const char *p, const char *end, qsizetype abstand, char a1, char a2, char b1, char b2)
{
    if (end - p <= abstand)
        return end;
    const char *const letzter = end - abstand; // one past the last place
#if defined(__SSE2__)
    const __m128i va1 = _mm_set1_epi8(a1);
    const __m128i va2 = _mm_set1_epi8(a2);
    const __m128i vb1 = _mm_set1_epi8(b1);
    const __m128i vb2 = _mm_set1_epi8(b2);
    for (; letzter - p >= 16; p += 16) {
        const __m128i vorn = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hinten = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + abstand));
        const __m128i treffer = _mm_and_si128(
            _mm_or_si128(_mm_cmpeq_epi8(vorn, va1), _mm_cmpeq_epi8(vorn, va2)),
            _mm_or_si128(_mm_cmpeq_epi8(hinten, vb1), _mm_cmpeq_epi8(hinten, vb2)));
        const int maske = _mm_movemask_epi8(treffer);
        if (maske != 0)
            return p + __builtin_ctz(static_cast<unsigned>(maske));
    }
#endif
    for (; p < letzter; ++p) {
        if ((*p == a1 || *p == a2) && (p[abstand] == b1 || p[abstand] == b2))
            return p;
    }
    return end;
}

qint64 zaehleUmbrueche(const char *p, const char *end, bool vorherCR)
{
    if (p >= end)
        return 0;
    qint64 anzahl = (*p == '\r' || (*p == '\n' && !vorherCR)) ? 1 : 0;
    const char *q = p + 1;
#if defined(__SSE2__)
    // Each lane adds 1 for a break; the 8-bit lane sums are folded before they overflow.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - q >= 16) {
        __m128i summe = _mm_setzero_si128();
        const char *grenze = end - q >= 255 * 16 ? q + 255 * 16 : end;
        for (; grenze - q >= 16; q += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
            const __m128i davor = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q - 1));
            const __m128i umbruch = _mm_or_si128(
                _mm_cmpeq_epi8(v, cr),
                _mm_andnot_si128(_mm_cmpeq_epi8(davor, cr), _mm_cmpeq_epi8(v, lf)));
            summe = _mm_sub_epi8(summe, umbruch);
        }
        const __m128i teil = _mm_sad_epu8(summe, _mm_setzero_si128());
        anzahl += _mm_cvtsi128_si32(teil) + _mm_extract_epi16(teil, 4);
    }
#endif
    for (; q < end; ++q) {
        if (*q == '\r' || (*q == '\n' && q[-1] != '\r'))
            ++anzahl;
    }
    return anzahl;
}

} // namespace bytescan
