#include "DateiSichtKern.h"
#include "FehlerVon.h"
#include "SichtAttrappe.h"
#include "TestUmgebung.h"
#include "ViewerIOError.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>

#include <thread>

#include <gtest/gtest.h>

namespace {

class DateiSichtKernTest : public ::testing::Test {
protected:
    // Opens a file with the bytes in the model.
    void oeffne(const QByteArray &inhalt, const QString &name = QStringLiteral("datei.txt"))
    {
        kern.SetFileName(ordner.schreibe(name, inhalt));
        kern.SetIsOpen(true);
    }

    std::vector<QByteArray> alleZeilen()
    {
        std::vector<QByteArray> zeilen;
        for (t_Zeile z = 0; z <= kern.ClampLine(kZeilenOffen) && kern.FileSize() > 0; ++z)
            zeilen.push_back(kern.LineText(z).toByteArray());
        return zeilen;
    }

    TestOrdner ordner;
    t_SichtAttrappe sicht;
    TDateiSichtKern kern{&sicht};
};

using Zeilen = std::vector<QByteArray>;

// How long a count beside the interface over a few MiB may take on a loaded machine.
constexpr int kZaehlenMs = 120000;
// "At once" on a loaded machine: what a halted count takes to stop at its next block.
constexpr qint64 kSofortMs = 10000;

} // namespace

TEST_F(DateiSichtKernTest, ZeilenumbruecheCrLfUndCrLfSindJeEinUmbruch)
{
    const struct {
        QByteArray datei;
        Zeilen zeilen;
    } kFaelle[] = {
        {"abc", {"abc"}},
        {"abc\r", {"abc"}},
        {"abc\n", {"abc"}},
        {"abc\r\n", {"abc"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"\n\r", {"", ""}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {QByteArray("a\0b\tc", 5), {"a b\tc"}},
    };
    for (const auto &fall : kFaelle) {
        oeffne(fall.datei);
        EXPECT_EQ(alleZeilen(), fall.zeilen) << fall.datei.toPercentEncoding().constData();
        EXPECT_EQ(kern.LineCount(), t_Zeile(fall.zeilen.size()));
    }
}

TEST_F(DateiSichtKernTest, LeereDateiBleibtUngezaehlt)
{
    oeffne({});
    EXPECT_TRUE(kern.IsOpen());
    EXPECT_EQ(kern.FileSize(), 0);
    EXPECT_EQ(kern.LineCount(), kZeilenOffen);
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 0);
    EXPECT_EQ(kern.ClampLine(5), 0);
    EXPECT_TRUE(kern.LineText(0).isEmpty());
    EXPECT_EQ(kern.LineCount(), kZeilenOffen);
    EXPECT_TRUE(kern.PrintLine(0, 8).isEmpty());
    kern.SetInHexMode(true);
    EXPECT_EQ(kern.LineCount(), kZeilenOffen);
    EXPECT_TRUE(kern.LineText(0).isEmpty());
    EXPECT_TRUE(sicht.gefunden.empty());
}

TEST_F(DateiSichtKernTest, CrLfUeberDieSeitengrenzeIstEinUmbruch)
{
    QByteArray datei(4095, 'a');
    datei += "\r\nzweite";
    oeffne(datei);
    EXPECT_EQ(kern.LineText(1), "zweite");
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 1);
    EXPECT_EQ(kern.LineText(0).size(), 1023);

    // The same with the count running over the edge from the far end back.
    QByteArray zweite(4094, 'b');
    zweite += "\r\r\nc";
    oeffne(zweite);
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 2);
    EXPECT_EQ(kern.LineText(2), "c");
    EXPECT_EQ(kern.LineText(1), "");
    EXPECT_EQ(kern.LineText(0).size(), 1023);
}

TEST_F(DateiSichtKernTest, LangeZeileZeigtIhreErsten1023Zeichen)
{
    QByteArray datei(2000, 'x');
    datei[0] = 'A';
    datei += "\nnach der langen\n";
    oeffne(datei);
    const QByteArrayView erste = kern.LineText(0);
    EXPECT_EQ(erste.size(), 1023);
    EXPECT_EQ(erste.first(2), "Ax");
    EXPECT_EQ(kern.LineText(1), "nach der langen");
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 1);
}

