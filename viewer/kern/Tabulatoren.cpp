/*
 * Expands tabs into blanks for a line that is shown with a width limit.
 */
#include "Tabulatoren.h"

#include <algorithm>

QByteArray TabsErweitern(QByteArrayView text, int tabSize, int maxLaenge)
{
    tabSize = std::max(tabSize, 1);
    QByteArray ergebnis;
    ergebnis.reserve(std::min<qsizetype>(maxLaenge, text.size()));
    for (const char c : text) {
        if (ergebnis.size() >= maxLaenge)
            break;
        if (c != '\t') {
            ergebnis.append(c);
            continue;
        }
        // The next tab stop, cut at maxLaenge so a tab never runs past the limit: with tabSize 4
        // and 5 characters written, (5/4+1)*4 = 8, so 3 blanks follow.
        const qsizetype ziel = std::min<qsizetype>((ergebnis.size() / tabSize + 1) * tabSize, maxLaenge);
        ergebnis.append(ziel - ergebnis.size(), ' ');
    }
    return ergebnis;
}
