#pragma once

#include "Blockscan.h"
#include "SeitenPuffer.h"
#include "SichtSchnittstelle.h"

#include <optional>
#include <vector>

class t_Horspool;

// A known place: line number and the offset where that line starts.
struct t_Punkt {
    t_Zeile zeile = 0;
    t_Offset offset = 0;
};

// Finds where text lines start, by scanning for line breaks from the nearest place whose
// line number is known, and counts the lines only as far as asked.
//
// Line model: a line ends at a break, which is CR, LF or CR LF. Line 0 starts at offset 0,
// line n after the n-th break. A break that ends the file starts no further line, so
// "abc", "abc" CR, "abc" LF and "abc" CR LF are all one line, and LF alone is one empty
// line.
//
// Known places: the start of the file, the current point (the line located last), the
// caret mark, the far point (the furthest line located while the count is open), the last
// line once found, the start of the line after the one fetched last, and one place about
// every punktAbstand bytes of the part of the file scanned so far.
//
// Near lines are found through the page cache. A scan that goes on over many pages counts
// whole blocks on several cores instead (t_Blockscan), and so does the search; the page
// cache then only serves the block that holds the target.
class t_ZeilenIndex {
public:
    t_ZeilenIndex(t_SeitenPuffer &puffer, t_Blockscan &bloecke, t_Beschaeftigung &beschaeftigung,
                  t_Offset punktAbstand);

    // Forgets everything known, for a file of this size.
    void zuruecksetzen(t_Offset dateiGroesse);

    // Locates a line (0 or above) and makes it the current point. A line beyond the last
    // one locates the last line; the result tells which line was located. Reaching the end
    // of the file fixes the last line. caretZeile is the view's caret line.
    t_Punkt finde(t_Zeile ziel, t_Zeile caretZeile);

    // Walks the bytes from offset ab in the text line `von` (given by its start) towards
    // the end or the start of the file, to find the pattern, and counts the lines passed on
    // the way: forward the first match that begins at or after ab, backward the last one
    // that ends at or before ab. The pattern holds no line break. The line that holds the
    // match becomes the current point; a forward walk that reaches the end of the file
    // fixes the last line.
    enum class t_Richtung { Vorwaerts, Rueckwaerts };
    struct t_Treffer {
        t_Punkt zeile; // the line holding the match
        t_Offset offset;
    };
    std::optional<t_Treffer> durchsuche(t_Punkt von, t_Offset ab, t_Richtung richtung, t_Zeile caretZeile,
                                        const t_Horspool &muster);

    // The last line of the file, -1 while not found.
    [[nodiscard]] t_Zeile letzteZeile() const { return m_letzte.zeile; }
    // The furthest line located so far while the last line is not found.
    [[nodiscard]] t_Zeile fernZeile() const { return m_fern.zeile; }

    // The offset behind the line break whose first byte is at r.
    t_Offset umbruchEnde(t_Offset r);

    // Tells where the line after a fetched line starts (it must be a line of the file).
    void merkeFolgezeile(t_Punkt punkt) { m_folge = punkt; }

private:
    // Where a forward count stands: the breaks before `offset` are counted, `zeile` is the
    // line that runs at `offset`, and vorherCR tells whether the byte before `offset` is a
    // CR, so that an LF at `offset` belongs to its break. At a line start it does not
    // matter: a line never starts between CR and LF. anfang is where line `zeile` starts
    // (the file size after a break that ends the file), vorigerAnfang where the line before
    // it starts (-1 while no break is counted), so that the count knows the last line when
    // it meets the end of the file.
    struct t_Zaehlstand {
        t_Zeile zeile;
        t_Offset offset;
        t_Offset anfang;
        t_Offset vorigerAnfang = -1;
        bool vorherCR = false;

        // n more breaks, behind the last two of which lines start at letzter and voriger
        // (voriger is not looked at for a single break).
        void umbrueche(qint64 n, t_Offset letzter, t_Offset voriger);
    };
    void zaehleInSeite(t_Zaehlstand &stand, t_Offset grenze);
    void zaehleBloecke(t_Zaehlstand &stand, t_Zeile ziel);
    std::optional<t_Treffer> durchsucheVorwaerts(t_Punkt von, t_Offset ab, const t_Horspool &muster);
    std::optional<t_Treffer> durchsucheRueckwaerts(t_Punkt von, t_Offset ab, const t_Horspool &muster);

    t_Punkt naechsterBekannter(t_Zeile ziel) const;
    void wirdAktuell(t_Punkt punkt, t_Punkt vorher, t_Zeile caretZeile);
    t_Punkt vorwaerts(t_Punkt von, t_Zeile ziel);
    t_Punkt rueckwaerts(t_Punkt von, t_Zeile ziel);
    t_Punkt amEnde(const t_Zaehlstand &stand);
    void merkeStuetzpunkt(t_Punkt punkt);
    t_Offset anfangVor(t_Offset q);
    t_Offset umbruchAnfangVor(t_Offset zeilenAnfang);

    t_SeitenPuffer &m_puffer;
    t_Blockscan &m_bloecke;
    t_Beschaeftigung &m_beschaeftigung;
    t_Offset m_punktAbstand;
    t_Offset m_groesse = 0;
    t_Punkt m_aktuell;
    t_Punkt m_caret{-1, 0};
    t_Punkt m_fern;
    t_Punkt m_folge{-1, 0};
    t_Punkt m_letzte{-1, 0};
    std::vector<t_Punkt> m_stuetz; // ascending, about m_punktAbstand bytes apart
};