TEST_F(DateiSichtKernTest, ClampLineZaehltNurSoweitNoetigUndMeldetDieZahlEinmal)
{
    QByteArray datei;
    for (int i = 0; i < 10; ++i)
        datei += "Zeile " + QByteArray::number(i) + "\r\n";
    oeffne(datei);
    EXPECT_EQ(sicht.zurueckgesetzt, std::vector<t_Zeile>{kZeilenOffen});
    EXPECT_EQ(kern.ClampLine(4), 4);
    EXPECT_EQ(kern.LineCount(), kZeilenOffen);
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 9);
    EXPECT_EQ(kern.LineCount(), 10);
    EXPECT_EQ(kern.ClampLine(12), 9);
    EXPECT_EQ(kern.ClampLine(-3), -3);
    EXPECT_EQ(sicht.gefunden, std::vector<t_Zeile>{10});
    EXPECT_EQ(kern.LineText(10), "");
    EXPECT_EQ(kern.LineText(9), "Zeile 9");
}

TEST_F(DateiSichtKernTest, ZeileHinterDemEndeIstLeerAuchWennDasEndeErstDabeiGefundenWird)
{
    oeffne("eins\r\nzwei\r\ndrei");
    EXPECT_EQ(kern.LineText(7), "");
    EXPECT_EQ(kern.LineCount(), 3);
    EXPECT_EQ(kern.LineText(2), "drei");
}

TEST_F(DateiSichtKernTest, HexModusZeigtZeilenVon16BytesUndWechselBehaeltDieTextzahl)
{
    oeffne("0123456789ABCDEF\n");
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 0);
    sicht.zurueckgesetzt.clear();

    kern.SetInHexMode(true);
    EXPECT_EQ(kern.LineCount(), 2);
    EXPECT_EQ(kern.LineText(0), "00000000  30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46  0123456789ABCDEF");
    EXPECT_EQ(kern.LineText(1), QByteArray("00000010  0A") + QByteArray(47, ' ') + '.' + QByteArray(15, ' '));
    EXPECT_EQ(kern.LineText(1).size(), 75);
    EXPECT_EQ(kern.LineText(2), "");
    EXPECT_EQ(kern.ClampLine(5), 1);

    kern.SetInHexMode(false);
    EXPECT_EQ(kern.LineCount(), 1);
    EXPECT_EQ(kern.LineText(0), "0123456789ABCDEF");
    EXPECT_EQ(sicht.zurueckgesetzt, (std::vector<t_Zeile>{2, 1}));
}

TEST_F(DateiSichtKernTest, HexZeichenspalteMitUndOhneFilter)
{
    oeffne(QByteArray("Hello\r\nWorld!!!!", 16) + QByteArray("\0\t\x7f\x80\xe4z", 6));
    kern.SetInHexMode(true);
    EXPECT_EQ(kern.LineText(0), "00000000  48 65 6C 6C 6F 0D 0A 57 6F 72 6C 64 21 21 21 21  Hello..World!!!!");

    const struct {
        bool filter;
        bool expandTabs;
        QByteArray zeichen;
    } kFaelle[] = {
        {true, true, "..\x7f..z"},
        {false, true, "..\x7f\x80\xe4z"},
        {false, false, ".\t\x7f\x80\xe4z"},
        {true, false, "..\x7f..z"},
    };
    for (const auto &fall : kFaelle) {
        kern.SetFilterChars(fall.filter);
        sicht.expandTabs = fall.expandTabs;
        const QByteArrayView zeile = kern.LineText(1);
        EXPECT_EQ(zeile.first(28), "00000010  00 09 7F 80 E4 7A ");
        EXPECT_EQ(zeile.sliced(59, 6), fall.zeichen) << fall.filter << fall.expandTabs;
        EXPECT_EQ(zeile.sliced(65), QByteArray(10, ' '));
    }
    EXPECT_EQ(sicht.neuGezeichnet, 2);
}

