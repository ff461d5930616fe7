/*
 * Runs the operator's link bar. The construction step builds a hidden button and label for each
 * slot and reads the link list from the program INI file; destruction writes the list back.
 * Einrichten stores the parents and sizes, and Anordnen shows, places and texts the first
 * controls, one pair per list entry. Clicks on a button, or a left release over a label, and the
 * shared popup's remove item all map the control back to its list line through Nummer. QPointer
 * slots detect controls that were deleted along with a parent, and Anordnen recreates them.
 */
#include "KR_Link.h"

#include "Bediener.h"
#include "Environment.h"
#include "KR_LinkListe.h"
#include "KR_LinkSymbol.h"
#include "KR_Text.h"
#include "Meldung.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

t_AnwenderLink::t_AnwenderLink(t_LinkStarter starter)
    : m_starter(std::move(starter)), m_popup(std::make_unique<QMenu>())
{
    m_entfernenItem = m_popup->addAction(QStringLiteral("Entfernen"));
    // Gives the item the dynamic "tag" property that FormUebersetzen reads.
    m_entfernenItem->setProperty("tag", 1);
    connect(m_entfernenItem, &QAction::triggered, this, [this] { EintragEntfernen(); });
    for (int i = 1; i <= kLinkAnzahl; ++i)
        Erzeugen(i);
    Lesen();
}

t_AnwenderLink::~t_AnwenderLink()
{
    // The list is written before the remaining controls are deleted; slots whose control already
    // went with its parent hold null, and deleting null does nothing.
    Schreiben();
    for (auto &knopf : m_knoepfe)
        delete knopf.data();
    for (auto &beschriftung : m_beschriftungen)
        delete beschriftung.data();
}

void t_AnwenderLink::Erzeugen(int i)
{
    // Created without a parent; it stays unseen until Anordnen gives it one.
    auto *knopf = new QToolButton;
    knopf->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(knopf, &QToolButton::clicked, this, [this, knopf] { LinkStarten(knopf); });
    connect(knopf, &QWidget::customContextMenuRequested, this, [this, knopf](const QPoint &p) { PopupZeigen(knopf, p); });
    m_knoepfe[i - 1] = knopf;

    auto *beschriftung = new QLabel;
    beschriftung->setTextFormat(Qt::PlainText);
    beschriftung->setContextMenuPolicy(Qt::CustomContextMenu);
    // Labels have no clicked signal, so eventFilter turns a release over them into a click.
    beschriftung->installEventFilter(this);
    connect(beschriftung, &QWidget::customContextMenuRequested, this,
            [this, beschriftung](const QPoint &p) { PopupZeigen(beschriftung, p); });
    m_beschriftungen[i - 1] = beschriftung;
}

QToolButton *t_AnwenderLink::Knopf(int i) const
{
    // Numbers outside 1 to kLinkAnzahl give nullptr.
    return i >= 1 && i <= kLinkAnzahl ? m_knoepfe[i - 1].data() : nullptr;
}

QLabel *t_AnwenderLink::Beschriftung(int i) const
{
    return i >= 1 && i <= kLinkAnzahl ? m_beschriftungen[i - 1].data() : nullptr;
}

int t_AnwenderLink::Nummer(const QObject *control) const
{
    if (!control)
        return 0;
    for (int i = 1; i <= kLinkAnzahl; ++i) {
        if (m_knoepfe[i - 1] == control || m_beschriftungen[i - 1] == control)
            return i;
    }
    return 0;
}

void t_AnwenderLink::Einrichten(QWidget *knopfParent, QWidget *labelParent, const t_LinkMasse &masse,
                                const QString &popupText)
{
    m_knopfParent = knopfParent;
    m_labelParent = labelParent;
    m_masse = masse;
    Anordnen();
    m_entfernenItem->setText(popupText.left(kTextKapazitaet));
}

