/*
 * Derives the vertical scroll bar's scale from t_Fenster's line count and visible rows, and paints
 * one text row with its selection as a t_Reihe describes it. The scale functions build on each
 * other: hoechsteObereZeile feeds teiler, and teiler feeds maximum and position.
 */
#include "SichtRaster.h"

#include "SichtSpalten.h"
#include "Tabulatoren.h"

#include <QPainter>

#include <algorithm>

namespace sicht {
namespace {

constexpr t_Zeile kOhneTeiler = 32767;

} // namespace

t_Zeile t_Fenster::hoechsteObereZeile() const
{
    return std::max<t_Zeile>(zeilenAnzahl - sichtbareZeilen + 1, 0);
}

t_Zeile t_Fenster::teiler() const
{
    const t_Zeile hoechste = hoechsteObereZeile();
    // Example: a highest top line of 100000 gives 100000 / 32768 * 2 = 3 * 2 = 6 lines per bar
    // unit.
    return hoechste <= kOhneTeiler ? 1 : hoechste / (kOhneTeiler + 1) * 2;
}

int t_Fenster::maximum() const
{
    // Counts in whole units. Example: 100010 lines and 10 rows give teiler 6, so the maximum is
    // 100010 / 6 - 10 + 1 = 16659.
    return static_cast<int>(std::max<t_Zeile>(zeilenAnzahl / teiler() - sichtbareZeilen + 1, 0));
}

void ZeileZeichnen(QPainter &maler, int rand, QByteArrayView zeile, const t_Reihe &reihe)
{
    const int bisSpalte = reihe.links + reihe.spalten;
    // Only a line that contains a tab while expansion is on goes through TabsErweitern. Any other
    // line is cut at bisSpalte before conversion, so the bytes beyond the window are never
    // converted.
    const QByteArray gezeigt = reihe.tabBreite > 0 && zeile.contains('\t')
                                   ? TabsErweitern(zeile, reihe.tabBreite, bisSpalte)
                                   : zeile.first(std::min<qsizetype>(zeile.size(), bisSpalte)).toByteArray();
    const QString text = AnzeigeText(gezeigt).mid(reihe.links);
    const int n = static_cast<int>(text.size());
    // The selection columns are moved into the frame of the shown text and clamped to it, with b
    // never below a. A bis of INT_MAX therefore ends at the text's end. The row is then drawn in
    // three runs, so only the middle one gets the highlight.
    const int a = std::clamp(reihe.auswahlVon - reihe.links, 0, n);
    const int b = std::clamp(reihe.auswahlBis - reihe.links, a, n);
    auto lauf = [&](int von, int bis, const QColor &farbe) {
        if (von >= bis)
            return;
        maler.setPen(farbe);
        maler.drawText(rand + von * reihe.zeichenBreite, reihe.y + 1 + reihe.grundlinie, text.mid(von, bis - von));
    };
    lauf(0, a, reihe.text);
    if (a < b) {
        maler.fillRect(rand + a * reihe.zeichenBreite, reihe.y, (b - a) * reihe.zeichenBreite, reihe.hoehe,
                       reihe.markierHintergrund);
        lauf(a, b, reihe.markierText);
    }
    lauf(b, n, reihe.text);
}

} // namespace sicht
