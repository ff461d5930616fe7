/*
 * Tests the file viewer form through its tool buttons, status labels and modal dialogs. Each test
 * loads a file written into the test folder, drives the form as an operator would, and checks
 * captions, status texts, caret positions and what the recording operator was told. Modal dialogs
 * are answered by callbacks registered with ImModalenDialog before the click that opens them. The
 * printing tests print to a PDF file in the test folder and read its text back.
 */
#include "KR_D2Anz.h"

#include "DateiArtenGuard.h"
#include "DateiSicht.h"
#include "Drucker.h"
#include "KR_Suche.h"
#include "Kr_Eing.h"
#include "Modal.h"
#include "PdfText.h"
#include "PositionDrucken.h"
#include "ViewerTestHilfe.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a fresh viewer form and its helper objects for each test, plus the texts the last input
// box showed.
class AnzeigerTest : public ViewerTest {
protected:
    QToolButton *knopf(const char *name) { return Kind<QToolButton>(form.centralWidget(), name); }
    void klick(const char *name) { knopf(name)->click(); }

    QString status(int abschnitt)
    {
        // Pending events are delivered first, so labels and button states set by queued work are
        // current; some tests call this only for that.
        QCoreApplication::processEvents();
        const QByteArray name = "Header1_Abschnitt" + QByteArray::number(abschnitt);
        return Kind<QLabel>(&form, name.constData())->text();
    }

    QString datei(const QByteArray &inhalt, const QString &name = QStringLiteral("a.txt"))
    {
        // Files lie below daten/ in the test folder; the open-dialog test expects that folder as
        // the dialog's start.
        return ordner.schreibe(QStringLiteral("daten/") + name, inhalt);
    }

    // Answers the next input box with the text (or cancels it) and notes its texts.
    void eingeben(const QString &text, bool ok = true)
    {
        // Registers the answer before the click that opens the box; the texts kept let a test
        // check the prompt afterwards.
        ImModalenDialog([this, text, ok](QWidget *dialog) {
            auto *box = qobject_cast<QInputDialog *>(dialog);
            ASSERT_NE(box, nullptr);
            boxTitel = box->windowTitle();
            boxFrage = box->labelText();
            boxVorgabe = box->textValue();
            box->setTextValue(text);
            // accept takes the text just set; reject cancels, as the operator's cancel button
            // would.
            ok ? box->accept() : box->reject();
        });
    }

    DateiArtenGuard tabellen;
    TDateiAnzeiger_Form form;
    TDateiPfadMaske dateiMaske;
    TSuchen_Form suchen;
    // A reference into form, so it has to be declared after form: members are initialised in
    // declaration order.
    TDateiSicht &sicht = form.Sicht();
    QString boxTitel, boxFrage, boxVorgabe;
};

// Buttons that need an open file; the buttons in kImmerKnoepfe stay enabled without one.
const char *const kZeilenKnoepfe[] = {"Drucken_Knopf", "Suchen_Knopf", "GeheZuZeile_Knopf", "AllesMarkieren_Knopf",
                                      "AnzeigeModus_Knopf"};
const char *const kImmerKnoepfe[] = {"DateiOeffnen_Knopf", "Drucker_Knopf", "TabulatorEinstellen_Knopf",
                                     "SchrifKnopf"};

} // namespace

TEST_F(AnzeigerTest, StartsWithTheTextsOfItsForm)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dateianzeige"));
    EXPECT_EQ(Kind<QLabel>(&form, "Header1_Abschnitt0")->text(), QStringLiteral("Position: Zeile 0 Spalte 0"));
    EXPECT_EQ(Kind<QLabel>(&form, "Header1_Abschnitt1")->text(), QStringLiteral("Grösse:  0 Zeilen, 0 Bytes."));
    EXPECT_EQ(knopf("DateiOeffnen_Knopf")->toolTip(), QStringLiteral("Laden einer Datei vom Datenträger."));
    EXPECT_EQ(knopf("SchrifKnopf")->property("tag").toInt(), 11);
    EXPECT_EQ(Kind<QLabel>(&form, "NG_Label")->toolTip(), QStringLiteral("nicht gefunden"));
    // With no file, the display mode button is the only one of these that is enabled.
    for (const char *name : kZeilenKnoepfe)
        EXPECT_EQ(knopf(name)->isEnabled(), QByteArrayView(name) == "AnzeigeModus_Knopf") << name;
}

