#pragma once

#include "Blockscan.h"
#include "SeitenPuffer.h"
#include "SichtSchnittstelle.h"

#include <atomic>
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
// Near lines are found through the page cache, within a few pages of a known place
// (findeNah). Anything further is a long count over whole blocks on several cores
// (t_Blockscan), which findeNah leaves to its caller: the file model runs it beside its
// interface (zaehleLang touches nothing of the index while it runs) and hands its result
// back (uebernimm). The search walks whole blocks too; the page cache then only serves the
// block that holds the target.
//
// Everything but zaehleLang runs on the interface thread.
class t_ZeilenIndex {
public:
    t_ZeilenIndex(t_SeitenPuffer &puffer, t_Blockscan &bloecke, t_Beschaeftigung &beschaeftigung,
                  t_Offset punktAbstand);

    // Forgets everything known, for a file of this size.
    void zuruecksetzen(t_Offset dateiGroesse);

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

    // Known places about every `abstand` bytes: ascending, the first at or after ab, each
    // at least `abstand` bytes behind the one before. The index keeps its own so, and a
    // walk beside the index gathers what it meets so until the index takes them over.
    struct t_Stuetzpunkte {
        std::vector<t_Punkt> punkte;
        t_Offset ab = 0;

        void merke(t_Punkt punkt, t_Offset abstand)
        {
            if (punkt.offset < ab)
                return;
            punkte.push_back(punkt);
            ab = punkt.offset + abstand;
        }
    };

    // A long count: from a stand over whole blocks up to the block that holds the start of
    // the target line, or to the end of the file. The target may be raised while the count
    // runs; a count that is halted stops at the next block. gestopptFuer is the target the
    // count compared at the block where it stopped: only that one is known to start within
    // the block, whatever the target was raised to afterwards. A line up to vonZeile, the
    // line that runs where the count began, is never located by it.
    struct t_Zaehlung {
        t_Zaehlung(const t_Zaehlstand &von, t_Zeile bis)
            : vonZeile(von.zeile), stand(von), ziel(bis), gestopptFuer(bis)
        {
            stuetz.ab = von.offset;
        }

        const t_Zeile vonZeile;
        t_Zaehlstand stand;
        std::atomic<t_Zeile> ziel;
        t_Zeile gestopptFuer;
        t_Stuetzpunkte stuetz;
        bool angehalten = false;
    };

    // Locates a line (0 or above) within a few pages of a known place and makes it the
    // current point. A line beyond the last one locates the last line; the result tells
    // which line was located. Reaching the end of the file fixes the last line. When the
    // line lies further on, answers nothing and sets weiter to where the long count that
    // must come first begins (t_Zaehlung). caretZeile is the view's caret line.
    std::optional<t_Punkt> findeNah(t_Zeile ziel, t_Zeile caretZeile, t_Zaehlstand &weiter);

    // A long count; halt stops it at the next block. Runs on any thread: it reads the file
    // through the block reader and touches nothing else of the index.
    void zaehleLang(t_Zaehlung &lang, const std::atomic<bool> &halt) const;
    // The halt of a count that runs to its end.
    static const std::atomic<bool> kNieHalten;

    // Takes over what a long count found, and, unless it was halted, locates the target it
    // stopped for (gestopptFuer, within one block) as findeNah does. Answers the located
    // point. A target raised after the count stopped is left to the next findeNah.
    std::optional<t_Punkt> uebernimm(const t_Zaehlung &lang, t_Zeile caretZeile);

    // Walks the bytes from offset ab in the text line `von` (given by its start) towards
    // the end or the start of the file, to find the pattern, and counts the lines passed on
    // the way: forward the first match that begins at or after ab, backward the last one
    // that ends at or before ab. The pattern holds no line break. The line that holds the
    // match becomes the current point; a forward walk that reaches the end of the file
    // fixes the last line. Backward, the start of the match's line is not looked for far
    // back through the pages: the match's zeile.offset is -1 then, and the caller locates
    // that line.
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
    void zaehleInSeite(t_Zaehlstand &stand, t_Offset grenze);
    std::optional<t_Punkt> seitenweise(t_Zaehlstand &stand, t_Zeile ziel, int seiten);
    std::optional<t_Treffer> durchsucheVorwaerts(t_Punkt von, t_Offset ab, const t_Horspool &muster);
    std::optional<t_Treffer> durchsucheRueckwaerts(t_Punkt von, t_Offset ab, const t_Horspool &muster);

    std::optional<t_Punkt> vonBekannten(t_Zeile ziel, t_Zaehlstand &weiter);
    struct t_Nachbarn {
        t_Punkt davor;
        std::optional<t_Punkt> danach;
    };
    [[nodiscard]] t_Nachbarn bekannteUm(t_Zeile ziel) const;
    void wirdAktuell(t_Punkt punkt, t_Punkt vorher, t_Zeile caretZeile);
    std::optional<t_Punkt> rueckwaerts(t_Punkt von, t_Zeile ziel);
    [[nodiscard]] t_Offset seitenZurueck(t_Offset offset) const;
    t_Punkt amEnde(const t_Zaehlstand &stand);
    std::optional<t_Offset> anfangVor(t_Offset q, t_Offset untergrenze);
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
    t_Stuetzpunkte m_stuetz; // m_punktAbstand apart, the first at m_punktAbstand or after it
};
