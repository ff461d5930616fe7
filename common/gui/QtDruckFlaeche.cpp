/*
 * Draws and measures a printout on a QPainter with fonts sized in pixels of a fixed resolution
 * rather than the painter's device. Each drawing call checks for a painter, so a surface without
 * one only measures. Text saves and restores the painter state, while Stift sets a pen that later
 * Rahmen and Linie calls use.
 */
#include "QtDruckFlaeche.h"

#include "GitterTabelle.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

TQtDruckFlaeche::TQtDruckFlaeche(QPainter *maler, const std::array<QFont, 4> &schriften, int aufloesung,
                                 QPrinter *drucker)
    : m_maler(maler), m_drucker(drucker), m_schriften(schriften)
{
    const double punkteJeZoll = 72.0;
    for (QFont &s : m_schriften) {
        const double punkte = s.pointSizeF() > 0 ? s.pointSizeF() : PunktGroesse(s);
        // Points to pixels: 10 pt at 600 dpi gives 10 * 600 / 72 = 83.3, rounded to 83; a font
        // sized in pixels has no point size and takes PunktGroesse. At least 1 pixel.
        s.setPixelSize(std::max(1, int(std::lround(punkte * aufloesung / punkteJeZoll))));
        // The metrics follow the fonts' order, so both are indexed by t_DruckSchrift.
        m_masse.emplace_back(s);
    }
}

int TQtDruckFlaeche::TextHoehe(t_DruckSchrift schrift, QStringView)
{
    // The height depends only on the font, not on the text.
    return m_masse[size_t(schrift)].height();
}

int TQtDruckFlaeche::TextBreite(t_DruckSchrift schrift, QStringView text)
{
    return m_masse[size_t(schrift)].horizontalAdvance(text.toString());
}

void TQtDruckFlaeche::Text(t_DruckSchrift schrift, int x, int y, t_Ausrichtung ausrichtung, QStringView text,
                           std::optional<t_Rechteck> clip)
{
    if (!m_maler)
        return;
    const QFontMetrics &masse = m_masse[size_t(schrift)];
    const QString t = text.toString();
    const int breite = masse.horizontalAdvance(t);
    // x is the left edge, the right edge or the centre, according to the alignment.
    int links = x;
    if (ausrichtung == t_Ausrichtung::Rechts)
        links = x - breite;
    else if (ausrichtung == t_Ausrichtung::Mitte)
        links = x - breite / 2;
    // Saving keeps the font, clip and black pen from leaking into later Linie and Rahmen calls.
    m_maler->save();
    m_maler->setFont(m_schriften[size_t(schrift)]);
    m_maler->setPen(Qt::black);
    if (clip)
        m_maler->setClipRect(QRect(clip->links, clip->oben, clip->rechts - clip->links, clip->unten - clip->oben));
    // y is the top of the text, so the baseline lies one ascent lower.
    m_maler->drawText(QPoint(links, y + masse.ascent()), t);
    m_maler->restore();
}

void TQtDruckFlaeche::Stift(int breite)
{
    if (m_maler)
        m_maler->setPen(QPen(Qt::black, breite, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void TQtDruckFlaeche::Rahmen(const t_Rechteck &r)
{
    if (!m_maler)
        return;
    m_maler->setBrush(Qt::NoBrush);
    m_maler->drawRect(QRect(r.links, r.oben, r.rechts - r.links, r.unten - r.oben));
}

void TQtDruckFlaeche::Linie(int x1, int y1, int x2, int y2)
{
    if (m_maler)
        m_maler->drawLine(x1, y1, x2, y2);
}

void TQtDruckFlaeche::SeiteLoeschen()
{
    if (!m_maler || !m_maler->device())
        return;
    m_maler->save();
    // With transform and clip reset, the fill covers the whole device.
    m_maler->resetTransform();
    m_maler->setClipping(false);
    const QPaintDevice *geraet = m_maler->device();
    m_maler->fillRect(QRect(0, 0, geraet->width(), geraet->height()), Qt::white);
    m_maler->restore();
}

bool TQtDruckFlaeche::NeueSeite()
{
    return m_drucker && m_drucker->newPage();
}