TEST_F(AnzeigerTest, LoadingShowsTheFileAndItsSizeOnceCounted)
{
    // Three CRLF lines: 4 + 2 + 4 + 2 + 4 = 16 bytes.
    const QString pfad = datei("eins\r\nzwei\r\ndrei");
    EXPECT_TRUE(form.DateiLaden(pfad));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ASCII-Dateianzeige: ") + pfad);
    EXPECT_EQ(knopf("AnzeigeModus_Knopf")->toolTip(), QStringLiteral("Wechsel zu binärer Dateianzeige"));
    for (const char *name : kZeilenKnoepfe)
        EXPECT_TRUE(knopf(name)->isEnabled()) << name;
    EXPECT_FALSE(knopf("SucheWeiter_Knopf")->isEnabled());
    EXPECT_FALSE(knopf("ZwischenAblage_Knopf")->isEnabled());
    // The window is not shown, so nothing has counted the lines yet.
    EXPECT_EQ(status(0), QStringLiteral("Position: Zeile 1 Spalte 1"));
    // Only the byte count shows until the lines have been counted.
    EXPECT_EQ(status(1), QStringLiteral("Grösse: 16 Bytes."));

    sicht.GotoPosition(1, 2);
    EXPECT_EQ(status(0), QStringLiteral("Position: Zeile 2 Spalte 3"));
    // Ctrl+End goes behind "drei" (four characters, so column 5), and getting there counts the
    // lines.
    QTest::keyClick(&sicht, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(status(0), QStringLiteral("Position: Zeile 3 Spalte 5"));
    EXPECT_EQ(status(1), QStringLiteral("Grösse: 3 Zeilen, 16 Bytes."));

    // A selection enables copying.
    QTest::keyClick(&sicht, Qt::Key_Left, Qt::ShiftModifier);
    // Called only for its event processing, so the copy button's state is current.
    status(0);
    EXPECT_TRUE(knopf("ZwischenAblage_Knopf")->isEnabled());
}

TEST_F(AnzeigerTest, AMissingFileIsReportedAndLeavesAnEmptyDisplay)
{
    // A file is shown first, so the checks below show that a failed load empties the display
    // rather than keeping it.
    form.DateiLaden(datei("x"));
    const QString fehlt = ordner.wurzel() + QStringLiteral("/nicht da.txt");
    EXPECT_FALSE(form.DateiLaden(fehlt));
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Datei \"") + fehlt + QStringLiteral("\" nicht gefunden")});
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    // The caption names the missing path even though nothing was loaded.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ASCII-Dateianzeige: ") + fehlt);
    EXPECT_FALSE(sicht.IsOpen());
    EXPECT_EQ(sicht.LineCount(), 0);
    for (const char *name : kZeilenKnoepfe)
        EXPECT_FALSE(knopf(name)->isEnabled()) << name;
    for (const char *name : kImmerKnoepfe)
        EXPECT_TRUE(knopf(name)->isEnabled()) << name;

    // A folder is no file; an empty name only beeps.
    EXPECT_FALSE(form.DateiLaden(ordner.wurzel()));
    // The folder gives a message and a beep, the empty name only a beep: two texts and three beeps
    // in all.
    EXPECT_FALSE(form.DateiLaden({}));
    EXPECT_EQ(bediener.texte().size(), 2);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 3);
}