TEST_F(DateiSichtKernTest, PrintLineErweitertTabsUndKuerzt)
{
    oeffne("a\tb\r\n\tx\r\n12345678\ty\r\n");
    const struct {
        t_Zeile zeile;
        int tabSize;
        int kapazitaet;
        QByteArray erwartet;
    } kFaelle[] = {
        {0, 8, 1024, "a       b"},
        {0, 4, 1024, "a   b"},
        {1, 3, 1024, "   x"},
        {2, 8, 1024, "12345678        y"},
        {2, 8, 12, "12345678   "},
        {0, 8, 1, ""},
        {5, 8, 1024, ""},
    };
    for (const auto &fall : kFaelle)
        EXPECT_EQ(kern.PrintLine(fall.zeile, fall.tabSize, fall.kapazitaet), fall.erwartet) << fall.zeile;
}

TEST_F(DateiSichtKernTest, DateinameBleibtWieGegebenUndEinNeuerNameOeffnetSofort)
{
    oeffne("klein\n", QStringLiteral("Gemischt.Txt"));
    EXPECT_TRUE(kern.FileName().endsWith(QStringLiteral("/Gemischt.Txt")));
    EXPECT_EQ(kern.LineText(0), "klein");

    kern.SetFileName(ordner.schreibe(QStringLiteral("zwei.txt"), "andere\nDatei"));
    EXPECT_TRUE(kern.IsOpen());
    EXPECT_EQ(kern.LineText(1), "Datei");
    EXPECT_EQ(sicht.zurueckgesetzt, (std::vector<t_Zeile>{kZeilenOffen, 0, kZeilenOffen}));

    kern.SetIsOpen(false);
    EXPECT_FALSE(kern.IsOpen());
    EXPECT_EQ(kern.LineCount(), 0);
    EXPECT_EQ(kern.FileSize(), 0);
    EXPECT_TRUE(kern.LineText(0).isEmpty());
    EXPECT_EQ(kern.ClampLine(3), 0);

    kern.SetFileName(QString());
    kern.SetIsOpen(true);
    EXPECT_FALSE(kern.IsOpen());
}

TEST_F(DateiSichtKernTest, OeffnungsfehlerLassenDasModellGeschlossen)
{
    const struct {
        QString pfad;
        int code;
        const char *text;
    } kFaelle[] = {
        {ordner.wurzel() + QStringLiteral("/fehlt.txt"), 2, "Viewer: file not found"},
        {ordner.schreibe(QStringLiteral("datei"), "x") + QStringLiteral("/unter.txt"), 3,
         "Viewer: path not found or invalid file name"},
        {ordner.wurzel(), 5, "Viewer: file access denied"},
    };
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(qPrintable(fall.pfad));
        kern.SetFileName(fall.pfad);
        const std::optional<EFehler> fehler = FehlerVon([&] { kern.SetIsOpen(true); });
        ASSERT_TRUE(fehler.has_value()) << "no error";
        EXPECT_EQ(fehler->code(), fall.code);
        EXPECT_EQ(fehler->text(), QString::fromLatin1(fall.text));
        EXPECT_FALSE(kern.IsOpen());
        EXPECT_EQ(kern.LineCount(), 0);
        EXPECT_EQ(kern.FileSize(), 0);
    }
}

TEST_F(DateiSichtKernTest, GeschrumpfteDateiMeldetEinenLesefehlerStattNullenZuZeigen)
{
    oeffne(QByteArray(3 * 4096, 'a') + "\nEnde");
    ASSERT_TRUE(QFile::resize(kern.FileName(), 4096 + 100));
    const std::optional<EFehler> fehler = FehlerVon([&] { kern.ClampLine(kZeilenOffen); });
    ASSERT_TRUE(fehler.has_value()) << "no error";
    EXPECT_EQ(fehler->code(), kViewerDateiende);
    EXPECT_EQ(fehler->text(), QStringLiteral("Viewer triggered I/O error 38"));
    EXPECT_TRUE(kern.IsOpen());
    EXPECT_EQ(kern.LineCount(), kZeilenOffen);
    EXPECT_EQ(sicht.busyAn, sicht.busyAus);
    kern.SetInHexMode(true);
    EXPECT_EQ(kern.LineText(10).first(10), "000000A0  ");
    EXPECT_THROW(kern.LineText(300), EFehler);
}

