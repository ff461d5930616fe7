/*
 * Checks FindText over the file model in text and hex mode on hand-made files, and checks the
 * Horspool search's filter, skip table, backward scan and break count against a plain comparison.
 * It also compares FindText with referenz's brute force on random, periodic and every-byte files.
 * Most tests run chains of searches, each starting where the previous match put the caret: at its
 * end after a forward match, at its start after a backward one. Differential tests switch the
 * instruction level with t_StufeWahl, so each level's scan code is compared.
 */
#include "Suche.h"
#include "DateiSichtKern.h"
#include "Horspool.h"
#include "Referenz.h"
#include "SichtAttrappe.h"
#include "Stufen.h"
#include "TestUmgebung.h"
#include "Win1252.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using Fund = std::optional<t_Fund>;
// Which end of a match gets the caret: forward matches report AmEnde and backward ones AmAnfang in
// every expectation here.
constexpr auto kEnde = t_Fund::t_Caret::AmEnde;
constexpr auto kAnfang = t_Fund::t_Caret::AmAnfang;

// Fixture with one model over one file, searched through weiter as the view would search it.
class SucheTest : public ::testing::Test {
protected:
    // Writes the content under the same name each time and opens it again, so a test can start
    // over on a new file or the same one.
    void oeffne(const QByteArray &inhalt)
    {
        kern.SetFileName(ordner.schreibe(QStringLiteral("datei.txt"), inhalt));
        kern.SetIsOpen(true);
    }

    // Searches from the caret and puts the caret where the view would.
    Fund weiter(QByteArrayView text, quint8 optionen)
    {
        const Fund fund = FindText(kern, text, optionen, caret);
        // Only a match moves the caret, so after a miss the next search starts from the same
        // place.
        if (fund)
            caret = fund->caret == kEnde ? fund->ende : fund->anfang;
        return fund;
    }

    // Members are built in order and destroyed in reverse. The folder and the view therefore exist
    // before the model that is given the view's address and opens the folder's file, and they
    // outlive it.
    TestOrdner ordner;
    t_SichtAttrappe sicht;
    TDateiSichtKern kern{&sicht};
    t_Position caret;
};

} // namespace

TEST_F(SucheTest, VorwaertsUndRueckwaertsDurchEineZeile)
{
    // The lines are "xxabyyab", "zz" and "qab". Each forward search starts at the previous match's
    // end, so the match at 6 follows the one at 2, and the next search passes the line without
    // "ab". After the last match, a miss leaves the caret at that match's end.
    oeffne("xxabyyab\r\nzz\r\nqab");
    EXPECT_EQ(weiter("ab", 0), (t_Fund{{0, 2}, {0, 4}, kEnde}));
    EXPECT_EQ(weiter("ab", 0), (t_Fund{{0, 6}, {0, 8}, kEnde}));
    EXPECT_EQ(weiter("ab", 0), (t_Fund{{2, 1}, {2, 3}, kEnde}));
    EXPECT_EQ(weiter("ab", 0), std::nullopt);
    EXPECT_EQ(caret, (t_Position{2, 3}));

    // Backward from {0, 8} a match must end by column 8: first 6..8, then 2..4, then nothing, as
    // the search does not go on into later lines.
    caret = {0, 8};
    EXPECT_EQ(weiter("ab", so_Rueckwaerts), (t_Fund{{0, 6}, {0, 8}, kAnfang}));
    EXPECT_EQ(weiter("ab", so_Rueckwaerts), (t_Fund{{0, 2}, {0, 4}, kAnfang}));
    EXPECT_EQ(weiter("ab", so_Rueckwaerts), std::nullopt);
    EXPECT_EQ(caret, (t_Position{0, 2}));
}

TEST_F(SucheTest, SchreibweiseLeererTextUndZuLangesMuster)
{
    // The third line's two bytes match "\xc4\x8a" only when case is ignored, so case folding
    // reaches bytes above 127.
    oeffne("eins\r\nxxab\r\n\xe4\x9a\r\n");
    const struct {
        QByteArray text;
        quint8 optionen;
        Fund fund;
    } kFaelle[] = {
        {"AB", 0, t_Fund{{1, 2}, {1, 4}, kEnde}},
        {"AB", so_SchreibweiseBeachten, std::nullopt},
        {"ab", so_SchreibweiseBeachten, t_Fund{{1, 2}, {1, 4}, kEnde}},
        {"\xc4\x8a", 0, t_Fund{{2, 0}, {2, 2}, kEnde}},
        {"\xc4\x8a", so_SchreibweiseBeachten, std::nullopt},
        {"", 0, std::nullopt},
        {"einsxxab", 0, std::nullopt},
        {"s\r\nx", 0, std::nullopt},
        {"AB", so_GanzeDatei | so_Rueckwaerts, t_Fund{{1, 2}, {1, 4}, kAnfang}},
    };
    // An empty pattern finds nothing. "einsxxab" and "s\r\nx" would need a match across a break,
    // which text search never gives. With so_GanzeDatei the backward search starts at the file's
    // end and ignores the caret at {0, 0}.
    for (const auto &fall : kFaelle) {
        caret = {0, 0};
        EXPECT_EQ(weiter(fall.text, fall.optionen), fall.fund) << fall.text.constData();
        if (!fall.fund) {
            EXPECT_EQ(caret, (t_Position{0, 0}));
        }
    }
}

