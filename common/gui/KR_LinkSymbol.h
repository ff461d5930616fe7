#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QToolButton;

// The glyphs of the link bar's buttons: the icon of the program a link's path is
// associated with, fitted into the glyph size the bar asks for.

// The size of the desktop's large icons; icons are taken at most this large.
inline constexpr int kGrossesSymbol = 32;

// The icon associated with a path, at most 32 x 32 pixels: for a program (an executable
// file, found as the program starter finds it) the icon of its file name in the desktop's
// icon theme, for a document the icon that its associated program's desktop file names;
// either falls back to the icon of the file's MIME type. Null when there is none.
// A platform without a desktop names no icon theme: the hicolor theme in the "icons"
// folders of the XDG data folders stands in then.
QPixmap ZugeordnetesSymbol(const QString &pfad);

// A glyph of the size, filled with the colour.
QPixmap GlyphVorbereiten(QSize groesse, const QColor &flaeche);

// The centre part of (W + 2) x (H + 2) pixels of a glyph for a symbol size of W x H,
// copied unscaled: it starts at x = (width - (W + 2)) / 2 and y = (height - (H + 2)) / 2,
// halves toward zero. Where it reaches beyond the glyph it shows the colour.
QPixmap GlyphZuschneiden(const QPixmap &glyph, QSize symbol, const QColor &flaeche);

// The glyph for an icon in the symbol size W x H on a background of the colour: an icon
// narrower than W and lower than H is stretched onto all of W x H; any other keeps its
// own size, and one wider than W or higher than H is cut to its centre
// (GlyphZuschneiden). Without an icon the glyph stays W x H of the colour. Pixels of the
// colour are transparent, so that the glyph shows the button face under it.
QPixmap SymbolGlyph(const QPixmap &symbol, QSize groesse, const QColor &flaeche);

// Gives the button the glyph of a link's value (its path before any "?"), on the
// button's face colour, shown unscaled.
void SymbolSetzen(QToolButton *knopf, const QString &wert, QSize groesse);
