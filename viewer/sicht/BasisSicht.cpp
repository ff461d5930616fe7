#include "BasisSicht.h"

#include "Bediener.h"
#include "Fehler.h"
#include "SichtBilder.h"
#include "SichtRaster.h"
#include "SichtSpalten.h"
#include "Win1252.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <limits>
#include <new>

using sicht::t_Befehl;
using sicht::t_Erweitern;

namespace {

constexpr t_Position kUnbesetzt{-1, -1};
const QEvent::Type kStatusEreignis = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr int kZiehIntervall = 40;       // ms between the moves while dragging outside the rows
constexpr int kWaagerechteSeite = 10;    // columns of a page step of the horizontal bar
constexpr int kRadSchritt = 120;         // wheel angle of one line
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool vor(const t_Position &a, const t_Position &b)
{
    return a.zeile < b.zeile || (a.zeile == b.zeile && a.spalte < b.spalte);
}

// a + b without overflow: the sum stops at the largest or smallest line number.
t_Zeile plus(t_Zeile a, t_Zeile b)
{
    t_Zeile summe;
    if (__builtin_add_overflow(a, b, &summe))
        return b > 0 ? std::numeric_limits<t_Zeile>::max() : std::numeric_limits<t_Zeile>::min();
    return summe;
}

} // namespace

TBasisSicht::TBasisSicht(QWidget *parent)
    : QAbstractScrollArea(parent), m_markenBild(sicht::MarkenBild()), m_randCursor(sicht::RandCursor())
{
    m_marken.fill(kUnbesetzt);
    const QPalette &farben = palette();
    m_hintergrund = farben.color(QPalette::Base);
    m_schriftFarbe = farben.color(QPalette::Text);
    m_markierHintergrund = farben.color(QPalette::Highlight);
    m_markierText = farben.color(QPalette::HighlightedText);
    m_randFarbe = m_hintergrund;
    m_schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    SetBorderStyle(t_Rahmen::bsSingle);
    SetScrollBars(t_Rollbalken::Beide);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &TBasisSicht::senkrechtGerollt);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &TBasisSicht::waagerechtGerollt);
    resize(200, 150);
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
    if (erweitern == m_tabsErweitern)
        return;
    m_tabsErweitern = erweitern;
    spaltenNeu();
}

void TBasisSicht::SetFixedFont(const QFont &schrift)
{
    m_schrift = schrift;
    masseBerechnen();
    viewport()->update();
    caretAktualisieren(m_caretAnzeigeSpalte);
}

void TBasisSicht::SetHighlightColors(const QColor &hintergrund, const QColor &text)
{
    m_markierHintergrund = hintergrund;
    m_markierText = text;
    if (hatAuswahl())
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
    caretAktualisieren(m_caretAnzeigeSpalte);
}

void TBasisSicht::SetTabSize(quint8 groesse)
{
    if (groesse == 0 || groesse == m_tabGroesse)
        return;
    m_tabGroesse = groesse;
    if (m_tabsErweitern)
        spaltenNeu();
}

// The display columns changed: the caret's with them.
void TBasisSicht::spaltenNeu()
{
    viewport()->update();
    if (m_zeilenAnzahl != 0)
        caretAktualisieren(anzeigeSpalte(zeile(m_caret.zeile), m_caret.spalte));
}

// ---- state ----

t_Position TBasisSicht::CaretPosition() const
{
    return {m_caret.zeile, m_caretAnzeigeSpalte};
}

bool TBasisSicht::GetSelection(t_Position &anfang, t_Position &ende) const
{
    anfang = m_auswahlAnfang;
    ende = m_auswahlEnde;
    return hatAuswahl();
}

QByteArray TBasisSicht::zeile(t_Zeile nummer)
{
    return LineText(nummer).toByteArray();
}

int TBasisSicht::anzeigeSpalte(QByteArrayView text, int spalte) const
{
    return sicht::AnzeigeSpalte(text, spalte, tabBreite());
}

// ---- what the file model asks of the view ----

