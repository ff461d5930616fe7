/*
 * Holds the display's state without a widget: caret, anchor and selection, top line and left
 * column, bookmarks and the widest line seen. It reads lines from a t_Zeilenquelle and reports
 * every change through t_Anzeige callbacks. Key, mouse and scroll-bar requests all end in
 * moveCaret, setzeAuswahl or rolle. moveCaret clamps the target, scrolls the window so the caret
 * shows, then extends or drops the selection. zuruecksetzen puts everything back to the start for
 * a new count, while anzahlGefunden only updates the count.
 */
#include "SichtZustand.h"

#include "SichtSpalten.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace sicht {
namespace {

bool vor(const t_Position &a, const t_Position &b)
{
    return a.zeile < b.zeile || (a.zeile == b.zeile && a.spalte < b.spalte);
}

// a + b without overflow: the sum stops at the largest or smallest line number.
t_Zeile plus(t_Zeile a, t_Zeile b)
{
    t_Zeile summe;
    // On overflow the sign of b decides the bound, because adding a positive b can only overflow
    // upwards.
    if (__builtin_add_overflow(a, b, &summe))
        return b > 0 ? std::numeric_limits<t_Zeile>::max() : std::numeric_limits<t_Zeile>::min();
    return summe;
}

} // namespace

t_SichtZustand::t_SichtZustand(t_Zeilenquelle &quelle, t_Anzeige &anzeige) : m_quelle(quelle), m_anzeige(anzeige)
{
    // Every bookmark starts as kUnbesetzt, the same value markeSetzen uses to clear one.
    m_marken.fill(kUnbesetzt);
}

// ---- reading ----

int t_SichtZustand::hoechsteLinkeSpalte() const
{
    // One column beyond the widest line may show, as for a caret at a line end. A widest line of
    // 100 with 80 visible columns gives 21. Without lines the view stays at column 0.
    return m_zeilenAnzahl > 0 ? std::max(m_laengsteZeile + 1 - m_sichtbareSpalten, 0) : 0;
}

int t_SichtZustand::markeInZeile(t_Zeile zeile) const
{
    // When several bookmarks share a line, the lowest number wins; -1 means the line has none.
    for (int i = 0; i < kMarken; ++i) {
        if (m_marken[i].zeile == zeile)
            return i;
    }
    return -1;
}

bool t_SichtZustand::imFenster(t_Zeile zeile) const
{
    return zeile >= m_oben && zeile - m_oben < m_sichtbareZeilen;
}

std::optional<t_SichtZustand::t_Zelle> t_SichtZustand::caretZelle() const
{
    const int spalte = m_caretAnzeigeSpalte - m_links;
    // spalte may equal m_sichtbareSpalten, so a caret just after the last visible character still
    // gets a cell. A caret left of m_links has no cell.
    if (m_zeilenAnzahl == 0 || !imFenster(m_caret.zeile) || spalte < 0 || spalte > m_sichtbareSpalten)
        return std::nullopt;
    return t_Zelle{static_cast<int>(m_caret.zeile - m_oben), spalte};
}

std::optional<std::pair<int, int>> t_SichtZustand::auswahlIn(t_Zeile zeile, QByteArrayView text) const
{
    if (!hatAuswahl() || zeile < m_auswahlAnfang.zeile || zeile > m_auswahlEnde.zeile)
        return std::nullopt;
    // The selection's ends are character columns, converted here against this line's text. Lines
    // strictly between start and end run from 0 to INT_MAX, which ZeileZeichnen clamps to the
    // text.
    const int von = zeile == m_auswahlAnfang.zeile ? anzeigeSpalte(text, m_auswahlAnfang.spalte) : 0;
    const int bis = zeile == m_auswahlEnde.zeile ? anzeigeSpalte(text, m_auswahlEnde.spalte) : INT_MAX;
    return std::pair{von, bis};
}

QByteArray t_SichtZustand::zeile(t_Zeile nummer)
{
    return m_quelle.LineText(nummer).toByteArray();
}

int t_SichtZustand::anzeigeSpalte(QByteArrayView text, int spalte) const
{
    return AnzeigeSpalte(text, spalte, m_tabBreite);
}

// ---- settings, window, line count ----

