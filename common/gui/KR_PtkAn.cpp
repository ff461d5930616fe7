/*
 * Implements the log viewer form. It loads the ring log into a one-column grid, keeps that grid
 * scrolled to its newest line, and hands the grid to the table printer for printing, preview pages
 * and page counts. Loading runs Leeren, then adds one row per log line, then closes the log;
 * Aktualisieren trims the trailing empty row and starts the scrolling. Every printout and page
 * count first goes through Einrichten, which copies Druckeinstellung, the margins and the fonts
 * into TabDruck. Ausgeben then picks the device; the preview calls back into Ausgeben for each
 * page it shows, with the device switched to preview for that call only.
 */
#include "KR_PtkAn.h"

#include "ui_KR_PtkAn.h"

#include "Bediener.h"
#include "Drucker.h"
#include "GitterTabelle.h"
#include "KR_Datum.h"
#include "Kr_Eing.h"
#include "KR_Text.h"
#include "KR_Vor.h"
#include "Kr_TbPrt.h"
#include "Meldung.h"
#include "Protokoll.h"
#include "PtkDatei.h"

#include <QFontDialog>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>

TPtkForm *PtkForm = nullptr;

namespace {

// The title row is padded with blanks to this width.
constexpr int kTitelBreite = 79;

enum class Symbol { Einrichten, Drucken, Vorschau, Loeschen, Schrift };

// The glyphs of the five buttons, drawn on 20 x 20 pixels.
QIcon symbol(Symbol art)
{
    // Outlines sit on half-pixel coordinates so that the 1-pixel antialiased lines cover whole
    // pixels.
    QPixmap bild(20, 20);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // Shared by the setup glyph and the print glyph; the setup glyph adds a blue disc with a white
    // centre over the printer's lower right corner.
    const auto drucker = [&p] {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 1.5, 9, 6)); // paper
        p.setBrush(QColor(0xB0, 0xB0, 0xB0));
        p.drawRect(QRectF(1.5, 7.5, 17, 7)); // body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 12.5, 11, 6)); // sheet coming out
    };
    switch (art) {
    case Symbol::Einrichten:
        drucker();
        p.setBrush(QColor(0x30, 0x60, 0xC0));
        p.drawEllipse(QPointF(15, 15), 4, 4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(15, 15), 1.5, 1.5);
        break;
    case Symbol::Drucken:
        drucker();
        break;
    case Symbol::Vorschau:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 15));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x30, 0x60, 0xC0), 2));
        p.drawEllipse(QPointF(11, 10), 4, 4);
        p.drawLine(QPointF(14, 13), QPointF(18.5, 18.5));
        break;
    case Symbol::Loeschen:
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(16, 16));
        p.drawLine(QPointF(16, 4), QPointF(4, 16));
        break;
    case Symbol::Schrift: {
        QFont schrift(QStringLiteral("Serif"));
        schrift.setPixelSize(17);
        schrift.setBold(true);
        p.setFont(schrift);
        p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    }
    return QIcon(bild);
}

} // namespace

TPtkForm::TPtkForm(QWidget *parent)
    : TKrForm(this, PtkForm, 20000, parent)
{
    FormCreate();
}

TPtkForm::~TPtkForm() = default;