void TBasisSicht::LineCountReset(t_Zeile anzahl)
{
    const bool obenGeaendert = m_oben != 0;
    m_zeilenAnzahl = anzahl;
    m_caret = {};
    m_anker = m_auswahlAnfang = m_auswahlEnde = m_caret;
    m_oben = 0;
    m_links = 0;
    m_laengsteZeile = 0;
    m_marken.fill(kUnbesetzt);
    m_fehlerGemeldet = false;
    rollbalkenAktualisieren();
    viewport()->update();
    caretAktualisieren(0);
    if (obenGeaendert)
        emit TopLineChanged(m_oben);
}

void TBasisSicht::LineCountFound(t_Zeile anzahl)
{
    m_zeilenAnzahl = anzahl;
    rollbalkenAktualisieren();
    statusMelden();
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

// ---- operations ----

void TBasisSicht::SetSelection(t_Position p1, t_Position p2, t_CaretOrt caret)
{
    auswahlAufheben();
    if (m_zeilenAnzahl == 0)
        return;
    t_Position anker = caret == t_CaretOrt::AmEnde ? p1 : p2;
    const t_Position ziel = caret == t_CaretOrt::AmEnde ? p2 : p1;
    anker.zeile = ClampLine(std::max<t_Zeile>(anker.zeile, 0));
    if (!(anker == m_caret)) {
        m_caret = anker;
        auswahlAufheben();
        caretAktualisieren(anzeigeSpalte(zeile(anker.zeile), anker.spalte));
    }
    MoveCaretTo(ziel, t_Erweitern::Ja);
}

void TBasisSicht::SelectAll(t_CaretOrt caret)
{
    if (m_zeilenAnzahl == 0)
        return;
    const t_Zeile letzte = ClampLine(m_zeilenAnzahl - 1);
    const int laenge = static_cast<int>(LineText(letzte).size());
    SetSelection({0, 0}, {letzte, laenge}, caret);
}

void TBasisSicht::GotoPosition(t_Zeile zeile, int spalte)
{
    if (m_zeilenAnzahl == 0)
        return;
    MoveCaretTo({ClampLine(zeile), spalte}, t_Erweitern::Nein);
}

void TBasisSicht::CopyToClipboard()
{
    if (!hatAuswahl())
        return;
    QByteArray text;
    try {
        for (t_Zeile nummer = m_auswahlAnfang.zeile; nummer <= m_auswahlEnde.zeile; ++nummer) {
            const QByteArrayView zeile = LineText(nummer);
            const int laenge = static_cast<int>(zeile.size());
            const int von = nummer == m_auswahlAnfang.zeile ? std::clamp(m_auswahlAnfang.spalte, 0, laenge) : 0;
            const int bis = nummer == m_auswahlEnde.zeile ? std::clamp(m_auswahlEnde.spalte, von, laenge) : laenge;
            text.append(zeile.sliced(von, bis - von));
            if (nummer != m_auswahlEnde.zeile)
                text.append("\r\n");
        }
        QApplication::clipboard()->setText(win1252::toUnicode(text));
    } catch (const std::bad_alloc &) {
        throw EFehler(QStringLiteral("Could not allocate memory for clipboard copy"));
    }
}

void TBasisSicht::SetTopLine(t_Zeile zeile)
{
    if (zeile >= 0 && zeile != m_oben)
        ScrollBy(0, zeile - m_oben);
}

void TBasisSicht::ScrollBy(int spalten, t_Zeile zeilen)
{
    const int links = static_cast<int>(std::clamp<qint64>(qint64(m_links) + spalten, 0,
                                                          std::max(m_laengsteZeile + 1 - m_sichtbareSpalten, 0)));
    const t_Zeile ziel = plus(m_oben, zeilen);
    // Downwards while the lines are not all counted: the rows the window would show are
    // counted first, so that it never scrolls past the end of the file.
    if (m_zeilenAnzahl == kZeilenOffen && ziel > m_oben)
        ClampLine(plus(ziel, m_sichtbareZeilen - 1));
    const t_Zeile oben = std::clamp<t_Zeile>(ziel, 0, fenster().hoechsteObereZeile());
    const int dx = links - m_links;
    const t_Zeile dy = oben - m_oben;
    if (dx == 0 && dy == 0)
        return;
    m_links = links;
    m_oben = oben;
    rollbalkenAktualisieren();

    // Moving the pixels that stay visible is cheaper than painting every row anew.
    const QRect text(kRand, 0, m_sichtbareSpalten * m_zeichenBreite, m_sichtbareZeilen * m_zeilenHoehe);
    if (dy == 0 && dx > -m_sichtbareSpalten && dx < m_sichtbareSpalten) {
        const int px = -dx * m_zeichenBreite;
        viewport()->scroll(px, 0, text);
        m_gezeichneterCaret.translate(px, 0);
    } else if (dx == 0 && dy > -m_sichtbareZeilen && dy < m_sichtbareZeilen) {
        const int py = static_cast<int>(-dy) * m_zeilenHoehe;
        viewport()->scroll(0, py, text.adjusted(-kRand, 0, 0, 0));
        m_gezeichneterCaret.translate(0, py);
    } else {
        viewport()->update();
    }
    if (dy != 0)
        emit TopLineChanged(m_oben);
}

// ---- caret movement ----

void TBasisSicht::MoveCaretBy(int spalten, t_Zeile zeilen, t_Erweitern erweitern, t_Reihe reihe)
{
    MoveCaret(spalten, zeilen, t_Art::Relativ, erweitern, reihe);
}

void TBasisSicht::MoveCaretTo(t_Position ziel, t_Erweitern erweitern)
{
    MoveCaret(qint64(ziel.spalte) - m_caret.spalte, plus(ziel.zeile, -m_caret.zeile), t_Art::Absolut, erweitern,
              t_Reihe::Frei);
}

void TBasisSicht::MoveCaret(qint64 spalten, t_Zeile zeilen, t_Art art, t_Erweitern erweitern, t_Reihe reihe)
{
    if (m_zeilenAnzahl == 0)
        return;
    const bool caretImFenster = m_caret.zeile >= m_oben && m_caret.zeile - m_oben < m_sichtbareZeilen;
    const t_Zeile festeReihe = reihe == t_Reihe::Halten && caretImFenster ? m_caret.zeile - m_oben : -1;

    t_Zeile nummer = std::max<t_Zeile>(plus(m_caret.zeile, zeilen), 0);
    if (nummer >= m_zeilenAnzahl) {
        nummer = m_zeilenAnzahl - 1;
        if (nummer == m_caret.zeile && spalten == 0)
            return;
    }
    nummer = ClampLine(nummer);
    const QByteArray text = zeile(nummer);
    merkeBreite(text);

    qint64 spalte = m_caret.spalte;
    if (nummer != m_caret.zeile && m_tabsErweitern && art == t_Art::Relativ)
        spalte = sicht::ZeichenIndex(text, m_caretAnzeigeSpalte, m_tabGroesse);
    spalte = std::clamp<qint64>(spalte + spalten, 0, text.size());
    const t_Position neu{nummer, static_cast<int>(spalte)};
    const int anzeige = anzeigeSpalte(text, neu.spalte);

    const int linksVorher = m_links;
    const bool zeileDrinnen = nummer >= m_oben && nummer - m_oben < m_sichtbareZeilen;
    const bool spalteDrinnen = anzeige >= m_links && anzeige - m_links < m_sichtbareSpalten;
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
        ScrollBy(links - m_links, oben - m_oben);
    }

    const bool caretGleich = neu == m_caret;
    m_caret = neu;
    if (caretGleich && m_links == linksVorher && (erweitern == t_Erweitern::Ja) == hatAuswahl())
        return;
    if (erweitern == t_Erweitern::Ja)
        auswahlErweitern();
    else
        auswahlAufheben();
    caretAktualisieren(anzeige);
}

