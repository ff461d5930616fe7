/*
 * Checks t_SeitenPuffer, a cache of 16-byte file pages in a few slots. It covers which slot a new
 * page takes over, how a change of slot count keeps pages, and that hits cause no reads.
 */
#include "SeitenPuffer.h"
#include "SichtAttrappe.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A page cache over a file of the bytes 0, 1, 2, ... (mod 251).
class SeitenPufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 165 bytes: ten full pages of 16 and a last page of 5.
        for (int i = 0; i < 10 * 16 + 5; ++i)
            inhalt.append(char(i % 251));
        fd = ::open(QFile::encodeName(ordner.schreibe(QStringLiteral("datei.txt"), inhalt)).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        puffer.verbinde(fd, inhalt.size());
    }
    void TearDown() override { ::close(fd); }

    std::vector<qint64> belegung() const
    {
        std::vector<qint64> seiten;
        // An empty slot reads as −1 in the expectations below.
        for (int i = 0; i < puffer.slotAnzahl(); ++i)
            seiten.push_back(puffer.seiteInSlot(i));
        return seiten;
    }

    void lies(std::initializer_list<qint64> seiten)
    {
        for (const qint64 s : seiten) {
            const t_Seite seite = puffer.seiteBei(s * 16);
            ASSERT_EQ(seite.anfang, s * 16);
            // mid gives the short last page its 5 bytes, so the length is checked too.
            ASSERT_EQ(QByteArray(seite.daten, seite.laenge), inhalt.mid(s * 16, 16));
        }
    }

    TestOrdner ordner;
    QByteArray inhalt;
    int fd = -1;
    t_SeitenPuffer puffer{16, 3};
};

using Belegung = std::vector<qint64>;

} // namespace

TEST_F(SeitenPufferTest, ErsetztDieAmLaengstenNichtGefragteSeite)
{
    lies({0, 1, 2});
    EXPECT_EQ(belegung(), (Belegung{0, 1, 2}));
    lies({0, 3});
    EXPECT_EQ(belegung(), (Belegung{0, 3, 2}));
    // Page 2 is a hit. Page 10 takes slot 0, whose page 0 was asked for longest ago, and the
    // reread page 0 then takes slot 1 from page 3: six reads in all.
    lies({2, 10, 0});
    EXPECT_EQ(belegung(), (Belegung{10, 0, 2}));
    EXPECT_EQ(puffer.lesevorgaenge(), 6u);
    EXPECT_EQ(puffer.seiteBei(10 * 16 + 4).laenge, 5);
    EXPECT_EQ(puffer.byteBei(10 * 16 + 4), char(164));
}

TEST_F(SeitenPufferTest, SlotzahlWirdBegrenztUndBehaeltDieZuletztGefragteSeite)
{
    const struct {
        int anzahl;
        int ergebnis;
    } kGrenzen[] = {{1, 2}, {1000, 512}, {-5, 2}, {7, 7}};
    for (const auto &grenze : kGrenzen) {
        t_SeitenPuffer p(16, grenze.anzahl);
        EXPECT_EQ(p.slotAnzahl(), grenze.ergebnis);
        p.setzeSlots(grenze.anzahl);
        EXPECT_EQ(p.slotAnzahl(), grenze.ergebnis);
    }

    lies({0, 1, 2, 1, 2});
    puffer.setzeSlots(5);
    EXPECT_EQ(belegung(), (Belegung{0, 1, 2, -1, -1}));
    lies({3, 4, 5});
    // Growing adds empty slots and keeps the pages. Pages 3 and 4 fill those slots, and page 5
    // replaces page 0, asked for longest ago.
    EXPECT_EQ(belegung(), (Belegung{5, 1, 2, 3, 4}));
    puffer.setzeSlots(2);
    EXPECT_EQ(belegung(), (Belegung{5, 1}));
    // Page 4 was dropped, so it is read again, into the slot of page 1, which was asked for before
    // page 5.
    lies({4});
    puffer.setzeSlots(2);
    // A count of 1 is raised to 2, so nothing changes.
    puffer.setzeSlots(1);
    EXPECT_EQ(belegung(), (Belegung{5, 4}));

    // The page looked up last moves into slot 0 when its slot is dropped.
    puffer.setzeSlots(4);
    lies({6, 7});
    EXPECT_EQ(belegung(), (Belegung{5, 4, 6, 7}));
    puffer.setzeSlots(2);
    EXPECT_EQ(belegung(), (Belegung{7, 4}));
    const quint64 gelesen = puffer.lesevorgaenge();
    lies({7, 4});
    EXPECT_EQ(puffer.lesevorgaenge(), gelesen);
}