void TPtkForm::FormCreate()
{
    setWindowFlag(Qt::Window);
    // The form's own grid is the display grid until GitterSetzen hands over another one.
    m_anzeige = ui->Anz_StringGrid;
    // Each grid that has been the display grid stays connected; the handlers act only while it is
    // still m_anzeige.
    AnzeigeBeobachten(*m_anzeige);
    FontDialog1 = new QFontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->setOption(QFontDialog::DontUseNativeDialog);
    // The class library's default font size with the name the form sets.
    QFont schrift(QStringLiteral("Courier New"), 8);
    schrift.setStyleHint(QFont::TypeWriter);
    FontDialog1->setCurrentFont(schrift);
    m_anzeige->setFont(schrift);
    TabDruck = new TKR_TabDruck(this);

    ui->DruckerEinstellen_Knopf->setIcon(symbol(Symbol::Einrichten));
    ui->Drucken_Knopf->setIcon(symbol(Symbol::Drucken));
    ui->Vorschau_Knopf->setIcon(symbol(Symbol::Vorschau));
    ui->Loeschen_Knopf->setIcon(symbol(Symbol::Loeschen));
    ui->Schrift_Knopf->setIcon(symbol(Symbol::Schrift));
    connect(ui->DruckerEinstellen_Knopf, &QToolButton::clicked, this, &TPtkForm::Einstellen_KnopfClick);
    connect(ui->Drucken_Knopf, &QToolButton::clicked, this, &TPtkForm::Drucken_KnopfClick);
    connect(ui->Vorschau_Knopf, &QToolButton::clicked, this, &TPtkForm::Vorschau_KnopfClick);
    connect(ui->Loeschen_Knopf, &QToolButton::clicked, this, &TPtkForm::LoeschKnopfClick);
    connect(ui->Schrift_Knopf, &QToolButton::clicked, this, &TPtkForm::SchrifKnopfClick);
}

void TPtkForm::resizeEvent(QResizeEvent *ereignis)
{
    QWidget::resizeEvent(ereignis);
    // This always sizes column 0 of the current display grid, even when that grid belongs to
    // another window; e.g. a grid 800 pixels wide gets a 782-pixel column.
    m_anzeige->setColumnWidth(0, m_anzeige->width() - 18);
}

void TPtkForm::GitterSetzen(QTableWidget *gitter)
{
    // A null grid leaves the current display grid in place.
    if (!gitter)
        return;
    m_anzeige = gitter;
    AnzeigeBeobachten(*gitter);
    gitter->setFocusPolicy(Qt::NoFocus);
    gitter->setColumnCount(1);
    gitter->setFrameShape(QFrame::StyledPanel);
    gitter->setFrameShadow(QFrame::Sunken);
    // e.g. a 700-pixel grid gets a 680-pixel column, and a 500-pixel grid gets 580, which is wider
    // than the grid itself.
    const int breite = gitter->width() >= 600 ? gitter->width() - 20 : 580;
    gitter->horizontalHeader()->setDefaultSectionSize(breite);
    gitter->setColumnWidth(0, breite);
    // The minimum row height is lowered to 20 if it was higher, so that it cannot keep rows taller
    // than the default of 20 set next.
    gitter->verticalHeader()->setMinimumSectionSize(std::min(gitter->verticalHeader()->minimumSectionSize(), 20));
    gitter->verticalHeader()->setDefaultSectionSize(20);
    FesteSpaltenSetzen(*gitter, 0);
    // Row 0 for the title plus one empty row, the same shape Leeren leaves.
    gitter->setRowCount(2);
    // The grid keeps the font it has now, whatever its parent's becomes.
    gitter->setFont(gitter->font());
}

void TPtkForm::Leeren()
{
    // Shrinking to 0 rows first discards all old cell contents before the two rows come back
    // empty.
    m_anzeige->setRowCount(0);
    m_anzeige->setRowCount(2);
    // The title is a translated label text padded with blanks to 79 characters.
    ZellenTextSetzen(*m_anzeige, 0, 0, LeerzeichenAuffuellen(ui->Abfrage_Label_1->text(), kTitelBreite));
}

bool TPtkForm::Laden()
{
    // No repainting while the grid fills.
    m_anzeige->setUpdatesEnabled(false);
    Leeren();
    ProtokollModus(true);
    // A log that cannot be opened counts as zero lines: the loop does nothing, but
    // ProtokollSchliessen still runs.
    const quint16 anzahl = ProtokollOffen() ? ProtokollAnzahl() : 0;
    bool gelesen = false;
    // Log lines are numbered from 1; the first failed read ends the loading and keeps the lines
    // read so far.
    for (int i = 1; i <= anzahl; ++i) {
        QString zeile;
        if (!ProtokollLesen(quint16(i), zeile))
            break;
        const int letzte = m_anzeige->rowCount() - 1;
        // A line that a writer put down raw (an older one, or one of another program that
        // shares the log) shows its control characters escaped, as they are written now.
        ZellenTextSetzen(*m_anzeige, 0, letzte,
                         SteuerzeichenMaskiert(OemUmlauteNachAnsi(zeile), t_PtkDatei::ZeilenLaenge));
        m_anzeige->setRowCount(letzte + 2);
        gelesen = true;
    }
    ProtokollSchliessen();
    // Repainting resumes even when no line was read.
    m_anzeige->setUpdatesEnabled(true);
    return gelesen;
}