// ---- selection ----

void TBasisSicht::auswahlAufheben()
{
    if (hatAuswahl())
        zeilenNeuZeichnen(m_auswahlAnfang.zeile, m_auswahlEnde.zeile);
    m_anker = m_auswahlAnfang = m_auswahlEnde = m_caret;
}

void TBasisSicht::auswahlErweitern()
{
    const t_Position anfangVorher = m_auswahlAnfang;
    const t_Position endeVorher = m_auswahlEnde;
    if (m_anker == m_auswahlAnfang)
        m_auswahlEnde = m_caret;
    else
        m_auswahlAnfang = m_caret;
    if (vor(m_auswahlEnde, m_auswahlAnfang))
        std::swap(m_auswahlAnfang, m_auswahlEnde);
    if (!(anfangVorher == m_auswahlAnfang))
        zeilenNeuZeichnen(std::min(anfangVorher.zeile, m_auswahlAnfang.zeile),
                          std::max(anfangVorher.zeile, m_auswahlAnfang.zeile));
    if (!(endeVorher == m_auswahlEnde))
        zeilenNeuZeichnen(std::min(endeVorher.zeile, m_auswahlEnde.zeile),
                          std::max(endeVorher.zeile, m_auswahlEnde.zeile));
    zeilenNeuZeichnen(m_caret.zeile, m_caret.zeile);
}

