/*
 * Connects the paged table layout to Qt output. Drucken wraps the grid in t_GitterTabelle and lets
 * t_TabDruckLayout draw it on a TQtDruckFlaeche built over the printer or over Canvas, or with no
 * surface for a file printout. SeitenZaehlen measures on a surface that has no painter.
 * DruckerEinrichten runs the print dialog and writes the range, the pages, the file choice and the
 * orientation back into the layout's fields and SeitenAusrichtung, while the printer keeps its
 * earlier orientation.
 */
#include "Kr_TbPrt.h"

#include "Bediener.h"
#include "DialogEltern.h"
#include "Drucker.h"
#include "GitterTabelle.h"
#include "QtDruckFlaeche.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QVBoxLayout>

// Starts upright. DruckerEinrichten overwrites it with the orientation the dialog ends with,
// whether the dialog was confirmed or not.
QPageLayout::Orientation SeitenAusrichtung = QPageLayout::Portrait;

namespace {

// The hourglass while a printout runs.
class WarteZeiger {
public:
    // Qt stacks override cursors. The destructor removes the one this object pushed, also when
    // Drucken returns early or throws.
    WarteZeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WarteZeiger() { QApplication::restoreOverrideCursor(); }
    WarteZeiger(const WarteZeiger &) = delete;
    WarteZeiger &operator=(const WarteZeiger &) = delete;
};

} // namespace

TKR_TabDruck::TKR_TabDruck(QObject *owner) : QObject(owner)
{
}

std::array<QFont, 4> TKR_TabDruck::schriften() const
{
    // in the order of t_DruckSchrift
    return {Schrift_SpaltenUeberschriftZeilen, Schrift_DatenZeilen, Schrift_DatumSeitenzahl,
            Schrift_TabellenUeberschriftZeilen};
}

// Resolution chain: the printer's for AG_Drucker, otherwise Aufloesung when it is positive,
// otherwise the vertical logical DPI of Canvas's device, and 96 when there is no device.
int TKR_TabDruck::aufloesung() const
{
    if (AusgabeGeraet == AG_Drucker)
        return Drucker().resolution();
    if (Aufloesung > 0)
        return Aufloesung;
    if (Canvas && Canvas->device())
        return Canvas->device()->logicalDpiY();
    return 96;
}

bool TKR_TabDruck::Drucken()
{
    if (!Table)
        return false;
    const t_GitterTabelle tabelle(*Table);
    if (AusgabeGeraet == AG_Drucker) {
        // A file behind another user's link is not written; the operator learns which
        // link it is.
        const QString abgelehnt = DruckDateiAbgelehnt(DruckInDatei ? DruckDateiName : Drucker().outputFileName());
        if (!abgelehnt.isEmpty()) {
            t_Bediener::Instanz().Fehlermeldung(abgelehnt);
            return false;
        }
    }
    const WarteZeiger warten;
    // A file printout is drawn on no surface: the layout is called with a null surface.
    if (AusgabeGeraet == AG_Drucker && DruckInDatei)
        return t_TabDruckLayout::Drucken(tabelle, nullptr);
    if (AusgabeGeraet == AG_Drucker) {
        QPrinter &drucker = Drucker();
        drucker.setDocName(DruckAuftragsName.left(255));
        QPainter maler;
        // begin fails when the printer cannot start the job; nothing has been drawn then.
        if (!maler.begin(&drucker))
            return false;
        TQtDruckFlaeche flaeche(&maler, schriften(), aufloesung(), &drucker);
        const bool gedruckt = t_TabDruckLayout::Drucken(tabelle, &flaeche);
        // end is called even when drawing failed, so the job is closed. The result counts only
        // when drawing, closing and the printer state all succeeded.
        const bool beendet = maler.end();
        return gedruckt && beendet && drucker.printerState() != QPrinter::Error;
    }
    // Every other device draws on the caller's painter, which must already be active.
    if (!Canvas || !Canvas->isActive())
        return false;
    TQtDruckFlaeche flaeche(Canvas, schriften(), aufloesung());
    return t_TabDruckLayout::Drucken(tabelle, &flaeche);
}

