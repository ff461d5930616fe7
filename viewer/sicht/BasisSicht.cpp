/*
 * Widget side of the text view: turns Qt key, mouse, wheel, scroll bar and timer events into calls
 * on the widget-free state m_zustand, and repaints what that state reports back through the
 * t_Anzeige callbacks such as zeilenGeaendert, verschoben and caretGeaendert. Operator and timer
 * entries go through bedienen, which drops them while Warten runs, and through sicher, which turns
 * an EFehler into at most one queued message box. Painting uses ZeileOhneWarten, so it never
 * blocks on the line access, and draws the caret last from the state's current position. The font
 * metrics from masseBerechnen give the state its window size, so they are recomputed on every font
 * change and resize. Status reports are merged into one posted event per turn of the event loop.
 */
#include "BasisSicht.h"

#include "Bediener.h"
#include "Fehler.h"
#include "SichtBilder.h"
#include "SichtRaster.h"
#include "SichtSpalten.h"
#include "Win1252.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <climits>
#include <new>
#include <thread>

using sicht::t_Befehl;
using sicht::t_Erweitern;

namespace {

// Registered once for the process; statusMelden posts it and event() turns it into ShowStatus, so
// several caret moves within one operation give a single signal.
const QEvent::Type kStatusEreignis = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr int kZiehIntervall = 40;       // ms between the moves while dragging outside the rows
constexpr int kWaagerechteSeite = 10;    // columns of a page step of the horizontal bar
constexpr int kRadSchritt = 120;         // wheel angle of one line
// How often a wait looks whether its walk has ended once the application is quitting.
constexpr std::chrono::milliseconds kWarteTakt{10};
// 52 letters: masseBerechnen divides this string's advance by 52 to get an average cell width,
// e.g. an advance of 437 px gives 8 px.
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

} // namespace

TBasisSicht::TBasisSicht(QWidget *parent)
    : QAbstractScrollArea(parent), m_markenBild(sicht::MarkenBild()), m_randCursor(sicht::RandCursor())
{
    // The colours are read from the palette only here; after construction only the setters change
    // them.
    const QPalette &farben = palette();
    m_hintergrund = farben.color(QPalette::Base);
    m_schriftFarbe = farben.color(QPalette::Text);
    m_markierHintergrund = farben.color(QPalette::Highlight);
    m_markierText = farben.color(QPalette::HighlightedText);
    // The margin shares the text background until SetMarginColor sets it apart.
    m_randFarbe = m_hintergrund;
    m_schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // paintEvent fills every row and the strip below the rows itself, so Qt need not clear the
    // viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive without a button held, so mouseMoveEvent can switch the cursor between
    // the margin and the text.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    SetBorderStyle(t_Rahmen::bsSingle);
    SetScrollBars(t_Rollbalken::Beide);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &TBasisSicht::senkrechtGerollt);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &TBasisSicht::waagerechtGerollt);
    resize(200, 150);
    // Gives the state its first count of visible rows and columns, taken from the size set just
    // above.
    masseBerechnen();
}

TBasisSicht::~TBasisSicht() = default;

// ---- properties ----