// ---- keys ----

void TBasisSicht::keyPressEvent(QKeyEvent *e)
{
    const int ziffer = sicht::ZifferTaste(e->key(), e->nativeScanCode());
    const sicht::t_TastenBefehl befehl = sicht::BefehlFuerTaste(e->key(), e->modifiers(), ziffer);
    if (befehl.befehl == t_Befehl::Keiner) {
        // Not ours: the widget's normal key handling (the scroll area's would scroll).
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    sicher([&] { befehlAusfuehren(befehl); });
}

void TBasisSicht::befehlAusfuehren(const sicht::t_TastenBefehl &befehl)
{
    const t_Erweitern erweitern = befehl.erweitern;
    const t_Zeile caretZeile = m_caret.zeile;
    const bool caretImFenster = caretZeile >= m_oben && caretZeile - m_oben < m_sichtbareZeilen;
    const int seite = std::max(m_sichtbareZeilen - 1, 1);
    // The next line, when there is one after the caret's.
    auto naechsteZeile = [&] {
        return caretZeile + 1 < m_zeilenAnzahl && ClampLine(caretZeile + 1) > caretZeile;
    };
    switch (befehl.befehl) {
    case t_Befehl::Keiner:
        break;
    case t_Befehl::Links:
        if (m_caret.spalte > 0)
            MoveCaretBy(-1, 0, erweitern);
        else if (caretZeile > 0)
            MoveCaretTo({caretZeile - 1, INT_MAX}, erweitern);
        break;
    case t_Befehl::Rechts:
        if (m_caret.spalte < LineText(caretZeile).size())
            MoveCaretBy(1, 0, erweitern);
        else if (naechsteZeile())
            MoveCaretTo({caretZeile + 1, 0}, erweitern);
        break;
    case t_Befehl::Hoch:
        MoveCaretBy(0, -1, erweitern);
        break;
    case t_Befehl::Runter:
        MoveCaretBy(0, 1, erweitern);
        break;
    case t_Befehl::ZeilenAnfang:
        MoveCaretTo({caretZeile, 0}, erweitern);
        break;
    case t_Befehl::ZeilenEnde:
        MoveCaretTo({caretZeile, INT_MAX}, erweitern);
        break;
    case t_Befehl::SeiteHoch:
        MoveCaretBy(0, -seite, erweitern, t_Reihe::Halten);
        break;
    case t_Befehl::SeiteRunter:
        MoveCaretBy(0, seite, erweitern, t_Reihe::Halten);
        break;
    case t_Befehl::FensterOben:
        if (caretImFenster)
            MoveCaretBy(0, m_oben - caretZeile, erweitern);
        else
            SetTopLine(caretZeile);
        break;
    case t_Befehl::FensterUnten:
        if (caretImFenster)
            MoveCaretBy(0, m_oben + m_sichtbareZeilen - 1 - caretZeile, erweitern);
        else
            SetTopLine(std::max<t_Zeile>(caretZeile - m_sichtbareZeilen + 1, 0));
        break;
    case t_Befehl::DateiAnfang:
        MoveCaretTo({0, 0}, erweitern);
        break;
    case t_Befehl::DateiEnde:
        MoveCaretTo({m_zeilenAnzahl - 1, INT_MAX}, erweitern);
        break;
    case t_Befehl::WortLinks:
        if (m_caret.spalte > 0)
            MoveCaretTo({caretZeile, sicht::WortLinks(LineText(caretZeile), m_caret.spalte)}, erweitern);
        else if (caretZeile > 0)
            MoveCaretTo({caretZeile - 1, INT_MAX}, erweitern);
        break;
    case t_Befehl::WortRechts: {
        const QByteArray text = zeile(caretZeile);
        if (m_caret.spalte < text.size())
            MoveCaretTo({caretZeile, sicht::WortRechts(text, m_caret.spalte)}, erweitern);
        else if (naechsteZeile())
            MoveCaretTo({caretZeile + 1, 0}, erweitern);
        break;
    }
    case t_Befehl::Kopieren:
        CopyToClipboard();
        break;
    case t_Befehl::ZuMarke: {
        const t_Position marke = m_marken.at(befehl.marke);
        if (marke.zeile >= 0 && marke.spalte >= 0)
            MoveCaretTo(marke, t_Erweitern::Nein);
        break;
    }
    case t_Befehl::MarkeSetzen:
        markeSetzen(befehl.marke);
        break;
    }
}

void TBasisSicht::markeSetzen(int i)
{
    if (m_zeilenAnzahl == 0)
        return;
    t_Position &marke = m_marken.at(i);
    const t_Position vorher = marke;
    marke = vorher == m_caret ? kUnbesetzt : m_caret;
    zeilenNeuZeichnen(vorher.zeile, vorher.zeile);
    zeilenNeuZeichnen(marke.zeile, marke.zeile);
}

// ---- mouse ----

t_Position TBasisSicht::textPosition(QPoint punkt)
{
    int spalte;
    if (punkt.x() >= kRand)
        spalte = std::min((punkt.x() - kRand) / m_zeichenBreite + m_links, m_sichtbareSpalten + m_links);
    else
        spalte = std::max(m_links - 1, 0);
    t_Zeile nummer;
    if (punkt.y() < 0)
        nummer = std::max<t_Zeile>(m_oben - 1, 0);
    else if (punkt.y() >= m_sichtbareZeilen * m_zeilenHoehe)
        nummer = plus(m_oben, m_sichtbareZeilen);
    else
        nummer = m_oben + punkt.y() / m_zeilenHoehe;
    nummer = std::min(nummer, m_zeilenAnzahl - 1);
    if (m_tabsErweitern && nummer >= 0)
        spalte = sicht::ZeichenIndex(LineText(nummer), spalte, m_tabGroesse);
    return {nummer, spalte};
}

void TBasisSicht::randAuswahl(t_Zeile nummer, bool shift)
{
    if (m_zeilenAnzahl == 0)
        return;
    nummer = ClampLine(std::max<t_Zeile>(nummer, 0));
    const t_Zeile caretZeile = m_caret.zeile;
    auto laenge = [this](t_Zeile z) { return static_cast<int>(LineText(z).size()); };
    if (!shift || nummer == caretZeile) {
        m_randAnker = nummer;
        SetSelection({nummer, 0}, {nummer, laenge(nummer)}, t_CaretOrt::AmEnde);
    } else if (nummer > caretZeile) {
        m_randAnker = caretZeile;
        SetSelection({caretZeile, 0}, {nummer, laenge(nummer)}, t_CaretOrt::AmEnde);
    } else {
        m_randAnker = caretZeile;
        SetSelection({nummer, 0}, {caretZeile, laenge(caretZeile)}, t_CaretOrt::AmAnfang);
    }
}

void TBasisSicht::ziehenBis(QPoint punkt)
{
    const t_Position ziel = textPosition(punkt);
    if (!m_randModus) {
        MoveCaretTo(ziel, t_Erweitern::Ja);
        return;
    }
    if (m_zeilenAnzahl == 0)
        return;
    const t_Zeile nummer = ClampLine(std::max<t_Zeile>(ziel.zeile, 0));
    if (nummer >= m_randAnker)
        SetSelection({m_randAnker, 0}, {nummer, static_cast<int>(LineText(nummer).size())}, t_CaretOrt::AmEnde);
    else
        SetSelection({nummer, 0}, {m_randAnker, static_cast<int>(LineText(m_randAnker).size())},
                     t_CaretOrt::AmAnfang);
}

void TBasisSicht::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint punkt = e->position().toPoint();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    m_randModus = punkt.x() < kRand;
    m_ziehen = true;
    m_zeiger = punkt;
    m_ziehTimer.start(kZiehIntervall, this);
    sicher([&] {
        if (m_randModus)
            randAuswahl(textPosition(punkt).zeile, shift);
        else
            MoveCaretTo(textPosition(punkt), shift ? t_Erweitern::Ja : t_Erweitern::Nein);
    });
}