TEST_F(SucheTest, VonEinemTextUeber255ZeichenZaehlenDieErsten255)
{
    // One line of "xy" and 700 'a'. The 600-byte pattern is cut to its first 255 bytes, so the
    // match spans columns 2 to 257.
    oeffne("xy" + QByteArray(700, 'a') + "\r\nzwei");
    const QByteArray text = QByteArray(600, 'a');
    EXPECT_EQ(weiter(text, 0), (t_Fund{{0, 2}, {0, 257}, kEnde}));
    caret = {0, 0};
    kern.SetInHexMode(true);
    // In hex the same 255 bytes are bytes 2 to 256. The match runs from row 0, column 59 + 2 = 61,
    // to row 16 (256 / 16), column 60 + 256 % 16 = 60.
    EXPECT_EQ(weiter(text, so_SchreibweiseBeachten), (t_Fund{{0, 61}, {16, 60}, kEnde}));
}

TEST_F(SucheTest, GanzeDateiRueckwaertsZaehltZuerstAlleZeilen)
{
    QByteArray datei;
    for (int i = 0; i < 300; ++i)
        datei += i == 5 ? "hier ist das ziel\n" : "nichts\n";
    oeffne(datei);
    caret = {2, 0};
    EXPECT_EQ(weiter("ziel", so_Rueckwaerts | so_GanzeDatei), (t_Fund{{5, 13}, {5, 17}, kAnfang}));
    EXPECT_EQ(sicht.gefunden, std::vector<t_Zeile>{300});
    EXPECT_EQ(sicht.busyAn, sicht.busyAus);

    // A failed forward search has walked over every line.
    oeffne(datei);
    // Cleared so that the 300 expected next can only come from this search's report after the
    // reopen.
    sicht.gefunden.clear();
    caret = {0, 0};
    EXPECT_EQ(weiter("fehlt", 0), std::nullopt);
    EXPECT_EQ(sicht.gefunden, std::vector<t_Zeile>{300});
}

TEST_F(SucheTest, TrefferHinterDen1023SichtbarenZeichenZaehltNicht)
{
    QByteArray datei(1021, 'x');
    datei += "abc und mehr\r\nzwei abc\r\n";
    oeffne(datei);
    EXPECT_EQ(weiter("abc", 0), (t_Fund{{1, 5}, {1, 8}, kEnde}));
    caret = {0, 0};
    // "xab" ends exactly at the 1023rd character, and so it counts.
    EXPECT_EQ(weiter("xab", 0), (t_Fund{{0, 1020}, {0, 1023}, kEnde}));
    caret = {1, 0};
    EXPECT_EQ(weiter("xab", so_Rueckwaerts), (t_Fund{{0, 1020}, {0, 1023}, kAnfang}));
    EXPECT_EQ(weiter("xxx", so_Rueckwaerts), (t_Fund{{0, 1017}, {0, 1020}, kAnfang}));

    // With "abc" also at the line's start, the backward search finds it there and not the cut one
    // at 1021.
    datei.replace(0, 3, "abc");
    oeffne(datei);
    caret = {1, 0};
    EXPECT_EQ(weiter("abc", so_Rueckwaerts), (t_Fund{{0, 0}, {0, 3}, kAnfang}));
}

