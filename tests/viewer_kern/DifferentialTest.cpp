// The file model against the reference line splitter on random files with small pages and
// blocks, so that line breaks, CR LF pairs and hex rows fall on page and block edges
// everywhere.

#include "DateiSichtKern.h"
#include "Referenz.h"
#include "SichtAttrappe.h"
#include "Stufen.h"
#include "Suche.h"
#include "TestUmgebung.h"

#include <QRandomGenerator>

#include <thread>

#include <gtest/gtest.h>

namespace {

QByteArray zufallsDatei(QRandomGenerator &zufall, qsizetype groesse)
{
    // Some files have few breaks, so that lines over 1023 characters occur.
    const int umbruchAnteil = zufall.bounded(2) ? 3 : 200;
    static const char kZeichen[] = {'a', 'b', 'X', '\t', '\0', ' '};
    QByteArray datei(groesse, Qt::Uninitialized);
    for (char &c : datei) {
        const int w = zufall.bounded(1000);
        if (w < umbruchAnteil)
            c = '\r';
        else if (w < 2 * umbruchAnteil)
            c = '\n';
        else
            c = kZeichen[zufall.bounded(int(sizeof kZeichen))];
    }
    // Break pairs at chosen places, among them the file's end.
    for (int i = zufall.bounded(4); i > 0 && groesse >= 2; --i) {
        const qsizetype p = zufall.bounded(groesse - 1);
        datei[p] = '\r';
        datei[p + 1] = '\n';
    }
    return datei;
}

struct t_Lauf {
    int seitenGroesse;
    qsizetype maxGroesse;
    qsizetype blockGroesse;
};

} // namespace

// The files take the instruction levels in turns.
TEST(DateiSichtKernDifferential, ZeilenZaehlungUndHexZeilenWieDieReferenz)
{
    const std::vector<bytescan::t_Stufe> stufen = alleStufen();
    const t_Lauf kLaeufe[] = {{1, 40, 1},     {1, 60, 2},       {3, 120, 7},       {16, 640, 5},
                              {16, 900, 64}, {61, 2440, 33}, {256, 10240, 1000}, {256, 20000, 4096}};
    QRandomGenerator zufall(4711);
    TestOrdner ordner;
    for (const t_Lauf &lauf : kLaeufe) {
        for (int datei = 0; datei < 40; ++datei) {
            const qsizetype groesse = datei == 0 ? 0 : zufall.bounded(lauf.maxGroesse + 1);
            const QByteArray inhalt = zufallsDatei(zufall, groesse);
            const std::vector<QByteArray> zeilen = referenz::zeilen(inhalt);
            const auto anzahl = static_cast<t_Zeile>(zeilen.size());
            const bytescan::t_StufeWahl stufe(stufen[datei % stufen.size()]);
            SCOPED_TRACE(testing::Message() << "level " << int(bytescan::stufe()) << ", page size "
                                            << lauf.seitenGroesse << ", block size " << lauf.blockGroesse << ", file "
                                            << inhalt.toPercentEncoding().constData());

            t_SichtAttrappe sicht;
            TDateiSichtKern kern(&sicht, {lauf.seitenGroesse, 3 * lauf.seitenGroesse, lauf.blockGroesse});
            kern.SetBufferPageCount(2 + zufall.bounded(4));
            kern.SetFileName(ordner.schreibe(QStringLiteral("datei.txt"), inhalt));
            kern.SetIsOpen(true);

            for (int schritt = 0; schritt < 60; ++schritt) {
                sicht.caretZeile = zufall.bounded(anzahl + 1);
                const t_Zeile z = zufall.bounded(anzahl + 4) - 2;
                const QByteArray erwartet = z >= 0 && z < anzahl ? zeilen[z] : QByteArray();
                ASSERT_EQ(kern.LineText(z).toByteArray(), erwartet) << "line " << z;
                const t_Zeile c = zufall.bounded(anzahl + 4) - 2;
                ASSERT_EQ(kern.ClampLine(c), anzahl == 0 ? 0 : std::min(c, anzahl - 1)) << "clamp " << c;
                ASSERT_TRUE(kern.LineCount() == kZeilenOffen || kern.LineCount() == anzahl);
            }
            // Backward through every line, then the count.
            for (t_Zeile z = anzahl - 1; z >= 0; --z)
                ASSERT_EQ(kern.LineText(z).toByteArray(), zeilen[z]) << "line " << z;
            kern.ClampLine(kZeilenOffen);
            EXPECT_EQ(kern.LineCount(), anzahl == 0 ? kZeilenOffen : anzahl);
            EXPECT_EQ(sicht.gefunden, anzahl == 0 ? std::vector<t_Zeile>{} : std::vector<t_Zeile>{anzahl});

            kern.SetInHexMode(true);
            const t_Zeile zeilenHex = (groesse + 15) / 16;
            EXPECT_EQ(kern.LineCount(), groesse == 0 ? kZeilenOffen : zeilenHex);
            for (int schritt = 0; schritt < 20 && groesse > 0; ++schritt) {
                const t_Zeile z = zufall.bounded(zeilenHex);
                ASSERT_EQ(kern.LineText(z).toByteArray(), referenz::hexZeile(inhalt, z * 16, true, true));
            }
            kern.SetInHexMode(false);
            EXPECT_EQ(kern.LineCount(), anzahl == 0 ? kZeilenOffen : anzahl);
        }
    }
}