void TBasisSicht::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint punkt = e->position().toPoint();
    if (!m_ziehen || !(e->buttons() & Qt::LeftButton)) {
        viewport()->setCursor(punkt.x() < kRand ? m_randCursor : QCursor(Qt::IBeamCursor));
        return;
    }
    m_zeiger = punkt;
    sicher([&] { ziehenBis(punkt); });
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
    if (e->button() != Qt::LeftButton || punkt.x() < kRand || m_zeilenAnzahl == 0)
        return;
    sicher([&] {
        const t_Position pos = textPosition(punkt);
        const t_Zeile nummer = ClampLine(std::max<t_Zeile>(pos.zeile, 0));
        const QByteArray text = zeile(nummer);
        if (text.isEmpty())
            return;
        const auto [anfang, ende] = sicht::WortBereich(text, pos.spalte);
        SetSelection({nummer, anfang}, {nummer, ende}, t_CaretOrt::AmEnde);
    });
}

void TBasisSicht::wheelEvent(QWheelEvent *e)
{
    e->accept();
    m_radRest += e->angleDelta().y();
    const int schritte = m_radRest / kRadSchritt;
    m_radRest -= schritte * kRadSchritt;
    if (schritte != 0)
        sicher([&] { ScrollBy(0, -schritte); });
}

