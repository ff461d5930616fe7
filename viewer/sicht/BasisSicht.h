#pragma once

#include "Fehler.h"
#include "SichtBefehle.h"
#include "SichtRaster.h"
#include "SichtSchnittstelle.h"
#include "SichtTypen.h"
#include "SichtZustand.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QPoint>

#include <optional>
#include <utility>

class QEventLoop;

// The view half of the viewer's display: a scrolling, read-only text window in a
// fixed-pitch font with a margin for bookmarks on the left, a caret that the keys and the
// mouse move, a selection of characters or whole lines, ten bookmarks and copying of the
// selection to the clipboard. It knows nothing about files: it draws and moves over
// numbered lines that it asks of its line-access operations (LineText, ClampLine), which
// the file display implements.
//
// Lines are numbered from 0; a column is a character index in the line as LineText
// delivers it, a display column counts with tabs expanded (while ExpandTabs is on).
// LineCount() is kZeilenOffen while the lines are not all counted.
//
// Caret, selection, bookmarks and the window's place are held by a t_SichtZustand without
// widgets; the view maps events to it and paints what it says, the caret included.
//
// Errors of the line access (the file model's EFehler) pass out of the operations that
// callers invoke (SetSelection, GotoPosition, CopyToClipboard, SelectAll). While the view
// paints or handles a key, the mouse or a scroll bar, such an error is shown once in a
// message box, later ones are not, and the rows that could not be read stay empty.
//
// Painting never waits for the line access: it shows the lines that ZeileOhneWarten has,
// and the rest when the model says so (Repaint). An operation that waits for a long walk
// of the model (Warten) keeps the window painted and answering; the operator's input waits
// until the walk has ended, and what a timer would do meanwhile (the scroll bar's repeat,
// dragging) is refused (bedienen).
class TBasisSicht : public QAbstractScrollArea,
                    public t_SichtSchnittstelle,
                    public sicht::t_Zeilenquelle,
                    private sicht::t_Anzeige {
    Q_OBJECT
public:
    static constexpr int kRand = 16;        // pixel width of the bookmark margin
    static constexpr int kMarken = sicht::t_SichtZustand::kMarken; // number of bookmarks
    static constexpr int kGlyphe = 12;      // size of a bookmark glyph

    enum class t_Rahmen { bsNone, bsSingle };
    enum class t_Rollbalken { Keine, Waagerecht, Senkrecht, Beide };
    using t_CaretOrt = sicht::t_CaretOrt;

    explicit TBasisSicht(QWidget *parent = nullptr);
    ~TBasisSicht() override;

    // Line access. The text stays valid until the next call of LineText.
    QByteArrayView LineText(t_Zeile zeile) override = 0;
    // The highest valid line not above the argument; counts lines as far as needed.
    t_Zeile ClampLine(t_Zeile zeile) override { return zeile; }
    // Finds the 8-bit text from the caret on and selects the match (options: t_SuchOption).
    virtual bool FindText(QByteArrayView text, quint8 optionen) = 0;
    // For painting: the text of a line, or nothing while it is not there or not known yet,
    // without waiting for the line access.
    virtual std::optional<QByteArrayView> ZeileOhneWarten(t_Zeile zeile) = 0;

    // Properties.
    [[nodiscard]] t_Rahmen BorderStyle() const { return m_rahmen; }
    void SetBorderStyle(t_Rahmen rahmen);
    [[nodiscard]] t_Rollbalken ScrollBars() const { return m_rollbalken; }
    void SetScrollBars(t_Rollbalken balken);
    [[nodiscard]] bool ExpandTabs() const override { return m_tabsErweitern; }
    void SetExpandTabs(bool erweitern);
    [[nodiscard]] const QFont &FixedFont() const { return m_schrift; }
    void SetFixedFont(const QFont &schrift);
    [[nodiscard]] QColor HighlightBackground() const { return m_markierHintergrund; }
    [[nodiscard]] QColor HighlightText() const { return m_markierText; }
    void SetHighlightColors(const QColor &hintergrund, const QColor &text);
    [[nodiscard]] QColor MarginColor() const { return m_randFarbe; }
    void SetMarginColor(const QColor &farbe);
    [[nodiscard]] bool ShowBookmarks() const { return m_markenZeigen; }
    void SetShowBookmarks(bool zeigen);
    [[nodiscard]] bool ShowCaret() const { return m_caretZeigen; }
    void SetShowCaret(bool zeigen);
    [[nodiscard]] int TabSize() const { return m_tabGroesse; }
    // 0 is ignored.
    void SetTabSize(quint8 groesse);

    // State.
    [[nodiscard]] const sicht::t_SichtZustand &Zustand() const { return m_zustand; }
    [[nodiscard]] t_Zeile LineCount() const { return m_zustand.zeilenAnzahl(); }
    // The caret's line and display column.
    [[nodiscard]] t_Position CaretPosition() const;
    // The caret's line and character column.
    [[nodiscard]] t_Position CaretZeichen() const { return m_zustand.caret(); }
    // The selection (start <= end); true when it is not empty.
    bool GetSelection(t_Position &anfang, t_Position &ende) const;
    [[nodiscard]] t_Zeile TopLine() const { return m_zustand.obereZeile(); }
    [[nodiscard]] int LeftColumn() const { return m_zustand.linkeSpalte(); }
    // Bookmark i, or (-1, -1) while it is unset.
    [[nodiscard]] t_Position Bookmark(int i) const { return m_zustand.marke(i); }
    [[nodiscard]] int VisibleLines() const { return m_zustand.sichtbareZeilen(); }
    [[nodiscard]] int VisibleColumns() const { return m_zustand.sichtbareSpalten(); }
    // Where the caret is painted in the viewport (empty while it is not shown: off screen,
    // without focus, or in the dark phase of its blinking). Computed from the state.
    [[nodiscard]] QRect CaretRechteck() const;
    [[nodiscard]] int LineHeight() const { return m_zeilenHoehe; }
    [[nodiscard]] int CharWidth() const { return m_zeichenBreite; }

    // Operations.
    // Selects the range between the two positions; the caret stands at the second one
    // (AmEnde) or at the first one (AmAnfang).
    void SetSelection(t_Position p1, t_Position p2, t_CaretOrt caret);
    // Selects every line to the end of the last one, counting them first.
    void SelectAll(t_CaretOrt caret);
    // The caret to the line (clamped to the lines there are) and column, without
    // extending the selection.
    void GotoPosition(t_Zeile zeile, int spalte);
    // The selection as text with CR LF between the lines, on the clipboard.
    void CopyToClipboard();
    void SetTopLine(t_Zeile zeile);
    // The window moves by columns and lines, within its limits.
    void ScrollBy(int spalten, t_Zeile zeilen);

    // What the file model asks of its view (t_SichtSchnittstelle).
    [[nodiscard]] t_Zeile CaretLine() const override { return m_zustand.caret().zeile; }
    void LineCountReset(t_Zeile anzahl) override;
    void LineCountFound(t_Zeile anzahl) override;
    void ShowBusyCursor() override;
    void HideBusyCursor() override;
    void Repaint() override;
    // Runs the events but the operator's input until fertig() answers true; WartenBeenden
    // makes it ask again.
    void Warten(const std::function<bool()> &fertig) override;
    // Whether an operation waits for a long walk of the line access (Warten runs).
    [[nodiscard]] bool Wartet() const { return m_warteSchleife != nullptr; }

signals:
    // After every caret move and every change of the line count, once the operation that
    // caused it has ended: the caret's line and display column (both 0-based).
    void ShowStatus(t_Zeile zeile, int spalte);
    void TopLineChanged(t_Zeile zeile);
    // An operation's wait for a long walk has ended (Warten returns; the operation itself
    // ends after it).
    void WartenVorbei();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void timerEvent(QTimerEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

    // Ends Warten's round, so that it asks again.
    void WartenBeenden();

    // Errors of the line access while handling events.
    template <typename F> void sicher(F &&f);
    // An entry of the operator or of a timer that may walk the file (keys, mouse, wheel,
    // scroll bar, dragging): refused while an operation waits for a long walk, which the
    // block reader serves alone until it ends. The operator's input is held back by the
    // wait anyway; a timer (the scroll bar's repeat, dragging) fires again afterwards.
    template <typename F> void bedienen(F &&f);

private:
    // What the state tells the view (t_Anzeige).
    void zeilenGeaendert(t_Zeile von, t_Zeile bis) override;
    void allesGeaendert() override;
    void verschoben(int spalten, t_Zeile zeilen) override;
    void rollbereichGeaendert() override;
    void obereZeileGeaendert(t_Zeile zeile) override;
    void caretGeaendert() override;

    [[nodiscard]] int tabBreite() const { return m_tabsErweitern ? m_tabGroesse : 0; }

    // Mouse.
    [[nodiscard]] t_Position textPosition(QPoint punkt);
    void ziehenBis(QPoint punkt);

    // Painting and scrolling.
    void masseBerechnen();
    void rollbalkenAktualisieren();
    void senkrechtGerollt(int aktion);
    void waagerechtGerollt(int aktion);
    void zeileZeichnen(QPainter &maler, int reihe, t_Zeile nummer);
    // The caret's cell in the viewport, whether it is shown or not; empty off screen.
    [[nodiscard]] QRect caretZelle() const;
    void caretNeuZeichnen();
    void statusMelden();

    void fehlerMelden(const QString &text);

    t_Rahmen m_rahmen = t_Rahmen::bsSingle;
    t_Rollbalken m_rollbalken = t_Rollbalken::Beide;
    bool m_tabsErweitern = true;
    QFont m_schrift;
    QFont m_zeichenSchrift; // m_schrift with the spacing that puts each character on the grid
    QColor m_schriftFarbe;
    QColor m_hintergrund;
    QColor m_markierHintergrund;
    QColor m_markierText;
    QColor m_randFarbe;
    bool m_markenZeigen = true;
    QPixmap m_markenBild;
    QCursor m_randCursor;
    bool m_caretZeigen = true;
    int m_tabGroesse = 8;

    sicht::t_SichtZustand m_zustand{*this, *this};
    bool m_fokus = false;
    int m_zeichenBreite = 12;
    int m_zeilenHoehe = 12;
    int m_ascent = 10;

    bool m_ziehen = false;          // the left button is down
    QPoint m_zeiger;                // the pointer's last place while the button is down
    QBasicTimer m_ziehTimer;        // moves on while the pointer is outside the rows
    QBasicTimer m_blinkTimer;
    bool m_caretAn = true;
    // Where the caret was painted last: those pixels are painted anew when the caret
    // moves or the window scrolls. Never used to paint the caret.
    QRect m_gemalterCaret;
    int m_radRest = 0;              // wheel angle not yet turned into lines
    bool m_statusAusstehend = false;
    bool m_fehlerGemeldet = false;
    QEventLoop *m_warteSchleife = nullptr; // while Warten runs
};

template <typename F> void TBasisSicht::sicher(F &&f)
{
    try {
        f();
    } catch (const EFehler &fehler) {
        fehlerMelden(fehler.text());
    }
}

template <typename F> void TBasisSicht::bedienen(F &&f)
{
    if (Wartet())
        return;
    sicher(std::forward<F>(f));
}