void TBasisSicht::SetBorderStyle(t_Rahmen rahmen)
{
    m_rahmen = rahmen;
    setFrameShape(rahmen == t_Rahmen::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
}

void TBasisSicht::SetScrollBars(t_Rollbalken balken)
{
    m_rollbalken = balken;
    const bool senkrecht = balken == t_Rollbalken::Senkrecht || balken == t_Rollbalken::Beide;
    const bool waagerecht = balken == t_Rollbalken::Waagerecht || balken == t_Rollbalken::Beide;
    // Shown always, disabled while there is nothing to scroll, so that the text area keeps
    // its size.
    setVerticalScrollBarPolicy(senkrecht ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(waagerecht ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TBasisSicht::SetExpandTabs(bool erweitern)
{
    m_tabsErweitern = erweitern;
    // An EFehler raised while the state applies the new tab width is reported once, instead of
    // passing out of the setter.
    sicher([&] { m_zustand.setzeTabBreite(tabBreite()); });
}

void TBasisSicht::SetFixedFont(const QFont &schrift)
{
    m_schrift = schrift;
    masseBerechnen();
    viewport()->update();
}

void TBasisSicht::SetHighlightColors(const QColor &hintergrund, const QColor &text)
{
    m_markierHintergrund = hintergrund;
    m_markierText = text;
    if (m_zustand.hatAuswahl())
        viewport()->update();
}

void TBasisSicht::SetMarginColor(const QColor &farbe)
{
    m_randFarbe = farbe;
    viewport()->update();
}

void TBasisSicht::SetShowBookmarks(bool zeigen)
{
    m_markenZeigen = zeigen;
    viewport()->update();
}

void TBasisSicht::SetShowCaret(bool zeigen)
{
    m_caretZeigen = zeigen;
    caretNeuZeichnen();
}

void TBasisSicht::SetTabSize(quint8 groesse)
{
    // With 0 rejected, tabBreite is never 0 while ExpandTabs is on, and 0 stays the value that
    // means tabs are not expanded.
    if (groesse == 0)
        return;
    m_tabGroesse = groesse;
    sicher([&] { m_zustand.setzeTabBreite(tabBreite()); });
}

// ---- state ----

t_Position TBasisSicht::CaretPosition() const
{
    // The display column, with tabs expanded; CaretZeichen gives the character column instead.
    return {m_zustand.caret().zeile, m_zustand.caretAnzeigeSpalte()};
}

bool TBasisSicht::GetSelection(t_Position &anfang, t_Position &ende) const
{
    anfang = m_zustand.auswahlAnfang();
    ende = m_zustand.auswahlEnde();
    return m_zustand.hatAuswahl();
}

// ---- what the file model asks of the view ----

void TBasisSicht::LineCountReset(t_Zeile anzahl)
{
    // A new line count clears the flag, so the first error of the new contents gets a message box
    // again.
    m_fehlerGemeldet = false;
    m_zustand.zuruecksetzen(anzahl);
}

void TBasisSicht::LineCountFound(t_Zeile anzahl)
{
    m_zustand.anzahlGefunden(anzahl);
}

void TBasisSicht::ShowBusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TBasisSicht::HideBusyCursor()
{
    QApplication::restoreOverrideCursor();
}

void TBasisSicht::Repaint()
{
    viewport()->update();
}

void TBasisSicht::Warten(const std::function<bool()> &fertig)
{
    QEventLoop schleife;
    // A Warten started inside another one saves the outer loop here and restores it at the end, so
    // WartenBeenden always quits the innermost loop.
    QEventLoop *const vorher = std::exchange(m_warteSchleife, &schleife);
    while (!fertig()) {
        // The loop returns 0 when WartenBeenden quits it, and then fertig() is asked again; the
        // operator's input stays queued until the wait ends.
        if (schleife.exec(QEventLoop::ExcludeUserInputEvents) >= 0)
            continue;
        // The application is quitting (QCoreApplication::exit): from now on exec returns
        // -1 at once. The walk is waited for all the same, with the window still painted.
        while (!fertig()) {
            // Polls every 10 ms instead of spinning, and still processes events so the window
            // keeps painting.
            std::this_thread::sleep_for(kWarteTakt);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    m_warteSchleife = vorher;
    // Only the outermost Warten emits, so nested waits give a single WartenVorbei.
    if (!vorher)
        emit WartenVorbei();
}

void TBasisSicht::WartenBeenden()
{
    // Without a running wait there is no loop to quit, and the call does nothing.
    if (m_warteSchleife)
        m_warteSchleife->quit();
}

// ---- operations ----

void TBasisSicht::SetSelection(t_Position p1, t_Position p2, t_CaretOrt caret)
{
    m_zustand.setzeAuswahl(p1, p2, caret);
}

void TBasisSicht::SelectAll(t_CaretOrt caret)
{
    m_zustand.allesAuswaehlen(caret);
}

void TBasisSicht::GotoPosition(t_Zeile zeile, int spalte)
{
    m_zustand.geheZu(zeile, spalte);
}

void TBasisSicht::CopyToClipboard()
{
    if (!m_zustand.hatAuswahl())
        return;
    const t_Position anfang = m_zustand.auswahlAnfang();
    const t_Position ende = m_zustand.auswahlEnde();
    QByteArray text;
    try {
        // LineText's view is valid only until its next call, so each line is appended before the
        // loop asks for the next one.
        for (t_Zeile nummer = anfang.zeile; nummer <= ende.zeile; ++nummer) {
            const QByteArrayView zeile = LineText(nummer);
            const int laenge = static_cast<int>(zeile.size());
            // Columns are clamped to the line: for "abcdef" with the selection from column 2 to 4
            // on one line, von is 2, bis is 4 and "cd" is copied; bis is never below von, so the
            // slice length is never negative.
            const int von = nummer == anfang.zeile ? std::clamp(anfang.spalte, 0, laenge) : 0;
            const int bis = nummer == ende.zeile ? std::clamp(ende.spalte, von, laenge) : laenge;
            text.append(zeile.sliced(von, bis - von));
            if (nummer != ende.zeile)
                text.append("\r\n");
        }
        // The collected bytes are converted with win1252::toUnicode once, after the loop, and the
        // clipboard is set only when every line was read.
        QApplication::clipboard()->setText(win1252::toUnicode(text));
    } catch (const std::bad_alloc &) {
        // An allocation failure leaves as EFehler, the same error type the line access raises.
        throw EFehler(QStringLiteral("Could not allocate memory for clipboard copy"));
    }
}

void TBasisSicht::SetTopLine(t_Zeile zeile)
{
    m_zustand.setzeObereZeile(zeile);
}

void TBasisSicht::ScrollBy(int spalten, t_Zeile zeilen)
{
    m_zustand.rolle(spalten, zeilen);
}

// ---- what the state tells the view ----

void TBasisSicht::zeilenGeaendert(t_Zeile von, t_Zeile bis)
{
    const t_Zeile oben = m_zustand.obereZeile();
    const t_Zeile erste = std::max<t_Zeile>(von - oben, 0);
    const t_Zeile letzte = std::min<t_Zeile>(bis - oben, m_zustand.sichtbareZeilen() - 1);
    // A range that is reversed or lies wholly above or below the window repaints nothing.
    if (bis < von || erste > letzte)
        return;
    viewport()->update(0, static_cast<int>(erste) * m_zeilenHoehe, viewport()->width(),
                       static_cast<int>(letzte - erste + 1) * m_zeilenHoehe);
}

void TBasisSicht::allesGeaendert()
{
    viewport()->update();
}

void TBasisSicht::verschoben(int spalten, t_Zeile zeilen)
{
    // Moving the pixels that stay visible is cheaper than painting every row anew. The
    // caret's pixels move with them: they are painted anew where they went, and the caret
    // is painted where the state says.
    const int sichtbareSpalten = m_zustand.sichtbareSpalten();
    const int sichtbareZeilen = m_zustand.sichtbareZeilen();
    const QRect text(kRand, 0, sichtbareSpalten * m_zeichenBreite, sichtbareZeilen * m_zeilenHoehe);
    QPoint weg;
    // Pixels are moved only for a pure horizontal or vertical shift of less than one window; a
    // shift of 3 columns moves the text left by 3 character widths.
    if (zeilen == 0 && spalten > -sichtbareSpalten && spalten < sichtbareSpalten) {
        weg = {-spalten * m_zeichenBreite, 0};
        viewport()->scroll(weg.x(), 0, text);
    } else if (spalten == 0 && zeilen > -sichtbareZeilen && zeilen < sichtbareZeilen) {
        weg = {0, static_cast<int>(-zeilen) * m_zeilenHoehe};
        // The vertical move includes the margin so bookmark glyphs travel with their rows; the
        // horizontal move leaves the margin in place.
        viewport()->scroll(0, weg.y(), text.adjusted(-kRand, 0, 0, 0));
    } else {
        viewport()->update();
    }
    // The old caret pixels are repainted where the scroll carried them; after a full update weg
    // stays (0, 0).
    viewport()->update(m_gemalterCaret.translated(weg));
    caretNeuZeichnen();
}

void TBasisSicht::rollbereichGeaendert()
{
    rollbalkenAktualisieren();
}

void TBasisSicht::obereZeileGeaendert(t_Zeile zeile)
{
    emit TopLineChanged(zeile);
}

void TBasisSicht::caretGeaendert()
{
    caretNeuZeichnen();
    // Each move shows the caret at once, so it never lands in the dark phase of a blink.
    m_caretAn = true;
    // The flash time is read at every move: one set to 0 meanwhile (no blinking) stops a
    // blinking that began before, so the caret stays on.
    const int blinken = QApplication::cursorFlashTime() / 2;
    // Blinks only with focus and the caret shown; otherwise the timer stops and the caret stays in
    // its last phase.
    if (m_fokus && m_caretZeigen && blinken > 0)
        m_blinkTimer.start(blinken, this);
    else
        m_blinkTimer.stop();
    statusMelden();
}

// ---- keys ----

void TBasisSicht::keyPressEvent(QKeyEvent *e)
{
    const int ziffer = sicht::ZifferTaste(e->key(), e->nativeScanCode());
    const sicht::t_TastenBefehl befehl = sicht::BefehlFuerTaste(e->key(), e->modifiers(), ziffer);
    // Keys without a command fall through to QWidget, skipping QAbstractScrollArea's own scrolling
    // keys.
    if (befehl.befehl == t_Befehl::Keiner) {
        // Not ours: the widget's normal key handling (the scroll area's would scroll).
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    bedienen([&] {
        // Copying is handled here because it needs the clipboard; every other command goes to the
        // state.
        if (befehl.befehl == t_Befehl::Kopieren)
            CopyToClipboard();
        else
            m_zustand.befehl(befehl);
    });
}

// ---- mouse ----

t_Position TBasisSicht::textPosition(QPoint punkt)
{
    const int links = m_zustand.linkeSpalte();
    const t_Zeile oben = m_zustand.obereZeile();
    const int sichtbareZeilen = m_zustand.sichtbareZeilen();
    int spalte;
    // Left of the margin edge the column is one left of the window, so dragging into the margin
    // scrolls left; e.g. kRand 16, width 8, x 40, left column 5 gives column 8.
    if (punkt.x() >= kRand)
        spalte = std::min((punkt.x() - kRand) / m_zeichenBreite + links, m_zustand.sichtbareSpalten() + links);
    else
        spalte = std::max(links - 1, 0);
    t_Zeile nummer;
    // Above the rows the line is the one above the window and below them the one after the last
    // row, so a drag outside extends the selection past the window.
    if (punkt.y() < 0)
        nummer = std::max<t_Zeile>(oben - 1, 0);
    else if (punkt.y() >= sichtbareZeilen * m_zeilenHoehe)
        nummer = oben + sichtbareZeilen;
    else
        nummer = oben + punkt.y() / m_zeilenHoehe;
    // The state turns the line and column into the position it uses.
    return m_zustand.textPosition(nummer, spalte);
}

void TBasisSicht::ziehenBis(QPoint punkt)
{
    m_zustand.ziehen(textPosition(punkt));
}

void TBasisSicht::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // Focus comes first; focusInEvent then restarts the caret and reports the status.
    setFocus(Qt::MouseFocusReason);
    const QPoint punkt = e->position().toPoint();
    const t_Erweitern erweitern = e->modifiers() & Qt::ShiftModifier ? t_Erweitern::Ja : t_Erweitern::Nein;
    m_ziehen = true;
    m_zeiger = punkt;
    // The timer keeps the drag going while the pointer rests outside the rows.
    m_ziehTimer.start(kZiehIntervall, this);
    bedienen([&] {
        // A press in the margin is handed over as a line only; a press on the text as a full
        // position.
        if (punkt.x() < kRand)
            m_zustand.randKlick(textPosition(punkt).zeile, erweitern);
        else
            m_zustand.klick(textPosition(punkt), erweitern);
    });
}

void TBasisSicht::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint punkt = e->position().toPoint();
    // Without a drag in progress a move only sets the pointer shape: the margin cursor over the
    // margin, an I-beam over the text.
    if (!m_ziehen || !(e->buttons() & Qt::LeftButton)) {
        viewport()->setCursor(punkt.x() < kRand ? m_randCursor : QCursor(Qt::IBeamCursor));
        return;
    }
    m_zeiger = punkt;
    bedienen([&] { ziehenBis(punkt); });
}

void TBasisSicht::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_ziehen = false;
        m_ziehTimer.stop();
    }
}

void TBasisSicht::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint punkt = e->position().toPoint();
    // Double clicks in the margin are ignored.
    if (e->button() != Qt::LeftButton || punkt.x() < kRand)
        return;
    bedienen([&] { m_zustand.doppelKlick(textPosition(punkt)); });
}

void TBasisSicht::wheelEvent(QWheelEvent *e)
{
    e->accept();
    // Small deltas add up: 40, 40 and 50 give steps 0, 0 and 1 with 10 left over; integer division
    // truncates toward zero, so -130 gives -1 step and -10 left.
    m_radRest += e->angleDelta().y();
    const int schritte = m_radRest / kRadSchritt;
    m_radRest -= schritte * kRadSchritt;
    if (schritte != 0)
        bedienen([&] { m_zustand.rolle(0, -schritte); });
}

void TBasisSicht::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_blinkTimer.timerId()) {
        m_caretAn = !m_caretAn;
        caretNeuZeichnen();
        return;
    }
    // Timers other than the two started here go to the base class.
    if (e->timerId() != m_ziehTimer.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    // While the pointer stays outside the rows, the selection goes on growing.
    const QRect reihen(kRand, 0, m_zustand.sichtbareSpalten() * m_zeichenBreite,
                       m_zustand.sichtbareZeilen() * m_zeilenHoehe);
    // Inside the rows mouseMoveEvent drives the drag; the timer only acts while the pointer stays
    // outside them.
    if (m_ziehen && !reihen.contains(m_zeiger))
        bedienen([&] { ziehenBis(m_zeiger); });
}

// ---- focus and status ----

void TBasisSicht::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    m_fokus = true;
    // Shows the caret, restarts blinking and reports the status.
    caretGeaendert();
}