void t_AnwenderLink::Anordnen()
{
    // Without parents the controls would become windows of their own.
    if (!m_knopfParent || !m_labelParent)
        return;
    const t_LinkMasse &m = m_masse;
    // Column layout when the label parent is not hidden, row layout otherwise.
    const bool spalte = !m_labelParent->isHidden();
    // Example: 40 stored links show only kLinkAnzahl of them.
    const int anzahl = static_cast<int>(std::min<qsizetype>(m_liste.size(), kLinkAnzahl));
    int labelsUnten = 0;
    for (int i = 1; i <= kLinkAnzahl; ++i) {
        if (!m_knoepfe[i - 1] || !m_beschriftungen[i - 1]) {
            // Deleted with a former parent.
            delete m_knoepfe[i - 1].data();
            delete m_beschriftungen[i - 1].data();
            Erzeugen(i);
        }
        QToolButton *knopf = m_knoepfe[i - 1];
        QLabel *beschriftung = m_beschriftungen[i - 1];
        // Slots beyond the link count are hidden but kept for later links.
        if (i > anzahl) {
            knopf->hide();
            beschriftung->hide();
            continue;
        }
        const t_LinkEintrag eintrag = LinkEintrag(m_liste[i - 1]);

        if (knopf->parentWidget() != m_knopfParent)
            knopf->setParent(m_knopfParent);
        knopf->setToolTip(LinkKnopfHinweis(eintrag.wert));
        // Example: column layout, KnopfOben 10 and KnopfHoehe 24; button 3 sits at y 10 + 2 × 24 =
        // 58. Row layout, KnopfLinks 4 and KnopfBreite 24; button 3 sits at x 52.
        const QPoint ort = spalte ? QPoint(0, m.KnopfOben + (i - 1) * m.KnopfHoehe)
                                  : QPoint(m.KnopfLinks + (i - 1) * m.KnopfBreite, 0);
        knopf->setGeometry(QRect(ort, QSize(m.KnopfBreite, m.KnopfHoehe)));
        SymbolSetzen(knopf, eintrag.wert, QSize(m.SymbolBreite, m.SymbolHoehe));
        knopf->show();

        if (beschriftung->parentWidget() != m_labelParent)
            beschriftung->setParent(m_labelParent);
        beschriftung->setText(eintrag.name);
        beschriftung->setToolTip(eintrag.wert);
        beschriftung->adjustSize();
        // Label i sits i steps below LabelOben, so the first link label is one step lower than
        // LabelOben.
        beschriftung->move(m.LabelLinks, m.LabelOben + i * m.LabelAbstand);
        beschriftung->show();
        // bottom() + 1 is the first row below the label.
        labelsUnten = std::max(labelsUnten, beschriftung->geometry().bottom() + 1);
    }
    // The label parent holds the labels: one laid out lower than they reach (for the
    // sibling descriptions alone) would cut them off.
    if (m_labelParent->height() < labelsUnten)
        m_labelParent->resize(m_labelParent->width(), labelsUnten);
    // Example: 3 links in a column with KnopfOben 10 and KnopfHoehe 24 give a parent height of 82.
    m_knopfParent->resize(spalte ? QSize(m.KnopfBreite, m.KnopfOben + anzahl * m.KnopfHoehe)
                                 : QSize(m.KnopfLinks + anzahl * m.KnopfBreite, m.KnopfHoehe));
}

void t_AnwenderLink::DateienAufnehmen(const QStringList &dateien)
{
    QStringList abgelehnt;
    // The bar is laid out again only when LinksAufnehmen reports that it took something.
    if (LinksAufnehmen(m_liste, dateien, LinksAufloesen ? t_Aufloesen::Ja : t_Aufloesen::Nein, &abgelehnt))
        Anordnen();
    if (abgelehnt.isEmpty())
        return;
    t_Nachricht n;
    n.text = QStringLiteral("Diese Dateien können nicht als Verknüpfung gespeichert werden:\n") + abgelehnt.join(u'\n');
    n.symbol = t_Symbol::Warnung;
    t_Bediener::Instanz().Nachricht(n);
}

void t_AnwenderLink::LinkStarten(QObject *sender)
{
    const int i = Nummer(sender);
    // Controls with no list line behind them do nothing.
    if (i == 0 || i > m_liste.size())
        return;
    const QString wert = LinkEintrag(m_liste[i - 1]).wert;
    if (wert.isEmpty())
        return;
    const t_LinkAufruf aufruf = LinkAufruf(wert);
    // The starter reports a program start failure through this callback, which shows StartFehler's
    // message.
    const t_StartFehler fehler = [this](const QString &programm, quint32 code) { StartFehler(programm, code); };
    if (!m_starter(aufruf.programm, aufruf.parameter, aufruf.ordner, fehler))
        t_Bediener::Instanz().Piepen();
}

void t_AnwenderLink::StartFehler(const QString &programm, quint32 fehlerCode)
{
    t_Nachricht n;
    n.text = QStringLiteral("Start: \"") + programm + QStringLiteral("\" - Errorcode#") + QString::number(fehlerCode);
    t_Bediener::Instanz().Nachricht(n);
}

void t_AnwenderLink::PopupZeigen(QWidget *quelle, const QPoint &position)
{
    // The single popup serves every control, so the control it opened on is kept for
    // EintragEntfernen.
    m_popupQuelle = quelle;
    m_popup->popup(quelle->mapToGlobal(position));
}

void t_AnwenderLink::EintragEntfernen()
{
    // If that control was deleted meanwhile, the QPointer is null and Nummer returns 0.
    const int i = Nummer(m_popupQuelle);
    if (i == 0 || i > m_liste.size())
        return;
    m_liste.removeAt(i - 1);
    Anordnen();
}

void t_AnwenderLink::Lesen()
{
    m_liste = AnwenderLinksLesen(platform::programIniPath());
}

void t_AnwenderLink::Schreiben()
{
    const QString ini = platform::programIniPath();
    QString fehler;
    // On failure the error text is passed on for display to the operator.
    if (!AnwenderLinksSchreiben(ini, m_liste, &fehler))
        EinstellungenNichtGeschrieben(
            QStringLiteral("Anwender"), ini, fehler,
            QStringLiteral("Die Verknüpfungen der Leiste konnten nicht gespeichert werden.\n%1").arg(fehler));
}

bool t_AnwenderLink::eventFilter(QObject *beobachtet, QEvent *ereignis)
{
    // A label has no click of its own: a release of the left button over it is one.
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        const auto *maus = static_cast<QMouseEvent *>(ereignis);
        const auto *beschriftung = qobject_cast<QLabel *>(beobachtet);
        // The release must be with the left button and inside the label's own rectangle.
        if (maus->button() == Qt::LeftButton && beschriftung && beschriftung->rect().contains(maus->position().toPoint())) {
            LinkStarten(beobachtet);
            // Consumed, so the label gets no further handling of this release.
            return true;
        }
    }
    return QObject::eventFilter(beobachtet, ereignis);
}
