#pragma once

#include <QCursor>
#include <QPixmap>

// The pictures the display draws itself.
namespace sicht {

// The ten bookmark glyphs side by side, 12 x 12 pixels each: glyph i at x = 12 i.
QPixmap MarkenBild();

// The pointer over the bookmark margin, where a click selects whole lines: an arrow
// pointing up and to the right.
QCursor RandCursor();

} // namespace sicht
