/*
 * Draws the tool button pictures with QPainter instead of loading image files. KnopfSymbol paints
 * each symbol into an 18-unit square twice, at device pixel ratios 1 and 2, so the icon has a
 * sharp version for dense screens. zeichne picks the drawing for each symbol, and the helpers for
 * a page, text lines, a printer and a magnifier are shared between symbols. The coordinates are
 * logical units, and the half-unit offsets put 1-wide lines on pixel centres.
 */
#include "KnopfSymbole.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The side of a symbol in logical pixels; each pixmap is this times its factor.
constexpr int kGroesse = 18;
const QColor kLinie(60, 60, 60);
const QColor kPapier(255, 255, 255);
const QColor kBlau(40, 100, 190);
const QColor kGruen(40, 150, 60);
const QColor kRot(200, 50, 40);

// A white page with its top right corner cut off 3 units along each edge.
void seite(QPainter &p, const QRectF &r)
{
    QPainterPath pfad;
    pfad.moveTo(r.topLeft());
    pfad.lineTo(r.right() - 3, r.top());
    pfad.lineTo(r.right(), r.top() + 3);
    pfad.lineTo(r.bottomRight());
    pfad.lineTo(r.bottomLeft());
    pfad.closeSubpath();
    p.setPen(QPen(kLinie, 1));
    p.setBrush(kPapier);
    p.drawPath(pfad);
}

void zeilen(QPainter &p, qreal x1, qreal x2, qreal y, int anzahl, const QColor &farbe = kLinie)
{
    p.setPen(QPen(farbe, 1));
    for (int i = 0; i < anzahl; ++i)
        p.drawLine(QPointF(x1, y + 2.5 * i), QPointF(x2, y + 2.5 * i));
}

// The page comes first so that the body, starting at 7.5, covers its lower unit. The green point
// is a status light.
void drucker(QPainter &p, bool mitBlatt)
{
    if (mitBlatt) {
        seite(p, QRectF(4.5, 0.5, 9, 8));
        zeilen(p, 6, 11, 3.5, 2);
    }
    p.setPen(QPen(kLinie, 1));
    p.setBrush(QColor(190, 190, 190));
    p.drawRoundedRect(QRectF(1.5, 7.5, 15, 7), 1.5, 1.5);
    p.setBrush(kPapier);
    p.drawRect(QRectF(4.5, 12.5, 9, 4));
    p.setPen(kGruen);
    p.drawPoint(QPointF(14, 9.5));
}

// The handle is drawn before the glass so that the ring, of radius 4.5, covers its inner end.
void lupe(QPainter &p, const QPointF &mitte)
{
    p.setPen(QPen(kLinie, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(mitte + QPointF(3, 3), mitte + QPointF(7, 7));
    p.setPen(QPen(kLinie, 1.5));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(mitte, 4.5, 4.5);
}

// A value outside the enumeration matches no case and leaves the pixmap transparent.
void zeichne(QPainter &p, t_KnopfSymbol symbol)
{
    switch (symbol) {
    // The folder's back with its tab, then a lighter front flap slanting out to 17 at the top.
    case t_KnopfSymbol::Oeffnen: {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(240, 200, 80));
        QPainterPath mappe;
        mappe.moveTo(1.5, 4.5);
        mappe.lineTo(6.5, 4.5);
        mappe.lineTo(8, 6);
        mappe.lineTo(15.5, 6);
        mappe.lineTo(15.5, 15.5);
        mappe.lineTo(1.5, 15.5);
        mappe.closeSubpath();
        p.drawPath(mappe);
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygonF({{4, 9.5}, {17, 9.5}, {15.5, 15.5}, {1.5, 15.5}}));
        break;
    }
    case t_KnopfSymbol::DruckerEinrichten:
        drucker(p, false);
        p.setPen(QPen(kBlau, 1));
        p.setBrush(kPapier);
        p.drawRect(QRectF(3.5, 1.5, 5, 4));
        p.drawRect(QRectF(10.5, 0.5, 4, 5.5));
        break;
    case t_KnopfSymbol::Drucken:
        drucker(p, true);
        break;
    case t_KnopfSymbol::AllesMarkieren:
        p.setPen(QPen(kLinie, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 15, 15));
        p.fillRect(QRectF(3, 3, 12, 12), QColor(170, 200, 240));
        zeilen(p, 4, 14, 5.5, 4, kBlau);
        break;
    // The second page is drawn later and covers a corner of the first.
    case t_KnopfSymbol::Kopieren:
        seite(p, QRectF(1.5, 1.5, 9, 11));
        zeilen(p, 3.5, 8, 5.5, 3);
        seite(p, QRectF(7.5, 5.5, 9, 11));
        zeilen(p, 9.5, 14, 9.5, 3);
        break;
    case t_KnopfSymbol::Suchen:
        lupe(p, QPointF(7, 7));
        break;
    // A smaller lens shifted up and left to make room for the green arrow.
    case t_KnopfSymbol::WeiterSuchen:
        lupe(p, QPointF(6, 6));
        p.setPen(QPen(kGruen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(10, 14.5), QPointF(16, 14.5));
        p.drawPolyline(QPolygonF({{13.5, 12}, {16, 14.5}, {13.5, 17}}));
        break;
    case t_KnopfSymbol::GeheZuZeile:
        seite(p, QRectF(5.5, 1.5, 11, 15));
        zeilen(p, 7.5, 14, 4.5, 5);
        p.setPen(QPen(kRot, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(1, 9.5), QPointF(6, 9.5));
        p.drawPolyline(QPolygonF({{4, 7}, {6.5, 9.5}, {4, 12}}));
        break;
    // "Ab" and "01" stand for the text and hex displays, in the default family at 8 pixels.
    case t_KnopfSymbol::AnzeigeModus: {
        QFont schrift;
        schrift.setPixelSize(8);
        schrift.setBold(true);
        p.setFont(schrift);
        p.setPen(kLinie);
        p.drawText(QRectF(0, 0, 12, 9), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Ab"));
        p.setPen(kBlau);
        p.drawText(QRectF(6, 9, 12, 9), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("01"));
        break;
    }
    case t_KnopfSymbol::Tabulator:
        p.setPen(QPen(kLinie, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(2, 9), QPointF(13, 9));
        p.drawPolyline(QPolygonF({{9.5, 5.5}, {13, 9}, {9.5, 12.5}}));
        p.drawLine(QPointF(15.5, 4), QPointF(15.5, 14));
        break;
    case t_KnopfSymbol::Schrift: {
        QFont schrift(QStringLiteral("serif"));
        schrift.setPixelSize(16);
        schrift.setBold(true);
        p.setFont(schrift);
        p.setPen(kLinie);
        p.drawText(QRectF(0, 0, 12, 18), Qt::AlignCenter, QStringLiteral("A"));
        schrift.setPixelSize(10);
        p.setFont(schrift);
        p.setPen(kBlau);
        p.drawText(QRectF(10, 6, 8, 12), Qt::AlignCenter, QStringLiteral("a"));
        break;
    }
    }
}

} // namespace

// setDevicePixelRatio lets the same logical coordinates fill both the 18- and 36-pixel bitmaps.
// The fill is needed because a new QPixmap's content is undefined. end() finishes painting before
// the bitmap is added.
QIcon KnopfSymbol(t_KnopfSymbol symbol)
{
    QIcon icon;
    for (const int faktor : {1, 2}) {
        QPixmap bild(kGroesse * faktor, kGroesse * faktor);
        bild.setDevicePixelRatio(faktor);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        zeichne(maler, symbol);
        maler.end();
        icon.addPixmap(bild);
    }
    return icon;
}
