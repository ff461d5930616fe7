#pragma once

#include "KrForm.h"

#include "TabDruckLayout.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QFontDialog;
class QTableWidget;
class TKR_TabDruck;

namespace Ui {
class TPtkForm;
}

// The print settings of the log viewer, kept between printouts (not stored in a file);
// the fields feed the table printer's properties of the same names.
struct t_DruckEinstellung {
    t_AusgabeGeraet AusgabeGeraet = AG_Drucker;
    bool DruckInDatei = false;
    QString DruckDateiName;
    t_DruckBereich Druck_Bereich = t_DruckBereich::AlleSeiten;
    quint16 Von_Seite = 1;
    quint16 Bis_Seite = 99;
    t_Ausrichtung Ausrichtung = t_Ausrichtung::Links;
    bool Rahmen = true;
    bool Spalten_Trennlinien = true;
    bool Zeilen_Trennlinien = true;
    TSeitenNrPos Position_SeitenNr = sp_UntenMitte;
    TSeitenNrPos Position_Datum = sp_ObenRechts;
};

// The log viewer: shows the ring log (Protokoll.h) as a one-column table, prints it,
// previews it page by page (KR_Vorschau), sets up the printer, writes it as a text file
// and deletes the log. It fills a display grid that need not be its own: the main window
// gives it its log grid (GitterSetzen) and calls the operations below instead of the
// form's buttons. Row 0 of the grid is the title, each further row one log line.
// Printout, preview and page count share one layout, that of the printer page in the
// orientation of the last printer setup (SeitenAusrichtung). Translated with the text
// base 20000.
class TPtkForm : public TKrForm<TPtkForm, QWidget, Ui::TPtkForm> {
    Q_OBJECT
public:
    // The first form created becomes PtkForm.
    explicit TPtkForm(QWidget *parent = nullptr);
    ~TPtkForm() override;

    // Makes the grid (any QTableWidget; not owned) the display grid: no tab stop, one
    // column as wide as the grid less 20 pixels (580 for a grid narrower than 600), rows
    // 20 pixels high, no fixed column, 2 rows, its own font.
    void GitterSetzen(QTableWidget *gitter);
    [[nodiscard]] QTableWidget *Anzeige() const { return m_anzeige; }

    // Reads the log into the display grid, oldest line first, each line with its OEM
    // umlauts mapped and cut to 132 characters; the grid ends with an empty row. True when
    // a line was read.
    bool Laden();
    // Reloads the log: one row per line after the title, the end of the log scrolled into
    // view (NeuesteZeigen); an empty or unreadable log leaves the title and one empty row.
    // Shows the form when the display grid is its own.
    void Aktualisieren();

    // The printer setup on the page count of the printout; true when confirmed, and the
    // range, pages and file choice are kept.
    bool DruckerEinstellen();
    // Prints the log on the printer, or into the text file chosen then.
    void Drucken_KnopfClick();
    // Shows the preview at page Seite.
    void Vorschau();
    // Deletes the log file after question 54 and empties the grid.
    void LoeschKnopfClick();

    // Outputs the display grid on the device of Druckeinstellung; beeps on failure.
    void Ausgeben();
    // The pages of the printout (at least 1).
    [[nodiscard]] int SeitenAnzahl();

    t_DruckEinstellung Druckeinstellung;
    // Page margins in percent of the page: left, top, right, bottom (the bottom one of a
    // fifth more, the page height divided by 80).
    std::array<int, 4> Raender {10, 5, 0, 5};
    // The page of the preview; the last one drawn.
    int Seite = 1;

protected:
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    // Scrolls the display grid so that its newest line shows: a grid of more than 10 rows
    // gets row count + fixed rows - 10 as its top row, and where that leaves the newest
    // line below the visible rows (a grid lower than 10 rows), the newest line becomes the
    // last visible row. The grid scrolls so once more whenever its scroll range changes
    // (it is laid out, resized, gets lines), until the operator scrolls it himself: a grid
    // laid out only after it was filled (at a start, when the log is switched on) shows its
    // end all the same.
    void NeuesteZeigen();
    // Makes the grid the one whose newest line shows.
    void AnzeigeBeobachten(QTableWidget &gitter);
    void FormCreate();
    void Einstellen_KnopfClick();
    void Vorschau_KnopfClick();
    void SchrifKnopfClick();
    bool AusgabeDateiWaehlen();
    void VorschauSeiteZeichnen(int seite);
    // Title row and one empty row.
    void Leeren();
    // Gives the table printer the grid, the settings, margins, fonts and gaps for a page
    // of that size in printer pixels.
    void Einrichten(QSize seite);

    QFontDialog *FontDialog1 = nullptr;
    TKR_TabDruck *TabDruck = nullptr;
    QTableWidget *m_anzeige = nullptr;
    bool m_gibtAus = false;
    // The grid is to show its newest line (again) when it gets its size.
    bool m_neuesteZeigen = false;
};

// The program's log viewer (null while there is none).
extern TPtkForm *PtkForm;
