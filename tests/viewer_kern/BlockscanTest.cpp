// The block walker on a real file: blocks handed over in order and without gaps in both
// directions, with one thread and with several, stopping early, and errors that end a
// walk without leaving a thread behind.

#include "Blockscan.h"
#include "Fehler.h"
#include "FehlerVon.h"
#include "Horspool.h"
#include "TestUmgebung.h"
#include "ViewerIOError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

class BlockscanTest : public ::testing::Test {
protected:
    void oeffne(const QByteArray &inhalt)
    {
        pfad = ordner.schreibe(QStringLiteral("bloecke.txt"), inhalt);
        fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        groesse = inhalt.size();
    }
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    TestOrdner ordner;
    QString pfad;
    int fd = -1;
    t_Offset groesse = 0;
};

// 1000 lines "zeile NNN" ended alternately by LF, CR LF and CR; "MARKE" in lines 17 and 990.
QByteArray beispiel()
{
    static const char *const kEnden[] = {"\n", "\r\n", "\r"};
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += (i == 17 || i == 990 ? "MARKE " : "zeile ") + QByteArray::number(i).rightJustified(3, '0') + kEnden[i % 3];
    return text;
}

} // namespace

TEST_F(BlockscanTest, BloeckeKommenLueckenlosInDerReihenfolgeDerDatei)
{
    oeffne(beispiel());
    const struct {
        qsizetype block;
        int arbeiter;
    } kFaelle[] = {{1, 1}, {1, 8}, {3, 2}, {64, 8}, {1000, 3}, {100000, 8}};
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(testing::Message() << "block " << fall.block << ", threads " << fall.arbeiter);
        t_Blockscan scan(fall.block, fall.arbeiter);
        scan.verbinde(fd, groesse);
        for (int lauf = 0; lauf < 3; ++lauf) {
            t_Offset erwartet = 100;
            qint64 umbrueche = 0;
            scan.vorwaerts(100, nullptr, t_Blockscan::t_Zaehlen::Ja, [&](const t_Blockscan::t_Block &b) {
                EXPECT_EQ(b.anfang, erwartet);
                erwartet = b.ende;
                umbrueche += b.umbrueche;
                return true;
            });
            EXPECT_EQ(erwartet, groesse);
            EXPECT_EQ(umbrueche, 1000 - 9); // the lines 0 to 8 end before offset 100 (31 bytes a 3 lines)

            erwartet = groesse - 5;
            scan.rueckwaerts(groesse - 5, nullptr, t_Blockscan::t_Zaehlen::Nein, [&](const t_Blockscan::t_Block &b) {
                EXPECT_EQ(b.ende, erwartet);
                erwartet = b.anfang;
                return true;
            });
            EXPECT_EQ(erwartet, 0);
        }
    }
}

TEST_F(BlockscanTest, DerErsteTrefferBeendetDenLauf)
{
    oeffne(beispiel());
    const t_Horspool marke("MARKE", t_Horspool::t_Schreibweise::Beachten, t_Horspool::t_Text::Bytes);
    const t_Offset erste = beispiel().indexOf("MARKE");
    const t_Offset letzte = beispiel().lastIndexOf("MARKE");
    for (const qsizetype block : {2, 7, 4096}) {
        SCOPED_TRACE(block);
        t_Blockscan scan(block, 8);
        scan.verbinde(fd, groesse);
        int nachTreffer = 0;
        t_Offset treffer = -1;
        qint64 umbrueche = 0;
        scan.vorwaerts(0, &marke, t_Blockscan::t_Zaehlen::Ja, [&](const t_Blockscan::t_Block &b) {
            nachTreffer += treffer >= 0;
            umbrueche += b.umbrueche;
            treffer = b.treffer;
            return treffer < 0;
        });
        EXPECT_EQ(treffer, erste);
        EXPECT_EQ(umbrueche, 17);
        EXPECT_EQ(nachTreffer, 0);

        treffer = -1;
        umbrueche = 0;
        scan.rueckwaerts(groesse, &marke, t_Blockscan::t_Zaehlen::Ja, [&](const t_Blockscan::t_Block &b) {
            umbrueche += b.umbrueche;
            treffer = b.treffer;
            return treffer < 0;
        });
        EXPECT_EQ(treffer, letzte);
        EXPECT_EQ(umbrueche, 1000 - 990);
    }
}

TEST_F(BlockscanTest, FehlerBeendenDenLaufOhneHaengenzubleiben)
{
    oeffne(QByteArray(64 * 1024, 'a'));
    t_Blockscan scan(1024, 8);
    scan.verbinde(fd, groesse);
    // An error of the caller's own handling ends the walk and passes on.
    int gesehen = 0;
    EXPECT_THROW(scan.vorwaerts(0, nullptr, t_Blockscan::t_Zaehlen::Ja,
                                [&](const t_Blockscan::t_Block &) {
                                    if (++gesehen == 5)
                                        throw std::runtime_error("Abbruch");
                                    return true;
                                }),
                 std::runtime_error);
    EXPECT_EQ(gesehen, 5);

    // The file shrank: the blocks before the cut are handed over, then the I/O error.
    ASSERT_TRUE(QFile::resize(pfad, 10 * 1024 + 100));
    t_Offset bis = 0;
    const std::optional<EFehler> fehler = FehlerVon([&] {
        scan.vorwaerts(0, nullptr, t_Blockscan::t_Zaehlen::Ja, [&](const t_Blockscan::t_Block &b) {
            bis = b.ende;
            return true;
        });
    });
    ASSERT_TRUE(fehler.has_value()) << "no error";
    EXPECT_EQ(fehler->code(), kViewerDateiende);
    EXPECT_EQ(bis, 16 + 10 * 1024); // a first block of a 64th, then whole blocks
}

// As many threads as cores the process may run on, at most six: bound to one core (as by
// taskset) a walk runs on the caller's thread alone instead of taking turns with others.
TEST(Blockscan, SovieleThreadsWieKerneErlaubtSind)
{
    cpu_set_t alle;
    CPU_ZERO(&alle);
    ASSERT_EQ(sched_getaffinity(0, sizeof alle, &alle), 0);
    int erster = 0;
    while (!CPU_ISSET(erster, &alle))
        ++erster;
    EXPECT_EQ(t_Blockscan().arbeiter(), std::min(CPU_COUNT(&alle), 6));
    EXPECT_EQ(t_Blockscan(1024, 3).arbeiter(), 3);

    cpu_set_t einer;
    CPU_ZERO(&einer);
    CPU_SET(erster, &einer);
    ASSERT_EQ(sched_setaffinity(0, sizeof einer, &einer), 0);
    const int gebunden = t_Blockscan().arbeiter();
    sched_setaffinity(0, sizeof alle, &alle);
    EXPECT_EQ(gebunden, 1);
}
