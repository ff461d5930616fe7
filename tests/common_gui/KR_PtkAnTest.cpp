/*
 * Tests the log display TPtkForm. The form loads the ring log written through t_PtkDatei into a
 * one-column grid headed by its title, padded to 79 characters. It also prints, previews, exports
 * and deletes that log. Each test writes lines with `protokoll`, then calls Aktualisieren to load
 * them. Printing goes into a PDF in the test folder set in SetUp, and PdfSeiten reads the page
 * texts back. `bediener` records messages and beeps and feeds answers to questions. Modal dialogs
 * are answered by callbacks registered with ImModalenDialog before the call that opens them.
 */
#include "KR_PtkAn.h"

#include "BedienerAufzeichnung.h"
#include "DateiArtenGuard.h"
#include "Drucker.h"
#include "DruckerGuard.h"
#include "FakeClock.h"
#include "GitterSicht.h"
#include "GitterTabelle.h"
#include "KR_SPR_Auswerten.h"
#include "KR_Text.h"
#include "KR_Vor.h"
#include "Kr_Eing.h"
#include "Kr_TbPrt.h"
#include "Modal.h"
#include "PdfText.h"
#include "Protokoll.h"
#include "PtkDatei.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"
#include "WertGuard.h"
#include "Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The form's default title, expected as the first grid row padded with spaces to 79 characters.
const QString kTitel = QStringLiteral("Protokoll der Meldungen");

class ProtokollAnzeigeTest : public UmgebungTest {
protected:
    // The PDF output file and portrait orientation are set anew for each test. SeitenAusrichtung
    // is the form's page orientation, kept apart from the printer's own, as the orientation test
    // shows.
    void SetUp() override
    {
        ProtokollNameSetzen(QStringLiteral("MARVIK"));
        Drucker().setOutputFileName(pdf());
        Drucker().setPageOrientation(QPageLayout::Portrait);
        SeitenAusrichtung = QPageLayout::Portrait;
    }

    // Writes the lines into the ring log, oldest first.
    static void protokoll(const QStringList &zeilen)
    {
        // Opens the log file with its full capacity, writes each line and closes it. A failing
        // ASSERT here ends only this helper, not the calling test.
        t_PtkDatei ptk;
        ptk.Init(ProtokollDatei(), ProtokollKapazitaet);
        ASSERT_EQ(ptk.Oeffnen(), 0);
        for (const QString &z : zeilen)
            ASSERT_EQ(ptk.ZeileSchreiben(z), 0);
        ASSERT_EQ(ptk.Schliessen(), 0);
    }

    static QStringList nummeriert(int anzahl)
    {
        QStringList zeilen;
        for (int i = 1; i <= anzahl; ++i)
            zeilen.append(QStringLiteral("16.12.2026 12:00:%1 Start: programm%2").arg(i % 60, 2, 10, QChar(u'0')).arg(i));
        return zeilen;
    }

    [[nodiscard]] QString pdf() const { return ordner.wurzel() + QStringLiteral("/protokoll.pdf"); }

    // The text of column 0 of every grid row, title row included.
    QStringList zellen() const
    {
        QStringList out;
        QTableWidget *g = form.Anzeige();
        for (int z = 0; z < g->rowCount(); ++z)
            out.append(ZellenText(*g, 0, z));
        return out;
    }

    // The numbers of the lines "programm<n>" in the order they appear in the text.
    static QList<int> programme(const QString &text)
    {
        QList<int> nummern;
        // Compiled once for all calls.
        static const QRegularExpression kProgramm(QStringLiteral("programm(\\d+)"));
        for (const QRegularExpressionMatch &m : kProgramm.globalMatch(text))
            nummern.append(m.captured(1).toInt());
        return nummern;
    }

