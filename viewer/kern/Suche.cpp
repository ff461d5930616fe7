#include "Suche.h"

#include "ByteScan.h"
#include "DateiSichtKern.h"
#include "Horspool.h"
#include "Win1252.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Hex searches over more bytes than this show the busy cursor.
constexpr t_Offset kBeschaeftigtAb = 1000;

// The bytes of the file compared with a pattern: without regard to case the bytes from 33
// on in upper case.
class t_ByteVergleich {
public:
    t_ByteVergleich(QByteArrayView text, quint8 optionen)
    {
        const bool falten = !(optionen & so_SchreibweiseBeachten);
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<unsigned char>(b);
            m_karte[b] = falten && b >= 33 ? win1252::upper(c) : c;
        }
        m_muster.resize(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            m_muster[i] = static_cast<char>(m_karte[static_cast<unsigned char>(text[i])]);
    }

    [[nodiscard]] t_Offset laenge() const { return m_muster.size(); }

    // The (at most two) file bytes that stand for the pattern byte at i.
    [[nodiscard]] std::pair<char, char> urbilder(qsizetype i) const
    {
        const auto ziel = static_cast<unsigned char>(m_muster[i]);
        char erstes = 0;
        int anzahl = 0;
        for (int b = 0; b < 256; ++b) {
            if (m_karte[b] != ziel)
                continue;
            if (anzahl++ == 0)
                erstes = static_cast<char>(b);
            else
                return {erstes, static_cast<char>(b)};
        }
        return {erstes, erstes};
    }

    // Whether the pattern stands at offset s (0 <= s <= file size - length).
    bool passtBei(TDateiSichtKern &kern, t_Offset s) const
    {
        t_Offset i = 0;
        while (i < laenge()) {
            const t_Seite seite = kern.SeiteBei(s + i);
            const char *p = seite.daten + (s + i - seite.anfang);
            const t_Offset n = std::min(laenge() - i, seite.ende() - (s + i));
            for (t_Offset k = 0; k < n; ++k) {
                if (m_karte[static_cast<unsigned char>(p[k])] != static_cast<unsigned char>(m_muster[i + k]))
                    return false;
            }
            i += n;
        }
        return true;
    }

private:
    std::array<unsigned char, 256> m_karte;
    QByteArray m_muster;
};

std::optional<t_Offset> hexVorwaerts(TDateiSichtKern &kern, const t_ByteVergleich &vergleich, t_Offset ab)
{
    const t_Offset letzterAnfang = kern.FileSize() - vergleich.laenge();
    std::optional<t_Beschaeftigt> beschaeftigt;
    if (letzterAnfang - ab > kBeschaeftigtAb)
        beschaeftigt.emplace(kern.Beschaeftigung());
    const auto [a, b] = vergleich.urbilder(0);
    t_Offset pos = std::max<t_Offset>(ab, 0);
    while (pos <= letzterAnfang) {
        const t_Seite seite = kern.SeiteBei(pos);
        const char *p = seite.daten + (pos - seite.anfang);
        const char *ende = seite.daten + (std::min(seite.ende(), letzterAnfang + 1) - seite.anfang);
        const char *kandidat = bytescan::findeErstes(p, ende, a, b);
        if (kandidat == ende) {
            pos = seite.anfang + (ende - seite.daten);
            continue;
        }
        const t_Offset s = seite.anfang + (kandidat - seite.daten);
        if (vergleich.passtBei(kern, s))
            return s;
        pos = s + 1;
    }
    return std::nullopt;
}

// ab is the place for the pattern's last byte.
std::optional<t_Offset> hexRueckwaerts(TDateiSichtKern &kern, const t_ByteVergleich &vergleich, t_Offset ab)
{
    const t_Offset n = vergleich.laenge();
    const t_Offset fruehestes = n - 1;
    std::optional<t_Beschaeftigt> beschaeftigt;
    if (ab - fruehestes > kBeschaeftigtAb)
        beschaeftigt.emplace(kern.Beschaeftigung());
    const auto [a, b] = vergleich.urbilder(n - 1);
    t_Offset pos = std::min(ab, kern.FileSize() - 1);
    while (pos >= fruehestes) {
        const t_Seite seite = kern.SeiteBei(pos);
        const char *anfang = seite.daten + (std::max(seite.anfang, fruehestes) - seite.anfang);
        const char *kandidat = bytescan::findeLetztes(anfang, seite.daten + (pos - seite.anfang) + 1, a, b);
        if (!kandidat) {
            pos = seite.anfang + (anfang - seite.daten) - 1;
            continue;
        }
        const t_Offset e = seite.anfang + (kandidat - seite.daten);
        if (vergleich.passtBei(kern, e - n + 1))
            return e - n + 1;
        pos = e - 1;
    }
    return std::nullopt;
}

// The bytes from offset s on (s + anzahl <= file size).
QByteArray liesBytes(TDateiSichtKern &kern, t_Offset s, t_Offset anzahl)
{
    QByteArray bytes;
    while (bytes.size() < anzahl) {
        const t_Seite seite = kern.SeiteBei(s + bytes.size());
        const t_Offset von = s + bytes.size() - seite.anfang;
        bytes.append(seite.daten + von, std::min<t_Offset>(anzahl - bytes.size(), seite.laenge - von));
    }
    return bytes;
}