int TKR_TabDruck::SeitenZaehlen()
{
    if (!Table)
        return 0;
    // The measuring surface has no painter, only the fonts and the resolution.
    TQtDruckFlaeche messung(nullptr, schriften(), aufloesung());
    return t_TabDruckLayout::SeitenZaehlen(t_GitterTabelle(*Table), messung);
}

void TKR_TabDruck::Zwischendurch()
{
    // Printer and file outputs may be long; a page drawn for the preview is not, and it
    // is drawn inside the preview's own handlers, which must not run again meanwhile.
    if (AusgabeGeraet == AG_Drucker)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TKR_TabDruck::DruckerEinrichten(int seitenZahl)
{
    QPrinter &drucker = Drucker();
    const QPageLayout::Orientation vorher = drucker.pageLayout().orientation();
    drucker.setPageOrientation(SeitenAusrichtung);

    // Above the window that asks (the window whose log is printed), not above the form
    // that owns this object, which may never be shown.
    QPrintDialog dialog(&drucker, DialogEltern());
    // The extra tab carries the DruckInDatei checkbox. Its widget is handed to the dialog through
    // setOptionTabs and read back only after the dialog is confirmed.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
    auto *ausgabe = new QWidget;
    ausgabe->setWindowTitle(QStringLiteral("Ausgabe"));
    auto *inDatei = new QCheckBox(QStringLiteral("Ausgabe in Datei"), ausgabe);
    inDatei->setObjectName(QStringLiteral("DruckInDatei_Box"));
    inDatei->setChecked(DruckInDatei);
    auto *layout = new QVBoxLayout(ausgabe);
    layout->addWidget(inDatei);
    layout->addStretch();
    dialog.setOptionTabs({ausgabe});

    // A page count of 0 counts as one page, so the limits stay valid. For example, seitenZahl 0
    // with Bis_Seite 5 gives seiten 1 and Bis_Seite 1.
    const int seiten = std::max(seitenZahl, 1);
    if (Bis_Seite > seiten)
        Bis_Seite = quint16(std::min(seiten, 0xFFFF));
    dialog.setMinMax(1, seiten);
    // Von_Seite is clamped into 1..Bis_Seite, and a Bis_Seite of 0 counts as 1. For example,
    // Von_Seite 7 with Bis_Seite 4 gives the range 4 to 4.
    dialog.setFromTo(std::clamp<int>(Von_Seite, 1, std::max<int>(Bis_Seite, 1)), std::max<int>(Bis_Seite, 1));
    dialog.setPrintRange(Druck_Bereich == t_DruckBereich::AlleSeiten ? QAbstractPrintDialog::AllPages
                         : Druck_Bereich == t_DruckBereich::Auswahl  ? QAbstractPrintDialog::Selection
                                                                     : QAbstractPrintDialog::PageRange);

    const bool bestaetigt = dialog.exec() == QDialog::Accepted;
    // A cancelled dialog leaves the range, the pages and the file choice as they were.
    if (bestaetigt) {
        switch (dialog.printRange()) {
        case QAbstractPrintDialog::PageRange:
            Druck_Bereich = t_DruckBereich::Seitenzahlen;
            Von_Seite = quint16(dialog.fromPage());
            Bis_Seite = quint16(dialog.toPage());
            break;
        case QAbstractPrintDialog::Selection:
            Druck_Bereich = t_DruckBereich::Auswahl;
            break;
        default:
            Druck_Bereich = t_DruckBereich::AlleSeiten;
            break;
        }
        DruckInDatei = inDatei->isChecked();
    }
    // Taken also on cancel. After that, the printer gets back the orientation it had before the
    // dialog.
    SeitenAusrichtung = drucker.pageLayout().orientation();
    drucker.setPageOrientation(vorher);
    return bestaetigt;
}