void TBasisSicht::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_blinkTimer.timerId()) {
        m_caretAn = !m_caretAn;
        viewport()->update(m_gezeichneterCaret);
        return;
    }
    if (e->timerId() != m_ziehTimer.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    // While the pointer stays outside the rows, the selection goes on growing.
    const QRect reihen(kRand, 0, m_sichtbareSpalten * m_zeichenBreite, m_sichtbareZeilen * m_zeilenHoehe);
    if (m_ziehen && !reihen.contains(m_zeiger))
        sicher([&] { ziehenBis(m_zeiger); });
}

// ---- focus and status ----

void TBasisSicht::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    m_fokus = true;
    caretAktualisieren(m_caretAnzeigeSpalte);
}

void TBasisSicht::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    m_fokus = false;
    m_ziehen = false;
    m_ziehTimer.stop();
    m_blinkTimer.stop();
    viewport()->update(m_gezeichneterCaret);
}

void TBasisSicht::caretAktualisieren(int anzeigeSpalte)
{
    m_caretAnzeigeSpalte = anzeigeSpalte;
    viewport()->update(m_gezeichneterCaret);
    m_gezeichneterCaret = caretRechteck();
    m_caretAn = true;
    viewport()->update(m_gezeichneterCaret);
    const int blinken = QApplication::cursorFlashTime() / 2;
    if (m_fokus && m_caretZeigen && blinken > 0)
        m_blinkTimer.start(blinken, this);
    statusMelden();
}

QRect TBasisSicht::caretRechteck() const
{
    const t_Zeile reihe = m_caret.zeile - m_oben;
    const int spalte = m_caretAnzeigeSpalte - m_links;
    if (reihe < 0 || reihe >= m_sichtbareZeilen || spalte < 0 || spalte > m_sichtbareSpalten)
        return {};
    return {kRand + spalte * m_zeichenBreite, static_cast<int>(reihe) * m_zeilenHoehe, 2, m_zeilenHoehe};
}

void TBasisSicht::statusMelden()
{
    if (m_statusAusstehend)
        return;
    m_statusAusstehend = true;
    QCoreApplication::postEvent(this, new QEvent(kStatusEreignis));
}

bool TBasisSicht::event(QEvent *e)
{
    if (e->type() == kStatusEreignis) {
        m_statusAusstehend = false;
        emit ShowStatus(m_caret.zeile, m_caretAnzeigeSpalte);
        return true;
    }
    return QAbstractScrollArea::event(e);
}

template <typename F>
void TBasisSicht::sicher(F &&f)
{
    try {
        f();
    } catch (const EFehler &fehler) {
        fehlerMelden(fehler.text());
    }
}

