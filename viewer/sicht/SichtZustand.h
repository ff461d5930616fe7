#pragma once

#include "SichtBefehle.h"
#include "SichtRaster.h"
#include "SichtTypen.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>
#include <utility>

// The display's state without a widget: the caret, the anchor and the selection, the ten
// bookmarks and where the window stands over the lines, and every move of them. The view
// maps keys, the mouse and the scroll bars to these operations and paints what the state
// says; the caret it paints is read from here at each paint, so it is always where the
// caret is.
namespace sicht {

// The lines the state moves over (the file model behind the view).
class t_Zeilenquelle {
public:
    virtual ~t_Zeilenquelle() = default;
    // The text stays valid until the next call.
    virtual QByteArrayView LineText(t_Zeile zeile) = 0;
    // The highest valid line not above the argument; counts lines as far as needed.
    virtual t_Zeile ClampLine(t_Zeile zeile) = 0;
};

// What the state tells the view that shows it, while an operation runs.
class t_Anzeige {
public:
    virtual ~t_Anzeige() = default;
    // These lines look different now.
    virtual void zeilenGeaendert(t_Zeile von, t_Zeile bis) = 0;
    // Everything looks different now.
    virtual void allesGeaendert() = 0;
    // The window moved by columns and lines: the pixels that stay visible may be moved,
    // the rest is painted anew.
    virtual void verschoben(int spalten, t_Zeile zeilen) = 0;
    // The scroll ranges or positions changed.
    virtual void rollbereichGeaendert() = 0;
    virtual void obereZeileGeaendert(t_Zeile zeile) = 0;
    // The caret moved or its display column changed.
    virtual void caretGeaendert() = 0;
};

enum class t_CaretOrt { AmAnfang, AmEnde };

class t_SichtZustand {
public:
    static constexpr int kMarken = 10;
    static constexpr t_Position kUnbesetzt{-1, -1};

    t_SichtZustand(t_Zeilenquelle &quelle, t_Anzeige &anzeige);

    // Lines and window.
    [[nodiscard]] t_Zeile zeilenAnzahl() const { return m_zeilenAnzahl; }
    [[nodiscard]] t_Zeile obereZeile() const { return m_oben; }
    [[nodiscard]] int linkeSpalte() const { return m_links; }
    [[nodiscard]] int sichtbareZeilen() const { return m_sichtbareZeilen; }
    [[nodiscard]] int sichtbareSpalten() const { return m_sichtbareSpalten; }
    [[nodiscard]] t_Fenster fenster() const { return {m_zeilenAnzahl, m_sichtbareZeilen}; }
    // The first display column of the horizontal bar's last position.
    [[nodiscard]] int hoechsteLinkeSpalte() const;

    // The caret (line and character column), its display column, the selection.
    [[nodiscard]] t_Position caret() const { return m_caret; }
    [[nodiscard]] int caretAnzeigeSpalte() const { return m_caretAnzeigeSpalte; }
    [[nodiscard]] t_Position auswahlAnfang() const { return m_auswahlAnfang; }
    [[nodiscard]] t_Position auswahlEnde() const { return m_auswahlEnde; }
    [[nodiscard]] bool hatAuswahl() const { return !(m_auswahlAnfang == m_auswahlEnde); }
    [[nodiscard]] t_Position marke(int i) const { return m_marken.at(i); }
    // The lowest-numbered bookmark on the line, or -1.
    [[nodiscard]] int markeInZeile(t_Zeile zeile) const;

    // The caret's cell in the window (row, display column from the left column), or none
    // while the caret is outside the window. The caret may stand in the column just
    // behind the last visible one.
    struct t_Zelle {
        int reihe;
        int spalte;
    };
    [[nodiscard]] std::optional<t_Zelle> caretZelle() const;

    // The selected display columns [von, bis) of a line with the text shown, or none.
    [[nodiscard]] std::optional<std::pair<int, int>> auswahlIn(t_Zeile zeile, QByteArrayView text) const;