void t_SichtZustand::setzeTabBreite(int tabBreite)
{
    if (tabBreite == m_tabBreite)
        return;
    m_tabBreite = tabBreite;
    // Tab width changes where every character sits, so all rows are redrawn and the caret's
    // display column is recomputed. Its character position stays the same.
    m_anzeige.allesGeaendert();
    if (m_zeilenAnzahl != 0) {
        m_caretAnzeigeSpalte = anzeigeSpalte(zeile(m_caret.zeile), m_caret.spalte);
        m_anzeige.caretGeaendert();
    }
}

void t_SichtZustand::setzeFenster(int sichtbareZeilen, int sichtbareSpalten)
{
    const bool passteVorher = m_zeilenAnzahl <= m_sichtbareZeilen;
    m_sichtbareZeilen = std::max(sichtbareZeilen, 1);
    m_sichtbareSpalten = std::max(sichtbareSpalten, 1);
    m_anzeige.rollbereichGeaendert();
    if (m_zeilenAnzahl <= m_sichtbareZeilen && !passteVorher)
        setzeObereZeile(0);
    else
        rolle(0, 0); // back within the limits
    m_anzeige.caretGeaendert();
}

void t_SichtZustand::zuruecksetzen(t_Zeile anzahl)
{
    // Taken before m_oben is zeroed, so obereZeileGeaendert fires only when the top line actually
    // moves.
    const bool obenGeaendert = m_oben != 0;
    m_zeilenAnzahl = anzahl;
    m_caret = {};
    m_caretAnzeigeSpalte = 0;
    m_anker = m_auswahlAnfang = m_auswahlEnde = m_caret;
    m_oben = 0;
    m_links = 0;
    // The widest line is forgotten, so the horizontal range starts narrow and grows again through
    // merkeBreite.
    m_laengsteZeile = 0;
    m_marken.fill(kUnbesetzt);
    m_anzeige.rollbereichGeaendert();
    m_anzeige.allesGeaendert();
    m_anzeige.caretGeaendert();
    if (obenGeaendert)
        m_anzeige.obereZeileGeaendert(m_oben);
}

void t_SichtZustand::anzahlGefunden(t_Zeile anzahl)
{
    // Caret, selection and bookmarks stay as they are; only the scroll range and the caret display
    // are refreshed.
    m_zeilenAnzahl = anzahl;
    m_anzeige.rollbereichGeaendert();
    m_anzeige.caretGeaendert();
}

void t_SichtZustand::merkeBreite(QByteArrayView text)
{
    const int breite = AnzeigeBreite(text, m_tabBreite);
    // The range only grows; a narrower line leaves it alone.
    if (breite <= m_laengsteZeile)
        return;
    m_laengsteZeile = breite;
    m_anzeige.rollbereichGeaendert();
}

// ---- operations ----

void t_SichtZustand::setzeAuswahl(t_Position p1, t_Position p2, t_CaretOrt caret)
{
    auswahlAufheben();
    if (m_zeilenAnzahl == 0)
        return;
    // The caret end is the target and the other end the anchor: with AmEnde the caret travels from
    // p1 to p2.
    t_Position anker = caret == t_CaretOrt::AmEnde ? p1 : p2;
    const t_Position ziel = caret == t_CaretOrt::AmEnde ? p2 : p1;
    anker.zeile = m_quelle.ClampLine(std::max<t_Zeile>(anker.zeile, 0));
    // The caret first jumps to the anchor with the selection collapsed. m_caret is set before
    // auswahlAufheben so the collapsed selection sits at the anchor, and the extending move that
    // follows starts its selection there.
    if (!(anker == m_caret)) {
        const int anzeige = anzeigeSpalte(zeile(anker.zeile), anker.spalte);
        m_caret = anker;
        auswahlAufheben();
        caretSetzen(anker, anzeige);
    }
    moveCaretTo(ziel, t_Erweitern::Ja);
}

void t_SichtZustand::allesAuswaehlen(t_CaretOrt caret)
{
    if (m_zeilenAnzahl == 0)
        return;
    const t_Zeile letzte = m_quelle.ClampLine(m_zeilenAnzahl - 1);
    const int laenge = static_cast<int>(m_quelle.LineText(letzte).size());
    setzeAuswahl({0, 0}, {letzte, laenge}, caret);
}

void t_SichtZustand::geheZu(t_Zeile zeile, int spalte)
{
    if (m_zeilenAnzahl == 0)
        return;
    moveCaretTo({m_quelle.ClampLine(zeile), spalte}, t_Erweitern::Nein);
}