void TBasisSicht::fehlerMelden(const QString &text)
{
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
    m_zeilenHoehe = std::max(masse.height() + 2, 12);
    m_ascent = masse.ascent();
    m_zeichenBreite = std::max(masse.horizontalAdvance(QLatin1String(kAlphabet)) / 52, 1);
    // Each character on its cell: the spacing makes up for a fractional advance.
    m_zeichenSchrift = m_schrift;
    m_zeichenSchrift.setLetterSpacing(QFont::AbsoluteSpacing,
                                      m_zeichenBreite - QFontMetricsF(m_schrift).horizontalAdvance(QLatin1Char('M')));
    const QSize groesse = viewport()->size();
    m_sichtbareZeilen = std::max(groesse.height() / m_zeilenHoehe, 1);
    m_sichtbareSpalten = std::max((groesse.width() - kRand) / m_zeichenBreite, 1);
    rollbalkenAktualisieren();
}

void TBasisSicht::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    masseBerechnen();
    // The window may now reach past the last line or column: back within the limits.
    sicher([&] { ScrollBy(0, 0); });
    caretAktualisieren(m_caretAnzeigeSpalte);
}

sicht::t_Fenster TBasisSicht::fenster() const
{
    return {m_zeilenAnzahl, m_sichtbareZeilen};
}

void TBasisSicht::rollbalkenAktualisieren()
{
    QScrollBar *senkrecht = verticalScrollBar();
    {
        const QSignalBlocker still(senkrecht);
        senkrecht->setRange(0, fenster().maximum());
        senkrecht->setPageStep(m_sichtbareZeilen);
        senkrecht->setSingleStep(1);
        senkrecht->setValue(fenster().position(m_oben));
    }
    senkrecht->setEnabled(fenster().hoechsteObereZeile() > 0);
    QScrollBar *waagerecht = horizontalScrollBar();
    const QSignalBlocker still(waagerecht);
    waagerecht->setRange(0, m_zeilenAnzahl > 0 ? std::max(m_laengsteZeile + 1 - m_sichtbareSpalten, 0) : 0);
    waagerecht->setPageStep(m_sichtbareSpalten);
    waagerecht->setSingleStep(1);
    waagerecht->setValue(m_links);
}

void TBasisSicht::merkeBreite(QByteArrayView text)
{
    const int breite = sicht::AnzeigeBreite(text, tabBreite());
    if (breite <= m_laengsteZeile)
        return;
    m_laengsteZeile = breite;
    rollbalkenAktualisieren();
}

// The scroll area would move the viewport's contents itself; the view scrolls by lines.
void TBasisSicht::scrollContentsBy(int, int)
{
}

