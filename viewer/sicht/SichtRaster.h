#pragma once

#include "SichtTypen.h"

#include <QByteArrayView>
#include <QColor>

class QPainter;

// The display's grid without a widget: how far the window scrolls, the scale of the
// vertical scroll bar, and the drawing of one row of text.
namespace sicht {

// The window over the lines: lineCount lines (kZeilenOffen while not all counted),
// sichtbareZeilen whole rows on the screen.
struct t_Fenster {
    t_Zeile zeilenAnzahl = 0;
    int sichtbareZeilen = 1;

    // The highest top line: one empty row may show below the last line.
    [[nodiscard]] t_Zeile hoechsteObereZeile() const;

    // The vertical scroll bar counts in units of teiler() lines, so that its range stays
    // small for any line count: 1 while the highest top line is at most 32767, else
    // (highest top line div 32768) x 2.
    [[nodiscard]] t_Zeile teiler() const;
    // The bar's largest position.
    [[nodiscard]] int maximum() const;
    // The bar's position for a top line.
    [[nodiscard]] int position(t_Zeile obereZeile) const { return static_cast<int>(obereZeile / teiler()); }
};

// One row as the display draws it.
struct t_Reihe {
    int y = 0;                 // top of the row
    int hoehe = 0;             // line height
    int zeichenBreite = 0;     // pixel width of a character
    int grundlinie = 0;        // ascent of the font
    int links = 0;             // first display column shown
    int spalten = 0;           // display columns that fit
    int tabBreite = 0;         // tab width while tabs are expanded, else 0
    int auswahlVon = 0;        // the selected display columns [von, bis); bis <= von: none
    int auswahlBis = 0;
    QColor text, markierHintergrund, markierText;
};

// Draws the characters of the line (8-bit, as the file model delivers them) from the
// left column on into the row, starting at x = rand: tabs expanded while the row asks for
// it, control characters replaced (AnzeigeText), selected characters in the highlight
// colours. The background is the caller's.
void ZeileZeichnen(QPainter &maler, int rand, QByteArrayView zeile, const t_Reihe &reihe);

} // namespace sicht
