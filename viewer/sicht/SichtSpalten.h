#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <utility>

// Column arithmetic of the display's lines, without widgets. A line is the 8-bit text that
// the file model delivers; a character column is an index into it, a display column counts
// with tabs expanded. tabSize is the tab width while tabs are expanded and 0 while they
// are not (a tab then takes one column like any character).
namespace sicht {

// The display column after the first k characters of the line (k may lie behind the
// line's end; each missing character counts one column).
int AnzeigeSpalte(QByteArrayView zeile, int k, int tabSize);

// The character index at a display column: characters that end at or before the column
// are passed, a tab whose span holds the column gives its own index, and a column behind
// the line gives the line's length.
int ZeichenIndex(QByteArrayView zeile, int spalte, int tabSize);

// The display width of the whole line.
inline int AnzeigeBreite(QByteArrayView zeile, int tabSize)
{
    return AnzeigeSpalte(zeile, static_cast<int>(zeile.size()), tabSize);
}

// Blanks are space and tab.
inline bool IstLeer(char c)
{
    return c == ' ' || c == '\t';
}

// From the column (at most the line's length) left over blanks, then over non-blanks: the
// first character of that word.
int WortLinks(QByteArrayView zeile, int spalte);

// From the column right over non-blanks, then over blanks: the next word or the line end.
int WortRechts(QByteArrayView zeile, int spalte);

// The word under the column and the blanks behind it, as (start, end). A column on a blank
// takes the word before it. The line must not be empty.
std::pair<int, int> WortBereich(QByteArrayView zeile, int spalte);

// Shown in place of a character that the font has no glyph for (control characters).
inline constexpr QChar kErsatzZeichen = QChar(0x25A1);

// The characters as the display and the printout show them: Windows-1252, with every
// control character (below 32, 127 and the undefined bytes) as kErsatzZeichen.
QString AnzeigeText(QByteArrayView bytes);

} // namespace sicht
