// The main window's task grid, its per-kind add and insert menus, the editing operations,
// the sibling programs and the dispatcher of every action.

#include "DV_Haupt.h"

#include "ui_DV_Haupt.h"

#include "Bediener.h"
#include "DV_Dialoge.h"
#include "DV_ListenLauf.h"
#include "DV_Symbole.h"
#include "DesktopAssociation.h"
#include "Execute.h"
#include "Fehler.h"
#include "GitterTabelle.h"
#include "KR_Link.h"
#include "KR_PtkAn.h"
#include "KR_Sprache.h"
#include "KR_Konf.h"
#include "KR_Text.h"
#include "KonfigVerwaltung.h"
#include "KrAnwendung.h"
#include "Meldung.h"

#include <QCursor>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

namespace {

// Shown through Hinweis when the selected row holds no task, both by editing and by deleting.
const QString kKeinEintrag = QStringLiteral("Kein Eintrag vorhanden!");
// Text colour for inactive rows, returned by StrGridStapelDrawCell and applied by the delegate.
const QColor kInaktivFarbe(0x58, 0x58, 0x58);

// The kinds of the add and insert menus, in menu order (kind 1 is the display task of an
// earlier format and gets no entry).
constexpr quint8 kMenueArten[] = {ta_Programm, ta_Lumivar, ta_Datenabruf, ta_Internet,
                                  ta_Verarbeitung, ta_EMail, ta_Abfrage};

// Draws the text of an inactive task's row grey.
class t_StapelZeichner final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The colour goes into both Text and HighlightedText, so a selected inactive row stays grey.
    // An invalid colour leaves the style's own palette untouched.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The delegate is created with the grid as its parent (see GitterEinrichten). The cast
        // guards against any other parent, which simply gets no colouring.
        const auto *gitter = qobject_cast<const QTableWidget *>(parent());
        const QColor farbe = gitter ? TDV_HauptFormular::StrGridStapelDrawCell(*gitter, index.column(), index.row())
                                    : QColor();
        if (farbe.isValid()) {
            option->palette.setColor(QPalette::Text, farbe);
            option->palette.setColor(QPalette::HighlightedText, farbe);
        }
    }
};

// Column 0 of a task's row.
QString Spalte0(const t_TaskObjekt &task)
{
    // A program task is named after its program file. The parameter's name is used only when the
    // program file itself is empty, not merely when the name derived from it is empty. When both
    // give nothing, the kind's name is used.
    if (task.Art == ta_Programm) {
        QString name = DateinameOhneEndung(task.Programmdatei);
        if (name.isEmpty() && task.Programmdatei.isEmpty())
            name = DateinameOhneEndung(task.Parameter);
        return name.isEmpty() ? TaskArtNamen[ta_Programm] : name;
    }
    // A kind outside TaskArtNamen's range gives empty text. An empty column 0 makes
    // EintragBearbeiten report no entry and makes AktionenAktualisieren hide the start button and
    // label.
    return task.Art < kTaskArtAnzahl ? TaskArtNamen[task.Art] : QString();
}

} // namespace

void TDV_HauptFormular::GitterEinrichten()
{
    QTableWidget *g = ui->StrGridStapel;
    g->setProperty("fixedRows", 1);
    // Column 2 holds the Y/N activity flag. It gets width 0 and is hidden because only the
    // delegate and StrGridStapelDrawCell read it.
    g->setColumnWidth(0, 168);
    g->setColumnWidth(1, 619);
    g->setColumnWidth(2, 0);
    g->setColumnHidden(2, true);
    // Row 0, the grid's fixed row, holds the header's texts; the table's own header shows
    // them, so the header stays while the tasks scroll and the operator sizes the columns
    // by dragging its edges.
    g->setRowHidden(0, true);
    QHeaderView *kopf = g->horizontalHeader();
    kopf->setSectionResizeMode(QHeaderView::Interactive);
    kopf->setSectionsClickable(false);
    kopf->setHighlightSections(false);
    g->setItemDelegate(new t_StapelZeichner(g));
    g->setWordWrap(false);
    // Double-click and Enter (see eventFilter) both edit through AlsAnwender, so neither does
    // anything while a dialog is open.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] { AlsAnwender([this] { EintragBearbeiten(t_Neu::Nein); }); });
    // The first argument of currentCellChanged is the new current row; the column is ignored.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int zeile) { StrGridStapelSelectCell(zeile); });
    connect(g, &QWidget::customContextMenuRequested, this, &TDV_HauptFormular::StrGridPopupZeigen);
    // The filter installed here on the grid, the drop zone, the splitter bar and the sibling
    // labels is handled in eventFilter.
    g->installEventFilter(this);

    ui->DateiAblage1->installEventFilter(this);
    ui->Trenner->installEventFilter(this);
    ui->Trenner->setFrameShape(QFrame::HLine);
    ui->Trenner->setFrameShadow(QFrame::Raised);
    for (QLabel *l : {ui->Lumivar_Label, ui->Datenabruf_Label, ui->Corbalt_Label, ui->Quessa_Label,
                      ui->Mirtonel_Label, ui->TaskStart_Label})
        l->installEventFilter(this);

    // The view popup is the window's own and the sibling bar's.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Both the window and the sibling bar open the same view popup, each mapping the click point
    // from its own coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ort) { ui->Popup_Ansicht->popup(mapToGlobal(ort)); });
    connect(ui->ToolBar2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ort) { ui->Popup_Ansicht->popup(ui->ToolBar2->mapToGlobal(ort)); });
}

