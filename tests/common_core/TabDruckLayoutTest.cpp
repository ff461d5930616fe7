/*
 * Tests t_TabDruckLayout by printing small stub tables onto a surface that records each drawing
 * call as a short text line, then comparing those lines with geometry worked out by hand. Each
 * test fills a Tabelle, sets up a Layout of 600 x 400 pixels and calls Drucken or SeitenZaehlen;
 * the checks read the whole record or filter it by prefix with mit. Prefixes are T plus a font
 * letter for text, P for the pen, R for a frame, L for a line, C for a cleared page and N for a
 * new page. The TabDruckDatei fixture instead sends the output to a file under the environment's
 * root folder and checks its bytes.
 */
#include "TabDruckLayout.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A surface that records every call as a short line and measures fonts by fixed rules:
// "M" is 10 pixels high in the title-row and data fonts, 8 in the date font and 12 in the
// header font; every character is 6 pixels wide.
class Aufzeichnung final : public t_DruckFlaeche {
public:
    // The text is ignored, so every string of a font measures the same height.
    int TextHoehe(t_DruckSchrift schrift, QStringView) override
    {
        switch (schrift) {
        case t_DruckSchrift::DatumSeitenzahl: return 8;
        case t_DruckSchrift::TabellenUeberschrift: return 12;
        default: return 10;
        }
    }
    int TextBreite(t_DruckSchrift, QStringView text) override { return 6 * int(text.size()); }
    // Records "T<font> x,y <alignment> text", followed by the clip rectangle in brackets when one
    // is given.
    void Text(t_DruckSchrift schrift, int x, int y, t_Ausrichtung a, QStringView text,
              std::optional<t_Rechteck> clip) override
    {
        // The font letter is picked by the enum's position in this string, so only the first four
        // fonts can be recorded; the tests read TS as title cells, TD as data, TZ as date or page
        // number and TK as header lines.
        static const char *const kSchrift = "SDZK";
        static const char *const kAusrichtung = "LRM";
        QString z = QStringLiteral("T%1 %2,%3 %4 %5")
                        .arg(QChar::fromLatin1(kSchrift[int(schrift)]))
                        .arg(x)
                        .arg(y)
                        .arg(QChar::fromLatin1(kAusrichtung[int(a)]))
                        .arg(text);
        // Drawing without a clip leaves the bracket off, as in every TZ and TK line the tests
        // expect.
        if (clip)
            z += QStringLiteral(" [%1,%2,%3,%4]").arg(clip->links).arg(clip->oben).arg(clip->rechts).arg(clip->unten);
        aufrufe.append(z);
    }
    // Tests expect P2 before the outer frame and the thick rules and P1 before the thin ones.
    void Stift(int breite) override { aufrufe.append(QStringLiteral("P%1").arg(breite)); }
    void Rahmen(const t_Rechteck &r) override
    {
        aufrufe.append(QStringLiteral("R %1,%2,%3,%4").arg(r.links).arg(r.oben).arg(r.rechts).arg(r.unten));
    }
    void Linie(int x1, int y1, int x2, int y2) override
    {
        aufrufe.append(QStringLiteral("L %1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2));
    }
    void SeiteLoeschen() override { aufrufe.append(QStringLiteral("C")); }
    // Returning false lets a test stand in for a printer that cannot start another page.
    bool NeueSeite() override
    {
        aufrufe.append(QStringLiteral("N"));
        return neueSeiteGelingt;
    }

    // The recorded lines that start with the prefix.
    [[nodiscard]] QStringList mit(const QString &praefix) const
    {
        // Keeps recording order, so tests may take the first or last match.
        QStringList out;
        for (const QString &a : aufrufe) {
            if (a.startsWith(praefix))
                out.append(a);
        }
        return out;
    }

    QStringList aufrufe;
    bool neueSeiteGelingt = true;
};

// Title rows count as rows, and QList::value turns a missing row, cell or width into an empty
// string or 0, so ragged rows are allowed.
struct Tabelle final : t_DruckTabelle {
    int ZeilenAnzahl() const override { return int(zellen.size()); }
    int SpaltenAnzahl() const override { return int(breiten.size()); }
    int FesteZeilen() const override { return festeZeilen; }
    int FesteSpalten() const override { return festeSpalten; }
    int SpaltenBreite(int spalte) const override { return breiten.value(spalte); }
    QString Zelle(int spalte, int zeile) const override { return zellen.value(zeile).value(spalte); }
    int SchriftGrad() const override { return 10; }

    QList<QStringList> zellen; // rows of cells
    QList<int> breiten;
    // With one fixed row, row 0 is the title block and every other row is data.
    int festeZeilen = 1;
    int festeSpalten = 0;
};

// One column 100 pixels wide: the title "Titel" and the rows "Zeile 1" to "Zeile n".
Tabelle einspaltig(int daten)
{
    // Row 0 holds the title, so the table has daten + 1 rows; with 0 it has only the title.
    Tabelle t;
    t.breiten = {100};
    t.zellen.append({QStringLiteral("Titel")});
    for (int i = 1; i <= daten; ++i)
        t.zellen.append({QStringLiteral("Zeile %1").arg(i)});
    return t;
}

// A 600 x 400 surface with the defaults: margins 40, gaps 20 (vertical) and 10. The row
// pitch is 12, the title block 32 high, the data start at y 72 and a page holds 18 rows;
// the single column spans x 1 to 76 behind the left margin.
struct Layout : t_TabDruckLayout {
    // Only the page size and device are set; margins, gaps and positions keep the base class's
    // defaults.
    Layout(t_AusgabeGeraet geraet = AG_Drucker)
    {
        Breite = 600;
        Hoehe = 400;
        AusgabeGeraet = geraet;
    }
};

TEST(TabDruckLayout, OnePageDrawsHeadFrameLinesTitleAndRows)
{
    Tabelle t;
    t.breiten = {100, 100, 100};
    t.festeSpalten = 1;
    t.zellen = {{"A", "B", "C"}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}};
    Layout l(AG_Bildschirm);
    l.Datums_Label = QStringLiteral("16.12.2026");
    Aufzeichnung f;
    ASSERT_TRUE(l.Drucken(t, &f));
    // Each column of 100 spans 75 pixels: its text is centred at x 79, the middle of 41 to 116,
    // while the clip starts 10 pixels in at 51; the column lines fall at 117 and 192 and the frame
    // ends at 268. Each data row draws its top rule after its cells, at y 72 and then 84.
    const QStringList erwartet = {
        "C", "P1",
        "TZ 50,328 L 16.12.2026",
        "TZ 280,308 M Seite 1",
        "P2", "R 40,40,268,106",
        // the line behind the fixed column, then the thin column lines
        "L 117,40,117,105", "P1", "L 192,40,192,106",
        "TS 79,51 M A [51,51,116,52]", "TS 154,51 M B [126,51,191,52]", "TS 229,51 M C [201,51,266,52]",
        "P2", "L 40,72,266,72", "P1",
        "TD 79,73 M a1 [51,73,116,83]", "TD 154,73 M b1 [126,73,191,83]", "TD 229,73 M c1 [201,73,266,83]",
        "L 40,72,266,72",
        "TD 79,85 M a2 [51,85,116,95]", "TD 154,85 M b2 [126,85,191,95]", "TD 229,85 M c2 [201,85,266,95]",
        "L 40,84,266,84",
    };
    EXPECT_EQ(f.aufrufe, erwartet);
}

TEST(TabDruckLayout, TitleRowsRepeatOnEveryPageAndTheLastPartialPageIsPrinted)
{
    const Tabelle t = einspaltig(40);
    Layout l;
    Aufzeichnung f;
    // 40 rows at 18 per page give pages of 18, 18 and 4, hence three title blocks and two new
    // pages.
    ASSERT_TRUE(l.Drucken(t, &f));
    EXPECT_EQ(f.mit("TS").size(), 3);
    EXPECT_EQ(f.mit("N").size(), 2);
    // An empty date label is still drawn, as an empty text at the date's position.
    EXPECT_EQ(f.mit("TZ"), (QStringList {"TZ 50,328 L ", "TZ 280,308 M Seite 1", "TZ 50,328 L ",
                                         "TZ 280,308 M Seite 2", "TZ 50,328 L ", "TZ 280,308 M Seite 3"}));
    const QStringList daten = f.mit("TD");
    ASSERT_EQ(daten.size(), 40);
    // Row 18 is the last on page 1, at 73 + 17 * 12 = 277; row 19 starts page 2 at 73 again and
    // row 40, fourth on page 3, stands at 73 + 3 * 12 = 109.
    EXPECT_TRUE(daten[17].startsWith("TD 79,277 M Zeile 18 ")) << daten[17].toStdString();
    EXPECT_TRUE(daten[18].startsWith("TD 79,73 M Zeile 19 ")) << daten[18].toStdString();
    EXPECT_TRUE(daten[39].startsWith("TD 79,109 M Zeile 40 ")) << daten[39].toStdString();
    EXPECT_EQ(l.SeitenZaehlen(t, f), 3);
}

TEST(TabDruckLayout, PageCountOfTheRealLayout)
{
    const struct {
        int daten;
        int seiten;
    } kFaelle[] = {{0, 0}, {1, 1}, {17, 1}, {18, 1}, {19, 2}, {36, 2}, {37, 3}, {200, 12}};
    for (const auto &k : kFaelle) {
        Layout l;
        Aufzeichnung f;
        EXPECT_EQ(l.SeitenZaehlen(einspaltig(k.daten), f), k.seiten) << k.daten << " rows";
        // Counting must not draw, start or clear any page.
        EXPECT_TRUE(f.mit("T").isEmpty() && f.mit("N").isEmpty() && f.mit("C").isEmpty());
    }
}

TEST(TabDruckLayout, PagesOutsideTheRangeAreNeitherDrawnNorStarted)
{
    const struct {
        t_AusgabeGeraet geraet;
        int von, bis;
        QStringList seiten; // page numbers drawn
        int neueSeiten;
        int geloescht;
        QString ersteZeile, letzteZeile;
    } kFaelle[] = {
        {AG_Drucker, 2, 2, {"Seite 2"}, 0, 0, "Zeile 19", "Zeile 36"},
        {AG_Drucker, 2, 3, {"Seite 2", "Seite 3"}, 1, 0, "Zeile 19", "Zeile 40"},
        {AG_Drucker, 3, 9, {"Seite 3"}, 0, 0, "Zeile 37", "Zeile 40"},
        {AG_Drucker, 5, 9, {}, 0, 0, "", ""},
        // the preview draws one page on a surface cleared once
        {AG_Vorschau, 3, 3, {"Seite 3"}, 0, 1, "Zeile 37", "Zeile 40"},
        {AG_Vorschau, 1, 2, {"Seite 1", "Seite 2"}, 0, 2, "Zeile 1", "Zeile 36"},
    };
    for (const auto &k : kFaelle) {
        Layout l(k.geraet);
        // Without a date, each TZ line is a page number and section 3 yields "Seite n".
        l.Druck_Bereich = t_DruckBereich::Seitenzahlen;
        l.Von_Seite = quint16(k.von);
        l.Bis_Seite = quint16(k.bis);
        l.Position_Datum = sp_Ohne;
        Aufzeichnung f;
        ASSERT_TRUE(l.Drucken(einspaltig(40), &f));
        QStringList seiten;
        for (const QString &s : f.mit("TZ"))
            seiten.append(s.section(' ', 3));
        EXPECT_EQ(seiten, k.seiten) << k.von << ".." << k.bis;
        EXPECT_EQ(f.mit("N").size(), k.neueSeiten) << k.von << ".." << k.bis;
        EXPECT_EQ(f.mit("C").size(), k.geloescht) << k.von << ".." << k.bis;
        const QStringList daten = f.mit("TD");
        EXPECT_EQ(daten.isEmpty() ? QString() : daten.first().section(' ', 3, 4), k.ersteZeile);
        EXPECT_EQ(daten.isEmpty() ? QString() : daten.last().section(' ', 3, 4), k.letzteZeile);
    }
}

TEST(TabDruckLayout, AllPagesHasNoLimitOf99)
{
    // 98 pixels printable height: one data row on each page.
    const Tabelle t = einspaltig(120);
    Layout l;
    // Printing 170 high leaves 98 pixels, room for a single data row per page.
    l.Hoehe = 170;
    l.Position_Datum = sp_Ohne;
    // Von_Seite and Bis_Seite apply only when Druck_Bereich selects page numbers, so all 120 pages
    // print here.
    l.Von_Seite = 5;
    l.Bis_Seite = 7;
    Aufzeichnung f;
    ASSERT_TRUE(l.Drucken(t, &f));
    EXPECT_EQ(f.mit("TD").size(), 120);
    EXPECT_EQ(f.mit("N").size(), 119);
    EXPECT_EQ(f.mit("TZ").constLast(), "TZ 280,78 M Seite 120");
    EXPECT_EQ(l.SeitenZaehlen(t, f), 120);
}

TEST(TabDruckLayout, PrinterFailureOnANewPageEndsTheOutput)
{
    Layout l;
    Aufzeichnung f;
    f.neueSeiteGelingt = false;
    // Drucken stops once NeueSeite fails, after the 18 rows of page 1, and reports false; a null
    // surface fails at once.
    EXPECT_FALSE(l.Drucken(einspaltig(40), &f));
    EXPECT_EQ(f.mit("TD").size(), 18);
    EXPECT_FALSE(l.Drucken(einspaltig(1), nullptr));
}

TEST(TabDruckLayout, DateAndPageNumberPositions)
{
    // The page number and the date stand on the same spots; a top position moves the
    // data area down by the vertical gap.
    const struct {
        TSeitenNrPos pos;
        QString seitenNr;
        int datenY;
    } kFaelle[] = {
        {sp_Ohne, "", 73},
        {sp_ObenLinks, "TZ 50,40 L Seite 1", 93},
        {sp_ObenMitte, "TZ 280,40 M Seite 1", 93},
        {sp_ObenRechts, "TZ 510,40 R Seite 1", 93},
        {sp_UntenLeft, "TZ 50,308 L Seite 1", 73},
        {sp_UntenMitte, "TZ 280,308 M Seite 1", 73},
        {sp_UntenRechts, "TZ 510,308 R Seite 1", 73},
    };
    // The page number stands at x 50, 280 or 510 for left, middle or right, and at y 40 on top or
    // 308 at the bottom; a top position pushes the first data row from 73 down by the gap of 20 to
    // 93.
    for (const auto &k : kFaelle) {
        Layout l;
        l.Position_Datum = sp_Ohne;
        l.Position_SeitenNr = k.pos;
        Aufzeichnung f;
        ASSERT_TRUE(l.Drucken(einspaltig(1), &f));
        EXPECT_EQ(f.mit("TZ").join(""), k.seitenNr) << int(k.pos);
        EXPECT_EQ(f.mit("TD").value(0).section(' ', 1, 1), QStringLiteral("79,%1").arg(k.datenY)) << int(k.pos);
    }

    Layout l;
    l.Position_SeitenNr = sp_Ohne;
    l.Position_Datum = sp_ObenRechts;
    l.Datums_Label = QStringLiteral("01.02.2027");
    Aufzeichnung f;
    ASSERT_TRUE(l.Drucken(einspaltig(1), &f));
    EXPECT_EQ(f.mit("TZ"), QStringList {"TZ 510,40 R 01.02.2027"});
    EXPECT_EQ(f.mit("TD").value(0).section(' ', 1, 1), "79,93");

    Layout versetzt;
    // The offset is added to each printed page number, so page 1 reads 11.
    versetzt.Offset_SeiteNr = 10;
    Aufzeichnung g;
    ASSERT_TRUE(versetzt.Drucken(einspaltig(1), &g));
    EXPECT_EQ(g.mit("TZ").constLast(), "TZ 280,308 M Seite 11");
}

TEST(TabDruckLayout, HeaderLinesKeepTheLastTenAndMoveTheTableDown)
{
    Layout l;
    EXPECT_EQ(l.KopfZeile(), "");
    // Eleven lines are added but only the last ten are kept; the getter returns the newest.
    for (int i = 1; i <= 11; ++i)
        l.KopfZeile(QStringLiteral("K%1").arg(i));
    EXPECT_EQ(l.KopfZeile(), "K11");
    Aufzeichnung f;
    ASSERT_TRUE(l.Drucken(einspaltig(1), &f));
    QStringList erwartet;
    for (int i = 0; i < 10; ++i)
        erwartet.append(QStringLiteral("TK 280,%1 M K%2").arg(40 + 14 * i).arg(i + 2));
    EXPECT_EQ(f.mit("TK"), erwartet);
    // 10 lines of 14 pixels and the gap above the title block
    EXPECT_EQ(f.mit("TD").value(0).section(' ', 1, 1), "79,233");

    l.KopfZeilenLoeschen();
    EXPECT_EQ(l.KopfZeile(), "");
}

TEST(TabDruckLayout, ColumnsThatDoNotFitAreCutOffAtTheRight)
{
    const struct {
        int breite;
        QList<int> spalten;
        int sichtbar; // title cells drawn
    } kFaelle[] = {
        {800, {100, 100, 100}, 3},
        {240, {100, 100, 100}, 2}, // 160 printable: the third column ends at 226
        {200, {100, 100, 100}, 1},
        {100, {100, 100, 100}, 1}, // the first column always stays
        {240, {1000}, 1},
        {240, {100, 0, 100, 0}, 2}, // hidden columns take no room
        {100, {0, 1000}, 1},          // a hidden column 0 does not count as the one kept
        {100, {0, 1000, 100}, 1},
        {200, {0, 100, 100, 100}, 1},
    };
    // Printable width is Breite less both 40 pixel margins: at 240 that is 160, so two columns of
    // 75 fit and the third, ending at 226, is dropped.
    for (const auto &k : kFaelle) {
        Tabelle t;
        t.breiten = k.spalten;
        t.zellen = {QStringList(k.spalten.size(), QStringLiteral("t")), QStringList(k.spalten.size(), "d")};
        Layout l;
        l.Breite = k.breite;
        Aufzeichnung f;
        ASSERT_TRUE(l.Drucken(t, &f));
        EXPECT_EQ(f.mit("TS").size(), k.sichtbar) << k.breite;
    }
}

TEST(TabDruckLayout, AtMost800ColumnsTakePart)
{
    Tabelle t;
    // With width 1 per column and a very wide page, only the limit of 800 columns can stop the
    // output.
    t.breiten = QList<int>(900, 1);
    QStringList titel;
    for (int i = 0; i < 900; ++i)
        titel.append(QString::number(i));
    t.zellen = {titel, titel};
    Layout l;
    l.Breite = 1000000;
    Aufzeichnung f;
    ASSERT_TRUE(l.Drucken(t, &f));
    const QStringList titelZellen = f.mit("TS");
    ASSERT_EQ(titelZellen.size(), 800);
    EXPECT_EQ(titelZellen.constLast().section(' ', 3, 3), "799");
}

TEST(TabDruckLayout, GridWithoutFixedRowsPrintsRowZeroAsTitle)
{
    // Without fixed rows, row 0 is still printed as the title and only the other two rows are
    // data.
    Tabelle t = einspaltig(2);
    t.festeZeilen = 0;
    Layout l;
    Aufzeichnung f;
    ASSERT_TRUE(l.Drucken(t, &f));
    EXPECT_EQ(f.mit("TS").size(), 1);
    EXPECT_EQ(f.mit("TS").value(0).section(' ', 3, 3), "Titel");
    EXPECT_EQ(f.mit("TD").size(), 2);
}

class TabDruckDatei : public UmgebungTest {
protected:
    // Writes the table into the file and returns its bytes.
    QByteArray schreiben(const Tabelle &t, const QString &name, t_TabDruckLayout &l)
    {
        // File output is only used with the printer device; FileErrorsAreFailures shows another
        // device drawing instead.
        l.AusgabeGeraet = AG_Drucker;
        l.DruckInDatei = true;
        l.DruckDateiName = ordner.wurzel() + u'/' + name;
        Aufzeichnung f;
        EXPECT_TRUE(l.Drucken(t, &f));
        // Writing to a file must leave the surface untouched.
        EXPECT_TRUE(f.aufrufe.isEmpty());
        QFile datei(l.DruckDateiName);
        EXPECT_TRUE(datei.open(QIODevice::ReadOnly));
        return datei.readAll();
    }
};

TEST_F(TabDruckDatei, SeparatorFollowsTheExtensionAndHiddenInnerColumnsAreLeftOut)
{
    Tabelle t;
    // Column B is hidden and lies inside, so it is left out; column D is hidden too but, as the
    // last one, is still written.
    t.breiten = {10, 0, 10, 0};
    t.zellen = {{"A", "B", "C", "D"}, {"a", "b", "c", "d"}, {QString::fromUtf8("ä"), "", "", ""}};
    const struct {
        const char *name;
        QByteArray inhalt;
    } kFaelle[] = {
        {"export.csv", "A;C;D\na;c;d\n\xe4;;\n"},
        {"EXPORT.Csv", "A;C;D\na;c;d\n\xe4;;\n"},
        {"export.txt", "A\tC\tD\na\tc\td\n\xe4\t\t\n"},
        {"export.csv.htm", "A\tC\tD\na\tc\td\n\xe4\t\t\n"},
        {"export", "A\tC\tD\na\tc\td\n\xe4\t\t\n"},
    };
    for (const auto &k : kFaelle) {
        t_TabDruckLayout l;
        EXPECT_EQ(schreiben(t, QString::fromLatin1(k.name), l), k.inhalt) << k.name;
    }
}

TEST_F(TabDruckDatei, HeaderLinesTrimmedAndCellsCutTo255)
{
    Tabelle t;
    t.breiten = {10, 10};
    t.zellen = {{"T1", "T2"}, {QString(300, u'x'), QString(300, u'y')}};
    t_TabDruckLayout l;
    l.KopfZeile(QStringLiteral("  Protokoll \t"));
    // Header lines are trimmed and written before the title row; each cell is cut to 255
    // characters.
    const QByteArray erwartet = "Protokoll\nT1;T2\n" + QByteArray(255, 'x') + QByteArray(255, 'y') + "\n";
    EXPECT_EQ(schreiben(t, "a.csv", l), erwartet);
}

TEST_F(TabDruckDatei, EveryRowIsWrittenWhateverPagesAreChosen)
{
    t_TabDruckLayout l;
    l.Druck_Bereich = t_DruckBereich::Seitenzahlen;
    l.Von_Seite = 2;
    l.Bis_Seite = 3;
    const QByteArray inhalt = schreiben(einspaltig(40), "log.txt", l);
    // The page range is ignored for files: title plus 40 rows make 41 lines.
    EXPECT_EQ(inhalt.count('\n'), 41);
    EXPECT_TRUE(inhalt.startsWith("Titel\nZeile 1\n"));
    EXPECT_TRUE(inhalt.endsWith("Zeile 40\n"));
}

TEST_F(TabDruckDatei, FileErrorsAreFailures)
{
    t_TabDruckLayout l;
    l.AusgabeGeraet = AG_Drucker;
    l.DruckInDatei = true;
    Aufzeichnung f;
    // Without a file name, or with a folder that does not exist, Drucken fails before drawing
    // anything and creates no file.
    EXPECT_FALSE(l.Drucken(einspaltig(1), &f)); // no name
    l.DruckDateiName = ordner.wurzel() + QStringLiteral("/fehlt/log.txt");
    EXPECT_FALSE(l.Drucken(einspaltig(1), &f));
    EXPECT_FALSE(QFile::exists(l.DruckDateiName));
    EXPECT_TRUE(f.aufrufe.isEmpty());

    // another device draws instead and forgets the file
    l.AusgabeGeraet = AG_Bildschirm;
    // Any device but the printer draws on the surface and clears DruckInDatei.
    EXPECT_TRUE(l.Drucken(einspaltig(1), &f));
    EXPECT_FALSE(l.DruckInDatei);
    EXPECT_FALSE(f.mit("TD").isEmpty());
}

} // namespace