void t_SichtZustand::setzeObereZeile(t_Zeile zeile)
{
    // Negative lines are ignored. Everything else goes through rolle, which clamps to the highest
    // top line.
    if (zeile >= 0 && zeile != m_oben)
        rolle(0, zeile - m_oben);
}

void t_SichtZustand::rolle(int spalten, t_Zeile zeilen)
{
    // 64-bit, so m_links + spalten cannot overflow before the clamp.
    const int links = static_cast<int>(std::clamp<qint64>(qint64(m_links) + spalten, 0, hoechsteLinkeSpalte()));
    const t_Zeile ziel = plus(m_oben, zeilen);
    // Downwards while the lines are not all counted: the rows the window would show are
    // counted first, so that it never scrolls past the end of the file.
    if (m_zeilenAnzahl == kZeilenOffen && ziel > m_oben)
        m_quelle.ClampLine(plus(ziel, m_sichtbareZeilen - 1));
    // Clamped between 0 and the highest top line that fenster() gives for the current count.
    const t_Zeile oben = std::clamp<t_Zeile>(ziel, 0, fenster().hoechsteObereZeile());
    const int dx = links - m_links;
    const t_Zeile dy = oben - m_oben;
    // When nothing moves, no callback fires, which lets callers use rolle(0, 0) to re-clamp at no
    // cost.
    if (dx == 0 && dy == 0)
        return;
    m_links = links;
    m_oben = oben;
    m_anzeige.rollbereichGeaendert();
    // verschoben receives the shift after clamping, not the one requested.
    m_anzeige.verschoben(dx, dy);
    if (dy != 0)
        m_anzeige.obereZeileGeaendert(m_oben);
}

// ---- caret movement ----

void t_SichtZustand::moveCaretBy(int spalten, t_Zeile zeilen, t_Erweitern erweitern, t_Reihe reihe)
{
    moveCaret(spalten, zeilen, t_Art::Relativ, erweitern, reihe);
}

void t_SichtZustand::moveCaretTo(t_Position ziel, t_Erweitern erweitern)
{
    // The absolute target is recast as a step from the caret so one routine serves both kinds. The
    // column difference is 64-bit and the line difference saturates through plus.
    moveCaret(qint64(ziel.spalte) - m_caret.spalte, plus(ziel.zeile, -m_caret.zeile), t_Art::Absolut, erweitern,
              t_Reihe::Frei);
}

void t_SichtZustand::moveCaret(qint64 spalten, t_Zeile zeilen, t_Art art, t_Erweitern erweitern, t_Reihe reihe)
{
    if (m_zeilenAnzahl == 0)
        return;
    // Page moves keep the caret's row in the window. Example: with top 100 and the caret on 104,
    // festeReihe is 4 and the new top is the new line minus 4. A caret outside the window keeps no
    // row (-1).
    const t_Zeile festeReihe = reihe == t_Reihe::Halten && imFenster(m_caret.zeile) ? m_caret.zeile - m_oben : -1;

    t_Zeile nummer = std::max<t_Zeile>(plus(m_caret.zeile, zeilen), 0);
    // Past the last line the caret stops on it. When neither the line nor the column would change,
    // the move ends here, so Down on the last line does nothing.
    if (nummer >= m_zeilenAnzahl) {
        nummer = m_zeilenAnzahl - 1;
        if (nummer == m_caret.zeile && spalten == 0)
            return;
    }
    nummer = m_quelle.ClampLine(nummer);
    const QByteArray text = zeile(nummer);
    // Every line the caret reaches can widen the horizontal scroll range.
    merkeBreite(text);

    qint64 spalte = m_caret.spalte;
    // With tabs expanded, a relative vertical move keeps the display column. A caret at display
    // column 8 lands on the character that covers column 8 in the new line. Absolute moves keep
    // the character index, and without tabs index and column coincide.
    if (nummer != m_caret.zeile && m_tabBreite > 0 && art == t_Art::Relativ)
        spalte = ZeichenIndex(text, m_caretAnzeigeSpalte, m_tabBreite);
    // Clamped to 0 through the line length. INT_MAX from the line-end commands lands on the end,
    // and caret 3 with step -5 lands on 0.
    spalte = std::clamp<qint64>(spalte + spalten, 0, text.size());
    const t_Position neu{nummer, static_cast<int>(spalte)};
    const int anzeige = anzeigeSpalte(text, neu.spalte);

    const int linksVorher = m_links;
    const bool zeileDrinnen = imFenster(nummer);
    const bool spalteDrinnen = anzeige >= m_links && anzeige - m_links < m_sichtbareSpalten;
    // Scrolls only when needed, and always for page moves. Above the window the line becomes the
    // top, below it the last row. Left of the window goes back to column 0; right of it, the
    // caret's column becomes the last visible one.
    if (festeReihe >= 0 || !zeileDrinnen || !spalteDrinnen) {
        t_Zeile oben = m_oben;
        if (festeReihe >= 0)
            oben = nummer - festeReihe;
        else if (nummer < m_oben)
            oben = nummer;
        else if (!zeileDrinnen)
            oben = nummer - m_sichtbareZeilen + 1;
        int links = m_links;
        if (anzeige < m_links)
            links = 0;
        else if (!spalteDrinnen)
            links = anzeige - m_sichtbareSpalten + 1;
        rolle(links - m_links, oben - m_oben);
    }

    const bool caretGleich = neu == m_caret;
    m_caret = neu;
    // When caret, left column and selection state are all unchanged, nothing needs redrawing.
    if (caretGleich && m_links == linksVorher && (erweitern == t_Erweitern::Ja) == hatAuswahl())
        return;
    if (erweitern == t_Erweitern::Ja)
        auswahlErweitern();
    else
        auswahlAufheben();
    caretSetzen(neu, anzeige);
}

