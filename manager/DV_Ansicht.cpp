// The main window's view: which parts it shows (seven switches), its size and place, the
// caption and the status bar.

#include "DV_Haupt.h"

#include "ui_DV_Haupt.h"

#include "DV_Dialog.h"
#include "DV_Dialoge.h"
#include "DV_ListenLauf.h"
#include "FensterRahmen.h"
#include "FormPos.h"
#include "KR_PtkAn.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "KonfigVerwaltung.h"
#include "KurzDatum.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QToolButton>

namespace {

// Buttons of the sibling bar, each paired in AnsichtSetzen with the label at the same index.
constexpr int kKnopfZahl = 6;
// The height of the log grid below the task list.
constexpr int kProtokollHoehe = 107;

// A date and a time of the automatic-start record ("dd.mm.yyyy", "hh:mm:ss") as the
// status bar shows them: the short date and the time with seconds.
QString DatumZeitText(const QString &datum, const QString &zeit)
{
    // When either part does not parse, the record's raw texts are shown instead.
    const QDate d = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
    const QTime t = QTime::fromString(zeit, QStringLiteral("hh:mm:ss"));
    if (!d.isValid() || !t.isValid())
        return datum + u' ' + zeit;
    return KurzDatumText(d) + u' ' + t.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// Creates four status panels from left to right: 0 date and 1 time (both centred), 2 next
// automatic start, 3 last start or a hint. m_panels keeps them for DatumUhrzeitZeigen and
// StatusAktualisieren, which index them without checks.
void TDV_HauptFormular::StatusLeisteEinrichten()
{
    const int breiten[4] = {78, 68, 238, 500};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(ui->StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(breiten[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 2)
            panel->setAlignment(Qt::AlignCenter);
        ui->StatusBar->addWidget(panel);
        m_panels[i] = panel;
    }
}

QString TDV_HauptFormular::StatusText(int panel) const
{
    // An index outside 0 to 3 yields an empty text.
    return panel >= 0 && panel < 4 ? m_panels[panel]->text() : QString();
}

std::array<bool, 7> TDV_HauptFormular::Ansicht() const
{
    return Konfiguration->Ansicht;
}

void TDV_HauptFormular::AnsichtSchalten(int index)
{
    // The index order is that of the seven actions in AnsichtSetzen: toolbar, main menu, list,
    // log, status bar, descriptions, foreground. Switching the descriptions also sets up the user
    // link again.
    std::array<bool, 7> flags = Ansicht();
    flags[index] = !flags[index];
    AnsichtSetzen(flags);
    if (index == 5)
        AnwenderLinkEinrichten();
}

void TDV_HauptFormular::AnsichtSetzen(const std::array<bool, 7> &f)
{
    // m_resizeAktiv is off while the layout changes and is set to true at the end, whatever it was
    // before. Its earlier value decides whether the style change also handles the position.
    const bool warAktiv = m_resizeAktiv;
    m_resizeAktiv = false;
    // Separator and log are hidden first; ProtokollAnzeigen and the separator rule at the end show
    // them again.
    ui->Trenner->hide();
    ui->Anz_StringGrid->hide();

    Konfiguration->Ansicht = f;

    QAction *schalter[7] = {ui->AktionToolbar_Schalten, ui->AktionHauptMenue_Schalten, ui->Aktion_ListeSchalten,
                            ui->AktionProtokoll_Schalten, ui->AktionStatus_Schalten,
                            ui->AktionBeschreibungen_Schalten, ui->AktionVordergrund_Schalten};
    for (int i = 0; i < 7; ++i)
        schalter[i]->setChecked(f[i]);
    // Visibility is read from the actions just checked, so it matches f.
    ui->ToolBar1->setVisible(ui->AktionToolbar_Schalten->isChecked());
    const bool menue = ui->AktionHauptMenue_Schalten->isChecked();
    for (QAction *a : ui->MainMenu1->actions())
        a->setVisible(menue);
    ui->MainMenu1->setVisible(menue);
    ui->StrGridStapel->setVisible(ui->Aktion_ListeSchalten->isChecked());
    ui->StatusBar->setVisible(f[4]);

    // The sibling bar: a column with the descriptions beside it, or a row of buttons.
    ui->ToolBar2->hide();
    ui->Beschreibungen_Panel->hide();
    int minW = 0;
    int h = 0;
    QToolButton *knoepfe[kKnopfZahl] = {ui->Lumivar_Knopf,  ui->Datenabruf_Knopf, ui->CorBALT_Knopf,
                                        ui->Quessa_Knopf,   ui->Mirtonel_Knopf,   ui->TaskStart_Knopf};
    QLabel *labels[kKnopfZahl] = {ui->Lumivar_Label, ui->Datenabruf_Label, ui->Corbalt_Label,
                                  ui->Quessa_Label,  ui->Mirtonel_Label,   ui->TaskStart_Label};
    if (f[5]) {
        // Column mode: the bar is 25 wide, and the six buttons stand at a 22-pixel pitch from y 2,
        // ending at 134, the bar's height. Each label moves to its button's height.
        ui->Zentrale_Layout->setDirection(QBoxLayout::LeftToRight);
        ui->DateiAblage1->setMinimumSize(ui->Beschreibungen_Panel->width() + 26, 0);
        ui->DateiAblage1->setMaximumSize(ui->Beschreibungen_Panel->width() + 26, QWIDGETSIZE_MAX);
        ui->Anwender_Panel->setGeometry(0, 0, 25, 134);
        ui->ToolBar2->setGeometry(0, -2, 25, 134);
        for (int i = 0; i < kKnopfZahl; ++i) {
            knoepfe[i]->setGeometry(0, 2 + i * 22, 25, 22);
            labels[i]->move(labels[i]->x(), ui->ToolBar2->y() + knoepfe[i]->y() + 1);
        }
        ui->Beschreibungen_Panel->setGeometry(26, 0, ui->Beschreibungen_Panel->width(),
                                              std::max(134, ui->DateiAblage1->height()));
        minW = ui->DateiAblage1->minimumWidth();
        h = ui->ToolBar2->height();
    } else {
        // Row mode: six 23-pixel buttons fill the 138-pixel bar.
        ui->Zentrale_Layout->setDirection(QBoxLayout::TopToBottom);
        ui->DateiAblage1->setMinimumSize(0, 25);
        ui->DateiAblage1->setMaximumSize(QWIDGETSIZE_MAX, 25);
        ui->Anwender_Panel->setGeometry(0, 0, 138, 25);
        ui->ToolBar2->setGeometry(0, -2, 138, 25);
        for (int i = 0; i < kKnopfZahl; ++i)
            knoepfe[i]->setGeometry(i * 23, 2, 23, 23);
        // With the bar 25 high this needs 53 pixels and a width of 140.
        h = ui->ToolBar2->height() + 28;
        minW = ui->ToolBar2->width() + 2;
    }
    ui->Beschreibungen_Panel->setVisible(f[5]);
    ui->ToolBar2->show();

    // Each shown part adds height and may raise the minimum width: the main menu adds 20 and needs
    // 240, the toolbar adds its hinted height and needs 522.
    if (f[1]) {
        h += 20;
        minW = std::max(minW, 240);
    }
    if (f[0]) {
        h += ui->ToolBar1->sizeHint().height();
        minW = std::max(minW, 522);
    }
    QTableWidget *log = ui->Anz_StringGrid;
    // The list adds 64 and pins the log at 107 pixels; without the list the log may take any
    // height.
    if (f[2]) {
        h += 64;
        log->setFixedHeight(kProtokollHoehe);
    } else {
        log->setMinimumHeight(0);
        log->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // The log counts with the height it has below the task list: without the list it fills
    // the window, and counting that height would make the window grow at every layout.
    if (f[3])
        h += kProtokollHoehe + 96 + (f[2] ? ui->Trenner->height() : 0);
    if (f[4])
        h += ui->StatusBar->sizeHint().height();
    // Example: row bar, menu and status bar only give 53 + 20 + the status bar's hinted height, at
    // least 240 wide.
    GroesseUndOrtAnpassen(QSize(minW, h));

    // The position is handled only when the layout was live before this call.
    FensterStilSetzen(f[6], warAktiv ? /*mitPosition=*/true : false);
    ProtokollAnzeigen();
    // The separator stands between list and log, so it needs both.
    ui->Trenner->setVisible(f[2] && f[3]);
    m_resizeAktiv = true;
}

void TDV_HauptFormular::GroesseUndOrtAnpassen(const QSize &noetig)
{
    // The position is the frame's, as the position store keeps it: the window is never
    // placed by its client area. Never smaller; larger only as far as the screen allows.
    RahmenEinpassen(*this, RahmenOrt(*this), noetig, t_ImBildschirm::Titelleiste, /*mindestens=*/size());
}

void TDV_HauptFormular::FensterStilSetzen(bool vordergrund, bool mitPosition)
{
    const bool jetzt = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Without position handling the flag changes only while the window is hidden, because changing
    // the window flags of a shown Qt widget hides it.
    if (!mitPosition) {
        if (jetzt != vordergrund && !isVisible())
            setWindowFlag(Qt::WindowStaysOnTopHint, vordergrund);
        return;
    }
    if (jetzt == vordergrund)
        return;
    // A failure of the window system here is dropped; the layout goes on.
    try {
        // The position is saved before the flag change, which hides the window. A visible window
        // is then shown again, and leaving the foreground also lowers it.
        FormPosition1->SavePosition();
        const bool sichtbar = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, vordergrund);
        if (sichtbar)
            show();
        if (!vordergrund)
            lower();
    } catch (...) {
    }
}

void TDV_HauptFormular::TitelSetzen()
{
    // The caption is text 30000 and TitelZusatz, then the list file's name part, then the modified
    // label in brackets while the list has unsaved changes.
    QString titel = LadeText(30000) + TitelZusatz + QStringLiteral(": ")
                    + DateinameTeil(KonfigVerwaltung->AktuelleListe.Dateiname);
    if (Konfiguration->Taskliste && Konfiguration->Taskliste->Geaendert)
        titel += QStringLiteral(" [") + ui->geaendert_Label->text() + u']';
    setWindowTitle(titel);
}

void TDV_HauptFormular::StatusAktualisieren()
{
    const t_AutoStartSatz &satz = Konfiguration->AutoStart;
    const QString start = ui->Start_Label->text() + QStringLiteral(": ");
    // During a run the record holds mode 0; the status shows the mode the run restores,
    // which the operator may have set or stopped meanwhile.
    const quint8 modus = m_lauf ? m_lauf->AutomatikModus() : satz.Modus;
    if (modus == 0)
        m_panels[2]->setText(start + ui->inaktiv_Label->text());
    else
        m_panels[2]->setText(start + DatumZeitText(satz.StartDatum, satz.StartZeit));
    AutomatikAktionenSetzen();
    const QString fremd = QStringLiteral("Den Automatikstart führt eine andere Kopie des Programms aus.");
    const QString nurSitzung = t_ListenLauf::AutomatikSperrHinweis();
    // Panel 3 by priority: another copy runs the schedule, the session-only hint, then the last
    // start. Otherwise it is cleared only if it still shows one of the two hints, so other texts
    // stay.
    if (m_lauf && m_lauf->AutomatikFremd())
        m_panels[3]->setText(fremd);
    else if (m_lauf && m_lauf->AutomatikNurSitzung())
        m_panels[3]->setText(nurSitzung);
    else if (!satz.LetztesDatum.isEmpty())
        m_panels[3]->setText(ui->Start_Label->toolTip() + QStringLiteral(": ")
                             + DatumZeitText(satz.LetztesDatum, satz.LetzteZeit));
    else if (m_panels[3]->text() == fremd || m_panels[3]->text() == nurSitzung)
        m_panels[3]->clear();
}

void TDV_HauptFormular::AutomatikAktionenSetzen()
{
    // The automatic settings are the business of the copy that runs the schedule.
    const bool eigene = !m_lauf || !m_lauf->AutomatikFremd();
    // Both actions need a configuration with a non-empty list. Stopping also needs an automatic
    // mode above 0, so it is off when there is no run object.
    const bool hatTasks = Konfiguration && Konfiguration->Taskliste && Konfiguration->Taskliste->TaskAnzahl() > 0;
    const quint8 modus = m_lauf ? m_lauf->AutomatikModus() : 0;
    ui->Aktion_AutomatischAusfuehren->setEnabled(hatTasks && eigene);
    ui->Aktion_Anhalten->setEnabled(hatTasks && eigene && modus > 0);
}

void TDV_HauptFormular::ProtokollAnzeigen()
{
    // The preview, print and clear-log actions are shown only with the log.
    const bool zeigen = ui->AktionProtokoll_Schalten->isChecked();
    ui->Anz_StringGrid->setVisible(zeigen);
    if (zeigen && PtkForm)
        PtkForm->Aktualisieren();
    ui->Aktion_Seitenansicht->setVisible(zeigen);
    ui->Aktion_Drucken->setVisible(zeigen);
    ui->Aktion_PtkLoeschen->setVisible(zeigen);
}

void TDV_HauptFormular::DatumUhrzeitZeigen(const QString &datum, const QString &uhrzeit)
{
    m_panels[0]->setText(datum);
    m_panels[1]->setText(uhrzeit);
}

void TDV_HauptFormular::Minimieren()
{
    // The maximized state is cleared while minimizing.
    setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}

void TDV_HauptFormular::Wiederherstellen()
{
    // Both states are cleared, so a maximized window comes back at normal size.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

t_LaufFenster::t_AbfrageErgebnis TDV_HauptFormular::AbfrageZeigen(t_TaskObjekt &task)
{
    return m_dialoge->Abfrage(task);
}

void TDV_HauptFormular::AbfrageBestaetigen()
{
    m_dialoge->AbfrageBestaetigen();
}

bool TDV_HauptFormular::ModalerDialogOffen() const
{
    return DialogOffen();
}

bool TDV_HauptFormular::DialogOffen() const
{
    // True while Qt has an active modal widget or AngezeigtAnzahl counts a shown TDV_Dialog.
    return QApplication::activeModalWidget() != nullptr || TDV_Dialog::AngezeigtAnzahl() > 0;
}

bool TDV_HauptFormular::AutomatikDialogZeigen(t_AutoStartSatz &satz)
{
    return m_dialoge->AutomatikBearbeiten(satz);
}
