// The line index with the page cache and the block walker it reads through: what a count
// and a search read of a file with long lines. The count notes where the lines after the
// last breaks start, so that neither the last line nor the line of a match is looked for
// by walking back through the pages.

#include "ZeilenIndex.h"
#include "Blockscan.h"
#include "Horspool.h"
#include "SeitenPuffer.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype kLang = 2 << 20; // 512 pages

class ZeilenIndexTest : public ::testing::Test {
protected:
    void oeffne(const QByteArray &inhalt)
    {
        if (fd >= 0)
            ::close(fd);
        fd = ::open(QFile::encodeName(ordner.schreibe(QStringLiteral("zeilen.txt"), inhalt)).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        puffer.verbinde(fd, inhalt.size());
        bloecke.verbinde(fd, inhalt.size());
        index.zuruecksetzen(inhalt.size());
    }
    // Locates the line as the file model does: near through the pages, else after a long
    // count.
    t_Punkt finde(t_Zeile ziel)
    {
        t_ZeilenIndex::t_Zaehlstand weiter{0, 0, 0};
        if (const std::optional<t_Punkt> punkt = index.findeNah(ziel, 0, weiter))
            return *punkt;
        t_ZeilenIndex::t_Zaehlung lang(weiter, ziel);
        index.zaehleLang(lang, t_ZeilenIndex::kNieHalten);
        return *index.uebernimm(lang, 0);
    }
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    TestOrdner ordner;
    int fd = -1;
    t_SeitenPuffer puffer{4096, 16};
    t_Blockscan bloecke{64 * 1024, 4};
    t_Beschaeftigung beschaeftigung{nullptr};
    t_ZeilenIndex index{puffer, bloecke, beschaeftigung, 1 << 20};
};

} // namespace

// A line behind long lines, or the last one, is found by a count that reads a few pages
// near the known place, then whole blocks, then the pages of the block that holds the
// line, and never walks back through the pages: the count notes where the lines after the
// last breaks start.
TEST_F(ZeilenIndexTest, EineZeileHinterLangenZeilenZaehltBloeckeStattSeiten)
{
    const QByteArray lang(kLang, 'x');
    // To the last line: 16 pages near the start, the first blocks (the first a 64th of
    // 64 KiB), the pages that hold the last line's start.
    constexpr quint64 kBisZumEnde = 20;
    // 16 pages near the known place, the 16 pages of the 64 KiB block that holds the line,
    // and one more where a break reaches into the next page.
    constexpr quint64 kNahUndEinBlock = 33;
    const struct {
        const char *name;
        QByteArray datei;
        t_Zeile ziel;
        t_Punkt erwartet;
        t_Zeile letzte; // -1: not found by this count
        quint64 hoechstensSeiten;
    } kFaelle[] = {
        {"no break", lang, kZeilenOffen, {0, 0}, 0, kBisZumEnde},
        {"one break at the end", lang + "\n", kZeilenOffen, {0, 0}, 0, kBisZumEnde},
        {"CR LF at the end", "abc\r\n" + lang + "\r\n", kZeilenOffen, {1, 5}, 1, kBisZumEnde},
        {"a long last line", "abc\r\n\n" + lang, kZeilenOffen, {2, 6}, 2, kBisZumEnde},
        {"a long line before the last break", "abc\r" + lang + "\n", kZeilenOffen, {1, 4}, 1, kBisZumEnde},
        {"CR LF across a page's end", QByteArray(4095, 'y') + "\r\n" + lang, kZeilenOffen, {1, 4097}, 1,
         kBisZumEnde},
        // 15 pages are counted one by one, then come blocks, the first of 1 KiB.
        {"CR LF across a block's end", QByteArray(62463, 'y') + "\r\n" + lang, kZeilenOffen, {1, 62465}, 1,
         kBisZumEnde},
        {"the line after a long one", lang + "\nzwei", 1, {1, kLang + 1}, -1, kNahUndEinBlock},
        {"two lines after long ones", "a\r\n" + lang + "\r\n" + lang + "\nb\nc", 3, {3, 2 * kLang + 6}, -1,
         kNahUndEinBlock},
        {"beyond the last line", lang, 5, {0, 0}, 0, kNahUndEinBlock},
    };
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(fall.name);
        oeffne(fall.datei);
        const quint64 vorher = puffer.lesevorgaenge();
        const t_Punkt punkt = finde(fall.ziel);
        EXPECT_EQ(punkt.zeile, fall.erwartet.zeile);
        EXPECT_EQ(punkt.offset, fall.erwartet.offset);
        EXPECT_EQ(index.letzteZeile(), fall.letzte);
        EXPECT_LE(puffer.lesevorgaenge() - vorher, fall.hoechstensSeiten);
    }
}