void t_SichtZustand::caretSetzen(t_Position neu, int anzeigeSpalte)
{
    m_caret = neu;
    m_caretAnzeigeSpalte = anzeigeSpalte;
    m_anzeige.caretGeaendert();
}

// ---- selection ----

void t_SichtZustand::auswahlAufheben()
{
    // Only the rows that carried a selection are redrawn. Afterwards anchor and both ends coincide
    // with the caret.
    if (hatAuswahl())
        m_anzeige.zeilenGeaendert(m_auswahlAnfang.zeile, m_auswahlEnde.zeile);
    m_anker = m_auswahlAnfang = m_auswahlEnde = m_caret;
}

void t_SichtZustand::auswahlErweitern()
{
    const t_Position anfangVorher = m_auswahlAnfang;
    const t_Position endeVorher = m_auswahlEnde;
    // The end at the anchor stays and the other follows the caret; a caret passing the anchor
    // swaps the ends. Example: anchor and start at (5,0), caret to (3,2). The end becomes (3,2),
    // the swap makes start (3,2) and end (5,0), so the next move changes the start.
    if (m_anker == m_auswahlAnfang)
        m_auswahlEnde = m_caret;
    else
        m_auswahlAnfang = m_caret;
    if (vor(m_auswahlEnde, m_auswahlAnfang))
        std::swap(m_auswahlAnfang, m_auswahlEnde);
    // Only the rows between each end's old and new line are redrawn, plus the caret's row.
    if (!(anfangVorher == m_auswahlAnfang))
        m_anzeige.zeilenGeaendert(std::min(anfangVorher.zeile, m_auswahlAnfang.zeile),
                                  std::max(anfangVorher.zeile, m_auswahlAnfang.zeile));
    if (!(endeVorher == m_auswahlEnde))
        m_anzeige.zeilenGeaendert(std::min(endeVorher.zeile, m_auswahlEnde.zeile),
                                  std::max(endeVorher.zeile, m_auswahlEnde.zeile));
    m_anzeige.zeilenGeaendert(m_caret.zeile, m_caret.zeile);
}

// ---- keys ----