TEST_F(AnzeigerTest, OpenAsksForAFileOfTheExportKinds)
{
    const QString erste = datei("erste", QStringLiteral("erste.txt"));
    const QString zweite = datei("zweite", QStringLiteral("zweite.txt"));
    form.DateiLaden(erste);
    QString titel, filter, gezeigt, ordnerGesehen;
    auto oeffnen = [&](const QString &name) {
        // Registered anew on each call, since every registration answers one dialog; name is
        // captured by value because the callback runs later.
        ImModalenDialog([&, name](QWidget *dialog) {
            auto *dateiDialog = qobject_cast<QFileDialog *>(dialog);
            ASSERT_NE(dateiDialog, nullptr);
            titel = dateiDialog->windowTitle();
            filter = dateiDialog->selectedNameFilter();
            ordnerGesehen = dateiDialog->directory().absolutePath();
            auto *feld = Kind<QLineEdit>(dialog, "fileNameEdit");
            gezeigt = feld->text();
            if (name.isEmpty()) {
                dateiDialog->reject();
                return;
            }
            // As the operator picks the file in the list.
            dateiDialog->selectFile(name);
            static_cast<QDialog *>(dateiDialog)->accept();
        });
        klick("DateiOeffnen_Knopf");
    };
    oeffnen(QStringLiteral("zweite.txt"));
    EXPECT_EQ(titel, QStringLiteral("Export-Daten öffnen"));
    EXPECT_EQ(filter, QStringLiteral("Text-Dateien (*.TXT)"));
    // The dialog starts in the folder of the file shown, with its name filled in.
    EXPECT_EQ(ordnerGesehen, ordner.wurzel() + QStringLiteral("/daten"));
    EXPECT_EQ(gezeigt, QStringLiteral("erste.txt"));
    EXPECT_EQ(sicht.FileName(), zweite);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ASCII-Dateianzeige: ") + zweite);

    // Cancelled, the file shown stays; the filter follows the extension.
    const QString dritte = datei("dritte", QStringLiteral("dritte.csv"));
    form.DateiLaden(dritte);
    oeffnen({});
    // A .csv file selects the export filter instead of the text filter.
    EXPECT_EQ(filter, QStringLiteral("Export-Dateien (*.CSV)"));
    EXPECT_EQ(gezeigt, QStringLiteral("dritte.csv"));
    EXPECT_EQ(sicht.FileName(), dritte);
    EXPECT_TRUE(sicht.IsOpen());
}

TEST_F(AnzeigerTest, GoToLineTakesNumbersOnly)
{
    // Nine "z" lines and a last one: ten lines, which the prompt names once they are counted.
    form.DateiLaden(datei(QByteArray("z\r\n").repeated(9) + "letzte"));
    eingeben(QStringLiteral("4"));
    klick("GeheZuZeile_Knopf");
    EXPECT_EQ(boxTitel, QStringLiteral("Gehe zu Zeile"));
    // Before counting, the upper bound is the int maximum; the end of the test shows it as 10.
    EXPECT_EQ(boxFrage, QStringLiteral("'Eingabe der Zeilen-Nr. (von 1 bis 2147483647)"));
    EXPECT_EQ(boxVorgabe, QString());
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{3, 0}));

    const struct {
        const char *eingabe;
        bool ok;
        t_Zeile zeile;
    } kFaelle[] = {
        {"0", true, 0},      {"7", true, 6},   {"-5", true, 0},   {"99", true, 9},
        {" 3 ", true, 2},    {"abc", true, 2}, {"", true, 2},     {"5", false, 2},
        {"99999999999999999999", true, 2},     {"-9223372036854775808", true, 0},
    };
    for (const auto &f : kFaelle) {
        eingeben(QString::fromLatin1(f.eingabe), f.ok);
        klick("GeheZuZeile_Knopf");
        EXPECT_EQ(sicht.CaretZeichen().zeile, f.zeile) << f.eingabe;
    }
    // Once counted, the prompt tells the number of lines.
    eingeben({}, false);
    klick("GeheZuZeile_Knopf");
    EXPECT_EQ(boxFrage, QStringLiteral("'Eingabe der Zeilen-Nr. (von 1 bis 10)"));
}

