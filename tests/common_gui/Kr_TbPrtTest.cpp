/*
 * Checks TKR_TabDruck, which lays out a QTableWidget on pages and sends it to the shared printer,
 * to a painter canvas or to a semicolon-separated text file. The fixture points Drucker() at a PDF
 * in the test's folder and gives the job the grid, the portrait page size and one font. Each test
 * fills the grid, sets the job's fields and calls SeitenZaehlen, Drucken or DruckerEinrichten.
 * Results are read back as one text per PDF page through PdfSeiten, from the pixels of a QImage,
 * or from the written file. The setup dialog is answered by an action that ImModalenDialog
 * registers before DruckerEinrichten opens it.
 */
#include "Kr_TbPrt.h"

#include "Drucker.h"
#include "DruckerGuard.h"
#include "GitterTabelle.h"
#include "Modal.h"
#include "PdfText.h"
#include "TestUmgebung.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// A grid of one column 300 pixels wide: the fixed title row "Titel" and the rows
// "Zeile 1" to "Zeile n".
void fuellen(QTableWidget &gitter, int zeilen)
{
    gitter.setColumnCount(1);
    // One row more than asked for, because row 0 holds the title: 150 data rows make 151 grid
    // rows.
    gitter.setRowCount(zeilen + 1);
    // Marks row 0 as fixed; the multi-page test expects "Titel" on every printed page, not only on
    // the first.
    gitter.setProperty("fixedRows", 1);
    gitter.setColumnWidth(0, 300);
    // ZellenTextSetzen takes the column before the row, as the text-file test's loop over (s, z)
    // shows.
    ZellenTextSetzen(gitter, 0, 0, QStringLiteral("Titel"));
    for (int i = 1; i <= zeilen; ++i)
        ZellenTextSetzen(gitter, 0, i, QStringLiteral("Zeile %1").arg(i));
}

// The numbers of the rows "Zeile n" in the order they appear in the text.
QList<int> zeilenNummern(const QString &text)
{
    QList<int> nummern;
    // Compiled once for all calls; \d+ is greedy, so "Zeile 10" yields 10 and not 1.
    static const QRegularExpression kZeile(QStringLiteral("Zeile (\\d+)"));
    for (const QRegularExpressionMatch &m : kZeile.globalMatch(text))
        nummern.append(m.captured(1).toInt());
    return nummern;
}

class TabDruckTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        // Every test starts with its PDF here; FailuresAreReported points the printer elsewhere
        // and then back.
        Drucker().setOutputFileName(pdf());
        // The global orientation starts as portrait so the setup-dialog tests can see whether
        // DruckerEinrichten changes it.
        SeitenAusrichtung = QPageLayout::Portrait;
        druck.Table = &gitter;
        druck.AusgabeGeraet = AG_Drucker;
        // Breite and Hoehe are the page size that SeitenZaehlen and Drucken lay out against; the
        // canvas test divides both by ten for its image.
        const QSize seite = DruckSeitenGroesse(QPageLayout::Portrait);
        druck.Breite = seite.width();
        druck.Hoehe = seite.height();
        const QFont schrift(QStringLiteral("DejaVu Sans"), 10);
        druck.Schrift_SpaltenUeberschriftZeilen = schrift;
        druck.Schrift_DatenZeilen = schrift;
        druck.Schrift_DatumSeitenzahl = schrift;
        druck.Schrift_TabellenUeberschriftZeilen = schrift;
    }

    [[nodiscard]] QString pdf() const { return ordner.wurzel() + QStringLiteral("/druck.pdf"); }

    // Declared first, so it is constructed before and destroyed after the grid and the print job.
    DruckerGuard druckerEinstellungen;
    QTableWidget gitter;
    // Holds a pointer to gitter from SetUp; declared after it, so it is destroyed first and never
    // outlives the grid.
    TKR_TabDruck druck;
};