void t_SichtZustand::befehl(const t_TastenBefehl &befehl)
{
    const t_Erweitern erweitern = befehl.erweitern;
    const t_Zeile caretZeile = m_caret.zeile;
    const bool caretImFenster = imFenster(caretZeile);
    // A page is one row less than the window, so one line stays visible across the jump. A one-row
    // window still moves one line.
    const int seite = std::max(m_sichtbareZeilen - 1, 1);
    // The next line, when there is one after the caret's.
    auto naechsteZeile = [&] {
        return caretZeile + 1 < m_zeilenAnzahl && m_quelle.ClampLine(caretZeile + 1) > caretZeile;
    };
    switch (befehl.befehl) {
    case t_Befehl::Keiner:
    case t_Befehl::Kopieren:
        break;
    case t_Befehl::Links:
        if (m_caret.spalte > 0)
            moveCaretBy(-1, 0, erweitern);
        else if (caretZeile > 0)
            moveCaretTo({caretZeile - 1, INT_MAX}, erweitern);
        break;
    case t_Befehl::Rechts:
        if (m_caret.spalte < m_quelle.LineText(caretZeile).size())
            moveCaretBy(1, 0, erweitern);
        else if (naechsteZeile())
            moveCaretTo({caretZeile + 1, 0}, erweitern);
        break;
    case t_Befehl::Hoch:
        moveCaretBy(0, -1, erweitern);
        break;
    case t_Befehl::Runter:
        moveCaretBy(0, 1, erweitern);
        break;
    case t_Befehl::ZeilenAnfang:
        moveCaretTo({caretZeile, 0}, erweitern);
        break;
    case t_Befehl::ZeilenEnde:
        moveCaretTo({caretZeile, INT_MAX}, erweitern);
        break;
    case t_Befehl::SeiteHoch:
        moveCaretBy(0, -seite, erweitern, t_Reihe::Halten);
        break;
    case t_Befehl::SeiteRunter:
        moveCaretBy(0, seite, erweitern, t_Reihe::Halten);
        break;
    case t_Befehl::FensterOben:
        // With the caret outside the window, the window comes to the caret and the caret stays
        // put.
        if (caretImFenster)
            moveCaretBy(0, m_oben - caretZeile, erweitern);
        else
            setzeObereZeile(caretZeile);
        break;
    case t_Befehl::FensterUnten:
        if (caretImFenster)
            moveCaretBy(0, m_oben + m_sichtbareZeilen - 1 - caretZeile, erweitern);
        else
            setzeObereZeile(std::max<t_Zeile>(caretZeile - m_sichtbareZeilen + 1, 0));
        break;
    case t_Befehl::DateiAnfang:
        moveCaretTo({0, 0}, erweitern);
        break;
    case t_Befehl::DateiEnde:
        moveCaretTo({m_zeilenAnzahl - 1, INT_MAX}, erweitern);
        break;
    case t_Befehl::WortLinks:
        if (m_caret.spalte > 0)
            moveCaretTo({caretZeile, WortLinks(m_quelle.LineText(caretZeile), m_caret.spalte)}, erweitern);
        else if (caretZeile > 0)
            moveCaretTo({caretZeile - 1, INT_MAX}, erweitern);
        break;
    case t_Befehl::WortRechts: {
        const QByteArray text = zeile(caretZeile);
        if (m_caret.spalte < text.size())
            moveCaretTo({caretZeile, WortRechts(text, m_caret.spalte)}, erweitern);
        else if (naechsteZeile())
            moveCaretTo({caretZeile + 1, 0}, erweitern);
        break;
    }
    case t_Befehl::ZuMarke: {
        // at() rejects a number outside 0..9. A bookmark with a negative line or column counts as
        // unset and is ignored.
        const t_Position marke = m_marken.at(befehl.marke);
        if (marke.zeile >= 0 && marke.spalte >= 0)
            moveCaretTo(marke, t_Erweitern::Nein);
        break;
    }
    case t_Befehl::MarkeSetzen:
        markeSetzen(befehl.marke);
        break;
    }
}

void t_SichtZustand::markeSetzen(int i)
{
    if (m_zeilenAnzahl == 0)
        return;
    t_Position &marke = m_marken.at(i);
    const t_Position vorher = marke;
    // Setting a bookmark at the caret where it already stands clears it; elsewhere it moves to the
    // caret. Both the old and the new row are redrawn.
    marke = vorher == m_caret ? kUnbesetzt : m_caret;
    m_anzeige.zeilenGeaendert(vorher.zeile, vorher.zeile);
    m_anzeige.zeilenGeaendert(marke.zeile, marke.zeile);
}

// ---- mouse and scroll bar ----