TEST_F(DateiSichtKernTest, LangeSuchlaeufeZeigenDenWartecursor)
{
    QByteArray datei;
    for (int i = 0; i < 500; ++i)
        datei += "z\n";
    oeffne(datei);
    kern.LineText(50);
    EXPECT_EQ(sicht.busyAn, 1); // opening
    kern.LineText(300);
    EXPECT_EQ(sicht.busyAn, 2);
    EXPECT_EQ(sicht.busyAus, 2);
}

// Painting asks for lines without waiting: what lies within a few pages of a known line
// comes at once; a line behind a long one is counted beside the interface, and once that
// count is taken over, the view is told to paint anew.
TEST_F(DateiSichtKernTest, OhneWartenKommtWasNaheLiegtUndLangeZeilenWerdenDanebenGezaehlt)
{
    oeffne(QByteArray(2 << 20, 'x') + "\nzwei\ndrei");
    ASSERT_TRUE(kern.ZeileOhneWarten(0));
    EXPECT_EQ(*kern.ZeileOhneWarten(0), QByteArray(1023, 'x'));
    EXPECT_FALSE(kern.ZeileOhneWarten(1));
    EXPECT_FALSE(kern.ZeileOhneWarten(2));
    // Nothing is taken over before the count has ended.
    const QDeadlineTimer frist(kZaehlenMs);
    while (sicht.nebenlaeufeFertig == 0) {
        ASSERT_FALSE(frist.hasExpired()) << "the count beside did not end";
        EXPECT_FALSE(kern.ZeileOhneWarten(1));
        std::this_thread::yield();
    }
    EXPECT_EQ(sicht.neuGezeichnet, 0);
    kern.NebenlaufAbschliessen();
    EXPECT_EQ(sicht.neuGezeichnet, 1);
    EXPECT_EQ(sicht.nebenlaeufeFertig, 1);
    EXPECT_EQ(kern.ZeileOhneWarten(1).value_or("-"), "zwei");
    EXPECT_EQ(kern.ZeileOhneWarten(2).value_or("-"), "drei");
    EXPECT_FALSE(kern.ZeileOhneWarten(3));
    EXPECT_EQ(sicht.gefunden, std::vector<t_Zeile>{3});
    EXPECT_EQ(sicht.gewartet, 0);
    // A count that ended unasked, or none, is nothing to take over.
    kern.NebenlaufAbschliessen();
    EXPECT_EQ(sicht.neuGezeichnet, 1);
}

// An operation needs the count that painting started: it goes on to the operation's line,
// and the operation waits for it.
TEST_F(DateiSichtKernTest, EineOperationWartetAufDieZaehlungDieDasMalenBegann)
{
    const QByteArray lang(2 << 20, 'x');
    oeffne(lang + "\n" + lang + "\nletzte");
    EXPECT_FALSE(kern.ZeileOhneWarten(1));
    EXPECT_EQ(kern.LineText(2), "letzte");
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 2);
    EXPECT_EQ(sicht.gefunden, std::vector<t_Zeile>{3});
    EXPECT_EQ(sicht.nebenlaeufeFertig, 1);
    // The painting that went without line 1 is done anew.
    EXPECT_EQ(sicht.neuGezeichnet, 1);
    EXPECT_EQ(sicht.busyAn, sicht.busyAus);
}