void TPtkForm::Aktualisieren()
{
    // No scrolling while the grid fills.
    m_neuesteZeigen = false;
    // Without a line read the grid holds the title and one empty row; with lines the
    // empty row after the last one goes.
    const bool gelesen = Laden();
    // e.g. three lines leave 5 rows, trimmed here to 4.
    if (gelesen)
        m_anzeige->setRowCount(m_anzeige->rowCount() - 1);
    // Only the form's own grid brings the window up; a grid handed over by GitterSetzen is
    // refreshed without the form appearing.
    if (m_anzeige == ui->Anz_StringGrid)
        show();
    // The end of the log comes into view.
    m_neuesteZeigen = gelesen;
    // This explicit call covers a fill that leaves the scroll range unchanged, where rangeChanged
    // would not fire.
    NeuesteZeigen();
}

void TPtkForm::NeuesteZeigen()
{
    if (!m_neuesteZeigen)
        return;
    QTableWidget &g = *m_anzeige;
    const int zeilen = g.rowCount();
    // e.g. 25 rows with 1 fixed row give 16 as the top row, and row 24 is then made visible.
    if (zeilen > 10) {
        const int oben = zeilen + FesteZeilen(g) - 10;
        // std::min keeps the index inside the grid when there are ten or more fixed rows.
        g.scrollTo(g.model()->index(std::min(oben, zeilen - 1), 0), QAbstractItemView::PositionAtTop);
    }
    // This also runs for 10 rows or fewer, and it moves the view down again when fewer than 10
    // rows fit into it.
    g.scrollTo(g.model()->index(zeilen - 1, 0), QAbstractItemView::EnsureVisible);
}

void TPtkForm::AnzeigeBeobachten(QTableWidget &gitter)
{
    QScrollBar *leiste = gitter.verticalScrollBar();
    connect(leiste, &QAbstractSlider::rangeChanged, this, [this, &gitter] {
        if (&gitter == m_anzeige)
            NeuesteZeigen();
    });
    // The operator's own scrolling (the scroll bar, the wheel) keeps its place.
    connect(leiste, &QAbstractSlider::actionTriggered, this, [this] { m_neuesteZeigen = false; });
}

