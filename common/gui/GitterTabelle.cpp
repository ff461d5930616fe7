/*
 * Treats QTableWidgets as string grids: the counts of fixed rows and columns live in dynamic
 * properties, and cell text is read or written through items created on demand. t_GitterTabelle
 * presents such a grid as a printing table, and each override hands the work to the matching free
 * function or widget call. The font size is given in whole points, converting from pixels where
 * needed.
 */
#include "GitterTabelle.h"

#include <QFont>
#include <QTableWidget>

#include <cmath>

namespace {

constexpr char kFesteZeilen[] = "fixedRows";
constexpr char kFesteSpalten[] = "fixedCols";

} // namespace

int FesteZeilen(const QTableWidget &gitter)
{
    // A missing property reads as 0, and a negative value is raised to 0.
    return std::max(gitter.property(kFesteZeilen).toInt(), 0);
}

int FesteSpalten(const QTableWidget &gitter)
{
    return std::max(gitter.property(kFesteSpalten).toInt(), 0);
}

void FesteSpaltenSetzen(QTableWidget &gitter, int anzahl)
{
    // The value is stored unchecked; a negative count reads back as 0.
    gitter.setProperty(kFesteSpalten, anzahl);
}

QString ZellenText(const QTableWidget &gitter, int spalte, int zeile)
{
    const QTableWidgetItem *item = gitter.item(zeile, spalte);
    return item ? item->text() : QString();
}

void ZellenTextSetzen(QTableWidget &gitter, int spalte, int zeile, const QString &text)
{
    // Cells outside the grid are ignored rather than created.
    if (zeile < 0 || zeile >= gitter.rowCount() || spalte < 0 || spalte >= gitter.columnCount())
        return;
    if (QTableWidgetItem *item = gitter.item(zeile, spalte))
        item->setText(text);
    else
        gitter.setItem(zeile, spalte, new QTableWidgetItem(text));
}

int PunktGroesse(const QFont &schrift)
{
    if (schrift.pointSizeF() > 0)
        return int(std::lround(schrift.pointSizeF()));
    // Examples: 16 px gives 16 × 72 / 96 = 12 pt; 13 px gives 9.75, which rounds to 10.
    return int(std::lround(schrift.pixelSize() * 72 / 96.0));
}

int t_GitterTabelle::ZeilenAnzahl() const
{
    return m_gitter.rowCount();
}

int t_GitterTabelle::SpaltenAnzahl() const
{
    return m_gitter.columnCount();
}

int t_GitterTabelle::FesteZeilen() const
{
    return ::FesteZeilen(m_gitter);
}

int t_GitterTabelle::FesteSpalten() const
{
    return ::FesteSpalten(m_gitter);
}

int t_GitterTabelle::SpaltenBreite(int spalte) const
{
    // A hidden column counts as width 0.
    return m_gitter.isColumnHidden(spalte) ? 0 : m_gitter.columnWidth(spalte);
}

QString t_GitterTabelle::Zelle(int spalte, int zeile) const
{
    return ZellenText(m_gitter, spalte, zeile);
}

int t_GitterTabelle::SchriftGrad() const
{
    return PunktGroesse(m_gitter.font());
}