TEST_F(SucheTest, HexTrefferUeberZeilenUndSeitengrenzen)
{
    // Matches at byte 14 (across rows 0 and 1), at 4094 (lower case, across byte 4096, rows 255
    // and 256) and at 4200 (row 262, byte 8 of the row).
    QByteArray datei(5000, '.');
    datei.replace(14, 4, "WXYZ");
    datei.replace(4094, 4, "wxyz");
    datei.replace(4200, 4, "WXYZ");
    oeffne(datei);
    kern.SetInHexMode(true);
    // Byte 14 starts at column 59 + 14 = 73. The last byte, 17, is row 1's byte 1, so the match
    // ends at 60 + 1 = 61.
    EXPECT_EQ(weiter("WXYZ", so_SchreibweiseBeachten), (t_Fund{{0, 73}, {1, 61}, kEnde}));
    // Without case the lower-case bytes at 4094 match, searched from the caret at byte 18.
    EXPECT_EQ(weiter("WXYZ", 0), (t_Fund{{255, 73}, {256, 61}, kEnde}));
    EXPECT_EQ(weiter("WXYZ", so_SchreibweiseBeachten), (t_Fund{{262, 67}, {262, 71}, kEnde}));
    EXPECT_EQ(weiter("WXYZ", 0), std::nullopt);
    // Backward from byte 4204 with case, only the lower-case bytes at 4094 match. "WX" must then
    // end by byte 4094, which rules out the bytes at 4094 and leaves byte 14.
    EXPECT_EQ(weiter("wxyz", so_Rueckwaerts | so_SchreibweiseBeachten), (t_Fund{{255, 73}, {256, 61}, kAnfang}));
    EXPECT_EQ(weiter("WX", so_Rueckwaerts), (t_Fund{{0, 73}, {0, 75}, kAnfang}));
    EXPECT_EQ(weiter("WX", so_Rueckwaerts), std::nullopt);
    EXPECT_EQ(weiter("", 0), std::nullopt);
}

TEST_F(SucheTest, HexWeitersuchenUebergehtKeinenTrefferDerselbenZeile)
{
    // Twelve bytes, with "ab" starting at 0, 2, 8 and 10.
    oeffne("abab cd abab");
    kern.SetInHexMode(true);
    // From the caret at column 0 of row 0, the search starts at byte 0.
    EXPECT_EQ(weiter("ab", 0), (t_Fund{{0, 59}, {0, 61}, kEnde}));
    // The caret at the first match's end, column 61, is byte 2, where the next match starts, and
    // that match is not passed over.
    EXPECT_EQ(weiter("ab", 0), (t_Fund{{0, 61}, {0, 63}, kEnde}));
    EXPECT_EQ(weiter("ab", 0), (t_Fund{{0, 67}, {0, 69}, kEnde}));
    // Backward from column 69 (byte 10), the last match ending by byte 10 starts at 8. From its
    // start, byte 8, the last one starts at 2.
    EXPECT_EQ(weiter("ab", so_Rueckwaerts), (t_Fund{{0, 67}, {0, 69}, kAnfang}));
    EXPECT_EQ(weiter("ab", so_Rueckwaerts), (t_Fund{{0, 61}, {0, 63}, kAnfang}));
    // From the hex digits of the fourth byte on.
    caret = {0, 19};
    EXPECT_EQ(weiter("ab", 0), (t_Fund{{0, 67}, {0, 69}, kEnde}));
    // With so_GanzeDatei the caret is ignored: forward gives the first match, at 0, and backward
    // the last, at 10, which spans columns 69 to 71.
    EXPECT_EQ(weiter("ab", so_GanzeDatei), (t_Fund{{0, 59}, {0, 61}, kEnde}));
    EXPECT_EQ(weiter("ab", so_GanzeDatei | so_Rueckwaerts), (t_Fund{{0, 69}, {0, 71}, kAnfang}));
}

TEST_F(SucheTest, KurzeHexsucheOhneWartecursor)
{
    // 901 bytes are searched without the busy cursor, and 1201 bytes with it shown once and hidden
    // again. The limit lies between the two sizes.
    oeffne(QByteArray(900, 'a') + "b");
    kern.SetInHexMode(true);
    const int vorher = sicht.busyAn;
    EXPECT_TRUE(weiter("b", 0));
    EXPECT_EQ(sicht.busyAn, vorher);
    oeffne(QByteArray(1200, 'a') + "b");
    // Reset, as the previous search left the caret on the first file's match.
    caret = {0, 0};
    const int vorherLang = sicht.busyAn;
    EXPECT_TRUE(weiter("b", 0));
    EXPECT_EQ(sicht.busyAn, vorherLang + 1);
    EXPECT_EQ(sicht.busyAn, sicht.busyAus);
}

