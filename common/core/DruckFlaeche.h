#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The two narrow interfaces that the table layout (t_TabDruckLayout) works through: the
// surface it draws a page on, and the table it prints. The windows implement them with
// QPainter and a QTableWidget; tests record what a page draws.

// The four fonts of a printed table.
enum class t_DruckSchrift {
    SpaltenUeberschrift, // the table's title rows; its "M" gives the row pitch
    Daten,               // the data rows
    DatumSeitenzahl,     // date and page number
    TabellenUeberschrift // the header lines above the table
};

// Alignment of a text: the x given is its left edge, its right edge or its centre.
enum class t_Ausrichtung { Links, Rechts, Mitte };

// A rectangle in surface pixels; right and bottom lie just outside it.
struct t_Rechteck {
    int links = 0;
    int oben = 0;
    int rechts = 0;
    int unten = 0;
    friend bool operator==(const t_Rechteck &, const t_Rechteck &) = default;
};

class t_DruckFlaeche {
public:
    virtual ~t_DruckFlaeche() = default;

    // Height (ascent and descent) and advance width of the text in the font, in pixels.
    virtual int TextHoehe(t_DruckSchrift schrift, QStringView text) = 0;
    virtual int TextBreite(t_DruckSchrift schrift, QStringView text) = 0;
    // Draws the text with its top edge at y; x is placed by the alignment. With a clip
    // rectangle only the part inside it is drawn.
    virtual void Text(t_DruckSchrift schrift, int x, int y, t_Ausrichtung ausrichtung, QStringView text,
                      std::optional<t_Rechteck> clip = std::nullopt) = 0;
    // The pen of the lines and frames that follow: solid black, this many pixels wide.
    virtual void Stift(int breite) = 0;
    // The outline of the rectangle with the current pen.
    virtual void Rahmen(const t_Rechteck &r) = 0;
    virtual void Linie(int x1, int y1, int x2, int y2) = 0;
    // Fills the whole surface with white.
    virtual void SeiteLoeschen() = 0;
    // Ends the printed page and starts the next one; false when the printer fails.
    [[nodiscard]] virtual bool NeueSeite() = 0;
};

// The table to print: a string grid with rows and columns counted from 0. The first
// fixed rows are its title rows; a column of width 0 is hidden.
class t_DruckTabelle {
public:
    virtual ~t_DruckTabelle() = default;

    [[nodiscard]] virtual int ZeilenAnzahl() const = 0;
    [[nodiscard]] virtual int SpaltenAnzahl() const = 0;
    [[nodiscard]] virtual int FesteZeilen() const = 0;
    [[nodiscard]] virtual int FesteSpalten() const = 0;
    // The column's width on screen in pixels; 0 for a hidden column.
    [[nodiscard]] virtual int SpaltenBreite(int spalte) const = 0;
    // The cell's text; empty outside the table.
    [[nodiscard]] virtual QString Zelle(int spalte, int zeile) const = 0;
    // The point size of the grid's font, which scales the screen widths to the page.
    [[nodiscard]] virtual int SchriftGrad() const = 0;
};
