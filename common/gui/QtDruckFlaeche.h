#pragma once

#include "DruckFlaeche.h"

#include <QFont>
#include <QFontMetrics>

#include <array>
#include <vector>

class QPainter;
class QPrinter;

// The drawing surface of a printout on a QPainter. The four fonts (in the order of
// t_DruckSchrift) are drawn and measured at the given resolution in pixels per inch,
// whatever the painter's device, so that a page laid out for the printer can be drawn
// scaled on a preview image and break where the printed page breaks. Without a painter
// the surface only measures; without a printer NeueSeite fails.
class TQtDruckFlaeche final : public t_DruckFlaeche {
public:
    TQtDruckFlaeche(QPainter *maler, const std::array<QFont, 4> &schriften, int aufloesung,
                    QPrinter *drucker = nullptr);

    int TextHoehe(t_DruckSchrift schrift, QStringView text) override;
    int TextBreite(t_DruckSchrift schrift, QStringView text) override;
    void Text(t_DruckSchrift schrift, int x, int y, t_Ausrichtung ausrichtung, QStringView text,
              std::optional<t_Rechteck> clip) override;
    void Stift(int breite) override;
    void Rahmen(const t_Rechteck &r) override;
    void Linie(int x1, int y1, int x2, int y2) override;
    void SeiteLoeschen() override;
    bool NeueSeite() override;

private:
    QPainter *m_maler;
    QPrinter *m_drucker;
    std::array<QFont, 4> m_schriften; // sized in pixels of the resolution
    std::vector<QFontMetrics> m_masse;
};