void TDV_HauptFormular::AktionenVerbinden()
{
    // These four are menu entries that mirror another action through Binden, so they get no
    // dispatcher connection of their own.
    const QList<QAction *> eigene = {ui->Taskliste_Ausfuehren_MenuItem, ui->PopupItem_SofortAusfuehren,
                                     ui->MenuItem_Lumivar, ui->SprachDateien_MenuItem};
    for (QAction *a : findChildren<QAction *>()) {
        // Unnamed actions are skipped; every named one is routed through ActionList1Execute, and
        // so through AlsAnwender.
        if (!a->objectName().isEmpty() && !eigene.contains(a))
            connect(a, &QAction::triggered, this, [this, a] { ActionList1Execute(a); });
        // The window itself carries every action, so that its shortcut works whichever of
        // the bars and menus that show it are hidden.
        if (a->objectName().startsWith(u"Aktion"))
            addAction(a);
        SymbolSetzen(a);
    }
    Binden(ui->MenuItem_Lumivar, ui->Aktion_Lumivar);

    // Renames the toolbar button that shows the action so that AktionAusfuehren can find it with
    // findChild when it places the add and insert popups. Returns null when the action has no
    // button.
    auto knopf = [this](QAction *a, const char *name) {
        auto *k = qobject_cast<QToolButton *>(ui->ToolBar1->widgetForAction(a));
        if (k)
            k->setObjectName(QString::fromLatin1(name));
        return k;
    };
    knopf(ui->Aktion_Einfuegen, "SpeedButton_Einfuegen");
    knopf(ui->Aktion_Hinzu, "SpeedButton_Hinzu");
    m_knopfAusfuehren = knopf(ui->Aktion_SofortAusfuehren, "Knopf_Taskliste_Ausfuehren");

    const std::pair<QToolButton *, QAction *> geschwister[] = {
        {ui->Lumivar_Knopf, ui->Aktion_Lumivar},   {ui->Datenabruf_Knopf, ui->Aktion_Datenabruf},
        {ui->CorBALT_Knopf, ui->Aktion_Corbalt},   {ui->Quessa_Knopf, ui->Aktion_QuesSA},
        {ui->Mirtonel_Knopf, ui->Aktion_Mirtonel}, {ui->TaskStart_Knopf, ui->Aktion_Starten},
    };
    // The sibling buttons take the action's icon, text and enabling from their default action and
    // show only the icon.
    for (const auto &[k, a] : geschwister) {
        k->setDefaultAction(a);
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
        k->setIconSize(QSize(16, 16));
    }
}

void TDV_HauptFormular::Binden(QAction *eintrag, QAction *aktion)
{
    // Rebinding first cuts the earlier action's connections to this item, so the item follows only
    // one action at a time.
    if (auto *vorher = eintrag->property("gebunden").value<QAction *>())
        disconnect(vorher, nullptr, eintrag, nullptr);
    // Removes the item's own triggered connections, including the one made by an earlier Binden,
    // so that a click fires only the new action.
    disconnect(eintrag, &QAction::triggered, nullptr, nullptr);
    eintrag->setProperty("gebunden", QVariant::fromValue(aktion));
    auto abgleichen = [eintrag, aktion] {
        // The item has no shortcut of its own (it would clash with the action's); it shows
        // the action's.
        const QString taste = aktion->shortcut().toString(QKeySequence::NativeText);
        eintrag->setText(taste.isEmpty() ? aktion->text() : aktion->text() + u'\t' + taste);
        eintrag->setToolTip(aktion->toolTip());
        eintrag->setIcon(aktion->icon());
        eintrag->setVisible(aktion->isVisible());
        // The display program's item has its own enabling (the program must exist).
        if (eintrag->objectName() != u"MenuItem_Lumivar")
            eintrag->setEnabled(aktion->isEnabled());
    };
    abgleichen();
    // With the item as receiver, the connection ends when the item is destroyed and can be removed
    // by the disconnect above.
    connect(aktion, &QAction::changed, eintrag, abgleichen);
    connect(eintrag, &QAction::triggered, aktion, [aktion] { aktion->trigger(); });
}