void TBasisSicht::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    m_fokus = false;
    // The button's release may never reach the view, so the drag ends here.
    m_ziehen = false;
    m_ziehTimer.stop();
    m_blinkTimer.stop();
    caretNeuZeichnen();
}

QRect TBasisSicht::caretZelle() const
{
    const auto zelle = m_zustand.caretZelle();
    if (!zelle)
        return {};
    // The caret is a 2-pixel bar at the left edge of its cell, one row high.
    return {kRand + zelle->spalte * m_zeichenBreite, zelle->reihe * m_zeilenHoehe, 2, m_zeilenHoehe};
}

QRect TBasisSicht::CaretRechteck() const
{
    return m_fokus && m_caretZeigen && m_caretAn ? caretZelle() : QRect();
}

// The pixels where the caret was painted and where it belongs now.
void TBasisSicht::caretNeuZeichnen()
{
    // Both the old and the new place are repainted; paintEvent draws the caret only at the new
    // one.
    viewport()->update(m_gemalterCaret);
    viewport()->update(caretZelle());
}

void TBasisSicht::statusMelden()
{
    // A report already posted will read the current caret when it is delivered, so a second one is
    // not needed.
    if (m_statusAusstehend)
        return;
    m_statusAusstehend = true;
    QCoreApplication::postEvent(this, new QEvent(kStatusEreignis));
}

