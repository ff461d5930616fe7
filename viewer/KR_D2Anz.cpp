/*
 * Runs the file viewer window around one TDateiSicht. Its tool bar buttons open a file, set up the
 * printer and print, select all, copy, search, go to a line, switch to hex and back, set the tab
 * size and pick the font. Status from the view fills the header with the caret position, the line
 * count and the size, and refreshes the copy button. Searches run through the shared search form,
 * and the last search data is kept for Search Next. A close requested during one of the view's
 * waits is carried out once the wait has ended.
 */
#include "KR_D2Anz.h"

#include "ui_KR_D2Anz.h"

#include "Bediener.h"
#include "DateiDruck.h"
#include "DateiSicht.h"
#include "Drucker.h"
#include "KR_Text.h"
#include "KnopfSymbole.h"
#include "Kr_Eing.h"
#include "Suche.h"
#include "Win1252.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <limits>
#include <utility>

namespace {

// The options of the display's search for the options of a search record.
quint8 SuchOptionen(quint8 optionen, bool abAnfangErlaubt)
{
    quint8 ergebnis = 0;
    if (optionen & sd_Rueckwaerts)
        ergebnis |= so_Rueckwaerts;
    if (optionen & sd_SchreibweiseBeachten)
        ergebnis |= so_SchreibweiseBeachten;
    // A next search passes false here, so so_GanzeDatei is left out even when the record asks to
    // start from the beginning.
    if (abAnfangErlaubt && (optionen & sd_AbAnfang))
        ergebnis |= so_GanzeDatei;
    return ergebnis;
}

} // namespace

TDateiAnzeiger_Form::TDateiAnzeiger_Form(QWidget *parent)
    : TKrForm(20600, parent)
{
    // Each row gives one button its icon and its click handler.
    const struct {
        QToolButton *knopf;
        t_KnopfSymbol symbol;
        void (TDateiAnzeiger_Form::*handler)();
    } kKnoepfe[] = {
        {ui->DateiOeffnen_Knopf, t_KnopfSymbol::Oeffnen, &TDateiAnzeiger_Form::DateiOeffnen_KnopfClick},
        {ui->Drucker_Knopf, t_KnopfSymbol::DruckerEinrichten, &TDateiAnzeiger_Form::Drucker_KnopfClick},
        {ui->Drucken_Knopf, t_KnopfSymbol::Drucken, &TDateiAnzeiger_Form::Drucken_KnopfClick},
        {ui->AllesMarkieren_Knopf, t_KnopfSymbol::AllesMarkieren, &TDateiAnzeiger_Form::AllesMarkieren_KnopfClick},
        {ui->ZwischenAblage_Knopf, t_KnopfSymbol::Kopieren, &TDateiAnzeiger_Form::ZwischenAblage_KnopfClick},
        {ui->Suchen_Knopf, t_KnopfSymbol::Suchen, &TDateiAnzeiger_Form::Suchen_KnopfClick},
        {ui->SucheWeiter_Knopf, t_KnopfSymbol::WeiterSuchen, &TDateiAnzeiger_Form::SucheWeiter_KnopfClick},
        {ui->GeheZuZeile_Knopf, t_KnopfSymbol::GeheZuZeile, &TDateiAnzeiger_Form::GeheZuZeile_KnopfClick},
        {ui->AnzeigeModus_Knopf, t_KnopfSymbol::AnzeigeModus, &TDateiAnzeiger_Form::AnzeigeModus_KnopfClick},
        {ui->TabulatorEinstellen_Knopf, t_KnopfSymbol::Tabulator,
         &TDateiAnzeiger_Form::TabulatorEinstellen_KnopfClick},
        {ui->SchrifKnopf, t_KnopfSymbol::Schrift, &TDateiAnzeiger_Form::SchrifKnopfClick},
    };
    for (const auto &k : kKnoepfe) {
        k.knopf->setIcon(KnopfSymbol(k.symbol));
        connect(k.knopf, &QToolButton::clicked, this, k.handler);
    }

    TDateiSicht &sicht = *ui->Viewer1;
    sicht.SetBorderStyle(TBasisSicht::t_Rahmen::bsNone);
    // Courier New is requested; the style hint and fixed pitch let Qt choose another fixed-width
    // font where Courier New is missing.
    QFont schrift(QStringLiteral("Courier New"), 10);
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    sicht.SetFixedFont(schrift);
    connect(&sicht, &TBasisSicht::ShowStatus, this, &TDateiAnzeiger_Form::Viewer1ShowStatus);
    // A close that came during a wait is carried out once the operation that waited has
    // ended (queued: it returns to the event loop first).
    connect(&sicht, &TBasisSicht::WartenVorbei, this, [this] {
        // std::exchange clears the flag, so a later wait's end does not close the window again.
        if (std::exchange(m_schliessenNachWarten, false))
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    });
    sicht.setFocus();
    // Centres the window, at its current size, on its screen's available area.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
}