TEST_F(AnzeigerTest, TabWidthFrom0To255)
{
    form.DateiLaden(datei("a\tb"));
    // Character 2 is b behind the tab; with the width before any change, b shows in column 9.
    sicht.GotoPosition(0, 2);
    EXPECT_EQ(status(0), QStringLiteral("Position: Zeile 1 Spalte 9"));
    const struct {
        const char *eingabe;
        int tab;
    } kFaelle[] = {{"4", 4}, {"0", 4}, {"256", 4}, {"-1", 4}, {"x", 4}, {"255", 255}, {"3", 3}};
    for (const auto &f : kFaelle) {
        eingeben(QString::fromLatin1(f.eingabe));
        klick("TabulatorEinstellen_Knopf");
        EXPECT_EQ(sicht.TabSize(), f.tab) << f.eingabe;
    }
    // The caret's display column follows the tab width.
    EXPECT_EQ(status(0), QStringLiteral("Position: Zeile 1 Spalte 4"));
    // A cancelled box keeps 3, and its default text showed the current width.
    eingeben(QStringLiteral("9"), false);
    klick("TabulatorEinstellen_Knopf");
    EXPECT_EQ(sicht.TabSize(), 3);
    EXPECT_EQ(boxTitel, QStringLiteral("Tabulatorabstand einstellen"));
    EXPECT_EQ(boxFrage, QStringLiteral("Anzahl Leerzeichen pro Tabulator:"));
    EXPECT_EQ(boxVorgabe, QStringLiteral("3"));
}

TEST_F(AnzeigerTest, DisplayModeSwitchesCaptionAndStatus)
{
    // Twenty bytes make two lines in the binary view, as the size status checks below.
    const QString pfad = datei("0123456789abcdefXYZW");
    form.DateiLaden(pfad);
    sicht.GotoPosition(0, 5);
    klick("AnzeigeModus_Knopf");
    EXPECT_TRUE(sicht.InHexMode());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Binär-Dateianzeige: ") + pfad);
    EXPECT_EQ(knopf("AnzeigeModus_Knopf")->toolTip(), QStringLiteral("Wechsel zur ASCII-Dateianzeige"));
    // Switching the mode puts the caret back at the start.
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{0, 0}));
    EXPECT_EQ(status(1), QStringLiteral("Grösse: 2 Zeilen, 20 Bytes."));
    klick("AnzeigeModus_Knopf");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ASCII-Dateianzeige: ") + pfad);
}

TEST_F(AnzeigerTest, SelectAllAndCopy)
{
    form.DateiLaden(datei("eins\r\nzwei"));
    // Selecting all leaves the caret at the start; status(0) then delivers the events that enable
    // copying.
    klick("AllesMarkieren_Knopf");
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{0, 0}));
    status(0);
    ASSERT_TRUE(knopf("ZwischenAblage_Knopf")->isEnabled());
    klick("ZwischenAblage_Knopf");
    // The copied text keeps the file's CRLF line ends.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("eins\r\nzwei"));
}