bool TBasisSicht::event(QEvent *e)
{
    if (e->type() == kStatusEreignis) {
        m_statusAusstehend = false;
        emit ShowStatus(m_zustand.caret().zeile, m_zustand.caretAnzeigeSpalte());
        return true;
    }
    return QAbstractScrollArea::event(e);
}

void TBasisSicht::fehlerMelden(const QString &text)
{
    // Only the first error since LineCountReset is shown; later ones leave their rows empty
    // without a message.
    if (m_fehlerGemeldet)
        return;
    m_fehlerGemeldet = true;
    // Not from inside the event that failed: the box runs an event loop of its own.
    QMetaObject::invokeMethod(this, [text] { t_Bediener::Instanz().Fehlermeldung(text); }, Qt::QueuedConnection);
}

// ---- metrics and scroll bars ----

void TBasisSicht::masseBerechnen()
{
    const QFontMetrics masse(m_schrift);
    // Font height plus 2, at least 12: a height of 15 gives rows of 17 pixels.
    m_zeilenHoehe = std::max(masse.height() + 2, 12);
    m_ascent = masse.ascent();
    m_zeichenBreite = std::max(masse.horizontalAdvance(QLatin1String(kAlphabet)) / 52, 1);
    // Each character on its cell: the spacing makes up for a fractional advance.
    m_zeichenSchrift = m_schrift;
    // The spacing is the cell width minus the fractional advance of 'M': a cell of 8 and an
    // advance of 8.4 give -0.4, which pulls each glyph back onto the grid.
    m_zeichenSchrift.setLetterSpacing(QFont::AbsoluteSpacing,
                                      m_zeichenBreite - QFontMetricsF(m_schrift).horizontalAdvance(QLatin1Char('M')));
    const QSize groesse = viewport()->size();
    sicher([&] {
        // Whole rows and columns only: a viewport of 150 by 200 with rows of 17 and cells of 8
        // gives 8 rows and (200 - 16) / 8 = 23 columns.
        m_zustand.setzeFenster(groesse.height() / m_zeilenHoehe, (groesse.width() - kRand) / m_zeichenBreite);
    });
}

