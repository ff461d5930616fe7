#include "ByteScan.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BYTESCAN_X86 1
#endif

namespace bytescan {
namespace {

#if defined(BYTESCAN_X86)

// The AVX2 routines are compiled for that instruction set alone and called only when the
// processor has it.
// The pair routines answer the place found, or nullptr with p at the first place not
// looked at.
__attribute__((target("avx2"))) const char *paarAvx2(const char *&p, const char *letzter, qsizetype abstand,
                                                      char a1, char a2, char b1, char b2)
{
    const __m256i va1 = _mm256_set1_epi8(a1);
    const __m256i va2 = _mm256_set1_epi8(a2);
    const __m256i vb1 = _mm256_set1_epi8(b1);
    const __m256i vb2 = _mm256_set1_epi8(b2);
    for (; letzter - p >= 32; p += 32) {
        const __m256i vorn = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i hinten = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + abstand));
        const __m256i treffer = _mm256_and_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(vorn, va1), _mm256_cmpeq_epi8(vorn, va2)),
            _mm256_or_si256(_mm256_cmpeq_epi8(hinten, vb1), _mm256_cmpeq_epi8(hinten, vb2)));
        const unsigned maske = static_cast<unsigned>(_mm256_movemask_epi8(treffer));
        if (maske != 0)
            return p + __builtin_ctz(maske);
    }
    return nullptr;
}

__attribute__((target("avx2"))) qint64 umbruecheAvx2(const char *&q, const char *end)
{
    // Each lane adds 1 for a break; the 8-bit lane sums are folded before they overflow.
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    qint64 anzahl = 0;
    while (end - q >= 32) {
        __m256i summe = _mm256_setzero_si256();
        const char *grenze = end - q >= 255 * 32 ? q + 255 * 32 : end;
        for (; grenze - q >= 32; q += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q));
            const __m256i davor = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q - 1));
            const __m256i umbruch = _mm256_or_si256(
                _mm256_cmpeq_epi8(v, cr), _mm256_andnot_si256(_mm256_cmpeq_epi8(davor, cr), _mm256_cmpeq_epi8(v, lf)));
            summe = _mm256_sub_epi8(summe, umbruch);
        }
        const __m256i teil = _mm256_sad_epu8(summe, _mm256_setzero_si256());
        anzahl += _mm256_extract_epi64(teil, 0) + _mm256_extract_epi64(teil, 1) + _mm256_extract_epi64(teil, 2)
                  + _mm256_extract_epi64(teil, 3);
    }
    return anzahl;
}

const char *paarSse2(const char *&p, const char *letzter, qsizetype abstand, char a1, char a2, char b1, char b2)
{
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
    return nullptr;
}

qint64 umbruecheSse2(const char *&q, const char *end)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    qint64 anzahl = 0;
    while (end - q >= 16) {
        __m128i summe = _mm_setzero_si128();
        const char *grenze = end - q >= 255 * 16 ? q + 255 * 16 : end;
        for (; grenze - q >= 16; q += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
            const __m128i davor = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q - 1));
            const __m128i umbruch = _mm_or_si128(
                _mm_cmpeq_epi8(v, cr), _mm_andnot_si128(_mm_cmpeq_epi8(davor, cr), _mm_cmpeq_epi8(v, lf)));
            summe = _mm_sub_epi8(summe, umbruch);
        }
        const __m128i teil = _mm_sad_epu8(summe, _mm_setzero_si128());
        anzahl += _mm_cvtsi128_si32(teil) + _mm_extract_epi16(teil, 4);
    }
    return anzahl;
}

#endif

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

} // namespace

t_Stufe hoechsteStufe()
{
    static const t_Stufe stufe = ermittleStufe();
    return stufe;
}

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
    return findePaarMit(hoechsteStufe(), p, end, abstand, a1, a2, b1, b2);
}

const char *findePaarMit(t_Stufe stufe, const char *p, const char *end, qsizetype abstand, char a1, char a2,
                         char b1, char b2)
{
    if (end - p <= abstand)
        return end;
    const char *const letzter = end - abstand; // one past the last place
#if defined(BYTESCAN_X86)
    if (stufe == t_Stufe::Avx2) {
        if (const char *ort = paarAvx2(p, letzter, abstand, a1, a2, b1, b2))
            return ort;
    }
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

qint64 zaehleUmbrueche(const char *p, const char *end, bool vorherCR)
{
    return zaehleUmbruecheMit(hoechsteStufe(), p, end, vorherCR);
}

qint64 zaehleUmbruecheMit(t_Stufe stufe, const char *p, const char *end, bool vorherCR)
{
    if (p >= end)
        return 0;
    qint64 anzahl = (*p == '\r' || (*p == '\n' && !vorherCR)) ? 1 : 0;
    const char *q = p + 1; // from here on the byte before is in the block
#if defined(BYTESCAN_X86)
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