TEST_F(AnzeigerTest, SearchingThroughTheDialogAndTheNextButton)
{
    // "ab" occurs at (0, 2), (0, 6) and (1, 2), as zero-based line and column.
    form.DateiLaden(datei("xxabyyab\r\nzzab"));
    klick("Suchen_Knopf");
    ASSERT_TRUE(suchen.isVisible());
    // A fresh record searches from the cursor; this search runs from the start.
    EXPECT_TRUE(Kind<QRadioButton>(&suchen, "AbCursor_Schalter")->isChecked());
    Klicken(&suchen, "GlobaleSuche_Schalter");
    Kind<QLineEdit>(&suchen, "Suchen_Edit")->setText(QStringLiteral("ab"));
    Klicken(&suchen, "Suchen_Knopf");
    t_Position a, e;
    EXPECT_TRUE(sicht.GetSelection(a, e));
    EXPECT_EQ(a, (t_Position{0, 2}));
    EXPECT_EQ(form.SuchDaten().SuchText, QStringLiteral("ab"));
    // The "global" switch clicked in the dialog is stored as sd_AbAnfang.
    EXPECT_EQ(form.SuchDaten().Optionen, sd_AbAnfang);
    EXPECT_TRUE(knopf("SucheWeiter_Knopf")->isEnabled());
    EXPECT_TRUE(suchen.WeiterSuchenKnopf()->isEnabled());

    // "Ab Anfang" finds the first match again; "Weitersuchen" goes on from the caret,
    // one match per click however often the search succeeded.
    Klicken(&suchen, "Suchen_Knopf");
    // The dialog's search has just found (0, 2) again, so the next button moves on to (0, 6).
    suchen.WeiterSuchenKnopf()->click();
    sicht.GetSelection(a, e);
    EXPECT_EQ(a, (t_Position{0, 6}));
    suchen.WeiterSuchenKnopf()->click();
    sicht.GetSelection(a, e);
    EXPECT_EQ(a, (t_Position{1, 2}));
    EXPECT_TRUE(bediener.texte().isEmpty());

    // Past the last match the search fails, tells the operator, disables the dialog's next button
    // and keeps the selection.
    suchen.WeiterSuchenKnopf()->click();
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("\"ab\" nicht gefunden")});
    EXPECT_FALSE(suchen.WeiterSuchenKnopf()->isEnabled());
    sicht.GetSelection(a, e);
    EXPECT_EQ(a, (t_Position{1, 2}));

    // A failed search through the dialog leaves the tool bar's next button enabled.
    Kind<QLineEdit>(&suchen, "Suchen_Edit")->setText(QStringLiteral("qq"));
    Klicken(&suchen, "Suchen_Knopf");
    // A second message; the first one stays in the record.
    EXPECT_EQ(bediener.texte().size(), 2);
    EXPECT_EQ(bediener.texte().last(), QStringLiteral("\"qq\" nicht gefunden"));
    EXPECT_TRUE(knopf("SucheWeiter_Knopf")->isEnabled());

    // The tool bar's button searches the stored text backward when asked to.
    Kind<QLineEdit>(&suchen, "Suchen_Edit")->setText(QStringLiteral("ab"));
    Klicken(&suchen, "RueckwaertsSuchen_Schalter");
    // Searching backward finds (1, 2) first; the tool bar's next button then steps back to (0, 6)
    // and moves the caret there too.
    Klicken(&suchen, "Suchen_Knopf");
    sicht.GetSelection(a, e);
    EXPECT_EQ(a, (t_Position{1, 2}));
    klick("SucheWeiter_Knopf");
    sicht.GetSelection(a, e);
    EXPECT_EQ(a, (t_Position{0, 6}));
    EXPECT_EQ(sicht.CaretZeichen(), (t_Position{0, 6}));
}

TEST_F(AnzeigerTest, SearchTextOutsideTheCharacterSetIsNotFound)
{
    form.DateiLaden(datei("a?b"));
    klick("Suchen_Knopf");
    Klicken(&suchen, "GlobaleSuche_Schalter");
    // The file contains a '?', and the test expects no match there for a character outside the
    // set.
    Kind<QLineEdit>(&suchen, "Suchen_Edit")->setText(QStringLiteral("\u0141"));
    Klicken(&suchen, "Suchen_Knopf");
    t_Position a, e;
    EXPECT_FALSE(sicht.GetSelection(a, e));
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("\"\u0141\" nicht gefunden")});
}