TEST(Horspool, FilterFindetDasselbeWieDieSprungtabelle)
{
    // 2000 random texts of up to 199 bytes, possibly empty, and patterns of 1 to 4 bytes over
    // letters, a blank, a zero byte and two bytes above 127. Both ways of finding must give the
    // same position for each case mode and text kind.
    QRandomGenerator zufall(99);
    static const char kAlphabet[] = {'a', 'b', 'A', ' ', '\0', '\xe4', '\xc4'};
    for (int runde = 0; runde < 2000; ++runde) {
        QByteArray text;
        for (int i = zufall.bounded(200); i > 0; --i)
            text += kAlphabet[zufall.bounded(int(sizeof kAlphabet))];
        QByteArray muster;
        for (int i = 1 + zufall.bounded(4); i > 0; --i)
            muster += kAlphabet[zufall.bounded(int(sizeof kAlphabet))];
        for (const auto schreibweise : {t_Horspool::t_Schreibweise::Beachten, t_Horspool::t_Schreibweise::Ignorieren}) {
            for (const auto art : {t_Horspool::t_Text::Zeilen, t_Horspool::t_Text::Bytes}) {
                const t_Horspool suche(muster, schreibweise, art);
                ASSERT_EQ(suche.findeGefiltert(text), suche.findeMitSprungtabelle(text))
                    << text.toPercentEncoding().constData();
            }
        }
    }
}

namespace {

// Repeats teil and cuts the result to laenge: wiederholt("ab", 5) is "ababa".
QByteArray wiederholt(QByteArrayView teil, qsizetype laenge)
{
    QByteArray text;
    while (text.size() < laenge)
        text += teil;
    text.truncate(laenge);
    return text;
}

// Lines of the unit repeated, each ended by the break.
QByteArray zeilenAus(QByteArrayView teil, qsizetype zeilenLaenge, QByteArrayView umbruch, int zeilen)
{
    // Example: zeilenAus("ab", 3, "\n", 2) is "aba\naba\n".
    QByteArray text;
    for (int i = 0; i < zeilen; ++i) {
        text += wiederholt(teil, zeilenLaenge);
        text += umbruch;
    }
    return text;
}

} // namespace

// Random periodic texts (periods 1 to 4 over two or eight letters, line breaks among them,
// a few bytes changed, at times between runs of another letter) and patterns cut from the
// same period with a change or two: the first and the last match of the filter, its linear
// scans and the skip table against a plain comparison at every place, and the breaks a
// forward search counts on its way, on every instruction level, with and without case,
// for lines and for bytes.
TEST(Horspool, AufPeriodischenTextenWieDerVergleichAnJederStelle)
{
    static const char kAlphabet[] = {'a', 'b', 'c', 'A', '\0', ' ', '\r', '\n'};
    QRandomGenerator zufall(8);
    const std::vector<bytescan::t_Stufe> stufen = alleStufen();
    for (int runde = 0; runde < 200; ++runde) {
        QByteArray periode;
        for (int i = 1 + zufall.bounded(4); i > 0; --i)
            periode += kAlphabet[zufall.bounded(zufall.bounded(2) ? 2 : 8)];
        // Texts of up to 299 or up to 2499 bytes, then up to three bytes replaced at random.
        QByteArray text = wiederholt(periode, zufall.bounded(zufall.bounded(2) ? 300 : 2500));
        for (int i = zufall.bounded(4); i > 0 && !text.isEmpty(); --i)
            text[zufall.bounded(text.size())] = kAlphabet[zufall.bounded(8)];
        // Sometimes a start and an end that hold no byte of the period.
        text = QByteArray(zufall.bounded(2) * zufall.bounded(40), 'z') + text
               + QByteArray(zufall.bounded(2) * zufall.bounded(40), 'z');
        const qsizetype n = 1 + zufall.bounded(zufall.bounded(2) ? 8 : 255);
        // n bytes of the repeated period from a random phase, so the pattern fits the text in many
        // places until up to two of its bytes are replaced.
        QByteArray muster = wiederholt(periode, n + periode.size()).mid(zufall.bounded(periode.size()), n);
        for (int i = zufall.bounded(3); i > 0; --i)
            muster[zufall.bounded(n)] = kAlphabet[zufall.bounded(8)];
        // The count along a forward search covers the text but for a tail shorter than the
        // pattern, as a block's bytes before the next block's.
        const qsizetype zaehlLaenge = std::max<qsizetype>(text.size() - zufall.bounded(n), 0);
        // Whether the byte before the text was CR, so that a LF at the text's start completes a
        // pair.
        const bool vorherCR = zufall.bounded(2);
        for (const auto schreibweise : {t_Horspool::t_Schreibweise::Beachten, t_Horspool::t_Schreibweise::Ignorieren}) {
            for (const auto art : {t_Horspool::t_Text::Zeilen, t_Horspool::t_Text::Bytes}) {
                // The brute force folds bytes as the search should. In line text a zero byte
                // compares as a blank, while a zero in the pattern does not; without case both
                // sides go through win1252::upper.
                auto gefaltet = [&](char c, bool imText) {
                    if (imText && c == '\0' && art == t_Horspool::t_Text::Zeilen)
                        c = ' ';
                    return schreibweise == t_Horspool::t_Schreibweise::Ignorieren
                               ? win1252::upper(static_cast<unsigned char>(c))
                               : static_cast<unsigned char>(c);
                };
                qsizetype erster = -1;
                qsizetype letzter = -1;
                // Every start k is compared byte by byte. The first and last full match give the
                // expected forward and backward results, −1 for none.
                for (qsizetype k = 0; k + n <= text.size(); ++k) {
                    qsizetype i = 0;
                    while (i < n && gefaltet(text[k + i], true) == gefaltet(muster[i], false))
                        ++i;
                    if (i == n) {
                        erster = erster < 0 ? k : erster;
                        letzter = k;
                    }
                }
                const t_Horspool suche(muster, schreibweise, art);
                SCOPED_TRACE(testing::Message() << "case " << int(schreibweise) << ", text kind " << int(art)
                                                << ", pattern " << muster.toPercentEncoding().constData() << ", text "
                                                << text.toPercentEncoding().constData());
                ASSERT_EQ(suche.findeMitSprungtabelle(text), erster);
                qint64 umbrueche = 0;
                // Breaks before the first match, or within zaehlLaenge if there is none: each CR
                // counts, and a LF only without a CR before it, so CR LF counts once. A match
                // always starts inside the counted length, since zaehlLaenge is at least text size
                // − n + 1. Example: with vorherCR, "\nab\r\n" counts 1.
                for (qsizetype i = 0; i < (erster >= 0 ? erster : zaehlLaenge); ++i) {
                    const bool crDavor = i > 0 ? text[i - 1] == '\r' : vorherCR;
                    umbrueche += text[i] == '\r' || (text[i] == '\n' && !crDavor);
                }
                // The skip table runs once above. The filter, the backward scan and the counting
                // scan are checked on each level.
                for (const bytescan::t_Stufe stufe : stufen) {
                    const bytescan::t_StufeWahl wahl(stufe);
                    ASSERT_EQ(suche.findeGefiltert(text), erster) << "level " << int(stufe);
                    ASSERT_EQ(suche.findeLetzten(text), letzter) << "level " << int(stufe);
                    qint64 gezaehlt = 0;
                    ASSERT_EQ(suche.findeZaehlend(text, zaehlLaenge, vorherCR, gezaehlt), erster)
                        << "level " << int(stufe);
                    ASSERT_EQ(gezaehlt, umbrueche) << "level " << int(stufe) << ", counted in " << zaehlLaenge;
                }
            }
        }
    }
}