// Painting's lines: each answer without waiting is the line or nothing, never another
// text, and a line that is not there yet comes once the counts beside have been taken
// over; operations in between wait for those counts or stop them, and answer as the
// reference.
TEST(DateiSichtKernDifferential, OhneWartenWieDieReferenz)
{
    const t_Lauf kLaeufe[] = {{1, 60, 2}, {3, 120, 7}, {16, 900, 64}, {61, 2440, 33}, {256, 20000, 4096}};
    QRandomGenerator zufall(815);
    TestOrdner ordner;
    for (const t_Lauf &lauf : kLaeufe) {
        for (int datei = 0; datei < 30; ++datei) {
            const QByteArray inhalt = zufallsDatei(zufall, 1 + zufall.bounded(lauf.maxGroesse));
            const std::vector<QByteArray> zeilen = referenz::zeilen(inhalt);
            const auto anzahl = static_cast<t_Zeile>(zeilen.size());
            SCOPED_TRACE(testing::Message()
                         << "page size " << lauf.seitenGroesse << ", block size " << lauf.blockGroesse << ", file "
                         << inhalt.toPercentEncoding().constData());

            t_SichtAttrappe sicht;
            TDateiSichtKern kern(&sicht, {lauf.seitenGroesse, 3 * lauf.seitenGroesse, lauf.blockGroesse});
            kern.SetFileName(ordner.schreibe(QStringLiteral("datei.txt"), inhalt));
            kern.SetIsOpen(true);

            for (int schritt = 0; schritt < 40; ++schritt) {
                sicht.caretZeile = zufall.bounded(anzahl + 1);
                const t_Zeile z = zufall.bounded(anzahl + 2);
                const std::optional<QByteArrayView> text = kern.ZeileOhneWarten(z);
                if (z >= anzahl) {
                    ASSERT_FALSE(text) << "line " << z;
                } else if (text) {
                    ASSERT_EQ(text->toByteArray(), zeilen[z]) << "line " << z;
                } else if (zufall.bounded(3) == 0) {
                    // An operation while the count runs: one that needs lines further on
                    // waits for it, a search stops it.
                    const t_Zeile c = zufall.bounded(anzahl + 2);
                    ASSERT_EQ(kern.ClampLine(c), std::min(c, anzahl - 1)) << "clamp " << c;
                } else if (zufall.bounded(3) == 0) {
                    static const char kMuster[] = "abX";
                    const QByteArray muster = QByteArray(1, kMuster[zufall.bounded(3)]) + kMuster[zufall.bounded(3)];
                    const bool rueckwaerts = zufall.bounded(2);
                    const t_Zeile zeile = zufall.bounded(anzahl);
                    const t_Position ab{zeile, zufall.bounded(int(zeilen[zeile].size()) + 1)};
                    ASSERT_EQ(FindText(kern, muster, so_SchreibweiseBeachten | (rueckwaerts ? so_Rueckwaerts : 0), ab),
                              referenz::sucheText(zeilen, muster, true, rueckwaerts, ab))
                        << muster.constData() << " from " << ab.zeile << "/" << ab.spalte;
                } else {
                    // The view takes the count over when it has ended, and paints anew.
                    const int gezeichnet = sicht.neuGezeichnet;
                    for (int runde = 0; sicht.neuGezeichnet == gezeichnet; ++runde) {
                        ASSERT_LT(runde, 10'000'000) << "no count ended for line " << z;
                        kern.NebenlaufAbschliessen();
                        std::this_thread::yield();
                    }
                }
            }
            kern.ClampLine(kZeilenOffen);
            EXPECT_EQ(kern.LineCount(), anzahl);
            EXPECT_EQ(sicht.gefunden, std::vector<t_Zeile>{anzahl});
            EXPECT_EQ(sicht.busyAn, sicht.busyAus);
        }
    }
}