    // Tabs: their width while expanded, 0 while not.
    [[nodiscard]] int tabBreite() const { return m_tabBreite; }
    void setzeTabBreite(int tabBreite);

    // The window now holds this many whole rows and columns. When all lines fit now where
    // before they did not, the window goes to the top; otherwise it stays within its
    // limits.
    void setzeFenster(int sichtbareZeilen, int sichtbareSpalten);

    // A file was opened or closed or the mode changed: everything to the start.
    void zuruecksetzen(t_Zeile anzahl);
    // Counting found the number of lines; the caret stays.
    void anzahlGefunden(t_Zeile anzahl);
    // A line of this display width was shown: the window may scroll sideways to its end.
    void merkeBreite(QByteArrayView text);

    // Operations (the view's public ones).
    void setzeAuswahl(t_Position p1, t_Position p2, t_CaretOrt caret);
    void allesAuswaehlen(t_CaretOrt caret);
    void geheZu(t_Zeile zeile, int spalte);
    void setzeObereZeile(t_Zeile zeile);
    void rolle(int spalten, t_Zeile zeilen);
    // The horizontal bar's thumb: the left column to the position.
    void linkeSpalteAuf(int spalte) { rolle(spalte - m_links, 0); }

    // A command of the key table; copying is the view's.
    void befehl(const t_TastenBefehl &befehl);

    // Mouse: a place of the text area as line and display column (the view turns pixels
    // into these; a line below 0 or at or after the line count is fine).
    t_Position textPosition(t_Zeile zeile, int anzeigeSpalte);
    void klick(t_Position ziel, t_Erweitern erweitern)
    {
        m_randModus = false;
        moveCaretTo(ziel, erweitern);
    }
    // A click in the margin: whole lines from the clicked one (with Shift from the
    // caret's line), as the margin selection's anchor.
    void randKlick(t_Zeile zeile, t_Erweitern erweitern);
    // Dragging with the button down: characters, or whole lines after a margin click.
    void ziehen(t_Position ziel);
    // A double click: the word under the place and the blanks behind it.
    void doppelKlick(t_Position ziel);
    // The vertical bar's thumb at a position of the bar.
    void daumen(int position);

private:
    enum class t_Art { Relativ, Absolut };
    enum class t_Reihe { Frei, Halten };
    void moveCaret(qint64 spalten, t_Zeile zeilen, t_Art art, t_Erweitern erweitern, t_Reihe reihe);
    void moveCaretBy(int spalten, t_Zeile zeilen, t_Erweitern erweitern, t_Reihe reihe = t_Reihe::Frei);
    void moveCaretTo(t_Position ziel, t_Erweitern erweitern);
    void caretSetzen(t_Position neu, int anzeigeSpalte);
    void markeSetzen(int i);
    void auswahlAufheben();
    void auswahlErweitern();
    [[nodiscard]] QByteArray zeile(t_Zeile nummer);
    [[nodiscard]] int anzeigeSpalte(QByteArrayView text, int spalte) const;
    [[nodiscard]] bool imFenster(t_Zeile zeile) const;

    t_Zeilenquelle &m_quelle;
    t_Anzeige &m_anzeige;
    t_Zeile m_zeilenAnzahl = 0;
    t_Position m_caret;
    int m_caretAnzeigeSpalte = 0;
    t_Position m_anker;
    t_Position m_auswahlAnfang;
    t_Position m_auswahlEnde;
    std::array<t_Position, kMarken> m_marken;
    t_Zeile m_oben = 0;
    int m_links = 0;
    int m_sichtbareZeilen = 1;
    int m_sichtbareSpalten = 1;
    int m_tabBreite = 8;
    // The display width of the longest line seen since the last reset; the window scrolls
    // sideways as far as the end of it.
    int m_laengsteZeile = 0;
    bool m_randModus = false;  // the last click was in the margin
    t_Zeile m_randAnker = 0;   // the line where that selection began
};

} // namespace sicht