// Text and hex search against brute force on random files with small pages: patterns of
// 1 to 8 bytes over a small alphabet, both cases, random carets, both directions, and
// chains of searches that go on from the caret of the previous match. The files take the
// instruction levels in turns.
TEST(SucheDifferential, WieDieReferenz)
{
    const std::vector<bytescan::t_Stufe> stufen = alleStufen();
    static const char kAlphabet[] = {'a', 'b', 'A', 'B', ' ', '\0', '\r', '\n'};
    QRandomGenerator zufall(2024);
    TestOrdner ordner;
    static const int kSeitenGroessen[] = {16, 100, 256};
    // Blocks shorter than a pattern, and blocks where the vectorised filter runs.
    static const qsizetype kBlockGroessen[] = {1, 2, 3, 17, 64, 100, 4096};
    for (int datei = 0; datei < 60; ++datei) {
        QByteArray inhalt;
        // Files with rare breaks have lines over 1023 characters.
        const bool selten = zufall.bounded(2);
        // With rare breaks, up to 2999 bytes and about one break in 700; otherwise up to 599 bytes
        // and one break in four. Breaks are CR or LF, and other bytes come from the first six
        // letters, zero included.
        for (int i = zufall.bounded(selten ? 3000 : 600); i > 0; --i) {
            const bool umbruch = selten ? zufall.bounded(700) == 0 : zufall.bounded(4) == 0;
            inhalt += umbruch ? kAlphabet[6 + zufall.bounded(2)] : kAlphabet[zufall.bounded(6)];
        }
        const std::vector<QByteArray> zeilen = referenz::zeilen(inhalt);
        const auto anzahl = static_cast<t_Zeile>(zeilen.size());
        const bytescan::t_StufeWahl stufe(stufen[datei % stufen.size()]);
        t_SichtAttrappe sicht;
        const int seitenGroesse = kSeitenGroessen[zufall.bounded(3)];
        const qsizetype blockGroesse = kBlockGroessen[zufall.bounded(int(std::size(kBlockGroessen)))];
        TDateiSichtKern kern(&sicht, {seitenGroesse, 3 * seitenGroesse, blockGroesse});
        kern.SetBufferPageCount(2);
        kern.SetFileName(ordner.schreibe(QStringLiteral("datei.txt"), inhalt));
        kern.SetIsOpen(true);
        SCOPED_TRACE(testing::Message() << "level " << int(bytescan::stufe()) << ", block size " << blockGroesse
                                        << ", file " << inhalt.toPercentEncoding().constData());

        for (int suche = 0; suche < 40; ++suche) {
            QByteArray muster;
            // Patterns of 1 to 8 bytes from a, b, A, B and blank, never a break or zero; one in
            // four is cut to 1 or 2 bytes.
            for (int i = 1 + zufall.bounded(8); i > 0; --i)
                muster += kAlphabet[zufall.bounded(5)];
            if (zufall.bounded(4) == 0)
                muster.truncate(1 + zufall.bounded(2));
            const bool schreibweise = zufall.bounded(2);
            const bool rueckwaerts = zufall.bounded(2);
            const bool hex = zufall.bounded(3) == 0;
            const quint8 optionen = (schreibweise ? so_SchreibweiseBeachten : 0) | (rueckwaerts ? so_Rueckwaerts : 0);
            kern.SetInHexMode(hex);
            SCOPED_TRACE(testing::Message() << muster.toPercentEncoding().constData() << " case " << schreibweise
                                            << " back " << rueckwaerts << " hex " << hex);

            t_Position caret;
            if (hex) {
                // A hex caret on a random byte, up to just past the last, at its character column
                // 59 + byte % 16. The reference gets the byte back as row × 16 + column − 59.
                const t_Offset byte = zufall.bounded(inhalt.size() + 1);
                caret = {byte / 16, 59 + int(byte % 16)};
            } else if (anzahl > 0) {
                caret.zeile = zufall.bounded(anzahl);
                caret.spalte = zufall.bounded(int(zeilen[caret.zeile].size()) + 1);
            }
            // Up to four searches, each from the caret the previous match left. The chain ends at
            // the first miss, which must agree as well.
            for (int kette = 0; kette < 4; ++kette) {
                const Fund fund = FindText(kern, muster, optionen, caret);
                const Fund erwartet = hex ? referenz::sucheHex(inhalt, muster, schreibweise, rueckwaerts,
                                                               caret.zeile * 16 + caret.spalte - 59)
                                          : referenz::sucheText(zeilen, muster, schreibweise, rueckwaerts, caret);
                ASSERT_EQ(fund, erwartet) << "caret " << caret.zeile << "/" << caret.spalte;
                if (!fund)
                    break;
                caret = fund->caret == kEnde ? fund->ende : fund->anfang;
            }
        }
    }
}