void TPtkForm::Einrichten(QSize seite)
{
    // Runs before every page count and every output, so that TabDruck reflects the current grid,
    // settings, font and page size.
    const t_DruckEinstellung &e = Druckeinstellung;
    TKR_TabDruck &d = *TabDruck;
    d.Table = m_anzeige;
    d.AusgabeGeraet = e.AusgabeGeraet;
    d.DruckInDatei = e.DruckInDatei;
    d.DruckDateiName = e.DruckDateiName;
    d.Druck_Bereich = e.Druck_Bereich;
    d.Von_Seite = e.Von_Seite;
    d.Bis_Seite = e.Bis_Seite;
    d.Ausrichtung = e.Ausrichtung;
    d.Rahmen = e.Rahmen;
    d.Spalten_Trennlinien = e.Spalten_Trennlinien;
    d.Zeilen_Trennlinien = e.Zeilen_Trennlinien;
    d.Position_SeitenNr = e.Position_SeitenNr;
    d.Position_Datum = e.Position_Datum;

    d.Breite = seite.width();
    d.Hoehe = seite.height();
    // The bottom margin divides by 80, not 100.
    d.DruckSeitenRand_Links = Raender[0] * d.Breite / 100;
    d.DruckSeitenRand_Oben = Raender[1] * d.Hoehe / 100;
    d.DruckSeitenRand_Rechts = Raender[2] * d.Breite / 100;
    d.DruckSeitenRand_Unten = Raender[3] * d.Hoehe / 80;

    d.KopfZeilenLoeschen();
    d.DruckAuftragsName = QStringLiteral("Protokoll_Ausgabe: ") + d.KopfZeile();

    QFont schrift = m_anzeige->font();
    // The point size is at least 1, so the printer fonts below never get a zero or negative point
    // size.
    const int punkte = std::max(PunktGroesse(schrift), 1);
    schrift.setPointSize(punkte);
    schrift.setBold(false);
    schrift.setItalic(false);
    d.Schrift_DatenZeilen = schrift;
    d.Schrift_SpaltenUeberschriftZeilen = schrift;
    d.Schrift_SpaltenUeberschriftZeilen.setBold(true);
    d.Schrift_DatumSeitenzahl = schrift;
    d.Schrift_DatumSeitenzahl.setItalic(true);
    d.Schrift_TabellenUeberschriftZeilen = schrift;
    // The table heading prints at twice the size, e.g. 16 points for an 8-point grid font.
    d.Schrift_TabellenUeberschriftZeilen.setPointSize(2 * punkte);
    d.Schrift_TabellenUeberschriftZeilen.setItalic(true);

    // The gaps are half a percent of the page, e.g. 33 pixels horizontally for a page 6600 pixels
    // high.
    d.Luecke_Waagerecht = d.Hoehe / 200;
    d.Luecke_Senkrecht = d.Breite / 200;
    d.Datums_Label = HeuteDatumText(u"dd.mm.yyyy");
    // Every device lays the page out as the printer does.
    d.Aufloesung = Drucker().resolution();
}

int TPtkForm::SeitenAnzahl()
{
    // Einrichten runs first because the count depends on the grid, font and page size it hands to
    // TabDruck.
    Einrichten(DruckSeitenGroesse(SeitenAusrichtung));
    return std::max(TabDruck->SeitenZaehlen(), 1);
}

