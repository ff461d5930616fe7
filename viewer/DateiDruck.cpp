/*
 * Prints a TDateiSicht's lines, either the whole file or the selection. Each line's print text is
 * drawn in the fixed font with one QPainter on the printer, and a new page starts when the next
 * line would not fit. A selection's first line is blanked before its start and its last line is
 * cut at its end, both in display columns.
 */
#include "DateiDruck.h"

#include "DateiSicht.h"
#include "Fehler.h"
#include "SichtSpalten.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <climits>

namespace {

[[noreturn]] void druckFehler()
{
    throw EFehler(QStringLiteral("Fehler bei der Druckausgabe."));
}

} // namespace

void DateiDrucken(TDateiSicht &sicht, QPrinter &drucker, t_DruckUmfang umfang)
{
    t_Position von{0, 0};
    t_Position bis{0, INT_MAX};
    if (umfang == t_DruckUmfang::Auswahl) {
        if (!sicht.GetSelection(von, bis))
            return;
    } else {
        // An empty file keeps its count open for good.
        if (sicht.FileSize() == 0 || sicht.LineCount() == 0)
            return;
        // Clamping the open count is asked for so that the lines get counted. If the count is
        // still open afterwards, nothing is printed.
        sicht.ClampLine(kZeilenOffen);
        if (sicht.LineCount() == kZeilenOffen)
            return;
        bis.zeile = sicht.LineCount() - 1;
    }

    QPainter maler;
    if (!maler.begin(&drucker))
        druckFehler();
    maler.setFont(QFont(sicht.FixedFont(), maler.device()));
    const QFontMetrics masse = maler.fontMetrics();
    const int zeilenHoehe = std::max(masse.lineSpacing(), 1);
    const int seitenHoehe = maler.device()->height();
    const int tabSize = sicht.TabSize();
    int y = 0;
    for (t_Zeile nummer = von.zeile; nummer <= bis.zeile; ++nummer) {
        // The y > 0 test lets a line taller than the page be drawn on the page it starts, so no
        // empty page is started for it.
        if (y > 0 && y + zeilenHoehe > seitenHoehe) {
            if (!drucker.newPage())
                druckFehler();
            y = 0;
        }
        int anfang = 0;
        int ende = -1;
        if (umfang == t_DruckUmfang::Auswahl) {
            const QByteArray roh = sicht.LineText(nummer).toByteArray();
            if (nummer == von.zeile)
                anfang = sicht::AnzeigeSpalte(roh, von.spalte, tabSize);
            if (nummer == bis.zeile)
                ende = sicht::AnzeigeSpalte(roh, bis.spalte, tabSize);
        }
        QByteArray text = sicht.PrintLine(nummer);
        if (ende >= 0)
            text.truncate(ende);
        // Example: a selection starting at display column 8 on a 5-character print line blanks all
        // 5 characters.
        const int leer = std::min<int>(anfang, static_cast<int>(text.size()));
        text.replace(0, leer, QByteArray(leer, ' '));
        maler.drawText(0, y + masse.ascent(), sicht::AnzeigeText(text));
        y += zeilenHoehe;
    }
    // end() runs first so the painter is closed before the printer's state is checked.
    if (!maler.end() || drucker.printerState() == QPrinter::Error)
        druckFehler();
}