void TDV_HauptFormular::MenueEintraegeErzeugen()
{
    ui->Hinzu_MenuItem->setTitle(ui->Aktion_Hinzu->text());
    ui->Taskeinfgen1->setTitle(ui->Aktion_Einfuegen->text());
    struct Ziel {
        // Indexed by kind number, so each kind in kMenueArten must be below 8.
        std::array<QAction *, 8> *feld;
        QString praefix;
        QMenu *menue;
    };
    const Ziel ziele[] = {
        {&AnhaengenMenue, QStringLiteral("Anhaengen_MI"), ui->Hinzu_MenuItem},
        {&AnhaengenGitterPopup, QStringLiteral("Anhaengen_MG"), ui->PopHinzu},
        {&AnhaengenPopup, QStringLiteral("Anhaengen_MP"), ui->PopupMenu_Hinzu},
        {&EinfuegenMenue, QStringLiteral("Einfuegen_MI"), ui->Taskeinfgen1},
        {&EinfuegenGitterPopup, QStringLiteral("Einfuegen_MG"), ui->Taskeinfgen2},
        {&EinfuegenPopup, QStringLiteral("Einfuegen_MP"), ui->PopupMenu_Einfuegen},
    };
    // Seven kinds times six menus make 42 actions. Each object name is the prefix plus the kind
    // number, so one kind's entry in each menu can be told apart by name.
    for (const quint8 art : kMenueArten) {
        // The title, including the three dots, is cut to 23 characters.
        const QString titel = (TaskArtNamen[art] + QStringLiteral("...")).left(23);
        for (const Ziel &z : ziele) {
            auto *eintrag = new QAction(titel, this);
            eintrag->setObjectName(z.praefix + QString::number(art));
            z.menue->addAction(eintrag);
            (*z.feld)[art] = eintrag;
            connect(eintrag, &QAction::triggered, this,
                    [this, eintrag] { AlsAnwender([this, eintrag] { MenueEintragGewaehlt(eintrag); }); });
        }
    }
}

void TDV_HauptFormular::MenueEintragGewaehlt(QAction *eintrag)
{
    // Scans the kinds from 0 up to kTaskArtAnzahl over arrays of 8, so kTaskArtAnzahl must not
    // exceed 8. Append menus are checked before insert menus, and an entry found in neither does
    // nothing.
    for (int art = 0; art < kTaskArtAnzahl; ++art) {
        if (!eintrag)
            return;
        if (AnhaengenMenue[art] == eintrag || AnhaengenPopup[art] == eintrag || AnhaengenGitterPopup[art] == eintrag) {
            EintragAnhaengen(static_cast<quint8>(art));
            return;
        }
        if (EinfuegenMenue[art] == eintrag || EinfuegenPopup[art] == eintrag || EinfuegenGitterPopup[art] == eintrag) {
            EintragEinfuegen(static_cast<quint8>(art));
            return;
        }
    }
}

QColor TDV_HauptFormular::StrGridStapelDrawCell(const QTableWidget &gitter, int spalte, int zeile)
{
    // Row 0 is the header, and column 2 is the hidden flag itself. Only the two visible columns of
    // a row flagged "N" turn grey.
    if (zeile >= 1 && spalte <= 1 && ZellenText(gitter, 2, zeile) == u"N")
        return kInaktivFarbe;
    return {};
}

