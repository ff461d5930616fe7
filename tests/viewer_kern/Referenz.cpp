/*
 * Brute-force references for the tests: they split a file into shown lines, build a hex row, and
 * search text lines or raw bytes by comparing the pattern at every place. The results use the same
 * t_Fund form as the real search, so tests compare the two directly.
 */
#include "Referenz.h"

#include "Win1252.h"

namespace referenz {

std::vector<QByteArray> zeilen(const QByteArray &datei)
{
    std::vector<QByteArray> ergebnis;
    QByteArray zeile;
    // Example: "a\r\r\nb\n" gives "a", "" and "b". The CR LF pair ends one line, and the final LF
    // opens no further one. An empty file gives no lines.
    bool offen = false; // a line has begun and not ended
    for (qsizetype i = 0; i < datei.size(); ++i) {
        const char c = datei[i];
        if (c == '\r' || c == '\n') {
            ergebnis.push_back(zeile);
            zeile.clear();
            offen = false;
            if (c == '\r' && i + 1 < datei.size() && datei[i + 1] == '\n')
                ++i;
        } else {
            zeile.append(c);
            offen = true;
        }
    }
    if (offen)
        ergebnis.push_back(zeile);
    // Lines are cut and blanked only after splitting, so a break past the 1023rd character still
    // ends its line.
    for (QByteArray &z : ergebnis) {
        z.truncate(1023);
        z.replace('\0', ' ');
    }
    return ergebnis;
}

QByteArray hexZeile(const QByteArray &datei, t_Offset offset, bool filter, bool tabPunkt)
{
    // rightJustified pads to eight digits but never cuts, so larger offsets keep all their digits.
    QByteArray zeile = QByteArray::number(offset, 16).toUpper().rightJustified(8, '0') + "  ";
    QByteArray zeichen;
    for (t_Offset i = offset; i < offset + 16; ++i) {
        // Past the file's end each cell is three blanks and its character a blank, so a short last
        // row still has 75 characters.
        if (i >= datei.size()) {
            zeile += "   ";
            zeichen += ' ';
            continue;
        }
        const auto b = static_cast<unsigned char>(datei[i]);
        zeile += QByteArray::number(b, 16).toUpper().rightJustified(2, '0') + ' ';
        // A zero always shows as a dot, a tab only with tabPunkt, and with the filter every byte
        // below 32 or from 128 on.
        const bool punkt = b == 0 || (b == 9 && tabPunkt) || (filter && (b < 32 || b >= 128));
        zeichen += punkt ? '.' : char(b);
    }
    return zeile + ' ' + zeichen;
}

namespace {

bool gleich(unsigned char a, unsigned char b, bool schreibweise)
{
    return schreibweise ? a == b : win1252::upper(a) == win1252::upper(b);
}

bool stehtBei(const QByteArray &text, qsizetype k, const QByteArray &muster, bool schreibweise)
{
    if (k < 0 || k + muster.size() > text.size())
        return false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        if (!gleich(text[k + i], muster[i], schreibweise))
            return false;
    }
    return true;
}

} // namespace

std::optional<t_Fund> sucheText(const std::vector<QByteArray> &zeilen, const QByteArray &muster,
                                bool schreibweise, bool rueckwaerts, t_Position ab)
{
    const int n = static_cast<int>(muster.size());
    const t_Zeile anzahl = static_cast<t_Zeile>(zeilen.size());
    if (!rueckwaerts) {
        for (t_Zeile z = ab.zeile; z < anzahl; ++z) {
            const QByteArray &text = zeilen[z];
            // Forward: on the caret's line a match may start at the caret column, clamped to the
            // line's length; on later lines it may start anywhere. A match never spans a break.
            for (int k = z == ab.zeile ? std::min<int>(ab.spalte, text.size()) : 0; k + n <= text.size(); ++k) {
                if (stehtBei(text, k, muster, schreibweise))
                    return t_Fund{{z, k}, {z, k + n}, t_Fund::t_Caret::AmEnde};
            }
        }
        return std::nullopt;
    }
    // Backward: on the caret's line a match must end at or before the caret column. A caret line
    // past the last line starts the scan on the last line, taken whole. With no lines, nothing is
    // found.
    for (t_Zeile z = std::min(ab.zeile, anzahl - 1); z >= 0; --z) {
        const QByteArray &text = zeilen[z];
        const int bis = z == ab.zeile ? std::min<int>(ab.spalte, text.size()) : text.size();
        for (int k = bis - n; k >= 0; --k) {
            if (stehtBei(text, k, muster, schreibweise))
                return t_Fund{{z, k}, {z, k + n}, t_Fund::t_Caret::AmAnfang};
        }
    }
    return std::nullopt;
}

std::optional<t_Fund> sucheHex(const QByteArray &datei, const QByteArray &muster, bool schreibweise,
                               bool rueckwaerts, t_Offset abByte)
{
    // Bytes below 33 are compared as they are, also without regard to case.
    auto passt = [&](t_Offset s) {
        for (qsizetype i = 0; i < muster.size(); ++i) {
            const auto b = static_cast<unsigned char>(datei[s + i]);
            const auto m = static_cast<unsigned char>(muster[i]);
            if (b < 33 || m < 33 ? b != m : !gleich(b, m, schreibweise))
                return false;
        }
        return true;
    };
    const t_Offset n = muster.size();
    auto fund = [&](t_Offset s, t_Fund::t_Caret caret) {
        const t_Offset e = s + n - 1;
        // A match runs from the start byte's character column (59 + byte % 16) to one past the
        // last byte's. Example: s = 14, n = 4 gives {0, 73} to {1, 61}.
        return t_Fund{{s / 16, int(59 + s % 16)}, {e / 16, int(60 + e % 16)}, caret};
    };
    if (!rueckwaerts) {
        // A caret at column 0 of row 0 gives abByte −59, which is read as 0 here.
        for (t_Offset s = std::max<t_Offset>(abByte, 0); s + n <= datei.size(); ++s) {
            if (passt(s))
                return fund(s, t_Fund::t_Caret::AmEnde);
        }
        return std::nullopt;
    }
    // Backward, a match must end at or before abByte (or the file's end), so the scan starts n
    // bytes before it.
    for (t_Offset s = std::min<t_Offset>(abByte, datei.size()) - n; s >= 0; --s) {
        if (passt(s))
            return fund(s, t_Fund::t_Caret::AmAnfang);
    }
    return std::nullopt;
}

} // namespace referenz