TEST_F(TabDruckTest, PrintsEveryRowWithTitleAndPageNumberOnEachPage)
{
    fuellen(gitter, 150);
    druck.Datums_Label = QStringLiteral("16.12.2026");
    // The page count is taken before printing and must match the number of pages pdftotext finds.
    const int seiten = druck.SeitenZaehlen();
    ASSERT_GT(seiten, 1);
    ASSERT_TRUE(druck.Drucken());

    const QStringList text = PdfSeiten(pdf());
    ASSERT_EQ(text.size(), seiten);
    QList<int> alle;
    for (int i = 0; i < seiten; ++i) {
        EXPECT_TRUE(text[i].contains(QStringLiteral("Titel"))) << i;
        EXPECT_TRUE(text[i].contains(QStringLiteral("Seite %1").arg(i + 1))) << i;
        EXPECT_TRUE(text[i].contains(QStringLiteral("16.12.2026"))) << i;
        alle += zeilenNummern(text[i]);
    }
    QList<int> erwartet;
    for (int i = 1; i <= 150; ++i)
        erwartet.append(i);
    // Every row from 1 to 150 appears exactly once and in order across all pages, so no row is
    // lost or repeated at a page break.
    EXPECT_EQ(alle, erwartet);
    // the last page holds the rows that are left
    EXPECT_EQ(zeilenNummern(text.constLast()).constLast(), 150);
}

TEST_F(TabDruckTest, PrintsOnlyThePagesOfTheRange)
{
    fuellen(gitter, 150);
    const int seiten = druck.SeitenZaehlen();
    ASSERT_GE(seiten, 3);
    // Pages 2 and 3 of the full count are printed and keep their own numbers in the footer, so the
    // PDF has two pages labelled "Seite 2" and "Seite 3".
    druck.Druck_Bereich = t_DruckBereich::Seitenzahlen;
    druck.Von_Seite = 2;
    druck.Bis_Seite = 3;
    ASSERT_TRUE(druck.Drucken());
    const QStringList text = PdfSeiten(pdf());
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text[0].contains(QStringLiteral("Seite 2")));
    EXPECT_TRUE(text[1].contains(QStringLiteral("Seite 3")));
    // The newline keeps "Zeile 10" to "Zeile 19" and the rows from 100 on from matching; only row
    // 1 itself, which belongs on page 1, is looked for.
    EXPECT_FALSE(text[0].contains(QStringLiteral("Zeile 1\n")));
}

TEST_F(TabDruckTest, DrawsOnACanvasAtTheResolutionGiven)
{
    // A printer page drawn at a tenth of its size breaks where the printed page breaks.
    fuellen(gitter, 150);
    const int seiten = druck.SeitenZaehlen();
    QImage bild(druck.Breite / 10, druck.Hoehe / 10, QImage::Format_RGB32);
    // Red fill, so a white corner afterwards shows that Drucken cleared the page itself.
    bild.fill(Qt::red);
    QPainter maler(&bild);
    maler.scale(0.1, 0.1);
    druck.AusgabeGeraet = AG_Vorschau;
    druck.Canvas = &maler;
    // Given the printer's resolution, the canvas counts the same pages as the printer, as the next
    // check requires.
    druck.Aufloesung = Drucker().resolution();
    EXPECT_EQ(druck.SeitenZaehlen(), seiten);
    druck.Druck_Bereich = t_DruckBereich::Seitenzahlen;
    // Only the last page is drawn, the one with the rows that are left.
    druck.Von_Seite = druck.Bis_Seite = quint16(seiten);
    ASSERT_TRUE(druck.Drucken());
    maler.end();
    // cleared to white, with black text and lines on it
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::white));
    int schwarz = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            schwarz += bild.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(schwarz, 100);
}