TEST_F(ZeilenIndexTest, DieZeileEinesTreffersKenntDieSucheOhneZurueckZuLesen)
{
    QByteArray datei;
    for (int i = 0; i < 1000; ++i)
        datei += "zeile\r\n";
    const t_Offset anfang = datei.size();
    datei += QByteArray(kLang, 'x') + "ZIEL und mehr\n";
    oeffne(datei);
    const t_Horspool ziel("ZIEL", t_Horspool::t_Schreibweise::Beachten, t_Horspool::t_Text::Zeilen);
    const quint64 vorher = puffer.lesevorgaenge();
    const auto treffer = index.durchsuche({0, 0}, 0, t_ZeilenIndex::t_Richtung::Vorwaerts, 0, ziel);
    ASSERT_TRUE(treffer);
    EXPECT_EQ(treffer->offset, anfang + kLang);
    EXPECT_EQ(treffer->zeile.zeile, 1000);
    EXPECT_EQ(treffer->zeile.offset, anfang);
    EXPECT_LE(puffer.lesevorgaenge() - vorher, 2u);
}

// The way back from a known line over a long one is not read page by page either: the
// line is found forward from a known place before it.
TEST_F(ZeilenIndexTest, DerWegZurueckUeberEineLangeZeileGehtVorwaertsVomBekanntenDavor)
{
    QByteArray datei;
    for (int i = 0; i < 100; ++i)
        datei += "zeile\n";
    const t_Offset langeZeile = datei.size();
    datei += QByteArray(kLang, 'x') + "\nEnde";
    oeffne(datei);
    ASSERT_EQ(finde(kZeilenOffen).zeile, 101);

    const quint64 vorher = puffer.lesevorgaenge();
    const t_Punkt punkt = finde(100);
    EXPECT_EQ(punkt.zeile, 100);
    EXPECT_EQ(punkt.offset, langeZeile);
    EXPECT_LE(puffer.lesevorgaenge() - vorher, 20u);

    // A backward search that meets the pattern far into the long line leaves the line's
    // start to the caller.
    const t_Horspool muster("xxxx", t_Horspool::t_Schreibweise::Beachten, t_Horspool::t_Text::Zeilen);
    const quint64 vorSuche = puffer.lesevorgaenge();
    const auto treffer = index.durchsuche({101, langeZeile + kLang + 1}, langeZeile + kLang + 1,
                                          t_ZeilenIndex::t_Richtung::Rueckwaerts, 0, muster);
    ASSERT_TRUE(treffer);
    EXPECT_EQ(treffer->offset, langeZeile + kLang - 4);
    EXPECT_EQ(treffer->zeile.zeile, 100);
    EXPECT_EQ(treffer->zeile.offset, -1);
    EXPECT_LE(puffer.lesevorgaenge() - vorSuche, 20u);
}

// A target raised after a long count stopped (painting asked for a line further on while
// the count was being handed over) is not walked to page by page at the takeover: that
// locates the line the count stopped for, within its block, and leaves the raised target
// to the next look-up.
TEST_F(ZeilenIndexTest, EinNachDemZaehlenGehobenesZielLiestDieUebernahmeNichtSeitenweise)
{
    constexpr t_Offset kZeile = 256 * 1024;
    QByteArray datei;
    for (int i = 0; i < 40; ++i)
        datei += QByteArray(kZeile - 1, 'x') + '\n';
    oeffne(datei);
    t_ZeilenIndex::t_Zaehlstand weiter{0, 0, 0};
    ASSERT_FALSE(index.findeNah(2, 0, weiter));
    t_ZeilenIndex::t_Zaehlung lang(weiter, 2);
    index.zaehleLang(lang, t_ZeilenIndex::kNieHalten);
    lang.ziel.store(39);

    const quint64 vorher = puffer.lesevorgaenge();
    const std::optional<t_Punkt> punkt = index.uebernimm(lang, 0);
    ASSERT_TRUE(punkt);
    EXPECT_EQ(punkt->zeile, 2);
    EXPECT_EQ(punkt->offset, 2 * kZeile);
    // The 16 pages of the 64 KiB block the count stopped in, and one more at most; the
    // walk to line 39 would read some 2,400.
    EXPECT_LE(puffer.lesevorgaenge() - vorher, 17u);

    const t_Punkt letzte = finde(39);
    EXPECT_EQ(letzte.zeile, 39);
    EXPECT_EQ(letzte.offset, 39 * kZeile);
}
