/*
 * Paints the display's two own images with QPainter onto transparent pixmaps: a strip of ten
 * numbered bookmark glyphs and the margin cursor. Each call builds its image anew.
 */
#include "SichtBilder.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace sicht {

QPixmap MarkenBild()
{
    constexpr int kGroesse = 12;
    QPixmap bild(10 * kGroesse, kGroesse);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    QFont schrift;
    schrift.setPixelSize(9);
    schrift.setBold(true);
    maler.setFont(schrift);
    for (int i = 0; i < 10; ++i) {
        // The field starts half a pixel into its 12-pixel cell and is one pixel smaller, so the
        // antialiased outline lands on whole pixels and neighbours keep a gap. Glyph 3 spans x
        // 36.5 to 47.5.
        const QRectF feld(i * kGroesse + 0.5, 0.5, kGroesse - 1, kGroesse - 1);
        maler.setPen(QColor(0, 64, 96));
        maler.setBrush(QColor(0, 128, 160));
        maler.drawRoundedRect(feld, 2, 2);
        maler.setPen(Qt::white);
        maler.drawText(feld, Qt::AlignCenter, QString::number(i));
    }
    maler.end();
    return bild;
}

QCursor RandCursor()
{
    // The usual arrow, mirrored: its tip is the hot spot.
    const QPolygon pfeil({{11, 0}, {11, 16}, {7, 12}, {4, 19}, {2, 18}, {5, 11}, {0, 11}});
    QPixmap bild(16, 21);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setPen(Qt::black);
    maler.setBrush(Qt::white);
    maler.drawPolygon(pfeil);
    maler.end();
    // The hot spot (11, 0) is the polygon's first point, the arrow tip. The 16 x 21 pixmap holds
    // the largest coordinates, 11 and 19.
    return QCursor(bild, 11, 0);
}

} // namespace sicht