    // The file output's dialog fills the file kinds' tables with its words.
    DateiArtenGuard tabellen;
    DruckerGuard druckerEinstellungen;
    // The lambda takes the current name when the fixture is built, before SetUp sets "MARVIK". It
    // sets that name back at the end of the test.
    AmEnde protokollName{[alt = ProtokollName()] { ProtokollNameSetzen(alt); }};
    FakeClock uhr;
    t_BedienerAufzeichnung bediener;
    // Declared last, the form is destroyed first, while the recorder and the guards still exist.
    TPtkForm form;
};

TEST_F(ProtokollAnzeigeTest, LoadsOneRowPerLineAfterTheTitle)
{
    // A line of 140 characters is expected to show cut to 132.
    const QString lang = QString(140, u'x');
    // Built from single byte codes through win1252::toUnicode. The grid is expected to show this
    // line as "Fehler beim Löschen: Äüß".
    const QString oem = QStringLiteral("Fehler beim L") + win1252::toUnicode(0x94) + QStringLiteral("schen: ")
                        + win1252::toUnicode(0x8E) + win1252::toUnicode(0x81) + win1252::toUnicode(0xE1);
    protokoll({QStringLiteral("erste"), lang, oem});
    form.Aktualisieren();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(zellen(), (QStringList {LeerzeichenAuffuellen(kTitel, 79), "erste", QString(132, u'x'),
                                      QString::fromUtf8("Fehler beim Löschen: Äüß")}));
    // The title cell keeps its padding.
    EXPECT_EQ(ZellenText(*form.Anzeige(), 0, 0).size(), 79);
    // With only three lines, the grid is not scrolled.
    EXPECT_EQ(form.Anzeige()->verticalScrollBar()->value(), 0);
    // Reading the log leaves it closed.
    EXPECT_FALSE(ProtokollAktiv()) << "the log is closed after reading";
}

// A line that a writer put down raw (an older version, another program on the same log)
// shows its control characters escaped, in the grid and on paper, as the writer now
// writes them: a mail server's answer can neither hide text nor show a control character.
TEST_F(ProtokollAnzeigeTest, ControlCharactersOfALineShowEscaped)
{
    // The length 23 is given explicitly because the data holds a zero byte, where the plain
    // char-pointer constructor would stop. The bytes mix ESC, CR, NUL, 0x01 and DEL into text.
    const QByteArray roh("Server: 554 \x1b[2J\rb\0se\x01\x7f", 23);
    // A placeholder of the same length, so its slot's length byte already matches the raw bytes
    // written over it below.
    protokoll({QStringLiteral("erste"), QString(roh.size(), u'X')});
    {
        // The second line's text in its slot (a length byte, then the text).
        QFile f(ProtokollDatei());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(87 + 133 + 1));
        ASSERT_EQ(f.write(roh), roh.size());
    }
    // Each control byte shows as its two hex digits in angle brackets, for example ESC as <1B> and
    // CR as <0D>.
    const QString gezeigt = QStringLiteral("Server: 554 <1B>[2J<0D>b<00>se<01><7F>");
    form.Aktualisieren();
    EXPECT_EQ(zellen().value(2), gezeigt);
    // The printout carries the same escaped text.
    form.Drucken_KnopfClick();
    EXPECT_TRUE(PdfSeiten(pdf()).join(u'\n').contains(gezeigt)) << PdfSeiten(pdf()).join(u'\n').toStdString();
}

TEST_F(ProtokollAnzeigeTest, TheEndOfALongLogIsScrolledIntoView)
{
    protokoll(nummeriert(200));
    // The window is lower than the 201 rows (title plus 200 lines), so the grid must scroll.
    form.resize(640, 343);
    form.Aktualisieren();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTableWidget *g = form.Anzeige();
    ASSERT_EQ(g->rowCount(), 201);
    EXPECT_EQ(ZellenText(*g, 0, 200), "16.12.2026 12:00:20 Start: programm200");
    const QRect letzte = g->visualRect(g->model()->index(200, 0));
    // The last row's rectangle must lie wholly inside the viewport.
    EXPECT_TRUE(g->viewport()->rect().contains(letzte)) << "the last line is visible";
    EXPECT_GT(g->verticalScrollBar()->value(), 0);
}