// The first place from pos on, beginning in pos's page, where the pattern stands in the
// file's bytes, compared as the characters of shown lines.
std::optional<t_Offset> rohVorwaerts(TDateiSichtKern &kern, const t_Horspool &suche, t_Offset pos)
{
    const t_Offset groesse = kern.FileSize();
    const t_Offset n = suche.laenge();
    t_Seite seite = kern.SeiteBei(pos);
    const qsizetype k = suche.findeSchnell(QByteArrayView(seite.daten + (pos - seite.anfang), seite.ende() - pos));
    if (k >= 0)
        return pos + k;
    // Matches that begin in this page and end in a later one.
    for (t_Offset s = std::max(pos, seite.ende() - n + 1); s < seite.ende() && s + n <= groesse; ++s) {
        if (!suche.passtZumAnfang(seite.daten[s - seite.anfang]))
            continue;
        if (suche.beginntMit(liesBytes(kern, s, n)))
            return s;
        seite = kern.SeiteBei(s); // reading on may have replaced the page
    }
    return std::nullopt;
}

// The lines from a place on, as one stream of bytes: a pattern without line breaks that
// stands in the bytes stands within one line, and it counts when it lies among the
// characters its line shows. The lines are counted on the way.
std::optional<t_Fund> textVorwaerts(TDateiSichtKern &kern, const t_Horspool &suche, t_Position ab)
{
    const int n = suche.laenge();
    if (suche.enthaeltUmbruch())
        return std::nullopt; // lines hold no breaks
    const auto pruefe = [&](t_Offset pos) { return rohVorwaerts(kern, suche, pos); };
    for (;;) {
        const auto treffer = kern.Durchsuche(ab, pruefe);
        if (!treffer)
            return std::nullopt;
        const t_Offset spalte = treffer->offset - treffer->zeile.offset;
        if (spalte + n < TDateiSichtKern::kZeilenPuffer) {
            const int k = static_cast<int>(spalte);
            return t_Fund{{treffer->zeile.zeile, k}, {treffer->zeile.zeile, k + n}, t_Fund::t_Caret::AmEnde};
        }
        // Behind the characters that the line shows: on with the next line.
        const t_Zeile naechste = kern.ClampLine(treffer->zeile.zeile + 1);
        if (naechste == treffer->zeile.zeile)
            return std::nullopt;
        ab = {naechste, 0};
    }
}

// Line by line towards the start: in each line the last match that ends at or before the
// column, then the previous line from its end.
std::optional<t_Fund> textRueckwaerts(TDateiSichtKern &kern, const t_Horspool &suche, t_Position ab, QByteArrayView z)
{
    const int n = suche.laenge();
    t_Zeile zeile = ab.zeile;
    int spalte = ab.spalte;
    for (;;) {
        if (spalte >= n) {
            const qsizetype k = suche.findeLetzten(z.first(spalte));
            if (k >= 0)
                return t_Fund{{zeile, int(k)}, {zeile, int(k) + n}, t_Fund::t_Caret::AmAnfang};
        }
        if (zeile <= 0)
            return std::nullopt;
        --zeile;
        z = kern.LineText(zeile);
        spalte = static_cast<int>(z.size());
    }
}

} // namespace

std::optional<t_Fund> FindText(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret)
{
    return kern.InHexMode() ? SucheHex(kern, text, optionen, caret) : SucheText(kern, text, optionen, caret);
}

std::optional<t_Fund> SucheText(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret)
{
    if (text.isEmpty())
        return std::nullopt;
    t_Beschaeftigt beschaeftigt(kern.Beschaeftigung());
    const t_Horspool suche(text, optionen & so_SchreibweiseBeachten ? t_Horspool::t_Schreibweise::Beachten
                                                                  : t_Horspool::t_Schreibweise::Ignorieren);
    const bool rueckwaerts = optionen & so_Rueckwaerts;

    t_Zeile zeile = caret.zeile;
    int spalte = caret.spalte;
    if (optionen & so_GanzeDatei) {
        zeile = rueckwaerts ? kern.ClampLine(kern.LineCount() - 1) : 0;
        spalte = rueckwaerts ? static_cast<int>(kern.LineText(zeile).size()) : 0;
    }
    const QByteArrayView z = kern.LineText(zeile);
    spalte = std::clamp(spalte, 0, static_cast<int>(z.size()));
    return rueckwaerts ? textRueckwaerts(kern, suche, {zeile, spalte}, z)
                       : textVorwaerts(kern, suche, {zeile, spalte});
}

std::optional<t_Fund> SucheHex(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret)
{
    const t_Offset groesse = kern.FileSize();
    if (text.isEmpty() || text.size() > groesse)
        return std::nullopt;
    const t_ByteVergleich vergleich(text, optionen);
    const t_HexZeile layout = kern.HexLayout();
    const bool rueckwaerts = optionen & so_Rueckwaerts;

    // The byte before which the caret stands (the file size behind the last row).
    const t_Offset caretByte = caret.zeile > groesse / t_HexZeile::kBytes
                                   ? groesse
                                   : std::clamp<t_Offset>(caret.zeile * t_HexZeile::kBytes + layout.byteAnSpalte(caret.spalte), 0, groesse);
    std::optional<t_Offset> s;
    if (!rueckwaerts)
        s = hexVorwaerts(kern, vergleich, optionen & so_GanzeDatei ? 0 : caretByte);
    else
        s = hexRueckwaerts(kern, vergleich, optionen & so_GanzeDatei ? groesse - 1 : caretByte - 1);
    if (!s)
        return std::nullopt;
    const t_Offset e = *s + vergleich.laenge() - 1;
    return t_Fund{layout.zeichenPosition(*s),
                  {e / t_HexZeile::kBytes, layout.zeichenSpalte(static_cast<int>(e % t_HexZeile::kBytes) + 1)},
                  rueckwaerts ? t_Fund::t_Caret::AmAnfang : t_Fund::t_Caret::AmEnde};
}