TEST_F(AnzeigerTest, FontDialogOffersFixedFontsAndSetsTheDisplayFont)
{
    form.DateiLaden(datei("x"));
    bool nurFeste = false;
    ImModalenDialog([&](QWidget *dialog) {
        auto *fd = qobject_cast<QFontDialog *>(dialog);
        ASSERT_NE(fd, nullptr);
        nurFeste = fd->testOption(QFontDialog::MonospacedFonts);
        // Only the point size has to come back; the family may be replaced by whatever the system
        // has.
        QFont schrift(QStringLiteral("DejaVu Sans Mono"), 15);
        fd->setCurrentFont(schrift);
        fd->accept();
    });
    klick("SchrifKnopf");
    EXPECT_TRUE(nurFeste);
    EXPECT_EQ(sicht.FixedFont().pointSize(), 15);
}

// While a search walks a long file beside the window, the window answers but is not
// closed under it; the close asked for meanwhile is carried out once the search has
// ended, and a later one is not refused.
TEST_F(AnzeigerTest, TheWindowStaysOpenWhileTheDisplayWaitsForALongWalk)
{
    form.show();
    // 256 MiB of zeros (256 << 20 bytes) in a sparse file make the search long enough for the
    // timer to fire during it.
    ASSERT_TRUE(form.DateiLaden(ordner.schreibeNullen(QStringLiteral("nullen.bin"), qint64(256) << 20)));
    std::optional<bool> geschlossen;
    // Runs from the events the search keeps delivering, so it records the close's answer while
    // FindText is still busy.
    QTimer::singleShot(0, &form, [&] { geschlossen = form.close(); });
    // The zeros never contain "x", so the search walks the whole file.
    EXPECT_FALSE(sicht.FindText("x", 0));
    ASSERT_TRUE(geschlossen.has_value()) << "the window answered during the search";
    // The close asked for during the search is refused, and the form and file stay as they were.
    EXPECT_FALSE(*geschlossen);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(sicht.IsOpen());
    EXPECT_EQ(sicht.LineCount(), 1);
    // The deferred close takes effect after FindText returns, once events are delivered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000)) << "the close after the search";
    EXPECT_FALSE(sicht.IsOpen());
    // A close after that is accepted, not refused.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(sicht.IsOpen());
}

// ---- printing ----

namespace {

class DruckTest : public AnzeigerTest {
protected:
    // Each print goes to a PDF in this test's folder, through the printer object Drucker()
    // returns.
    DruckTest() { Drucker().setOutputFileName(pdf()); }

    [[nodiscard]] QString pdf() const { return ordner.wurzel() + QStringLiteral("/druck.pdf"); }

    // Prints through the print dialog, with the selection as range when asked to; notes
    // whether the dialog offered the selection.
    void drucken(bool auswahl)
    {
        ImModalenDialog([this, auswahl](QWidget *dialog) {
            auto *druckDialog = qobject_cast<QPrintDialog *>(dialog);
            ASSERT_NE(druckDialog, nullptr);
            // Notes what the dialog offered before it is accepted, for the checks after the click.
            auswahlAngeboten = druckDialog->testOption(QAbstractPrintDialog::PrintSelection);
            seitenAngeboten = druckDialog->testOption(QAbstractPrintDialog::PrintPageRange);
            if (auswahl)
                Kind<QRadioButton>(dialog, "printSelection")->click();
            druckDialog->accept();
        });
        klick("Drucken_Knopf");
    }

    // The printed lines as laid out on the pages, blanks at their ends dropped.
    QStringList gedruckt()
    {
        QStringList zeilen;
        // The layout is kept so that expanded tabs show as blanks; blanks at line ends are
        // dropped, so padding does not matter.
        for (const QString &seite : PdfSeiten(pdf(), t_PdfLayout::Erhalten)) {
            for (const QString &zeile : seite.split(u'\n', Qt::SkipEmptyParts)) {
                QString z = zeile;
                while (z.endsWith(u' '))
                    z.chop(1);
                zeilen << z;
            }
        }
        return zeilen;
    }

    bool auswahlAngeboten = false;
    bool seitenAngeboten = true;
};

} // namespace