// A grid lower than ten rows (the main window's log below the task list) shows the newest
// line as its last visible row: filled while hidden and laid out when shown, loaded again
// with more lines, resized. A place the operator scrolled to stays at a resize, until the
// log is loaded again.
TEST_F(ProtokollAnzeigeTest, ALowGridShowsTheNewestLineUntilTheOperatorScrolls)
{
    QWidget fenster;
    auto *gitter = new QTableWidget(&fenster);
    // 107 pixels high, lower than ten rows.
    gitter->setGeometry(0, 0, 640, 107);
    // The grid is handed over before loading, so it is filled while still hidden.
    form.GitterSetzen(gitter);
    protokoll(nummeriert(30));
    form.Aktualisieren();
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_EQ(LetzteSichtbareZeile(*gitter), "16.12.2026 12:00:30 Start: programm30") << "shown after it was filled";

    // With five lines written, a reload must again end on the newest one, programm5.
    protokoll(nummeriert(5));
    form.Aktualisieren();
    EXPECT_EQ(LetzteSichtbareZeile(*gitter), "16.12.2026 12:00:05 Start: programm5") << "loaded again";
    gitter->resize(640, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(LetzteSichtbareZeile(*gitter), "16.12.2026 12:00:05 Start: programm5") << "resized";

    // A page up, as the operator would scroll.
    gitter->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    const int oben = gitter->rowAt(0);
    // A resize after the scroll keeps the top row the operator left.
    gitter->resize(640, 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(gitter->rowAt(0), oben) << "the operator's place";
    // Loading again returns to the newest line and drops the operator's place.
    form.Aktualisieren();
    EXPECT_EQ(LetzteSichtbareZeile(*gitter), "16.12.2026 12:00:05 Start: programm5") << "loaded after the scroll";
}

TEST_F(ProtokollAnzeigeTest, EmptyOrUnreadableLogGivesTitleAndOneEmptyRow)
{
    // "missing" and "no lines" differ only in whether protokoll({}) creates an empty log file.
    const struct {
        const char *fall;
        QByteArray inhalt; // empty: no log file
        QString zeile;
    } kFaelle[] = {
        {"missing", {}, {}},
        // A damaged log is kept beside and a new one, which says so, takes its place.
        {"damaged", QByteArray(50, 'x'),
         QStringLiteral("Protokolldatei MARVIK.PTK beschädigt, als MARVIK.PTK.defekt gesichert; neu angelegt.")},
        {"no lines", {}, {}},
        {"a folder in its place", {}, {}},
    };
    // The folder case must stay last: QFile::remove does not delete a directory, so a later case
    // would still find the folder.
    for (const auto &k : kFaelle) {
        QFile::remove(ProtokollDatei());
        if (!k.inhalt.isEmpty())
            ordner.schreibe(QStringLiteral("windows/MARVIK.PTK"), k.inhalt);
        if (QByteArray(k.fall) == "no lines")
            protokoll({});
        if (QByteArray(k.fall) == "a folder in its place") {
            ASSERT_TRUE(QDir().mkdir(ProtokollDatei()));
        }
        form.Aktualisieren();
        // Every case shows the title plus one row. Only the damaged log fills that row, with its
        // report.
        EXPECT_EQ(zellen(), (QStringList{LeerzeichenAuffuellen(kTitel, 79), k.zeile})) << k.fall;
    }
    // The damage is reported in the grid, not as a message.
    EXPECT_EQ(bediener.eintraege.size(), 0) << "no message";
}

TEST_F(ProtokollAnzeigeTest, DeletingAfterYesEmptiesTheGridAfterNoKeepsIt)
{
    protokoll(nummeriert(3));
    form.Aktualisieren();
    // The next question is answered No, so the grid's four rows and the file both stay.
    bediener.antworten = {kn_Nein};
    form.LoeschKnopfClick();
    EXPECT_EQ(zellen().size(), 4);
    EXPECT_TRUE(QFile::exists(ProtokollDatei()));

    bediener.antworten = {kn_Ja};
    // The second deletion goes through the button itself, found by its object name.
    QTest::mouseClick(Kind<QToolButton>(&form, "Loeschen_Knopf"), Qt::LeftButton);
    // After Yes, the grid is back to the title and one empty row.
    EXPECT_EQ(zellen(), (QStringList {LeerzeichenAuffuellen(kTitel, 79), QString()}));
    EXPECT_FALSE(QFile::exists(ProtokollDatei()));
    // The second of the two recorded texts names the log file.
    ASSERT_EQ(bediener.texte().size(), 2);
    EXPECT_TRUE(bediener.texte()[1].contains(ProtokollDatei()));
}

TEST_F(ProtokollAnzeigeTest, FillsAGridItIsGiven)
{
    const struct {
        int breite;
        int spalte;
    } kFaelle[] = {{700, 680}, {600, 580}, {500, 580}};
    for (const auto &k : kFaelle) {
        // The given 5 × 3 grid is cut to one column. Before loading it holds the title row and one
        // empty row.
        QTableWidget gitter(5, 3);
        gitter.resize(k.breite, 200);
        // The property asks for one fixed column; the form leaves none.
        gitter.setProperty("fixedCols", 1);
        form.GitterSetzen(&gitter);
        EXPECT_EQ(form.Anzeige(), &gitter);
        EXPECT_EQ(gitter.columnCount(), 1);
        EXPECT_EQ(gitter.rowCount(), 2);
        EXPECT_EQ(gitter.columnWidth(0), k.spalte) << k.breite;
        EXPECT_EQ(gitter.rowHeight(0), 20);
        EXPECT_EQ(FesteSpalten(gitter), 0);
        EXPECT_EQ(gitter.focusPolicy(), Qt::NoFocus);

        protokoll(nummeriert(2));
        form.Aktualisieren();
        EXPECT_EQ(ZellenText(gitter, 0, 2), "16.12.2026 12:00:02 Start: programm2");
        EXPECT_EQ(gitter.rowCount(), 3);
        EXPECT_FALSE(form.isVisible()) << "the form stays hidden with a grid of its own";
        // Removing the file makes the next case start without a log.
        QFile::remove(ProtokollDatei());
    }
}

TEST_F(ProtokollAnzeigeTest, PrintsTheLogWithPageNumbersOnAsManyPagesAsCounted)
{
    protokoll(nummeriert(150));
    form.Aktualisieren();
    // SeitenAnzahl counts the pages in advance; the PDF must have exactly that many.
    const int seiten = form.SeitenAnzahl();
    ASSERT_GE(seiten, 2);
    form.Drucken_KnopfClick();
    // No beep means the print succeeded.
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 0);

    const QStringList text = PdfSeiten(pdf());
    ASSERT_EQ(text.size(), seiten);
    QList<int> alle;
    for (int i = 0; i < seiten; ++i) {
        EXPECT_TRUE(text[i].contains(kTitel)) << i;
        EXPECT_TRUE(text[i].contains(QStringLiteral("Seite %1").arg(i + 1))) << i;
        EXPECT_TRUE(text[i].contains(QStringLiteral("16.12.2026"))) << i;
        // The program numbers of each page, in page order. Their count and both ends show that all
        // 150 lines were printed, from 1 to 150.
        alle += programme(text[i]);
    }
    ASSERT_EQ(alle.size(), 150);
    EXPECT_EQ(alle.constFirst(), 1);
    EXPECT_EQ(alle.constLast(), 150);
    // The PDF's page size; width below height means portrait.
    const QSizeF a4 = PdfSeitenGroesse(pdf());
    EXPECT_LT(a4.width(), a4.height()) << "portrait";
}

TEST_F(ProtokollAnzeigeTest, PrintsInTheOrientationOfThePrinterSetup)
{
    protokoll(nummeriert(150));
    form.Aktualisieren();
    const int hoch = form.SeitenAnzahl();
    // Only the form's orientation changes. Landscape pages hold fewer lines, so the count rises.
    SeitenAusrichtung = QPageLayout::Landscape;
    const int quer = form.SeitenAnzahl();
    EXPECT_GT(quer, hoch);
    form.Drucken_KnopfClick();
    EXPECT_EQ(PdfSeiten(pdf()).size(), quer);
    const QSizeF seite = PdfSeitenGroesse(pdf());
    EXPECT_GT(seite.width(), seite.height()) << "landscape";
    // The printer's own orientation stays portrait.
    EXPECT_EQ(Drucker().pageLayout().orientation(), QPageLayout::Portrait) << "the printer's own orientation";
}

TEST_F(ProtokollAnzeigeTest, FailedPrintBeeps)
{
    protokoll(nummeriert(3));
    form.Aktualisieren();
    // The folder does not exist, so the PDF cannot be written; the failure shows as a single beep.
    Drucker().setOutputFileName(ordner.wurzel() + QStringLiteral("/fehlt/protokoll.pdf"));
    form.Drucken_KnopfClick();
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
}

TEST_F(ProtokollAnzeigeTest, PreviewPagesAsThePrintoutAndReachesTheLastPage)
{
    // The form drives this preview window, which already exists when Vorschau is called.
    TKR_Vorschau vorschau;
    protokoll(nummeriert(150));
    form.Aktualisieren();
    form.Vorschau();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vorschau));
    // The expected title includes a trailing space.
    EXPECT_EQ(vorschau.windowTitle(), "Seitenvorschau-Protokollausgabe ");
    const int seiten = form.SeitenAnzahl();
    EXPECT_EQ(vorschau.SeitenZahl(), seiten);
    EXPECT_EQ(vorschau.AktSeite(), 1);

    // the last page holds the last lines, drawn in black on white
    vorschau.GeheZuSeite(seiten);
    const QImage &bild = vorschau.Bild();
    // The corner must be white, and more than 50 pixels with lightness below 100 count as black
    // text.
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::white));
    int schwarz = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            schwarz += bild.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(schwarz, 50);
    // The form's Seite follows the page shown in the preview.
    EXPECT_EQ(form.Seite, seiten);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 0);

    // the next preview opens at the page shown last
    vorschau.close();
    form.Vorschau();
    EXPECT_EQ(vorschau.AktSeite(), seiten);

    // after the log was deleted the preview shows its one page
    vorschau.close();
    // Yes to the deletion question; afterwards the empty log gives a single page.
    bediener.antworten = {kn_Ja};
    form.LoeschKnopfClick();
    form.Vorschau();
    EXPECT_EQ(vorschau.SeitenZahl(), 1);
    EXPECT_EQ(vorschau.AktSeite(), 1);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 0);
}