void TDV_HauptFormular::GitterFuellen(t_ListeZeigen zeigen)
{
    QTableWidget *g = ui->StrGridStapel;
    const t_ParameterListe &liste = *Konfiguration->Taskliste;
    const int anzahl = liste.TaskAnzahl();
    const int gewaehlt = g->currentRow();
    // Cutting back to the header row first drops every task row, so a row whose TaskLesen fails
    // below stays empty instead of keeping old text.
    g->setRowCount(1);
    // At least two rows exist, so row 1 can always be selected. With 0 tasks there are 2 rows and
    // row 1 is blank; with 3 tasks there are 4 rows.
    g->setRowCount(anzahl + 1 < 2 ? 2 : anzahl + 1);
    for (int zeile = 1; zeile <= anzahl; ++zeile) {
        t_ParameterListe::TaskZeiger task;
        if (!liste.TaskLesen(zeile, task))
            continue;
        // A task counts as active when kFlagAusfuehren is set in its Flags.
        const bool aktiv = task->Flags & kFlagAusfuehren;
        QString kommentar = task->Beschreibung.Freitext ? task->Beschreibung.Freitextkommentar
                                                        : task->Beschreibung.Standardkommentar;
        if (!aktiv)
            kommentar += QStringLiteral(" [") + ui->inaktiv_Label->text() + u']';
        ZellenTextSetzen(*g, 0, zeile, Spalte0(*task));
        ZellenTextSetzen(*g, 1, zeile, kommentar);
        ZellenTextSetzen(*g, 2, zeile, aktiv ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    for (int zeile = 0; zeile < g->rowCount(); ++zeile)
        g->setRowHeight(zeile, 18);
    // The earlier row is kept within the new range. For example, row 5 with 3 tasks left becomes
    // row 3, and no selection (-1) becomes row 1.
    ZeileWaehlen(std::clamp(gewaehlt, 1, g->rowCount() - 1));
    AktionenAktualisieren(GewaehlteZeile());
    if (zeigen == t_ListeZeigen::Ja && !ui->Aktion_ListeSchalten->isChecked()) {
        std::array<bool, 7> flags = Ansicht();
        // Flag 2 is the one Aktion_ListeSchalten toggles through AnsichtSchalten(2), so a refresh
        // that asks for the list makes it visible.
        flags[2] = true;
        AnsichtSetzen(flags);
    }
}

void TDV_HauptFormular::KopfzeileSetzen(const QStringList &texte)
{
    QTableWidget *g = ui->StrGridStapel;
    // Row 0 keeps the texts as well, although it is hidden, while the table header shows them.
    for (int spalte = 0; spalte < texte.size(); ++spalte)
        ZellenTextSetzen(*g, spalte, 0, texte[spalte]);
    g->setHorizontalHeaderLabels(texte);
}

void TDV_HauptFormular::AnzeigeAktualisieren(t_ListeZeigen zeigen)
{
    TitelSetzen();
    GitterFuellen(zeigen);
}

void TDV_HauptFormular::AktionenAktualisieren(int zeile)
{
    const QTableWidget &g = *ui->StrGridStapel;
    // Every link is checked, so this is harmless before a configuration or list exists.
    const bool hatTasks = Konfiguration && Konfiguration->Taskliste && Konfiguration->Taskliste->TaskAnzahl() > 0;
    for (QAction *a : {ui->Aktion_Loeschen, ui->Aktion_Duplizieren, ui->Aktion_Bearbeiten, ui->Aktion_SofortAusfuehren})
        a->setEnabled(hatTasks);
    AutomatikAktionenSetzen();
    // Down is possible below the last row only, up is possible from row 2 on.
    ui->Aktion_NachUnten->setEnabled(hatTasks && zeile < g.rowCount() - 1);
    ui->Aktion_NachOben->setEnabled(zeile > 1);
    const QString spalte0 = ZellenText(g, 0, zeile);
    // A row without text in column 0, such as the blank row 1 of an empty list, hides the start
    // action, its button and its label.
    const bool starten = !spalte0.isEmpty();
    ui->Aktion_Starten->setVisible(starten);
    ui->Aktion_Starten->setToolTip(QStringLiteral("Start: ") + spalte0 + u' ' + ZellenText(g, 1, zeile));
    ui->TaskStart_Knopf->setVisible(starten);
    ui->TaskStart_Label->setVisible(starten);
    ui->TaskStart_Label->setText(spalte0);
    ui->TaskStart_Label->setToolTip(ui->Aktion_Starten->toolTip());
}

void TDV_HauptFormular::StrGridStapelSelectCell(int zeile)
{
    // Selecting row 1 emits currentCellChanged again, and that second call updates the actions.
    if (zeile == 0 && ui->StrGridStapel->rowCount() > 1) {
        // The header row is never the working position.
        ZeileWaehlen(1);
        return;
    }
    AktionenAktualisieren(zeile);
}

void TDV_HauptFormular::LaufKnoepfeSetzen(t_Laeuft laeuft)
{
    m_knoepfeLaufen = laeuft == t_Laeuft::Ja;
    // The run-now entries and the button switch to the stop action while a run is going and back
    // afterwards.
    QAction *aktion = m_knoepfeLaufen ? ui->Aktion_Stoppen : ui->Aktion_SofortAusfuehren;
    // Rebinding replaces the entries' texts, icons and targets in one step, through Binden.
    Binden(ui->Taskliste_Ausfuehren_MenuItem, aktion);
    Binden(ui->PopupItem_SofortAusfuehren, aktion);
    if (m_knopfAusfuehren) {
        // The button holds its one action: a second one would give it a drop-down menu.
        if (QAction *vorher = m_knopfAusfuehren->defaultAction(); vorher && vorher != aktion)
            m_knopfAusfuehren->removeAction(vorher);
        m_knopfAusfuehren->setDefaultAction(aktion);
    }
    StoppTasteVerteilen();
    // The end of an automatic run: a close that waited for it completes now.
    if (!m_knoepfeLaufen)
        QTimer::singleShot(0, this, [this] { SchliessenNachLauf(); });
}

void TDV_HauptFormular::StoppTasteVerteilen()
{
    // Two enabled actions with one shortcut would fire neither: Ctrl+B stops while a list
    // or a started program runs and edits otherwise.
    const QKeySequence strgB(Qt::CTRL | Qt::Key_B);
    // Stopping also takes the key while m_laufTiefe is above zero, not only while the run buttons
    // are set.
    const bool stoppen = m_knoepfeLaufen || m_laufTiefe > 0;
    ui->Aktion_Stoppen->setShortcut(stoppen ? strgB : QKeySequence());
    ui->Aktion_Bearbeiten->setShortcut(stoppen ? QKeySequence() : strgB);
}

int TDV_HauptFormular::GewaehlteZeile() const
{
    return ui->StrGridStapel->currentRow();
}

void TDV_HauptFormular::ZeileWaehlen(int zeile)
{
    QTableWidget *g = ui->StrGridStapel;
    // Rows outside the grid are ignored; the cursor always goes to column 0.
    if (zeile < 0 || zeile >= g->rowCount())
        return;
    g->setCurrentCell(zeile, 0);
}

void TDV_HauptFormular::EintragBearbeiten(t_Neu neu)
{
    const int zeile = GewaehlteZeile();
    t_ParameterListe::TaskZeiger task;
    if (ZellenText(*ui->StrGridStapel, 0, zeile).isEmpty() || !Konfiguration->Taskliste->TaskLesen(zeile, task)) {
        Hinweis(kKeinEintrag);
        return;
    }
    // The dialog works on a copy, so that a cancelled dialog never changes the list.
    t_TaskObjekt kopie = *task;
    const bool gespeichert =
        m_dialoge->TaskBearbeiten(kopie, neu == t_Neu::Ja ? t_DV_Dialoge::t_Neu::Ja : t_DV_Dialoge::t_Neu::Nein);
    // Events went on while the dialog was shown: the task is found again by itself, not
    // by the row it had, and a task that is no longer in the list takes nothing.
    t_ParameterListe &liste = *Konfiguration->Taskliste;
    // A position of 0 means the task is no longer in the list.
    const int position = liste.TaskPosition(*task);
    if (position == 0)
        return;
    if (gespeichert) {
        // The copy's main block and extension replace the task at its current position, which may
        // differ from the row edited.
        liste.TaskSchreiben(position, kopie.Hauptblock(), kopie.Erweiterung());
        AnzeigeAktualisieren(t_ListeZeigen::Ja);
    } else if (neu == t_Neu::Ja) {
        liste.TaskLoeschen(position);
        AnzeigeAktualisieren(t_ListeZeigen::Ja);
    }
}

void TDV_HauptFormular::EintragAnhaengen(quint8 art)
{
    if (!Konfiguration->Taskliste->TaskAnhaengen(art))
        return;
    GitterFuellen(t_ListeZeigen::Ja);
    // After the refill the last row is the appended task: with n tasks there are n + 1 rows.
    ZeileWaehlen(ui->StrGridStapel->rowCount() - 1);
    EintragBearbeiten(t_Neu::Ja);
}

void TDV_HauptFormular::EintragEinfuegen(quint8 art)
{
    if (!Konfiguration->Taskliste->TaskEinfuegen(GewaehlteZeile(), art))
        return;
    GitterFuellen(t_ListeZeigen::Ja);
    // The edit takes the row that is still selected after the refill.
    EintragBearbeiten(t_Neu::Ja);
}

void TDV_HauptFormular::EintragDuplizieren()
{
    const int zeile = GewaehlteZeile();
    if (!Konfiguration->Taskliste->TaskDuplizieren(zeile))
        return;
    GitterFuellen(t_ListeZeigen::Ja);
    // The copy is edited at the row below the original.
    ZeileWaehlen(zeile + 1);
    EintragBearbeiten(t_Neu::Ja);
}

void TDV_HauptFormular::Eintrag_NachUnten()
{
    const int zeile = GewaehlteZeile();
    // The tasks change places, each with its identity (a task being run or edited is found
    // at its new place).
    if (zeile >= ui->StrGridStapel->rowCount() - 1 || !Konfiguration->Taskliste->TaskTauschen(zeile, zeile + 1)) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    // The row is selected before the refresh, and the refill's clamping keeps that selection.
    ZeileWaehlen(zeile + 1);
    AnzeigeAktualisieren(t_ListeZeigen::Ja);
}

void TDV_HauptFormular::Eintrag_NachOben()
{
    const int zeile = GewaehlteZeile();
    if (zeile <= 1 || !Konfiguration->Taskliste->TaskTauschen(zeile, zeile - 1)) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    ZeileWaehlen(zeile - 1);
    AnzeigeAktualisieren(t_ListeZeigen::Ja);
}

void TDV_HauptFormular::PopProgrammloeschenClick()
{
    const int zeile = GewaehlteZeile();
    t_ParameterListe &liste = *Konfiguration->Taskliste;
    // The row must lie within both the grid and the list; row 0, an empty grid and a row past the
    // list's end are all refused.
    if (zeile < 1 || zeile >= ui->StrGridStapel->rowCount() || zeile > liste.TaskAnzahl()) {
        Hinweis(kKeinEintrag);
        return;
    }
    liste.TaskLoeschen(zeile);
    AnzeigeAktualisieren(t_ListeZeigen::Ja);
}

void TDV_HauptFormular::NebenprogrammStarten(const QString &programm, const QString &parameter)
{
    // The guard spans the whole start, including ending a program that is still running.
    const t_LaufWaechter waechter(*this);
    if (ProzessLaeuft())
        ProzessBeenden();
    bool gestartet = false;
    try {
        // The starter may also throw; the catch below treats that as a failed start, which is
        // reported like any other.
        gestartet = KonfigVerwaltung->ProgrammStarten(programm, parameter, QString(), 0);
    } catch (const EFehler &) {
        // An empty program file names no program; it cannot be started either.
        gestartet = false;
    }
    if (!gestartet)
        KonfigVerwaltung->StartFehlerMelden(programm, QString());
}

void TDV_HauptFormular::NebenprogrammTabelle(QObject *quelle)
{
    const t_KonfigSatz &k = *Konfiguration;
    if (quelle == ui->Aktion_Lumivar || quelle == ui->Lumivar_Label)
        NebenprogrammStarten(k.LumivarProgramm, QString());
    else if (quelle == ui->Aktion_Datenabruf || quelle == ui->Datenabruf_Label)
        NebenprogrammStarten(k.LumivarProgramm, QStringLiteral("ABRUF"));
    else if (quelle == ui->Aktion_Internet)
        NebenprogrammStarten(k.LumivarProgramm, QStringLiteral("INTERNET"));
    else if (quelle == ui->Aktion_Corbalt || quelle == ui->Corbalt_Label)
        NebenprogrammStarten(k.CorbaltProgramm, QString());
    else if (quelle == ui->Aktion_QuesSA || quelle == ui->Quessa_Label)
        NebenprogrammStarten(k.QuessaProgramm, QString());
    else if (quelle == ui->Aktion_Mirtonel || quelle == ui->Mirtonel_Label)
        NebenprogrammStarten(k.MirtonelProgramm, QString());
    else if (quelle == ui->TaskStart_Label) {
        const t_LaufWaechter waechter(*this);
        // The task start label runs the selected task under a run guard, as Aktion_Starten does.
        m_lauf->EintragStarten();
    }
}

void TDV_HauptFormular::DateiAblage1Abgelegt(const QStringList &dateien)
{
    QStringList liste;
    for (const QString &datei : dateien) {
        // A folder stands for all files below it, found recursively and sorted per folder, while
        // the dropped items keep their order. For example, dropping a.txt and folder D holding z
        // and b/c gives a.txt, D/b/c, D/z.
        if (QFileInfo(datei).isDir()) {
            QDirIterator it(datei, QDir::Files, QDirIterator::Subdirectories);
            QStringList darin;
            while (it.hasNext())
                darin.append(it.next());
            darin.sort();
            liste += darin;
        } else {
            liste.append(datei);
        }
    }
    AnwenderLink->DateienAufnehmen(liste);
}

void TDV_HauptFormular::LumivarEintragSetzen()
{
    const QString programm = Konfiguration->LumivarProgramm;
    // The entry is enabled only when the path is set and the file exists; Binden leaves this
    // enabling to the method here.
    ui->MenuItem_Lumivar->setEnabled(!programm.isEmpty() && QFileInfo::exists(programm));
}

void TDV_HauptFormular::PopupUnterKnopf(QMenu *menue, QToolButton *knopf)
{
    // With its button hidden, for example when the action comes from a menu or a shortcut, the
    // popup opens at the mouse.
    if (knopf && knopf->isVisible())
        menue->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
    else
        menue->popup(QCursor::pos());
}

void TDV_HauptFormular::StrGridPopupZeigen(const QPoint &ort)
{
    ui->StrGridPopup->popup(ui->StrGridStapel->viewport()->mapToGlobal(ort));
}

void TDV_HauptFormular::HilfeZeigen()
{
    // The help file is handed to its associated program; what it shows is its own.
    if (!QFileInfo::exists(m_hilfeDatei) || platform::shellOpen(m_hilfeDatei) <= 32)
        KonfigVerwaltung->StartFehlerMelden(QString(), m_hilfeDatei);
}

void TDV_HauptFormular::OptionenGeaendert()
{
    // After confirmed options, the values derived from the configuration are refreshed and the
    // grid is refilled without forcing the list into view.
    KonfigGeaendert = true;
    LumivarEintragSetzen();
    AnwenderLink->LinksAufloesen = Konfiguration->LinksAufloesen;
    NachholFenster = NachholTage(Konfiguration->NachholMinuten);
    GitterFuellen(t_ListeZeigen::Nein);
}

void TDV_HauptFormular::Ruecksetzen()
{
    // The reset opens the last list anew: a changed list is asked about first, as Neu and
    // Öffnen ask, and a cancelled save leaves everything as it is.
    if (!KonfigVerwaltung->AenderungenSichern() || !Meldung(QString(), 88))
        return;
    // Only after both the save and the confirmation are the defaults set, the run mode taken over
    // and the last list reopened, in that order.
    KonfigVerwaltung->StandardwerteSetzen();
    m_lauf->ModusUebernehmen();
    KonfigVerwaltung->LetzteTasklisteOeffnen();
    AnsichtSetzen(Konfiguration->Ansicht);
    LumivarEintragSetzen();
    AnwenderLink->LinksAufloesen = Konfiguration->LinksAufloesen;
    AnzeigeAktualisieren(t_ListeZeigen::Nein);
}

void TDV_HauptFormular::AlsAnwender(const std::function<void()> &aktion)
{
    t_Bediener &bediener = t_ListenLauf::Anwender();
    // While a dialog is open, an action beeps and does nothing at all.
    if (DialogOffen()) {
        bediener.Piepen();
        return;
    }
    {
        // The guard holds the operator for the action's duration; the inner scope releases it
        // before SchliessenNachLauf.
        const DienstGuard<t_Bediener> anwender(bediener);
        try {
            aktion();
        } catch (...) {
            // Any exception is caught and shown here, so none leaves through Qt's event handling.
            TKrAnwendung::AusnahmeAnzeigen();
        }
    }
    // A close that waited for a run and met a dialog of this entry (the error display
    // above) completes now.
    SchliessenNachLauf();
}

void TDV_HauptFormular::ActionList1Execute(QAction *aktion)
{
    // Every action is the operator's own, also while an automatic run waits for a program.
    AlsAnwender([this, aktion] { AktionAusfuehren(aktion); });
}

void TDV_HauptFormular::AktionAusfuehren(QAction *aktion)
{
    t_KonfigVerwaltung &kv = *KonfigVerwaltung;
    // Actions are told apart by identity, not by name.
    const auto *u = ui.get();
    // The running list is never ended or replaced under its run (the reset opens the last
    // list anew): refused as a second run is.
    if ((aktion == u->Aktion_Neu || aktion == u->Aktion_Oeffnen || aktion == u->Aktion_Schliessen
         || aktion == u->Aktion_Ruecksetzen)
        && m_lauf->Laeuft()) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    if (aktion == u->Aktion_Neu) {
        // A cancelled save of the changed list leaves the list as it is.
        kv.TasklisteMerken();
        if (kv.TasklisteNeu(QStringLiteral("STANDARD")))
            AnzeigeAktualisieren(t_ListeZeigen::Ja);
    } else if (aktion == u->Aktion_Oeffnen) {
        if (kv.TasklisteOeffnen())
            AnzeigeAktualisieren(t_ListeZeigen::Ja);
    } else if (aktion == u->Aktion_Schliessen) {
        kv.TasklisteSchliessen();
        AnzeigeAktualisieren(t_ListeZeigen::Ja);
    } else if (aktion == u->Aktion_Speichern) {
        kv.TasklisteSpeichern();
        TitelSetzen();
    } else if (aktion == u->Aktion_SpeichernUnter) {
        if (kv.TasklisteSpeichernUnter())
            AnzeigeAktualisieren(t_ListeZeigen::Ja);
    } else if (aktion == u->Aktion_SeiteEinrichten) {
        // Hidden; the printer setup belongs to the print action.
    } else if (aktion == u->Aktion_Seitenansicht) {
        PtkForm->setWindowTitle(LadeText(20820));
        PtkForm->Vorschau();
    } else if (aktion == u->Aktion_Drucken) {
        if (PtkForm->DruckerEinstellen())
            PtkForm->Drucken_KnopfClick();
    } else if (aktion == u->Aktion_Beenden) {
        close();
    } else if (aktion == u->Aktion_Hinzu) {
        // The popup is placed under the toolbar button named in AktionenVerbinden.
        PopupUnterKnopf(u->PopupMenu_Hinzu, findChild<QToolButton *>(QStringLiteral("SpeedButton_Hinzu")));
    } else if (aktion == u->Aktion_Einfuegen) {
        PopupUnterKnopf(u->PopupMenu_Einfuegen, findChild<QToolButton *>(QStringLiteral("SpeedButton_Einfuegen")));
    } else if (aktion == u->Aktion_Duplizieren) {
        EintragDuplizieren();
    } else if (aktion == u->Aktion_Loeschen) {
        PopProgrammloeschenClick();
    } else if (aktion == u->Aktion_Bearbeiten) {
        EintragBearbeiten(t_Neu::Nein);
    } else if (aktion == u->Aktion_NachUnten) {
        Eintrag_NachUnten();
    } else if (aktion == u->Aktion_NachOben) {
        Eintrag_NachOben();
    } else if (aktion == u->Aktion_Starten) {
        const t_LaufWaechter waechter(*this);
        m_lauf->EintragStarten();
    } else if (aktion == u->Aktion_Stoppen) {
        m_lauf->Stoppen();
    } else if (aktion == u->Aktion_SofortAusfuehren) {
        const t_LaufWaechter waechter(*this);
        m_lauf->TasklisteAusfuehren();
    } else if (aktion == u->Aktion_AutomatischAusfuehren) {
        m_lauf->AutomatikEinstellen();
    } else if (aktion == u->Aktion_Anhalten) {
        m_lauf->AutomatikAnhalten();
    } else if (aktion == u->AktionToolbar_Schalten) {
        AnsichtSchalten(0);
    } else if (aktion == u->AktionHauptMenue_Schalten) {
        AnsichtSchalten(1);
    } else if (aktion == u->Aktion_ListeSchalten) {
        AnsichtSchalten(2);
    } else if (aktion == u->AktionProtokoll_Schalten) {
        AnsichtSchalten(3);
    } else if (aktion == u->AktionStatus_Schalten) {
        AnsichtSchalten(4);
    } else if (aktion == u->AktionBeschreibungen_Schalten) {
        AnsichtSchalten(5);
    } else if (aktion == u->AktionVordergrund_Schalten) {
        AnsichtSchalten(6);
    } else if (aktion == u->Aktion_Optionen) {
        if (m_dialoge->OptionenBearbeiten())
            OptionenGeaendert();
    } else if (aktion == u->Aktion_Ruecksetzen) {
        Ruecksetzen();
    } else if (aktion == u->Aktion_PtkLoeschen) {
        PtkForm->LoeschKnopfClick();
    } else if (aktion == u->Aktion_Lumivar || aktion == u->Aktion_Datenabruf || aktion == u->Aktion_Corbalt
               || aktion == u->Aktion_QuesSA || aktion == u->Aktion_Mirtonel || aktion == u->Aktion_Internet) {
        NebenprogrammTabelle(aktion);
    } else if (aktion == u->Aktion_HilfeInhalt || aktion == u->Aktion_HilfeSuche || aktion == u->Aktion_HilfeUeber) {
        HilfeZeigen();
    } else {
        // An action with no branch shows its name in the window title and beeps.
        setWindowTitle(QStringLiteral("unbehandelt: ") + aktion->objectName());
        t_Bediener::Instanz().Piepen();
    }
}

bool TDV_HauptFormular::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const QEvent::Type typ = ereignis->type();
    if (objekt == ui->DateiAblage1) {
        if (typ == QEvent::DragEnter) {
            auto *e = static_cast<QDragEnterEvent *>(ereignis);
            // The drag-enter event is always consumed, but it is accepted only when it carries
            // URLs.
            if (e->mimeData()->hasUrls())
                e->acceptProposedAction();
            return true;
        }
        if (typ == QEvent::Drop) {
            auto *e = static_cast<QDropEvent *>(ereignis);
            QStringList dateien;
            // Only local files are taken; other URLs are dropped silently.
            for (const QUrl &url : e->mimeData()->urls()) {
                if (url.isLocalFile())
                    dateien.append(url.toLocalFile());
            }
            e->acceptProposedAction();
            if (!dateien.isEmpty())
                AlsAnwender([this, &dateien] { DateiAblage1Abgelegt(dateien); });
            return true;
        }
    } else if (objekt == ui->Trenner && (typ == QEvent::MouseButtonPress || typ == QEvent::MouseMove)) {
        auto *e = static_cast<QMouseEvent *>(ereignis);
        if (typ == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
            // The press records the global y position, and each move then applies only its own
            // step.
            m_trennerStart = qRound(e->globalPosition().y());
            return true;
        }
        if (typ == QEvent::MouseMove && (e->buttons() & Qt::LeftButton)) {
            const int y = qRound(e->globalPosition().y());
            Trenner_Ziehen(y - m_trennerStart);
            // Updating the start makes the next move measure from here, so steps never add up
            // twice.
            m_trennerStart = y;
            return true;
        }
    } else if (objekt == ui->StrGridStapel) {
        if (typ == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                AlsAnwender([this] { EintragBearbeiten(t_Neu::Nein); });
                return true;
            }
        }
    } else if (typ == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(ereignis)->button() == Qt::LeftButton) {
        // A left release on any filtered label starts its program; every other event goes on to
        // QMainWindow.
        if (qobject_cast<QLabel *>(objekt)) {
            AlsAnwender([this, objekt] { NebenprogrammTabelle(objekt); });
            return true;
        }
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TDV_HauptFormular::Trenner_Ziehen(int dy)
{
    QTableWidget *log = ui->Anz_StringGrid;
    // Dragging down (dy > 0) shrinks the log. The height stays between 20 and the work area's
    // height minus 40, never below 20. For example, 200 with dy 30 gives 170, and in a work area
    // 150 high it gives at most 110.
    const int hoehe = std::clamp(log->height() - dy, 20, std::max(20, ui->Arbeitsflaeche->height() - 40));
    log->setFixedHeight(hoehe);
}