void TBasisSicht::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    masseBerechnen();
}

void TBasisSicht::rollbalkenAktualisieren()
{
    const sicht::t_Fenster fenster = m_zustand.fenster();
    QScrollBar *senkrecht = verticalScrollBar();
    {
        // Blocked so that setting the range and value emits nothing the scroll area or other
        // listeners would act on; the bar only shows the state.
        const QSignalBlocker still(senkrecht);
        // Range and value come from the state's t_Fenster instead of raw line numbers.
        senkrecht->setRange(0, fenster.maximum());
        senkrecht->setPageStep(fenster.sichtbareZeilen);
        senkrecht->setSingleStep(1);
        senkrecht->setValue(fenster.position(m_zustand.obereZeile()));
    }
    // Disabled while no top line above 0 is possible; the policy keeps the bar shown.
    senkrecht->setEnabled(fenster.hoechsteObereZeile() > 0);
    QScrollBar *waagerecht = horizontalScrollBar();
    const QSignalBlocker still(waagerecht);
    waagerecht->setRange(0, m_zustand.hoechsteLinkeSpalte());
    waagerecht->setPageStep(m_zustand.sichtbareSpalten());
    waagerecht->setSingleStep(1);
    waagerecht->setValue(m_zustand.linkeSpalte());
}