TEST_F(ProtokollAnzeigeTest, PrinterSetupOffersThePagesOfThePrintout)
{
    protokoll(nummeriert(150));
    form.Aktualisieren();
    const int seiten = form.SeitenAnzahl();
    int hoechste = 0;
    // The callback runs inside the dialog opened by DruckerEinstellen. It reads the highest page
    // offered in "to", chooses page 2 alone and accepts.
    ImModalenDialog([&](QWidget *dialog) {
        hoechste = Kind<QSpinBox>(dialog, "to")->maximum();
        Kind<QRadioButton>(dialog, "printRange")->click();
        Kind<QSpinBox>(dialog, "from")->setValue(2);
        Kind<QSpinBox>(dialog, "to")->setValue(2);
        static_cast<QDialog *>(dialog)->accept();
    });
    // Accepting returns true and stores the range in Druckeinstellung.
    EXPECT_TRUE(form.DruckerEinstellen());
    EXPECT_EQ(hoechste, seiten);
    EXPECT_EQ(form.Druckeinstellung.Druck_Bereich, t_DruckBereich::Seitenzahlen);
    EXPECT_EQ(form.Druckeinstellung.Von_Seite, 2);
    EXPECT_EQ(form.Druckeinstellung.Bis_Seite, 2);

    // The range also applies to the print: the PDF holds only page 2.
    form.Drucken_KnopfClick();
    const QStringList text = PdfSeiten(pdf());
    ASSERT_EQ(text.size(), 1);
    EXPECT_TRUE(text[0].contains(QStringLiteral("Seite 2")));

    // Cancelling returns false and keeps the range chosen before.
    ImModalenDialog([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    EXPECT_FALSE(form.DruckerEinstellen());
    EXPECT_EQ(form.Druckeinstellung.Von_Seite, 2);
}

TEST_F(ProtokollAnzeigeTest, FileOutputWritesEveryLineToTheChosenFile)
{
    TDateiPfadMaske maske;
    protokoll(nummeriert(150));
    form.Aktualisieren();
    t_DruckEinstellung &e = form.Druckeinstellung;
    // With DruckInDatei set, Drucken_KnopfClick opens a file dialog instead of printing.
    e.DruckInDatei = true;
    e.DruckDateiName = ordner.wurzel() + QStringLiteral("/alt.htm");
    // a range without page 1 still writes every row
    e.Druck_Bereich = t_DruckBereich::Seitenzahlen;
    e.Von_Seite = 2;
    e.Bis_Seite = 3;
    const QString ziel = ordner.wurzel() + QStringLiteral("/export.txt");
    QString vorgeschlagen;
    QString filter;
    // The dialog proposes the old name alt.htm with an HTML filter; the file chosen is export.txt.
    ImModalenDialog([&](QWidget *dialog) {
        auto *datei = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(datei, nullptr);
        filter = datei->selectedNameFilter();
        DateiAnnehmen(dialog, ziel, &vorgeschlagen);
    });
    form.Drucken_KnopfClick();
    EXPECT_EQ(vorgeschlagen, "alt.htm");
    EXPECT_TRUE(filter.startsWith(QStringLiteral("HTML"))) << filter.toStdString();
    // The chosen file becomes the new DruckDateiName.
    EXPECT_EQ(e.DruckDateiName, ziel);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 0);
    // Nothing was printed to the PDF.
    EXPECT_FALSE(QFile::exists(pdf()));

    QFile datei(ziel);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = datei.readAll().split('\n');
    // 152 pieces: the title, the 150 lines and the empty piece after the last '\n'.
    ASSERT_EQ(zeilen.size(), 152); // the title, 150 lines and the end of the last line
    EXPECT_EQ(zeilen[0], LeerzeichenAuffuellen(kTitel, 79).toLatin1());
    EXPECT_EQ(zeilen[1], "16.12.2026 12:00:01 Start: programm1");
    EXPECT_EQ(zeilen[150], "16.12.2026 12:00:30 Start: programm150");
}

// The export goes to the very file chosen, however long its path: a file of the name the
// path cut to 255 characters would give is left alone, and the next export proposes the
// whole name. A folder that the record cannot hold is refused with a message, and nothing
// is written.
TEST_F(ProtokollAnzeigeTest, FileOutputGoesToTheWholePathChosen)
{
    TDateiPfadMaske maske;
    protokoll(nummeriert(3));
    form.Aktualisieren();
    t_DruckEinstellung &e = form.Druckeinstellung;
    e.DruckInDatei = true;
    // The file name alone is 250 characters (246 'M' plus ".csv"), so the whole path is longer
    // than 255.
    const QString ziel = ordner.wurzel() + QStringLiteral("/home/") + QString(246, u'M') + QStringLiteral(".csv");
    ASSERT_GT(ziel.size(), 255);
    // Bait at the path cut to 255 characters, written relative to the test folder.
    const QString koeder = ordner.schreibe(ziel.left(255).mid(ordner.wurzel().size() + 1), "KOEDER");
    // Registers the file dialog's answer, then starts the export that opens the dialog.
    const auto waehlen = [&](const QString &datei, QString *vorgeschlagen) {
        ImModalenDialog([datei, vorgeschlagen](QWidget *dialog) { DateiAnnehmen(dialog, datei, vorgeschlagen); });
        form.Drucken_KnopfClick();
    };

    for (int export_ = 1; export_ <= 2; ++export_) {
        SCOPED_TRACE(export_);
        QString vorgeschlagen;
        waehlen(ziel, &vorgeschlagen);
        if (export_ == 2) {
            // The second export proposes the whole 250-character name stored by the first.
            EXPECT_EQ(vorgeschlagen, QString(246, u'M') + QStringLiteral(".csv"));
        }
        EXPECT_EQ(e.DruckDateiName, ziel);
        // Four line ends: the title and three lines.
        EXPECT_EQ(DateiInhalt(ziel).count('\n'), 4);
        EXPECT_EQ(DateiInhalt(koeder), QByteArray("KOEDER"));
        // The file is removed so the second pass and the final check see only new writes.
        QFile::remove(ziel);
    }
    EXPECT_TRUE(bediener.eintraege.isEmpty());

    // Each folder name is shorter than 255 characters, but the folder path as a whole exceeds 255.
    const QString tief = ordner.wurzel() + u'/' + QString(200, u'A') + u'/' + QString(60, u'B');
    ASSERT_TRUE(QDir().mkpath(tief));
    waehlen(tief + QStringLiteral("/LOG.csv"), nullptr);
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Der Pfad kann nicht gespeichert werden: ") + tief
                                            + QStringLiteral("/LOG.csv\nOrdner und Dateiname dürfen je höchstens "
                                                             "255 Zeichen lang sein.")});
    // The refused choice leaves the stored name as it was.
    EXPECT_EQ(e.DruckDateiName, ziel);
    EXPECT_EQ(QDir(tief).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(ziel));
}