TEST_F(TabDruckTest, WritesTheGridAsTextFile)
{
    gitter.setColumnCount(3);
    gitter.setRowCount(2);
    // A hidden column is left out of the file: the expected text has only Name and Wert.
    gitter.setColumnHidden(1, true);
    const char *const zellen[2][3] = {{"Name", "geheim", "Wert"}, {"a", "b", "c"}};
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < 3; ++s)
            ZellenTextSetzen(gitter, s, z, QString::fromLatin1(zellen[z][s]));
    druck.DruckInDatei = true;
    druck.DruckDateiName = ordner.wurzel() + QStringLiteral("/liste.CSV");
    ASSERT_TRUE(druck.Drucken());
    QFile datei(druck.DruckDateiName);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), "Name;Wert\na;c\n");
    // Writing to a file sends nothing to the printer, so no PDF appears.
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(TabDruckTest, FailuresAreReported)
{
    fuellen(gitter, 3);
    // The folder does not exist, so the printer cannot open its output file.
    Drucker().setOutputFileName(ordner.wurzel() + QStringLiteral("/fehlt/druck.pdf"));
    EXPECT_FALSE(druck.Drucken()) << "printer cannot start";

    // No Canvas was set, so a screen output has nothing to draw on.
    druck.AusgabeGeraet = AG_Bildschirm;
    EXPECT_FALSE(druck.Drucken()) << "no canvas";

    druck.Table = nullptr;
    druck.AusgabeGeraet = AG_Drucker;
    Drucker().setOutputFileName(pdf());
    EXPECT_FALSE(druck.Drucken()) << "no grid";
    // Without a grid there is nothing to count, and the count is 0.
    EXPECT_EQ(druck.SeitenZaehlen(), 0);
}

TEST_F(TabDruckTest, PrinterSetupTakesRangePagesAndFileChoice)
{
    // The program's orientation and the printer's differ, so the test can tell which one the
    // dialog shows and which one survives it.
    SeitenAusrichtung = QPageLayout::Landscape;
    Drucker().setPageOrientation(QPageLayout::Portrait);
    int hoechsteSeite = 0;
    bool dialogQuer = false;
    ImModalenDialog([&](QWidget *dialog) {
        // The page count handed to DruckerEinrichten becomes the highest page the dialog offers.
        hoechsteSeite = Kind<QSpinBox>(dialog, "to")->maximum();
        dialogQuer = Drucker().pageLayout().orientation() == QPageLayout::Landscape;
        Kind<QRadioButton>(dialog, "printRange")->click();
        Kind<QSpinBox>(dialog, "from")->setValue(2);
        Kind<QSpinBox>(dialog, "to")->setValue(3);
        Kind<QCheckBox>(dialog, "DruckInDatei_Box")->setChecked(true);
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_TRUE(druck.DruckerEinrichten(4));
    EXPECT_EQ(hoechsteSeite, 4);
    EXPECT_TRUE(dialogQuer);
    EXPECT_EQ(druck.Druck_Bereich, t_DruckBereich::Seitenzahlen);
    EXPECT_EQ(druck.Von_Seite, 2);
    EXPECT_EQ(druck.Bis_Seite, 3);
    EXPECT_TRUE(druck.DruckInDatei);
    EXPECT_EQ(SeitenAusrichtung, QPageLayout::Landscape);
    // After the dialog the printer is back in portrait while the program keeps landscape.
    EXPECT_EQ(Drucker().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(TabDruckTest, CancelledPrinterSetupKeepsTheSettings)
{
    druck.Druck_Bereich = t_DruckBereich::Seitenzahlen;
    druck.Von_Seite = 2;
    druck.Bis_Seite = 99;
    ImModalenDialog([](QWidget *dialog) {
        Kind<QCheckBox>(dialog, "DruckInDatei_Box")->setChecked(true);
        static_cast<QDialog *>(dialog)->reject();
    });
    // A rejected dialog returns false and takes over neither the file choice nor the orientation.
    EXPECT_FALSE(druck.DruckerEinrichten(5));
    EXPECT_EQ(druck.Druck_Bereich, t_DruckBereich::Seitenzahlen);
    EXPECT_EQ(druck.Von_Seite, 2);
    EXPECT_EQ(druck.Bis_Seite, 5) << "lowered to the page count before the dialog";
    EXPECT_FALSE(druck.DruckInDatei);
    EXPECT_EQ(SeitenAusrichtung, QPageLayout::Portrait);
}

} // namespace
