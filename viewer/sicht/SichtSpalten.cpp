/*
 * Converts between character indices and display columns of one 8-bit line, steps over words of
 * blanks and non-blanks, and turns bytes into displayable text. Each column function walks the
 * line from its start through naechsteSpalte, so tab stops are measured from column 0.
 */
#include "SichtSpalten.h"

#include "Win1252.h"

#include <algorithm>

namespace sicht {
namespace {

int naechsteSpalte(char c, int spalte, int tabSize)
{
    // A tab jumps to the next multiple of tabSize. With width 4, a tab at column 5 ends at 8 and a
    // tab at column 8 ends at 12.
    return c == '\t' && tabSize > 0 ? (spalte / tabSize + 1) * tabSize : spalte + 1;
}

} // namespace

int AnzeigeSpalte(QByteArrayView zeile, int k, int tabSize)
{
    const int n = static_cast<int>(std::min<qsizetype>(k, zeile.size()));
    int spalte = 0;
    for (int i = 0; i < n; ++i)
        spalte = naechsteSpalte(zeile[i], spalte, tabSize);
    // Each character past the line's end adds one column. Example: k = 7 on a 5-byte line without
    // tabs gives 5 + 2 = 7.
    return spalte + std::max(k - n, 0);
}

int ZeichenIndex(QByteArrayView zeile, int spalte, int tabSize)
{
    int anfang = 0;
    for (int i = 0; i < zeile.size(); ++i) {
        const int ende = naechsteSpalte(zeile[i], anfang, tabSize);
        // The first character whose span ends beyond the column holds it. With width 4, column 6
        // falls inside a tab starting at 5, so the result is the tab's index.
        if (ende > spalte)
            return i;
        anfang = ende;
    }
    return static_cast<int>(zeile.size());
}

int WortLinks(QByteArrayView zeile, int spalte)
{
    int i = std::clamp(spalte, 0, static_cast<int>(zeile.size()));
    while (i > 0 && IstLeer(zeile[i - 1]))
        --i;
    while (i > 0 && !IstLeer(zeile[i - 1]))
        --i;
    return i;
}

int WortRechts(QByteArrayView zeile, int spalte)
{
    const int n = static_cast<int>(zeile.size());
    int i = std::clamp(spalte, 0, n);
    while (i < n && !IstLeer(zeile[i]))
        ++i;
    while (i < n && IstLeer(zeile[i]))
        ++i;
    return i;
}

std::pair<int, int> WortBereich(QByteArrayView zeile, int spalte)
{
    // A column behind the line becomes its last character. Example: on "ab  cd" at column 3, i
    // steps back over the blanks to 1 and then to the word start 0. WortRechts(0) gives 4, so the
    // result is (0, 4).
    int i = std::clamp(spalte, 0, static_cast<int>(zeile.size()) - 1);
    while (i > 0 && IstLeer(zeile[i]))
        --i;
    while (i > 0 && !IstLeer(zeile[i - 1]))
        --i;
    return {i, WortRechts(zeile, i)};
}

QString AnzeigeText(QByteArrayView bytes)
{
    QString text = win1252::toUnicode(bytes);
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = kErsatzZeichen;
    }
    return text;
}

} // namespace sicht