TDateiAnzeiger_Form::~TDateiAnzeiger_Form() = default;

TDateiSicht &TDateiAnzeiger_Form::Sicht() const
{
    return *ui->Viewer1;
}

bool TDateiAnzeiger_Form::DateiLaden(const QString &name)
{
    TDateiSicht &sicht = *ui->Viewer1;
    const QFileInfo datei(name);
    bool geladen = false;
    // Only an existing path that is not a folder is opened. An empty name opens nothing and only
    // beeps, with no message.
    if (!name.isEmpty() && datei.exists() && !datei.isDir()) {
        sicht.SetFileName(name);
        sicht.SetIsOpen(true);
        geladen = true;
    } else {
        if (!name.isEmpty())
            t_Bediener::Instanz().Nachricht({ui->NG_Label->text() + QStringLiteral(" \"") + name
                                             + QStringLiteral("\" ") + ui->NG_Label->toolTip()});
        sicht.SetIsOpen(false);
        // The name is set even when the file is not loaded, so the title shows it.
        sicht.SetFileName(name);
        t_Bediener::Instanz().Piepen();
    }
    // The title and the buttons follow the new state in both branches.
    TitelAktualisieren();
    KnoepfeAktualisieren();
    KopierKnopfAktualisieren();
    return geladen;
}

void TDateiAnzeiger_Form::TitelAktualisieren()
{
    // The hex label or the text label names the display's mode in the title and in the mode
    // button's tool tip.
    const QLabel *art = ui->Viewer1->InHexMode() ? ui->Binaer_Label : ui->ASCII_Label;
    setWindowTitle(art->text() + QStringLiteral(": ") + ui->Viewer1->FileName());
    ui->AnzeigeModus_Knopf->setToolTip(art->toolTip());
}

void TDateiAnzeiger_Form::KnoepfeAktualisieren()
{
    // The buttons are enabled only while LineCount() is above 0. Search Next also needs a search
    // text.
    const bool zeilen = ui->Viewer1->LineCount() > 0;
    for (QToolButton *knopf : {ui->Drucken_Knopf, ui->Suchen_Knopf, ui->GeheZuZeile_Knopf, ui->AllesMarkieren_Knopf,
                               ui->AnzeigeModus_Knopf})
        knopf->setEnabled(zeilen);
    ui->SucheWeiter_Knopf->setEnabled(zeilen && !m_suchDaten.SuchText.isEmpty());
}

void TDateiAnzeiger_Form::KopierKnopfAktualisieren()
{
    t_Position anfang;
    t_Position ende;
    // Copying needs lines and a selection, as GetSelection reports it.
    ui->ZwischenAblage_Knopf->setEnabled(ui->Viewer1->LineCount() > 0 && ui->Viewer1->GetSelection(anfang, ende));
}

void TDateiAnzeiger_Form::Viewer1ShowStatus(t_Zeile zeile, int spalte)
{
    const TDateiSicht &sicht = *ui->Viewer1;
    // Line and column are shown counting from 1. The column is widened to qint64 so that adding 1
    // cannot overflow int.
    ui->Header1_Abschnitt0->setText(ui->Pos_Label->text() + u' ' + QString::number(zeile + 1) + u' '
                                    + ui->Pos_Label->toolTip() + u' ' + QString::number(qint64(spalte) + 1));
    // While the lines are not yet all counted, the line count is left out.
    const QString zeilen = sicht.LineCount() == kZeilenOffen
                               ? QString()
                               : QString::number(sicht.LineCount()) + QStringLiteral(" Zeilen, ");
    ui->Header1_Abschnitt1->setText(ui->Groesse_Label->text() + QStringLiteral(": ") + zeilen
                                    + QString::number(sicht.FileSize()) + QStringLiteral(" Bytes."));
    KopierKnopfAktualisieren();
}

