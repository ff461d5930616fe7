/*
 * Builds the text of hex rows and maps between their columns and byte places. The constructor
 * fixes the offset digit count from the file size, and every column method and formatiere then
 * lays out rows with that width.
 */
#include "HexZeile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kZiffern[] = "0123456789ABCDEF";

} // namespace

t_HexZeile::t_HexZeile(t_Offset dateiGroesse)
    : m_stellen(8)
{
    // This is the last row's offset, the size minus one rounded down to 16. Size 0x100000001 gives
    // 0x100000000; shifting by 32 still leaves 1, so one ninth digit is added.
    const quint64 letzteZeile = dateiGroesse > 0 ? quint64(dateiGroesse - 1) & ~quint64(15) : 0;
    while (m_stellen < 16 && (letzteZeile >> (4 * m_stellen)) != 0)
        ++m_stellen;
}

int t_HexZeile::byteAnSpalte(int spalte) const
{
    if (spalte >= zeichenSpalte(0))
        return std::min(spalte - zeichenSpalte(0), kBytes);
    if (spalte < hexSpalte(0))
        return 0;
    // Each byte takes three columns, so dividing by 3 gives its index. The min sends the extra
    // blank before the character column to byte 15.
    return std::min((spalte - hexSpalte(0)) / 3, kBytes - 1);
}

t_Position t_HexZeile::zeichenPosition(t_Offset offset) const
{
    return {offset / kBytes, zeichenSpalte(static_cast<int>(offset % kBytes))};
}

void t_HexZeile::formatiere(char *ziel, t_Offset offset, QByteArrayView bytes, t_Filter filter, t_Tab tab) const
{
    std::memset(ziel, ' ', breite());
    for (int i = 0; i < m_stellen; ++i)
        ziel[i] = kZiffern[(quint64(offset) >> (4 * (m_stellen - 1 - i))) & 15];
    const int anzahl = static_cast<int>(std::min<qsizetype>(bytes.size(), kBytes));
    for (int i = 0; i < anzahl; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        ziel[hexSpalte(i)] = kZiffern[b >> 4];
        ziel[hexSpalte(i) + 1] = kZiffern[b & 15];
        // A zero byte shows as "." even when filtering is off.
        const bool punkt = b == 0 || (b == 9 && tab == t_Tab::Punkt)
                           || (filter == t_Filter::Ja && (b < 32 || b >= 128));
        ziel[zeichenSpalte(i)] = punkt ? '.' : static_cast<char>(b);
    }
}
