#pragma once

#include "DruckFlaeche.h"

#include <QString>

class QFont;
class QTableWidget;

// The string grids of the forms are QTableWidgets whose cells are items. A grid's fixed
// rows and columns (its title rows and leading columns, which the printing component
// treats as such) are the widget's dynamic int properties "fixedRows" and "fixedCols"; a
// grid without them has none.

[[nodiscard]] int FesteZeilen(const QTableWidget &gitter);
[[nodiscard]] int FesteSpalten(const QTableWidget &gitter);
void FesteSpaltenSetzen(QTableWidget &gitter, int anzahl);

// The text of a cell; empty for a cell without item or outside the grid.
[[nodiscard]] QString ZellenText(const QTableWidget &gitter, int spalte, int zeile);
// Sets the text of a cell inside the grid, creating its item when needed.
void ZellenTextSetzen(QTableWidget &gitter, int spalte, int zeile, const QString &text);

// The size of the font in points; a font sized in pixels counts at 96 pixels per inch,
// the screen's resolution, rounded to the nearest point.
[[nodiscard]] int PunktGroesse(const QFont &schrift);

// A grid as the table of a printout. The grid must outlive this object.
class t_GitterTabelle final : public t_DruckTabelle {
public:
    explicit t_GitterTabelle(const QTableWidget &gitter) : m_gitter(gitter) {}

    [[nodiscard]] int ZeilenAnzahl() const override;
    [[nodiscard]] int SpaltenAnzahl() const override;
    [[nodiscard]] int FesteZeilen() const override;
    [[nodiscard]] int FesteSpalten() const override;
    [[nodiscard]] int SpaltenBreite(int spalte) const override;
    [[nodiscard]] QString Zelle(int spalte, int zeile) const override;
    [[nodiscard]] int SchriftGrad() const override;

private:
    const QTableWidget &m_gitter;
};