void TDateiAnzeiger_Form::closeEvent(QCloseEvent *e)
{
    // Not while the display waits for a long walk over the file, which reads it until then:
    // the window closes when the wait has ended. (A close from the window manager is held
    // back with the operator's input and comes only then; one the program asks for comes
    // at once.)
    if (ui->Viewer1->Wartet()) {
        // The ignored close is requested again from the WartenVorbei handler.
        m_schliessenNachWarten = true;
        e->ignore();
        return;
    }
    // The view's file is closed before the window closes.
    FormClose();
    QMainWindow::closeEvent(e);
}

void TDateiAnzeiger_Form::FormClose()
{
    ui->Viewer1->SetIsOpen(false);
}

// ---- tool bar ----

void TDateiAnzeiger_Form::DateiOeffnen_KnopfClick()
{
    DateiAuswaehlen(ui->Viewer1->FileName());
}

void TDateiAnzeiger_Form::Drucker_KnopfClick()
{
    // Drucker() is shared, so the settings made here also hold for the print dialog.
    QPageSetupDialog dialog(&Drucker(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.exec();
}

void TDateiAnzeiger_Form::Drucken_KnopfClick()
{
    QPrintDialog dialog(&Drucker(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    t_Position anfang;
    t_Position ende;
    // Printing to a file is always offered, and printing a selection only while there is one.
    QAbstractPrintDialog::PrintDialogOptions optionen = QAbstractPrintDialog::PrintToFile;
    if (ui->Viewer1->GetSelection(anfang, ende))
        optionen |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(optionen);
    // The range starts at all pages each time the dialog opens.
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A file behind another user's link is not written; the operator learns which link
    // it is.
    if (const QString abgelehnt = DruckDateiAbgelehnt(Drucker().outputFileName()); !abgelehnt.isEmpty()) {
        t_Bediener::Instanz().Fehlermeldung(abgelehnt);
        return;
    }
    // A selection range prints the selection; any other range prints the whole file.
    DateiDrucken(*ui->Viewer1, Drucker(),
                 dialog.printRange() == QAbstractPrintDialog::Selection ? t_DruckUmfang::Auswahl
                                                                         : t_DruckUmfang::Alles);
}

void TDateiAnzeiger_Form::AllesMarkieren_KnopfClick()
{
    ui->Viewer1->SelectAll(TBasisSicht::t_CaretOrt::AmAnfang);
}

void TDateiAnzeiger_Form::ZwischenAblage_KnopfClick()
{
    ui->Viewer1->CopyToClipboard();
}

void TDateiAnzeiger_Form::Suchen_KnopfClick()
{
    if (!Suchen_Form)
        return;
    // The form calls back SuchenAusfuehren for each search it runs. The id and the mode it passes
    // are not used.
    Suchen_Form->Ausfuehren(m_suchDaten, 0, {}, TSuchen_Form::t_Ersetzen::Nein,
                            [this](qint32 kennung, const TSuchDaten &daten, quint8 modus) {
                                return SuchenAusfuehren(kennung, daten, modus);
                            });
}

bool TDateiAnzeiger_Form::SuchenAusfuehren(qint32, const TSuchDaten &daten, quint8)
{
    // The data is kept even when nothing is found, so Search Next uses the latest text and
    // options.
    m_suchDaten = daten;
    // Only this first search may start from the file's beginning, if the record asks for it.
    if (!finde(daten.SuchText, SuchOptionen(daten.Optionen, true))) {
        nichtGefunden(daten.SuchText);
        return false;
    }
    KnoepfeAktualisieren();
    // One connection, however often something is found: one click, one search.
    if (Suchen_Form)
        connect(Suchen_Form->WeiterSuchenKnopf(), &QPushButton::clicked, this,
                &TDateiAnzeiger_Form::SucheWeiter_KnopfClick, Qt::UniqueConnection);
    return true;
}

void TDateiAnzeiger_Form::SucheWeiter_KnopfClick()
{
    const bool gefunden = finde(m_suchDaten.SuchText, SuchOptionen(m_suchDaten.Optionen, false));
    // The form is told whether the search found something, so its Search Next button can follow
    // that.
    if (Suchen_Form)
        Suchen_Form->WeiterSuchenFreigeben(gefunden);
    if (!gefunden)
        nichtGefunden(m_suchDaten.SuchText);
}

bool TDateiAnzeiger_Form::finde(const QString &text, quint8 optionen)
{
    // The file holds Windows-1252 bytes: a character outside that set occurs nowhere in
    // it (converting it would search for "?" instead).
    return win1252::isRepresentable(text) && ui->Viewer1->FindText(win1252::fromUnicode(text), optionen);
}

void TDateiAnzeiger_Form::nichtGefunden(const QString &text)
{
    t_Bediener::Instanz().Nachricht({u'"' + text + QStringLiteral("\" ") + ui->NG_Label->toolTip()});
}

QString TDateiAnzeiger_Form::eingabe(const QString &titel, const QString &frage, const QString &vorgabe, bool &ok)
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Eingabe_Dialog"));
    dialog.setWindowTitle(titel);
    dialog.setLabelText(frage);
    dialog.setTextValue(vorgabe);
    // ok tells a cancel apart from an accepted empty text; the text is returned in both cases.
    ok = dialog.exec() == QDialog::Accepted;
    return dialog.textValue();
}

void TDateiAnzeiger_Form::GeheZuZeile_KnopfClick()
{
    TDateiSicht &sicht = *ui->Viewer1;
    // While the count is open, kOffeneAnzahl is shown in the prompt instead of a count.
    const t_Zeile anzahl = sicht.LineCount() == kZeilenOffen ? kOffeneAnzahl : sicht.LineCount();
    bool ok = false;
    const QString text = eingabe(ui->Zeile_Label->text(),
                                 ui->Zeile_Label->toolTip() + u' ' + QString::number(anzahl) + u')', {}, ok);
    if (!ok)
        return;
    bool zahl = false;
    // Blanks around the number are ignored, and text that is not a number does nothing.
    const qint64 n = text.trimmed().toLongLong(&zahl);
    if (!zahl)
        return;
    sicht.GotoPosition(n == std::numeric_limits<qint64>::min() ? n : n - 1, 0);
}

void TDateiAnzeiger_Form::AnzeigeModus_KnopfClick()
{
    // Switching the mode changes the title's kind label and the button's tool tip.
    ui->Viewer1->SetInHexMode(!ui->Viewer1->InHexMode());
    TitelAktualisieren();
}

void TDateiAnzeiger_Form::TabulatorEinstellen_KnopfClick()
{
    bool ok = false;
    // The current tab size is offered as the default answer.
    const QString text = eingabe(ui->Tab_Label->text(), ui->Tab_Label->toolTip() + u':',
                                 QString::number(ui->Viewer1->TabSize()), ok);
    bool zahl = false;
    const int n = text.trimmed().toInt(&zahl);
    // Only 0 to 255, the range of quint8, is accepted. Any other input, or a cancel, leaves the
    // tab size as it is.
    if (ok && zahl && n >= 0 && n <= 255)
        ui->Viewer1->SetTabSize(static_cast<quint8>(n));
}

void TDateiAnzeiger_Form::SchrifKnopfClick()
{
    QFontDialog dialog(ui->Viewer1->FixedFont(), this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    // Only fixed-width fonts are offered, in Qt's own dialog rather than the platform's.
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        ui->Viewer1->SetFixedFont(dialog.selectedFont());
}

bool TDateiAnzeiger_Form::DateiAuswaehlen(const QString &name)
{
    // Without the path mask form no dialog can be shown, so nothing is loaded.
    if (!DateiPfadMaske)
        return false;
    TPfadAuswahl auswahl;
    // The dialog starts in the current file's folder with its file name filled in.
    auswahl.Pfad = BackslashAnhaengen(VerzeichnisTeil(name));
    auswahl.Dateiname = DateinameTeil(name);
    auswahl.DateiArt = 0; // the kinds of export data
    DateiPfadMaske->FilterIndexErmitteln(auswahl.DateiArt, auswahl.Dateiname, auswahl.FilterIndex);
    DateiPfadMaske->DateiOeffnenDialog(auswahl);
    // Only a confirmed choice is loaded, and the result is whether DateiLaden opened it.
    return auswahl.Bestaetigt && DateiLaden(auswahl.Pfad + auswahl.Dateiname);
}