// A printout never goes into a file behind a link of another user (a shared folder): not
// the printer's PDF file, not the file the operator exports to. The operator is told
// which link it is, and the file it leads to stays as it was.
TEST_F(ProtokollAnzeigeTest, APrintoutNeverGoesThroughAnotherUsersLink)
{
    // Giving a link to another user needs root.
    if (!istRoot())
        GTEST_SKIP() << "a link of another user needs root";
    TDateiPfadMaske maske;
    protokoll(nummeriert(3));
    form.Aktualisieren();
    const QString geteilt = ordner.wurzel() + QStringLiteral("/geteilt");
    ASSERT_TRUE(QDir().mkpath(geteilt));
    // Mode 01777, world-writable with the sticky bit, as a shared folder is.
    ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), 01777), 0);
    const QString opfer = ordner.schreibe(QStringLiteral("opfer/wichtig.txt"), "wichtig\n");
    enum class Ziel {
        Drucker,
        Datei
    };
    for (const Ziel ziel : {Ziel::Drucker, Ziel::Datei}) {
        SCOPED_TRACE(ziel == Ziel::Drucker ? "the printer's file" : "the export");
        const QString link =
            geteilt + (ziel == Ziel::Drucker ? QStringLiteral("/druck.pdf") : QStringLiteral("/export.txt"));
        ASSERT_TRUE(QFile::link(opfer, link));
        // lchown changes the owner of the link itself, not of the file it points to, to a user
        // other than root.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
        bediener.eintraege.clear();
        // In the printer case the PDF would go through the link; in the file case the export
        // would.
        form.Druckeinstellung.DruckInDatei = ziel == Ziel::Datei;
        if (ziel == Ziel::Drucker) {
            Drucker().setOutputFileName(link);
        } else {
            ImModalenDialog([&](QWidget *dialog) { DateiAnnehmen(dialog, link, nullptr); });
        }
        form.Drucken_KnopfClick();
        EXPECT_TRUE(DateiInhalt(opfer) == "wichtig\n") << "the file the link leads to was written";
        // The file dialog asks first whether the file it sees may be replaced.
        ASSERT_FALSE(bediener.texte().isEmpty());
        // canonicalFilePath resolves the shared folder's own path; the link's name is appended
        // unresolved.
        EXPECT_EQ(bediener.texte().constLast(),
                  QStringLiteral("Fremde Verknüpfung \"") + QFileInfo(geteilt).canonicalFilePath() + u'/'
                      + QFileInfo(link).fileName() + QStringLiteral("\" wird nicht verfolgt."));
    }
}

