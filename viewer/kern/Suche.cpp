#include "Suche.h"

#include "DateiSichtKern.h"
#include "Horspool.h"

#include <algorithm>
#include <optional>

namespace {

// The search text is a short string: of a longer text the first 255 characters are
// searched for, as they would have been stored.
QByteArrayView kurzerText(QByteArrayView text)
{
    return text.first(std::min<qsizetype>(text.size(), t_Blockscan::kMusterMax));
}

// Hex searches over more bytes than this show the busy cursor.
constexpr t_Offset kBeschaeftigtAb = 1000;

t_Horspool::t_Schreibweise schreibweise(quint8 optionen)
{
    return optionen & so_SchreibweiseBeachten ? t_Horspool::t_Schreibweise::Beachten
                                              : t_Horspool::t_Schreibweise::Ignorieren;
}

// The lines from a place on, as one stream of bytes: a pattern without line breaks that
// stands in the bytes stands within one line, and it counts when it lies among the
// characters its line shows. The lines are counted on the way. Forward the first match at
// or after the place is taken, backward the last one that ends at or before it.
std::optional<t_Fund> textSuche(TDateiSichtKern &kern, const t_Horspool &suche, t_Position ab,
                                t_ZeilenIndex::t_Richtung richtung)
{
    const int n = suche.laenge();
    if (suche.enthaeltUmbruch())
        return std::nullopt; // lines hold no breaks
    const bool vorwaerts = richtung == t_ZeilenIndex::t_Richtung::Vorwaerts;
    for (;;) {
        const auto treffer = kern.Durchsuche(ab, richtung, suche);
        if (!treffer)
            return std::nullopt;
        const t_Zeile zeile = treffer->zeile.zeile;
        const t_Offset spalte = treffer->offset - treffer->zeile.offset;
        if (spalte + n < TDateiSichtKern::kZeilenPuffer) {
            const int k = static_cast<int>(spalte);
            return t_Fund{{zeile, k}, {zeile, k + n}, vorwaerts ? t_Fund::t_Caret::AmEnde : t_Fund::t_Caret::AmAnfang};
        }
        // Behind the characters that the line shows: on with the next line, or backward
        // with the shown part of this one.
        if (!vorwaerts) {
            ab = {zeile, TDateiSichtKern::kZeilenPuffer - 1};
            continue;
        }
        const t_Zeile naechste = kern.ClampLine(zeile + 1);
        if (naechste == zeile)
            return std::nullopt;
        ab = {naechste, 0};
    }
}

} // namespace

std::optional<t_Fund> FindText(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret)
{
    return kern.InHexMode() ? SucheHex(kern, text, optionen, caret) : SucheText(kern, text, optionen, caret);
}

std::optional<t_Fund> SucheText(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret)
{
    text = kurzerText(text);
    if (text.isEmpty())
        return std::nullopt;
    t_Beschaeftigt beschaeftigt(kern.Beschaeftigung());
    const t_Horspool suche(text, schreibweise(optionen), t_Horspool::t_Text::Zeilen);
    const bool rueckwaerts = optionen & so_Rueckwaerts;

    t_Zeile zeile = caret.zeile;
    int spalte = caret.spalte;
    if (optionen & so_GanzeDatei) {
        zeile = rueckwaerts ? kern.ClampLine(kern.LineCount() - 1) : 0;
        spalte = rueckwaerts ? static_cast<int>(kern.LineText(zeile).size()) : 0;
    }
    spalte = std::clamp(spalte, 0, static_cast<int>(kern.LineText(zeile).size()));
    return textSuche(kern, suche, {zeile, spalte},
                     rueckwaerts ? t_ZeilenIndex::t_Richtung::Rueckwaerts : t_ZeilenIndex::t_Richtung::Vorwaerts);
}

std::optional<t_Fund> SucheHex(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret)
{
    text = kurzerText(text);
    const t_Offset groesse = kern.FileSize();
    const t_Offset n = text.size();
    if (n == 0 || n > groesse)
        return std::nullopt;
    const t_Horspool suche(text, schreibweise(optionen), t_Horspool::t_Text::Bytes);
    const t_HexZeile layout = kern.HexLayout();
    const bool rueckwaerts = optionen & so_Rueckwaerts;
    const bool ganz = optionen & so_GanzeDatei;

    // The byte before which the caret stands (the file size behind the last row).
    const t_Offset caretByte = caret.zeile > groesse / t_HexZeile::kBytes
                                   ? groesse
                                   : std::clamp<t_Offset>(caret.zeile * t_HexZeile::kBytes + layout.byteAnSpalte(caret.spalte), 0, groesse);
    std::optional<t_Beschaeftigt> beschaeftigt;
    std::optional<t_Offset> s;
    const auto bisTreffer = [&](const t_Blockscan::t_Block &block) {
        if (block.treffer >= 0)
            s = block.treffer;
        return !s;
    };
    if (!rueckwaerts) {
        // The first match that starts at or after ab.
        const t_Offset ab = ganz ? 0 : caretByte;
        if (groesse - n - ab > kBeschaeftigtAb)
            beschaeftigt.emplace(kern.Beschaeftigung());
        kern.Blocklauf(
            [&](t_Blockscan &bloecke) { bloecke.vorwaerts(ab, &suche, t_Blockscan::t_Zaehlen::Nein, bisTreffer); });
    } else {
        // The last match that ends at or before bis.
        const t_Offset bis = ganz ? groesse : caretByte;
        if (bis - n > kBeschaeftigtAb)
            beschaeftigt.emplace(kern.Beschaeftigung());
        kern.Blocklauf(
            [&](t_Blockscan &bloecke) { bloecke.rueckwaerts(bis, &suche, t_Blockscan::t_Zaehlen::Nein, bisTreffer); });
    }
    if (!s)
        return std::nullopt;
    const t_Offset e = *s + n - 1;
    return t_Fund{layout.zeichenPosition(*s),
                  {e / t_HexZeile::kBytes, layout.zeichenSpalte(static_cast<int>(e % t_HexZeile::kBytes) + 1)},
                  rueckwaerts ? t_Fund::t_Caret::AmAnfang : t_Fund::t_Caret::AmEnde};
}