// Periodic texts, where the filter sees a candidate at nearly every place and checking
// them one by one would cost text length times pattern length: all one byte, period 2 and
// 3, the pattern's start repeated, and case that differs from place to place. Each is
// searched for patterns that match late, far apart or not at all, in text and hex mode,
// both directions, both cases, over the whole file and from a caret, each a chain of
// searches, on every instruction level.
TEST(SucheDifferential, PeriodischeTexteWieDieReferenz)
{
    // 255 bytes, with the only 'b' at index 200.
    const QByteArray a200b54 = QByteArray(200, 'a') + 'b' + QByteArray(54, 'a');
    const QByteArray prefix = wiederholt("aab", 120) + "aac"; // its start repeated, and once whole
    const struct {
        const char *name;
        QByteArray text;
        std::vector<QByteArray> muster;
    } kFaelle[] = {
        {"one byte in lines",
         zeilenAus("a", 999, "\n", 4),
         {a200b54, QByteArray(255, 'a'), QByteArray(254, 'a') + '\n', QByteArray(3, 'a') + 'b'}},
        {"one byte, one line",
         QByteArray(3000, 'a') + "b" + QByteArray(300, 'a'),
         {a200b54, QByteArray(100, 'a') + 'b', 'b' + QByteArray(254, 'a'), QByteArray(255, 'a')}},
        {"period 2",
         zeilenAus("ab", 900, "\r\n", 3) + wiederholt("ab", 300) + "c" + wiederholt("ab", 300),
         {wiederholt("ab", 240) + "c" + wiederholt("ba", 14), wiederholt("ba", 201) + "c", wiederholt("ab", 255),
          wiederholt("AB", 31)}},
        {"period 3",
         zeilenAus("abc", 1000, "\r", 3) + wiederholt("abc", 600) + "abd",
         {wiederholt("abc", 252) + "abd", wiederholt("bca", 120) + "x", wiederholt("cab", 255),
          wiederholt("abc", 200) + "\rabc"}},
        {"the pattern's start repeated",
         wiederholt("aab", 800) + prefix + "\n" + wiederholt("aab", 2000) + prefix + "\n" + wiederholt("aab", 600),
         {prefix, wiederholt("aab", 250), wiederholt("aab", 90) + "aac", "baac"}},
        {"case from place to place",
         zeilenAus("aA", 700, "\n", 4),
         {QByteArray(200, 'a') + 'B', QByteArray(255, 'A'), wiederholt("Aa", 100) + "b"}},
        // The period ends a byte into a period, inside a partial match ("abc"... "aX", read
        // forward; "Xa" ..."cba", read backward): a search that passed the periodic stretch
        // in other than whole periods would take "...abX" to stand there. The true matches
        // come later, in the other half of the file.
        {"the period ends inside a partial match",
         zeilenAus("abc", 990, "\n", 2) + wiederholt("abc", 600) + "aXabc" + wiederholt("abc", 210) + "abXabc\n"
             + "cbaXba" + wiederholt("cba", 210) + "cbaXa" + wiederholt("cba", 600) + "\n"
             + zeilenAus("cba", 990, "\n", 2),
         {wiederholt("abc", 180) + "abXabc", "cbaXba" + wiederholt("cba", 180)}},
    };
    const std::vector<bytescan::t_Stufe> stufen = alleStufen();
    QRandomGenerator zufall(31);
    TestOrdner ordner;
    for (const auto &fall : kFaelle) {
        const std::vector<QByteArray> zeilen = referenz::zeilen(fall.text);
        const auto anzahl = static_cast<t_Zeile>(zeilen.size());
        t_SichtAttrappe sicht;
        TDateiSichtKern kern(&sicht, {256, 2048, 1000});
        kern.SetFileName(ordner.schreibe(QStringLiteral("periodisch.txt"), fall.text));
        kern.SetIsOpen(true);
        for (const QByteArray &muster : fall.muster) {
            for (const bool hex : {false, true}) {
                kern.SetInHexMode(hex);
                for (const quint8 optionen : {quint8(so_GanzeDatei), quint8(so_GanzeDatei | so_Rueckwaerts), quint8(0),
                                              quint8(so_Rueckwaerts)}) {
                    // The whole file, and from a caret both with and without case.
                    for (const quint8 schreibweise : {quint8(0), quint8(so_SchreibweiseBeachten)}) {
                        const quint8 alle = optionen | schreibweise;
                        const bool rueckwaerts = alle & so_Rueckwaerts;
                        // A random start: a hex byte's character column, or a line and a column up
                        // to its length. Every case here has lines.
                        t_Position start;
                        if (hex) {
                            const t_Offset byte = zufall.bounded(fall.text.size() + 1);
                            start = {byte / 16, 59 + int(byte % 16)};
                        } else {
                            start.zeile = zufall.bounded(anzahl);
                            start.spalte = zufall.bounded(int(zeilen[start.zeile].size()) + 1);
                        }
                        SCOPED_TRACE(testing::Message()
                                     << fall.name << ", pattern " << muster.constData() << ", hex " << hex
                                     << ", options " << int(alle) << ", caret " << start.zeile << "/" << start.spalte);
                        // The chain as brute force finds it.
                        std::vector<Fund> erwartet;
                        t_Position caret = start;
                        // Up to three expected results. Only the first search keeps so_GanzeDatei,
                        // which ignores the caret: forward it starts at byte 0 or {0, 0}, backward
                        // at the file's end or the end of the last line. A miss ends the chain and
                        // is kept as the last expected result.
                        for (quint8 weitere = alle; erwartet.size() < 3; weitere &= ~so_GanzeDatei) {
                            const bool ganz = weitere & so_GanzeDatei;
                            const bool beachten = weitere & so_SchreibweiseBeachten;
                            Fund fund;
                            if (hex)
                                fund = referenz::sucheHex(fall.text, muster, beachten, rueckwaerts,
                                                          ganz ? (rueckwaerts ? fall.text.size() : 0)
                                                               : caret.zeile * 16 + caret.spalte - 59);
                            else
                                fund = referenz::sucheText(zeilen, muster, beachten, rueckwaerts,
                                                           !ganz ? caret
                                                           : rueckwaerts
                                                               ? t_Position{anzahl - 1, int(zeilen.back().size())}
                                                               : t_Position{0, 0});
                            erwartet.push_back(fund);
                            if (!fund)
                                break;
                            caret = fund->caret == kEnde ? fund->ende : fund->anfang;
                        }
                        // The same chain is replayed from the same start on every level, so all
                        // levels must agree with brute force, match by match.
                        for (const bytescan::t_Stufe stufe : stufen) {
                            const bytescan::t_StufeWahl wahl(stufe);
                            caret = start;
                            quint8 weitere = alle;
                            for (std::size_t i = 0; i < erwartet.size(); ++i, weitere &= ~so_GanzeDatei) {
                                const Fund fund = FindText(kern, muster, weitere, caret);
                                ASSERT_EQ(fund, erwartet[i]) << "level " << int(stufe) << ", match " << i;
                                if (fund)
                                    caret = fund->caret == kEnde ? fund->ende : fund->anfang;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Every byte as the whole pattern, as its first and as its last byte, with and without
// regard to case, in text and hex mode: the case table, the zero byte shown as a blank,
// the line breaks and the vectorised filter's two bytes per pattern end decide what is
// found. Every match of a chain of searches through the file is compared. The bytes take
// the instruction levels in turns.
TEST(SucheDifferential, JedesByteAlsMusterWieDieReferenz)
{
    const std::vector<bytescan::t_Stufe> stufen = alleStufen();
    QByteArray inhalt;
    // Five bytes per b, e.g. for b = 0: q, 0, q, '.', 255. That makes 1280 bytes, doubled below to
    // 2560.
    for (int b = 0; b < 256; ++b) {
        inhalt += 'q';
        inhalt += char(b);
        inhalt += "q.";
        inhalt += char(255 - b);
    }
    inhalt += inhalt; // every byte twice, and with its upper or lower case form elsewhere
    const std::vector<QByteArray> zeilen = referenz::zeilen(inhalt);
    TestOrdner ordner;
    t_SichtAttrappe sicht;
    TDateiSichtKern kern(&sicht, {4096, 1 << 20, 1000});
    kern.SetFileName(ordner.schreibe(QStringLiteral("alle.bin"), inhalt));
    kern.SetIsOpen(true);
    for (const bool hex : {false, true}) {
        kern.SetInHexMode(hex);
        for (int b = 0; b < 256; ++b) {
            const bytescan::t_StufeWahl stufe(stufen[b % stufen.size()]);
            // The byte alone, the byte before q and the byte after q; every b in the file stands
            // between two q's.
            const QByteArray kMuster[] = {QByteArray(1, char(b)), QByteArray(1, char(b)) + "q",
                                          QByteArray("q") + char(b)};
            for (const QByteArray &muster : kMuster) {
                for (const bool schreibweise : {false, true}) {
                    for (const bool rueckwaerts : {false, true}) {
                        SCOPED_TRACE(testing::Message() << "byte " << b << " pattern " << muster.toPercentEncoding().constData()
                                                        << " case " << schreibweise << " back " << rueckwaerts
                                                        << " hex " << hex);
                        const quint8 optionen = (schreibweise ? so_SchreibweiseBeachten : 0)
                                                | (rueckwaerts ? so_Rueckwaerts : 0) | so_GanzeDatei;
                        t_Position caret;
                        int treffer = 0;
                        // The first search covers the whole file from its start or end. Each later
                        // one drops so_GanzeDatei and goes on from the caret, until the first miss
                        // ends the loop.
                        for (quint8 weitere = optionen;; weitere = optionen & ~so_GanzeDatei) {
                            const Fund fund = FindText(kern, muster, weitere, caret);
                            Fund erwartet;
                            if (weitere & so_GanzeDatei) {
                                // Whole-file expectations start at byte 0 or at the file's size in
                                // hex, and at {0, 0} or the end of the last line in text.
                                erwartet = hex ? referenz::sucheHex(inhalt, muster, schreibweise, rueckwaerts,
                                                                    rueckwaerts ? inhalt.size() : 0)
                                               : referenz::sucheText(zeilen, muster, schreibweise, rueckwaerts,
                                                                     rueckwaerts ? t_Position{t_Zeile(zeilen.size()) - 1,
                                                                                              int(zeilen.back().size())}
                                                                                 : t_Position{0, 0});
                            } else {
                                erwartet = hex ? referenz::sucheHex(inhalt, muster, schreibweise, rueckwaerts,
                                                                    caret.zeile * 16 + caret.spalte - 59)
                                               : referenz::sucheText(zeilen, muster, schreibweise, rueckwaerts, caret);
                            }
                            ASSERT_EQ(fund, erwartet) << "match " << treffer;
                            if (!fund)
                                break;
                            ++treffer;
                            caret = fund->caret == kEnde ? fund->ende : fund->anfang;
                        }
                    }
                }
            }
        }
    }
}