void TPtkForm::Ausgeben()
{
    // A printout lets events through; a second one waits for the first to end.
    if (m_gibtAus)
        return;
    m_gibtAus = true;
    // The guard clears the flag on every return below, the early ones included.
    const auto fertig = qScopeGuard([this] { m_gibtAus = false; });

    const t_AusgabeGeraet geraet = Druckeinstellung.AusgabeGeraet;
    // Printing into a file asks for the file first; cancelling the dialog ends the output without
    // a beep.
    if (geraet == AG_Drucker && Druckeinstellung.DruckInDatei && !AusgabeDateiWaehlen())
        return;
    if (geraet == AG_Vorschau && !KR_Vorschau) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    const QSize seite = DruckSeitenGroesse(SeitenAusrichtung);
    Einrichten(seite);
    QPainter maler;
    if (geraet == AG_Vorschau) {
        // The preview outputs only the page Seite, clamped into the range of quint16.
        TabDruck->Von_Seite = TabDruck->Bis_Seite = quint16(std::clamp(Seite, 0, 0xFFFF));
        TabDruck->Druck_Bereich = t_DruckBereich::Seitenzahlen;
        KR_Vorschau->setWindowTitle(KR_Vorschau->VorschauTitel() + u'-' + windowTitle());
        // The printer page, scaled into the page image.
        QImage &bild = KR_Vorschau->Bild();
        maler.begin(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setRenderHint(QPainter::TextAntialiasing);
        // One factor for both axes keeps the page's proportions, e.g. a 600 x 850 image and a 4800
        // x 6600 page give min(0.125, 0.1288) = 0.125.
        const double massstab =
            std::min(double(bild.width()) / seite.width(), double(bild.height()) / seite.height());
        maler.scale(massstab, massstab);
        // Canvas points to this painter only for the duration of the output; it is cleared after
        // Drucken returns and before the painter goes out of scope.
        TabDruck->Canvas = &maler;
    }
    // The log prints in the orientation of the printer setup; the printer keeps its own.
    QPrinter &drucker = Drucker();
    const QPageLayout::Orientation vorher = drucker.pageLayout().orientation();
    drucker.setPageOrientation(SeitenAusrichtung);
    const bool gedruckt = TabDruck->Drucken();
    // The printer's previous orientation comes back whether or not the output succeeded.
    drucker.setPageOrientation(vorher);
    TabDruck->Canvas = nullptr;
    if (!gedruckt)
        t_Bediener::Instanz().Piepen();
}

void TPtkForm::Drucken_KnopfClick()
{
    // The button always outputs to the printer, replacing any other device in the settings.
    Druckeinstellung.AusgabeGeraet = AG_Drucker;
    Ausgeben();
}

void TPtkForm::Vorschau()
{
    if (!KR_Vorschau) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    const int seiten = SeitenAnzahl();
    // A log that shrank since the last preview opens at its last page.
    Seite = std::clamp(Seite, 1, seiten);
    // The preview calls back for each page it shows, and the callback draws that page into the
    // preview's image through Ausgeben.
    KR_Vorschau->Anzeigen(Seite, seiten, [this](int seite) { VorschauSeiteZeichnen(seite); });
}

void TPtkForm::VorschauSeiteZeichnen(int seite)
{
    Seite = seite;
    // The device is switched to preview for this one page and then restored, so the print button
    // keeps the chosen device.
    const t_AusgabeGeraet vorher = Druckeinstellung.AusgabeGeraet;
    Druckeinstellung.AusgabeGeraet = AG_Vorschau;
    Ausgeben();
    Druckeinstellung.AusgabeGeraet = vorher;
}

bool TPtkForm::DruckerEinstellen()
{
    // The setup dialog receives the page count of the current layout.
    const int seiten = SeitenAnzahl();
    if (!TabDruck->DruckerEinrichten(seiten))
        return false;
    // Only device, file and page range are copied back; the layout fields of Druckeinstellung stay
    // as they were.
    Druckeinstellung.AusgabeGeraet = TabDruck->AusgabeGeraet;
    Druckeinstellung.DruckInDatei = TabDruck->DruckInDatei;
    Druckeinstellung.DruckDateiName = TabDruck->DruckDateiName;
    Druckeinstellung.Druck_Bereich = TabDruck->Druck_Bereich;
    Druckeinstellung.Von_Seite = TabDruck->Von_Seite;
    Druckeinstellung.Bis_Seite = TabDruck->Bis_Seite;
    return true;
}

void TPtkForm::LoeschKnopfClick()
{
    // The grid is emptied only when the log was actually deleted.
    if (ProtokollLoeschen())
        Leeren();
}

void TPtkForm::Einstellen_KnopfClick()
{
    DruckerEinstellen();
}

void TPtkForm::Vorschau_KnopfClick()
{
    Vorschau();
}

void TPtkForm::SchrifKnopfClick()
{
    // The chosen font applies to the current display grid, and the next printout picks it up
    // through Einrichten.
    if (FontDialog1->exec() == QDialog::Accepted)
        m_anzeige->setFont(FontDialog1->selectedFont());
}

bool TPtkForm::AusgabeDateiWaehlen()
{
    // Without the path dialog no file can be chosen, so the output is abandoned.
    if (!DateiPfadMaske)
        return false;
    // Export data, preset to the fifth filter (HTML files).
    TPfadAuswahl auswahl;
    PfadAuswahlSetzen(auswahl, Druckeinstellung.DruckDateiName);
    auswahl.DateiArt = 0;
    auswahl.FilterIndex = 4;
    DateiPfadMaske->DateiSpeichernDialog(auswahl);
    if (!auswahl.Bestaetigt)
        return false;
    // The chosen file also becomes the preset for later printouts.
    Druckeinstellung.DruckDateiName = auswahl.Pfad + auswahl.Dateiname;
    return true;
}