// The scroll area would move the viewport's contents itself; the view scrolls by lines.
void TBasisSicht::scrollContentsBy(int, int)
{
}

void TBasisSicht::senkrechtGerollt(int aktion)
{
    QScrollBar *balken = verticalScrollBar();
    // Qt has already moved the slider for actionTriggered, so for minimum, maximum and drag this
    // is the target.
    const int position = balken->sliderPosition();
    const int seite = m_zustand.sichtbareZeilen();
    bedienen([&] {
        switch (aktion) {
        case QAbstractSlider::SliderSingleStepAdd:
            m_zustand.rolle(0, 1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            m_zustand.rolle(0, -1);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            m_zustand.rolle(0, seite);
            break;
        case QAbstractSlider::SliderPageStepSub:
            m_zustand.rolle(0, -seite);
            break;
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum:
        case QAbstractSlider::SliderMove:
            m_zustand.daumen(position);
            break;
        default:
            break;
        }
    });
    // The bar shows where the window stands now.
    balken->setSliderPosition(m_zustand.fenster().position(m_zustand.obereZeile()));
}

void TBasisSicht::waagerechtGerollt(int aktion)
{
    QScrollBar *balken = horizontalScrollBar();
    const int position = balken->sliderPosition();
    switch (aktion) {
    case QAbstractSlider::SliderSingleStepAdd:
        m_zustand.rolle(1, 0);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        m_zustand.rolle(-1, 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        // A horizontal page is a fixed number of columns, unlike the vertical page of one window.
        m_zustand.rolle(kWaagerechteSeite, 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        m_zustand.rolle(-kWaagerechteSeite, 0);
        break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
    case QAbstractSlider::SliderMove:
        m_zustand.linkeSpalteAuf(position);
        break;
    default:
        break;
    }
    balken->setSliderPosition(m_zustand.linkeSpalte());
}

// ---- painting ----

void TBasisSicht::paintEvent(QPaintEvent *e)
{
    QPainter maler(viewport());
    const QRect bereich = e->rect();
    const int sichtbareZeilen = m_zustand.sichtbareZeilen();
    const int unten = sichtbareZeilen * m_zeilenHoehe;
    // The strip below the last whole row is filled only when the dirty area reaches it.
    if (bereich.bottom() >= unten)
        maler.fillRect(QRect(0, unten, viewport()->width(), viewport()->height() - unten), m_hintergrund);
    maler.setFont(m_zeichenSchrift);
    // Only rows the dirty area touches are drawn: rows of 17 and an area from y 20 to 60 give rows
    // 1 to 3.
    const int erste = std::max(bereich.top(), 0) / m_zeilenHoehe;
    const int letzte = std::min(bereich.bottom() / m_zeilenHoehe, sichtbareZeilen - 1);
    for (int reihe = erste; reihe <= letzte; ++reihe) {
        const int y = reihe * m_zeilenHoehe;
        maler.fillRect(QRect(0, y, kRand, m_zeilenHoehe), m_randFarbe);
        maler.fillRect(QRect(kRand, y, viewport()->width() - kRand, m_zeilenHoehe), m_hintergrund);
        // Each row is guarded separately, so a row whose line fails stays empty while the others
        // are drawn.
        sicher([&] { zeileZeichnen(maler, reihe, m_zustand.obereZeile() + reihe); });
    }
    // The caret where the state has it now, never where it was painted before.
    m_gemalterCaret = CaretRechteck();
    if (!m_gemalterCaret.isEmpty())
        maler.fillRect(m_gemalterCaret, m_schriftFarbe);
}

void TBasisSicht::zeileZeichnen(QPainter &maler, int reihe, t_Zeile nummer)
{
    // Painting drives the counting of lines.
    if (nummer >= m_zustand.zeilenAnzahl())
        return;
    const std::optional<QByteArrayView> text = ZeileOhneWarten(nummer);
    if (!text)
        return;
    // A copy, so the bytes stay valid while the state and the drawing below use them.
    const QByteArray roh = text->toByteArray();
    const int y = reihe * m_zeilenHoehe;
    if (m_markenZeigen) {
        const int marke = m_zustand.markeInZeile(nummer);
        if (marke >= 0) {
            // Centres the glyph in rows above 13 pixels: a row of 17 gives (17 - 12) / 2 = 2;
            // smaller rows put it at the top.
            const int versatz = m_zeilenHoehe > 13 ? (m_zeilenHoehe - kGlyphe) / 2 : 0;
            // The picture holds the glyphs side by side, kGlyphe pixels each: bookmark 3 is taken
            // from x 36.
            maler.drawPixmap(2, y + versatz, m_markenBild, marke * kGlyphe, 0, kGlyphe, kGlyphe);
        }
    }

    m_zustand.merkeBreite(roh);
    sicht::t_Reihe bild{y, m_zeilenHoehe, m_zeichenBreite, m_ascent, m_zustand.linkeSpalte(), m_zustand.sichtbareSpalten(),
                        tabBreite(), 0, 0, m_schriftFarbe, m_markierHintergrund, m_markierText};
    // Without part of the selection on this line both columns stay 0.
    if (const auto auswahl = m_zustand.auswahlIn(nummer, roh)) {
        bild.auswahlVon = auswahl->first;
        bild.auswahlBis = auswahl->second;
    }
    sicht::ZeileZeichnen(maler, kRand, roh, bild);
}