TEST_F(ProtokollAnzeigeTest, CancelledFileChoicePrintsNothing)
{
    TDateiPfadMaske maske;
    protokoll(nummeriert(3));
    form.Aktualisieren();
    form.Druckeinstellung.DruckInDatei = true;
    form.Druckeinstellung.DruckDateiName = ordner.wurzel() + QStringLiteral("/alt.htm");
    // Cancelling the dialog prints nothing and keeps the old file name.
    ImModalenDialog([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    form.Drucken_KnopfClick();
    EXPECT_EQ(form.Druckeinstellung.DruckDateiName, ordner.wurzel() + QStringLiteral("/alt.htm"));
    EXPECT_FALSE(QFile::exists(form.Druckeinstellung.DruckDateiName));
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 0);
}

TEST_F(ProtokollAnzeigeTest, FontButtonGivesTheGridTheChosenFont)
{
    // The grid's default font.
    EXPECT_EQ(form.Anzeige()->font().family(), "Courier New");
    ImModalenDialog([](QWidget *dialog) {
        auto *schriften = qobject_cast<QFontDialog *>(dialog);
        ASSERT_NE(schriften, nullptr);
        schriften->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        schriften->accept();
    });
    // The click opens the font dialog that the callback answers.
    QTest::mouseClick(Kind<QToolButton>(&form, "Schrift_Knopf"), Qt::LeftButton);
    EXPECT_EQ(form.Anzeige()->font().family(), "DejaVu Sans");
    EXPECT_EQ(form.Anzeige()->font().pointSize(), 14);
}

TEST_F(ProtokollAnzeigeTest, TranslatedTitleAndHints)
{
    // Sets up an English language module with three texts by number and returns its prefix.
    const QString praefix = SprachModulEinrichten(ordner, QStringLiteral("EN"),
                         {
                             {20001, QStringLiteral("|Printer setup")},
                             {20004, QStringLiteral("Delete the log")},
                             {20006, QStringLiteral("Log of messages")},
                         });
    const t_KR_SPR_Auswerten modul(praefix);
    ASSERT_EQ(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    // The form is translated before loading, so the English title heads the grid.
    form.Uebersetzen(modul);
    protokoll({QStringLiteral("eine Zeile")});
    form.Aktualisieren();
    EXPECT_EQ(zellen(), (QStringList {LeerzeichenAuffuellen(QStringLiteral("Log of messages"), 79), "eine Zeile"}));
    // "|Printer setup" leaves "Printer setup" as the tooltip. "Delete the log", which has no '|',
    // leaves the delete button's tooltip empty. The print button got no text and keeps its German
    // tooltip.
    EXPECT_EQ(Kind<QToolButton>(&form, "DruckerEinstellen_Knopf")->toolTip(), "Printer setup");
    EXPECT_EQ(Kind<QToolButton>(&form, "Loeschen_Knopf")->toolTip(), "");
    EXPECT_EQ(Kind<QToolButton>(&form, "Drucken_Knopf")->toolTip(),
              QString::fromUtf8("Ausgabe des angezeigten Protkolls auf den aktuellen Drucker."));
}

} // namespace