t_Position t_SichtZustand::textPosition(t_Zeile nummer, int anzeigeSpalte)
{
    // Rows below the last line map to the last line. Without lines nummer is -1 and the column
    // stays as given.
    nummer = std::min(nummer, m_zeilenAnzahl - 1);
    int spalte = anzeigeSpalte;
    // Without tab expansion a display column already is a character index. With it, a click inside
    // a tab's span lands on the tab.
    if (m_tabBreite > 0 && nummer >= 0)
        spalte = ZeichenIndex(m_quelle.LineText(nummer), spalte, m_tabBreite);
    return {nummer, spalte};
}

void t_SichtZustand::randKlick(t_Zeile nummer, t_Erweitern erweitern)
{
    // Set even when there are no lines, so the following drags select whole lines.
    m_randModus = true;
    if (m_zeilenAnzahl == 0)
        return;
    nummer = m_quelle.ClampLine(std::max<t_Zeile>(nummer, 0));
    const t_Zeile caretZeile = m_caret.zeile;
    auto laenge = [this](t_Zeile z) { return static_cast<int>(m_quelle.LineText(z).size()); };
    if (erweitern == t_Erweitern::Nein || nummer == caretZeile) {
        m_randAnker = nummer;
        setzeAuswahl({nummer, 0}, {nummer, laenge(nummer)}, t_CaretOrt::AmEnde);
    } else if (nummer > caretZeile) {
        m_randAnker = caretZeile;
        setzeAuswahl({caretZeile, 0}, {nummer, laenge(nummer)}, t_CaretOrt::AmEnde);
    } else {
        m_randAnker = caretZeile;
        setzeAuswahl({nummer, 0}, {caretZeile, laenge(caretZeile)}, t_CaretOrt::AmAnfang);
    }
}

void t_SichtZustand::ziehen(t_Position ziel)
{
    if (!m_randModus) {
        moveCaretTo(ziel, t_Erweitern::Ja);
        return;
    }
    if (m_zeilenAnzahl == 0)
        return;
    const t_Zeile nummer = m_quelle.ClampLine(std::max<t_Zeile>(ziel.zeile, 0));
    // Dragging keeps m_randAnker's line fully selected and extends the selection to the pointer's
    // line in either direction.
    if (nummer >= m_randAnker)
        setzeAuswahl({m_randAnker, 0}, {nummer, static_cast<int>(m_quelle.LineText(nummer).size())},
                     t_CaretOrt::AmEnde);
    else
        setzeAuswahl({nummer, 0}, {m_randAnker, static_cast<int>(m_quelle.LineText(m_randAnker).size())},
                     t_CaretOrt::AmAnfang);
}

void t_SichtZustand::doppelKlick(t_Position ziel)
{
    if (m_zeilenAnzahl == 0)
        return;
    const t_Zeile nummer = m_quelle.ClampLine(std::max<t_Zeile>(ziel.zeile, 0));
    const QByteArray text = zeile(nummer);
    // An empty line holds no word, and WortBereich needs at least one character.
    if (text.isEmpty())
        return;
    const auto [anfang, ende] = WortBereich(text, ziel.spalte);
    setzeAuswahl({nummer, anfang}, {nummer, ende}, t_CaretOrt::AmEnde);
}

void t_SichtZustand::daumen(int position)
{
    if (position <= 0) {
        setzeObereZeile(0);
        return;
    }
    const int maximumVorher = fenster().maximum();
    if (position >= maximumVorher) {
        m_quelle.ClampLine(m_zeilenAnzahl);
        const t_Zeile letzte = m_quelle.ClampLine(m_zeilenAnzahl - 1);
        setzeObereZeile(letzte >= m_sichtbareZeilen ? fenster().hoechsteObereZeile() : 0);
        return;
    }
    // The count first, so that the position means the same place as the rest of the bar.
    const t_Zeile anzahlVorher = m_zeilenAnzahl;
    m_quelle.ClampLine(m_zeilenAnzahl);
    t_Zeile oben;
    // An unchanged count scales the position by teiler. A grown count first rescales the position
    // from the old maximum to the new one. Example: position 50 of 100, new maximum 200, teiler 1:
    // 50 * 200 / 100 * 1 = 100.
    if (m_zeilenAnzahl == anzahlVorher)
        oben = m_quelle.ClampLine(position * fenster().teiler());
    else
        oben = position * qint64(fenster().maximum()) / std::max(maximumVorher, 1) * fenster().teiler();
    setzeObereZeile(m_quelle.ClampLine(oben));
}

} // namespace sicht