TEST_F(DruckTest, AllLinesWithTabsExpanded)
{
    // Width 4 turns "a\tb" into a, three blanks, b, and the leading tab into four blanks; 3 + 2 +
    // 12 + 2 + 5 = 24 bytes for the status.
    form.DateiLaden(datei("a\tb\r\nzweite Zeile\r\n\tdrei"));
    sicht.SetTabSize(4);
    drucken(false);
    EXPECT_FALSE(auswahlAngeboten);
    // Without a selection the dialog offers neither the selection nor a page range.
    EXPECT_FALSE(seitenAngeboten);
    EXPECT_EQ(gedruckt(), (QStringList{QStringLiteral("a   b"), QStringLiteral("zweite Zeile"),
                                       QStringLiteral("    drei")}));
    // Printing counted the lines; the status tells them now.
    EXPECT_EQ(status(1), QStringLiteral("Grösse: 3 Zeilen, 24 Bytes."));
}

TEST_F(DruckTest, ASelectionIsCutAtItsDisplayColumns)
{
    form.DateiLaden(datei("a\tb\r\nzweite Zeile\r\n\tdrei vier"));
    sicht.SetTabSize(4);
    sicht.SetSelection({0, 1}, {2, 3}, TBasisSicht::t_CaretOrt::AmEnde);
    drucken(true);
    EXPECT_TRUE(auswahlAngeboten);
    EXPECT_EQ(gedruckt(), (QStringList{QStringLiteral("    b"), QStringLiteral("zweite Zeile"),
                                       QStringLiteral("    dr")}));
}

TEST_F(DruckTest, ManyLinesGoOnNewPages)
{
    QByteArray text;
    // Three hundred short lines, more than one page holds.
    for (int i = 1; i <= 300; ++i)
        text += "Zeile " + QByteArray::number(i) + "\r\n";
    form.DateiLaden(datei(text));
    drucken(false);
    const QStringList seiten = PdfSeiten(pdf());
    ASSERT_GT(seiten.size(), 1);
    EXPECT_TRUE(seiten.first().startsWith(QStringLiteral("Zeile 1\n")));
    EXPECT_TRUE(seiten.last().trimmed().endsWith(QStringLiteral("Zeile 300")));
    EXPECT_EQ(gedruckt().size(), 300);
}

// A printer that prints into a file behind a link of another user (a PDF file in a
// shared folder) prints nothing: the operator is told which link it is, and the file it
// leads to stays as it was.
TEST_F(DruckTest, APrintoutNeverGoesThroughAnotherUsersLink)
{
    // Giving the link to another user id with lchown needs root.
    if (!istRoot())
        GTEST_SKIP() << "a link of another user needs root";
    const QString geteilt = ordner.wurzel() + QStringLiteral("/geteilt");
    ASSERT_TRUE(QDir().mkpath(geteilt));
    // Mode 01777: writable by all, with the sticky bit, like a shared temporary folder.
    ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), 01777), 0);
    const QString opfer = ordner.schreibe(QStringLiteral("opfer/wichtig.txt"), "wichtig\n");
    const QString link = geteilt + QStringLiteral("/druck.pdf");
    ASSERT_TRUE(QFile::link(opfer, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    Drucker().setOutputFileName(link);

    form.DateiLaden(datei("eins\r\nzwei\r\n"));
    drucken(false);
    EXPECT_TRUE(DateiInhalt(opfer) == "wichtig\n") << "the file the link leads to was written";
    // The expected text uses the folder's canonical path, so a linked test root does not change
    // it.
    EXPECT_EQ(bediener.texte(),
              QStringList{QStringLiteral("Fremde Verknüpfung \"") + QFileInfo(geteilt).canonicalFilePath()
                          + QStringLiteral("/druck.pdf\" wird nicht verfolgt.")});
}

TEST_F(DruckTest, AnEmptyFilePrintsNothing)
{
    form.DateiLaden(datei({}));
    drucken(false);
    // Loading and printing an empty file creates no PDF file at all.
    EXPECT_FALSE(QFile::exists(pdf()));
}