// A file that shrinks while it is counted gives the I/O error, never a count of bytes that
// are gone.
TEST_F(DateiSichtKernTest, EineDateiDieWaehrendDesZaehlensSchrumpftGibtDenLesefehler)
{
    const QString pfad = ordner.schreibeNullen(QStringLiteral("nullen.bin"), qint64(1) << 30);
    kern.SetFileName(pfad);
    kern.SetIsOpen(true);
    // While the count runs beside: cut to nothing.
    sicht.beimWarten = [&] { ASSERT_TRUE(QFile::resize(pfad, 0)); };
    const std::optional<EFehler> fehler = FehlerVon([&] { kern.ClampLine(kZeilenOffen); });
    ASSERT_TRUE(fehler.has_value()) << "no error";
    EXPECT_EQ(fehler->code(), kViewerDateiende);
    EXPECT_EQ(kern.LineCount(), kZeilenOffen);
    EXPECT_EQ(sicht.gewartet, 1);
    EXPECT_EQ(sicht.busyAn, sicht.busyAus);
}

// A file that grows while it is counted is counted as far as it reached when it was
// opened: a line break and more behind that end are not seen.
TEST_F(DateiSichtKernTest, EineDateiDieWaehrendDesZaehlensWaechstZaehltBisZumAltenEnde)
{
    const QString pfad = ordner.schreibeNullen(QStringLiteral("nullen.bin"), qint64(64) << 20);
    kern.SetFileName(pfad);
    kern.SetIsOpen(true);
    sicht.beimWarten = [&] {
        QFile aenderung(pfad);
        ASSERT_TRUE(aenderung.open(QIODevice::Append));
        aenderung.write("\r\nmehr\r\n");
    };
    EXPECT_EQ(kern.ClampLine(kZeilenOffen), 0);
    EXPECT_EQ(kern.LineCount(), 1);
    EXPECT_EQ(sicht.gewartet, 1);
    EXPECT_EQ(sicht.busyAn, sicht.busyAus);
}

// Closing or opening another file ends a count beside the interface at once; what it
// would have found is dropped. The count would run over 1 TiB of zeros for minutes.
TEST_F(DateiSichtKernTest, SchliessenBeendetDieZaehlungDaneben)
{
    kern.SetFileName(ordner.schreibeNullen(QStringLiteral("nullen.bin"), qint64(1) << 40));
    kern.SetIsOpen(true);
    EXPECT_FALSE(kern.ZeileOhneWarten(1));
    QElapsedTimer uhr;
    uhr.start();
    oeffne("eins\nzwei");
    EXPECT_LT(uhr.elapsed(), kSofortMs);
    EXPECT_EQ(sicht.nebenlaeufeFertig, 1);
    kern.NebenlaufAbschliessen();
    EXPECT_EQ(sicht.neuGezeichnet, 0);
    EXPECT_EQ(sicht.gefunden, std::vector<t_Zeile>{});
    EXPECT_EQ(kern.ZeileOhneWarten(1).value_or("-"), "zwei");
}

// A line before the one where the count that painting started began is never met by that
// count: an operation that needs it halts the count instead of waiting for it. Here the
// count runs over 1 TiB of zeros behind the last break, and no known places lie between
// the long lines before it.
TEST_F(DateiSichtKernTest, EineZeileVorDerZaehlungDesMalensWartetNichtAufSie)
{
    t_SichtAttrappe ansicht;
    TDateiSichtKern modell{&ansicht, {.punktAbstand = t_Offset(1) << 50}};
    const QByteArray lang(2 << 20, 'x');
    const QString pfad = ordner.schreibe(QStringLiteral("lang.txt"), lang + "\n" + lang + "\nc\n");
    ASSERT_TRUE(QFile::resize(pfad, qint64(1) << 40));
    modell.SetFileName(pfad);
    modell.SetIsOpen(true);
    ASSERT_EQ(modell.LineText(2), "c");
    EXPECT_FALSE(modell.ZeileOhneWarten(4));

    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(modell.LineText(1), QByteArray(1023, 'x'));
    EXPECT_LT(uhr.elapsed(), kSofortMs);
    EXPECT_EQ(modell.LineCount(), kZeilenOffen);
}
