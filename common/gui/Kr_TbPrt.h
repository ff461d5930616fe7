#pragma once

#include "TabDruckLayout.h"

#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QString>

#include <array>

class QPainter;
class QTableWidget;

// The page orientation that the last printer setup left (portrait at start); the preview
// and the log viewer lay out their pages with it.
extern QPageLayout::Orientation SeitenAusrichtung;

// The table printing component: prints a string grid as a paged table (t_TabDruckLayout)
// on the process's printer (Drucker.h), on a painter the caller gives, or as a separated
// text file. The caller sets the grid, the surface and its size, the margins, the fonts
// and the options, then calls Drucken.
class TKR_TabDruck : public QObject, public t_TabDruckLayout {
    Q_OBJECT
public:
    explicit TKR_TabDruck(QObject *owner = nullptr);

    // Fonts of the title rows (their "M" gives the row pitch, their "E" the column
    // scale), the data rows, date and page number, and the header lines; copies.
    QFont Schrift_SpaltenUeberschriftZeilen;
    QFont Schrift_DatenZeilen;
    QFont Schrift_DatumSeitenzahl;
    QFont Schrift_TabellenUeberschriftZeilen;
    // The grid to print; not owned.
    QTableWidget *Table = nullptr;
    // The surface of every device but AG_Drucker: an active painter; not owned.
    QPainter *Canvas = nullptr;
    // The resolution in pixels per inch at which Canvas draws the fonts; 0 takes its
    // device's own. A caller that draws a printer page scaled sets the printer's.
    int Aufloesung = 0;
    // The title of the print job (its first 255 characters).
    QString DruckAuftragsName;

    // Outputs Table (t_TabDruckLayout::Drucken): AG_Drucker prints a job on the printer,
    // or with DruckInDatei writes the file; the other devices draw on Canvas. False when
    // there is no grid, the file cannot be written, there is no active Canvas, or the
    // printer cannot start, take a page or finish the job; also when the file (or the
    // printer's file) lies behind a link of another user, which the operator is told.
    [[nodiscard]] bool Drucken();

    // The number of pages that Drucken draws for Table with all pages, with the fonts at
    // the resolution of the device: the printer's for AG_Drucker. 0 without a grid.
    [[nodiscard]] int SeitenZaehlen();

    // Runs the print dialog on the printer with SeitenAusrichtung, the page limits 1 to
    // the page count (Bis_Seite is lowered to it first), the range, pages and the choice
    // "Ausgabe in Datei" (DruckInDatei). When confirmed, takes range, pages and that
    // choice and returns true. SeitenAusrichtung becomes the orientation the dialog left;
    // the printer gets its own back.
    bool DruckerEinrichten(int seitenZahl);

protected:
    void Zwischendurch() override;

private:
    [[nodiscard]] std::array<QFont, 4> schriften() const;
    [[nodiscard]] int aufloesung() const;
};