void TBasisSicht::senkrechtGerollt(int aktion)
{
    QScrollBar *balken = verticalScrollBar();
    const int position = balken->sliderPosition();
    sicher([&] {
        switch (aktion) {
        case QAbstractSlider::SliderSingleStepAdd:
            ScrollBy(0, 1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            ScrollBy(0, -1);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            ScrollBy(0, m_sichtbareZeilen);
            break;
        case QAbstractSlider::SliderPageStepSub:
            ScrollBy(0, -m_sichtbareZeilen);
            break;
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum:
        case QAbstractSlider::SliderMove:
            daumenGezogen(position);
            break;
        default:
            break;
        }
    });
    // The bar shows where the window stands now.
    balken->setSliderPosition(fenster().position(m_oben));
}

void TBasisSicht::daumenGezogen(int position)
{
    if (position <= 0) {
        SetTopLine(0);
        return;
    }
    const int maximumVorher = fenster().maximum();
    if (position >= maximumVorher) {
        ClampLine(m_zeilenAnzahl);
        const t_Zeile letzte = ClampLine(m_zeilenAnzahl - 1);
        SetTopLine(letzte >= m_sichtbareZeilen ? fenster().hoechsteObereZeile() : 0);
        return;
    }
    // The count first, so that the position means the same place as the rest of the bar.
    const t_Zeile anzahlVorher = m_zeilenAnzahl;
    ClampLine(m_zeilenAnzahl);
    t_Zeile oben;
    if (m_zeilenAnzahl == anzahlVorher)
        oben = ClampLine(position * fenster().teiler());
    else
        oben = position * qint64(fenster().maximum()) / std::max(maximumVorher, 1) * fenster().teiler();
    SetTopLine(ClampLine(oben));
}

void TBasisSicht::waagerechtGerollt(int aktion)
{
    QScrollBar *balken = horizontalScrollBar();
    const int position = balken->sliderPosition();
    switch (aktion) {
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollBy(1, 0);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        ScrollBy(-1, 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ScrollBy(kWaagerechteSeite, 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollBy(-kWaagerechteSeite, 0);
        break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
    case QAbstractSlider::SliderMove:
        ScrollBy(position - m_links, 0);
        break;
    default:
        break;
    }
    balken->setSliderPosition(m_links);
}

// ---- painting ----

void TBasisSicht::zeilenNeuZeichnen(t_Zeile von, t_Zeile bis)
{
    const t_Zeile erste = std::max<t_Zeile>(von - m_oben, 0);
    const t_Zeile letzte = std::min<t_Zeile>(bis - m_oben, m_sichtbareZeilen - 1);
    if (bis < von || erste > letzte)
        return;
    viewport()->update(0, static_cast<int>(erste) * m_zeilenHoehe, viewport()->width(),
                       static_cast<int>(letzte - erste + 1) * m_zeilenHoehe);
}

void TBasisSicht::paintEvent(QPaintEvent *e)
{
    QPainter maler(viewport());
    const QRect bereich = e->rect();
    const int unten = m_sichtbareZeilen * m_zeilenHoehe;
    if (bereich.bottom() >= unten)
        maler.fillRect(QRect(0, unten, viewport()->width(), viewport()->height() - unten), m_hintergrund);
    maler.setFont(m_zeichenSchrift);
    const int erste = std::max(bereich.top(), 0) / m_zeilenHoehe;
    const int letzte = std::min(bereich.bottom() / m_zeilenHoehe, m_sichtbareZeilen - 1);
    for (int reihe = erste; reihe <= letzte; ++reihe) {
        const int y = reihe * m_zeilenHoehe;
        maler.fillRect(QRect(0, y, kRand, m_zeilenHoehe), m_randFarbe);
        maler.fillRect(QRect(kRand, y, viewport()->width() - kRand, m_zeilenHoehe), m_hintergrund);
        sicher([&] { zeileZeichnen(maler, reihe, plus(m_oben, reihe)); });
    }
    if (m_fokus && m_caretZeigen && m_caretAn && !m_gezeichneterCaret.isEmpty())
        maler.fillRect(m_gezeichneterCaret, m_schriftFarbe);
}

void TBasisSicht::zeileZeichnen(QPainter &maler, int reihe, t_Zeile nummer)
{
    // Painting drives the counting of lines.
    if (nummer < 0 || ClampLine(nummer) != nummer || nummer >= m_zeilenAnzahl)
        return;
    const int y = reihe * m_zeilenHoehe;
    if (m_markenZeigen) {
        for (int i = 0; i < kMarken; ++i) {
            if (m_marken[i].zeile != nummer)
                continue;
            const int versatz = m_zeilenHoehe > 13 ? (m_zeilenHoehe - kGlyphe) / 2 : 0;
            maler.drawPixmap(2, y + versatz, m_markenBild, i * kGlyphe, 0, kGlyphe, kGlyphe);
            break;
        }
    }

    const QByteArray roh = zeile(nummer);
    merkeBreite(roh);
    sicht::t_Reihe bild{y, m_zeilenHoehe, m_zeichenBreite, m_ascent, m_links, m_sichtbareSpalten, tabBreite(),
                        0, 0, m_schriftFarbe, m_markierHintergrund, m_markierText};
    if (hatAuswahl() && nummer >= m_auswahlAnfang.zeile && nummer <= m_auswahlEnde.zeile) {
        bild.auswahlVon = nummer == m_auswahlAnfang.zeile ? anzeigeSpalte(roh, m_auswahlAnfang.spalte) : 0;
        bild.auswahlBis = nummer == m_auswahlEnde.zeile ? anzeigeSpalte(roh, m_auswahlEnde.spalte) : INT_MAX;
    }
    sicht::ZeileZeichnen(maler, kRand, roh, bild);
}
