/*
 * Finds the lowest row lying wholly inside the viewport by scanning rows from the bottom up.
 */
#include "GitterSicht.h"

#include "GitterTabelle.h"

#include <QTableWidget>

QString LetzteSichtbareZeile(const QTableWidget &gitter)
{
    for (int zeile = gitter.rowCount() - 1; zeile >= 0; --zeile) {
        const QRect r = gitter.visualRect(gitter.model()->index(zeile, 0));
        // visualRect is in viewport coordinates. A row cut off at either edge fails one of these
        // bounds.
        if (r.top() >= 0 && r.bottom() < gitter.viewport()->height())
            return ZellenText(gitter, 0, zeile);
    }
    return {};
}
