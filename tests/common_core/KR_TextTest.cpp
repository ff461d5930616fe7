/*
 * Tests the text, number, path and memory helpers of KR_Text. They cover number pictures, padding
 * and trimming, upper-casing and OEM letters, and escaping control characters for the log.
 * Replacing and splitting within a capacity, path parts in Windows or Linux style, folder checks,
 * memory blocks and file masks are tested as well. Most tests run a table of inputs and expected
 * results in a loop and stream the input on failure. Several helpers cut their results to 255
 * characters.
 */
#include "KR_Text.h"

#include "Win1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Turns a char16_t literal into a QString so the u"" tables compare directly with QString results.
QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(ZahlFormatieren, MergesTheValueIntoThePicture)
{
    // In the picture "#" is a digit place padded with spaces, "@" pads with zeros, "*" pads with
    // stars and "$" is a floating dollar sign. A "," before the "." separates thousands, but when
    // "," is the last separator it is the decimal point. The value is rounded to the places after
    // the point: 2.7 in "###" gives "  3", and 0.96 in "#.#" gives "1.0".
    struct {
        const char16_t *maske;
        double wert;
        const char16_t *ergebnis;
    } const kCases[] = {
        // Job numbers of the data retrieval dialog: two digits with a leading zero.
        {u"@#", 5, u"05"},
        {u"@#", 16, u"16"},
        {u"#,###.##", 1234, u"1,234.00"},
        {u"#,###.##", 34, u"   34.00"},
        {u"###", -5, u" -5"},
        {u"$###", 5, u"  $5"},
        {u"$###", -5, u" -$5"},
        {u"###", 2.7, u"  3"},
        {u"#.#", 0.96, u"1.0"},
        {u"@##.##", 3.14159, u"003.14"},
        {u"###,##", 1.5, u"  1,50"}, // the last separator is the decimal point
        {u"*,***.##", 34, u"***34.00"},
        {u"##,###.##", -1234, u"-1,234.00"},
        {u"##,###.##", -34, u"   -34.00"},
        // Fixed sign places.
        {u"+###", 5, u"+  5"},
        {u"+###", -5, u"-  5"},
        {u"###-", 5, u"  5 "},
        {u"###-", -5, u"  5-"},
        // With the fill "*" or "0" and no sign place a negative value shows no sign.
        {u"*###", -5, u"***5"},
        {u"@@@@", -5, u"0005"},
        {u"@$##", 5, u"0005"}, // no dollar sign with the fill "0"
        // Text before and after the picture stays.
        {u"Nr ### kg", 42, u"Nr  42 kg"},
        {u"Job @#!", 7, u"Job 07!"},
        {u"", 5, u""},
        {u"abc", 5, u"abc"},
    };
    // The failure message names the picture and the value.
    for (const auto &c : kCases) {
        EXPECT_EQ(ZahlFormatieren(S(c.maske), c.wert), S(c.ergebnis)) << QString::fromUtf16(c.maske).toStdString()
                                                                      << " with " << c.wert;
    }
}

TEST(ZahlFormatieren, OverflowFillsTheDigitPlacesWithStars)
{
    // When the rounded value with its floating minus or dollar sign needs more places than the
    // picture has, every digit place becomes "*". Separators, fixed sign places and the text
    // around the picture stay. For example, -123 in "###" needs four places, so it gives "***".
    // Infinity, NaN and 1e300 overflow the same way.
    struct {
        const char16_t *maske;
        double wert;
        const char16_t *ergebnis;
    } const kCases[] = {
        {u"#,###", 1234, u"*,***"}, // the "," is the decimal point: 1234.000 does not fit
        {u"###", 1234, u"***"},
        {u"###", -123, u"***"}, // no room for the floating minus
        {u"$##", 100, u"***"},  // no room for the dollar sign
        {u"+###", -1234, u"-***"},
        {u"+###", 1234, u"+***"},
        {u"###-", 1234, u"*** "},
        {u"###-", -1234, u"***-"},
        {u"x#.#y", 12.5, u"x*.*y"},
        {u"##", std::numeric_limits<double>::infinity(), u"**"},
        {u"##", std::numeric_limits<double>::quiet_NaN(), u"**"},
        {u"##.##", 1e300, u"**.**"},
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(ZahlFormatieren(S(c.maske), c.wert), S(c.ergebnis)) << QString::fromUtf16(c.maske).toStdString()
                                                                      << " with " << c.wert;
    }
}

TEST(ZahlFormatieren, MaskIsCutTo21Characters)
{
    // Only the first 21 of these 23 characters count, all spaces, so no digit place is left. With
    // 20 spaces the first "#" survives and 5 fills that one place.
    const QString maske = QString(21, u' ') + QStringLiteral("##");
    EXPECT_EQ(ZahlFormatieren(maske, 5), QString(21, u' '));
    EXPECT_EQ(ZahlFormatieren(QString(20, u' ') + QStringLiteral("##"), 5), QString(20, u' ') + QStringLiteral("5"));
}

TEST(ZahlText, KeepsTheFirstEightCharacters)
{
    // ZahlText writes the decimal value and keeps eight characters, so -123456789 and 2147483647
    // each lose their last two digits.
    struct {
        qint32 wert;
        const char16_t *text;
    } const kCases[] = {
        {0, u"0"},
        {-5, u"-5"},
        {12345678, u"12345678"},
        {-123456789, u"-1234567"},
        {2147483647, u"21474836"},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(ZahlText(c.wert), S(c.text)) << c.wert;
}

TEST(KR_Text, FillingAndTrimming)
{
    // RechtsAuffuellen pads to the given length and never shortens, and its result stops at 255
    // characters, so a request for 300 gives 255.
    EXPECT_EQ(RechtsAuffuellen(u"ab", u'.', 5), QStringLiteral("ab..."));
    EXPECT_EQ(RechtsAuffuellen(u"abcdef", u'.', 3), QStringLiteral("abcdef"));
    EXPECT_EQ(RechtsAuffuellen(u"", u'-', 0), QString());
    EXPECT_EQ(RechtsAuffuellen(u"a", u'.', 300).size(), 255);
    const QString voll(255, u'x');
    EXPECT_EQ(RechtsAuffuellen(voll, u'.', 255), voll);
    EXPECT_EQ(LeerzeichenAuffuellen(u"x", 3), QStringLiteral("x  "));

    // Spaces, tabs, line ends, other control characters and NUL are stripped from both ends. Inner
    // spaces and the no-break space stay, and all-blank or null input gives a null string.
    const QChar nul(0);
    struct {
        QString text;
        QString ergebnis;
    } const kTrim[] = {
        {S(u"  ab c \t\r\n"), S(u"ab c")},
        {S(u"     "), QString()},
        {QString(), QString()},
        {S(u"\x01x y\x1f"), S(u"x y")},
        {nul + S(u"a") + nul, S(u"a")},
        {S(u"\u00a0a\u00a0"), S(u"\u00a0a\u00a0")}, // the no-break space (0xA0) stays
    };
    for (const auto &c : kTrim)
        EXPECT_EQ(LeerzeichenEntfernen(c.text), c.ergebnis) << c.text.toStdString();
}

TEST(KR_Text, UpperCaseFoldsOnlyAToZ)
{
    // Only a to z change; umlauts, ß and é stay, and the result is cut to 255 characters.
    EXPECT_EQ(GrossSchreiben(u"abc xyz äöü ß é 1,-"), S(u"ABC XYZ äöü ß é 1,-"));
    EXPECT_EQ(GrossSchreiben(QString(300, u'a')), QString(255, u'A'));
}

TEST(KR_Text, OemUmlauteBecomeWindowsLetters)
{
    // A log line as stored: OEM bytes read through the Windows-1252 codec.
    const QString zeile = win1252::toUnicode(QByteArray("\x8E\x99\x9A\x84\x94\x81\xE1\xE6 \xC4\x80!"));
    EXPECT_EQ(win1252::fromUnicode(OemUmlauteNachAnsi(zeile)),
              QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xB5 \xC4\x80!"));
}

// A log line neither holds nor shows a control character: each is written as its code
// in angle brackets; Windows-1252 letters stay, and a cut never splits an escape.
TEST(KR_Text, ControlCharactersAreEscapedForTheLog)
{
    // The length caps the escaped result, and -1 means no cap. With 6, "abc\r" would need 7
    // characters ("abc<0D>"), so the escape is dropped whole. "ab<0D>" is exactly 6 and fits,
    // which leaves the "c" out.
    struct {
        const char *fall;
        QString text;
        qsizetype laenge;
        QString erwartet;
    } const kCases[] = {
        {"plain", QStringLiteral("Start: /bin/prog a b"), -1, QStringLiteral("Start: /bin/prog a b")},
        {"NUL, ESC, CR, 0x01, DEL",
         QStringLiteral("a") + QChar(0)
             + QStringLiteral("\x1b[31mb\rc\x01"
                              "d\x7f"),
         -1, QStringLiteral("a<00><1B>[31mb<0D>c<01>d<7F>")},
        {"tab and line feed", QStringLiteral("x\ty\n"), -1, QStringLiteral("x<09>y<0A>")},
        {"Windows-1252 and OEM letters stay", QStringLiteral("Grüße € ") + win1252::toUnicode(QByteArray("\x81\x9A")),
         -1, QStringLiteral("Grüße € ") + win1252::toUnicode(QByteArray("\x81\x9A"))},
        {"cut before an escape that would not fit", QStringLiteral("abc\r"), 6, QStringLiteral("abc")},
        {"an escape that fits", QStringLiteral("ab\rc"), 6, QStringLiteral("ab<0D>")},
        {"cut plain text", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcde")},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(SteuerzeichenMaskiert(c.text, c.laenge), c.erwartet) << c.fall;
}

TEST(KR_Text, TextErsetzenReplacesTheFirstMatchIgnoringCaseOfAToZ)
{
    // Only the first match is replaced, and case is ignored only for a to z, so "äpfel" does not
    // match "Äpfel". An empty search or no match returns false and leaves the text. The capacity
    // cuts the result: "abc" with "B" replaced by "12345" is "a12345c", cut to five characters
    // "a1234".
    struct {
        const char16_t *text;
        int kapazitaet;
        const char16_t *suche;
        const char16_t *ersatz;
        bool ersetzt;
        const char16_t *ergebnis;
    } const kCases[] = {
        {u"[&view_prog]\\lv.exe", 255, u"[&VIEW_PROG]", u"/opt/lumivar", true, u"/opt/lumivar\\lv.exe"},
        {u"x x", 255, u"X", u"y", true, u"y x"},
        {u"Äpfel", 255, u"äpfel", u"Birnen", false, u"Äpfel"},
        {u"abc", 255, u"", u"y", false, u"abc"},
        {u"abc", 255, u"d", u"y", false, u"abc"},
        {u"abc", 5, u"B", u"12345", true, u"a1234"},
        {u"abc", 255, u"abc", u"", true, u""},
    };
    for (const auto &c : kCases) {
        QString text = S(c.text);
        EXPECT_EQ(TextErsetzen(text, c.kapazitaet, S(c.suche), S(c.ersatz)), c.ersetzt) << text.toStdString();
        EXPECT_EQ(text, S(c.ergebnis));
    }
}

TEST(KR_Text, TrenneTokenSplitsAtTheFirstDelimiter)
{
    // The text before the first delimiter replaces kopf, overwriting "alt", and text keeps what
    // follows the delimiter. With no delimiter everything goes to kopf and text becomes empty. The
    // capacity cuts the rest: "bcdef" with 3 gives "bcd".
    struct {
        const char16_t *text;
        int kapazitaet;
        char16_t trenner;
        const char16_t *kopf;
        const char16_t *rest;
    } const kCases[] = {
        {u"abc", 255, u'|', u"abc", u""},
        {u"|x", 255, u'|', u"", u"x"},
        {u"Speichern|Speichert die Liste|mehr", 255, u'|', u"Speichern", u"Speichert die Liste|mehr"},
        {u"anna@example.org", 255, u'@', u"anna", u"example.org"},
        {u"Name=/opt/prog", 255, u'=', u"Name", u"/opt/prog"},
        {u"a=bcdef", 3, u'=', u"a", u"bcd"},
        {u"", 255, u'|', u"", u""},
    };
    for (const auto &c : kCases) {
        QString text = S(c.text);
        QString kopf = QStringLiteral("alt");
        TrenneToken(text, c.kapazitaet, c.trenner, kopf);
        EXPECT_EQ(kopf, S(c.kopf)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text, S(c.rest)) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(KR_Text, PartsOfAPath)
{
    // Windows style splits at "\\" and at "/" and keeps a drive's ":". A root keeps its separator
    // ("C:\\", "\\", "/"), while other folders lose a trailing one. Linux style splits only at
    // "/", so ":" and "\\" are ordinary characters. The extension follows the last dot of the file
    // name and is cut to three characters ("html" gives "htm"); a dot in a folder name is no
    // extension.
    struct {
        const char16_t *pfad;
        t_PfadArt art;
        const char16_t *verzeichnis;
        const char16_t *dateiname;
        const char16_t *ohneEndung;
        const char16_t *endung;
    } const kCases[] = {
        {u"C:\\dir\\file.txt", t_PfadArt::Windows, u"C:\\dir", u"file.txt", u"file", u"txt"},
        {u"C:\\file.txt", t_PfadArt::Windows, u"C:\\", u"file.txt", u"file", u"txt"},
        {u"file.txt", t_PfadArt::Windows, u"", u"file.txt", u"file", u"txt"},
        {u"\\file", t_PfadArt::Windows, u"\\", u"file", u"file", u""},
        {u"C:file", t_PfadArt::Windows, u"C:", u"file", u"file", u""},
        {u"C:\\", t_PfadArt::Windows, u"C:\\", u"", u"", u""},
        {u"C:\\dir\\", t_PfadArt::Windows, u"C:\\dir", u"", u"", u""},
        {u"C:\\dir.x\\file", t_PfadArt::Windows, u"C:\\dir.x", u"file", u"file", u""},
        {u"archiv.tar.gz", t_PfadArt::Windows, u"", u"archiv.tar.gz", u"archiv", u"gz"},
        {u"name.html", t_PfadArt::Windows, u"", u"name.html", u"name", u"htm"},
        {u"a/b\\c.d", t_PfadArt::Windows, u"a/b", u"c.d", u"c", u"d"},

        {u"/home/anna/file.txt", t_PfadArt::Linux, u"/home/anna", u"file.txt", u"file", u"txt"},
        {u"/file.txt", t_PfadArt::Linux, u"/", u"file.txt", u"file", u"txt"},
        {u"file.txt", t_PfadArt::Linux, u"", u"file.txt", u"file", u"txt"},
        {u"/", t_PfadArt::Linux, u"/", u"", u"", u""},
        {u"/home/anna/", t_PfadArt::Linux, u"/home/anna", u"", u"", u""},
        {u"/data/dir.x/file", t_PfadArt::Linux, u"/data/dir.x", u"file", u"file", u""},
        {u"/data/archiv.tar.gz", t_PfadArt::Linux, u"/data", u"archiv.tar.gz", u"archiv", u"gz"},
        {u"liste.TLI", t_PfadArt::Linux, u"", u"liste.TLI", u"liste", u"TLI"},
        {u"name.html", t_PfadArt::Linux, u"", u"name.html", u"name", u"htm"},
        {u"a:b/c:d", t_PfadArt::Linux, u"a:b", u"c:d", u"c:d", u""},
        {u"C:\\dir\\file.txt", t_PfadArt::Linux, u"", u"C:\\dir\\file.txt", u"C:\\dir\\file", u"txt"},
        {u"", t_PfadArt::Linux, u"", u"", u"", u""},
    };
    for (const auto &c : kCases) {
        const QString pfad = S(c.pfad);
        const char *art = c.art == t_PfadArt::Linux ? " (Linux)" : " (Windows)";
        EXPECT_EQ(VerzeichnisTeil(pfad, c.art), S(c.verzeichnis)) << pfad.toStdString() << art;
        EXPECT_EQ(DateinameTeil(pfad, c.art), S(c.dateiname)) << pfad.toStdString() << art;
        EXPECT_EQ(DateinameOhneEndung(pfad, c.art), S(c.ohneEndung)) << pfad.toStdString() << art;
        EXPECT_EQ(DateiEndung(pfad, c.art), S(c.endung)) << pfad.toStdString() << art;
    }
}

TEST(KR_Text, HatEndungLooksAtMost64CharactersBehindTheDot)
{
    // HatEndung sets position to the dot that starts the extension, the last one in "/opt/a.b.txt"
    // (index 8), or to -1 when there is none.
    qsizetype position = 99;
    EXPECT_FALSE(HatEndung(u"/opt/prog", position));
    EXPECT_EQ(position, -1);
    EXPECT_TRUE(HatEndung(u"/opt/a.b.txt", position));
    EXPECT_EQ(position, 8);

    // The separator right behind the 64 characters that follow the dot is not seen.
    const QString nah = QStringLiteral("a.") + QString(63, u'x') + QStringLiteral("/y");
    const QString fern = QStringLiteral("a.") + QString(64, u'x') + QStringLiteral("/y");
    EXPECT_FALSE(HatEndung(nah, position));
    EXPECT_TRUE(HatEndung(fern, position));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(DateiEndung(fern), QStringLiteral("xxx"));
}

TEST(KR_Text, BackslashAnhaengen)
{
    // The style's separator is appended unless the path is empty or already ends in one. A Windows
    // drive like "C:" also gets none. In Linux style "a:" is a plain name and gets "/".
    struct {
        const char16_t *pfad;
        t_PfadArt art;
        const char16_t *ergebnis;
    } const kCases[] = {
        {u"", t_PfadArt::Windows, u""},
        {u"C:", t_PfadArt::Windows, u"C:"},
        {u"C:\\dir", t_PfadArt::Windows, u"C:\\dir\\"},
        {u"C:\\dir\\", t_PfadArt::Windows, u"C:\\dir\\"},
        {u"", t_PfadArt::Linux, u""},
        {u"/tmp", t_PfadArt::Linux, u"/tmp/"},
        {u"/tmp/", t_PfadArt::Linux, u"/tmp/"},
        {u"/", t_PfadArt::Linux, u"/"},
        {u"a:", t_PfadArt::Linux, u"a:/"},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(BackslashAnhaengen(S(c.pfad), c.art), S(c.ergebnis)) << QString::fromUtf16(c.pfad).toStdString();
    // A 255-character path comes back unchanged, with nothing appended.
    EXPECT_EQ(BackslashAnhaengen(QString(255, u'x')), QString(255, u'x'));
}

TEST(KR_Text, NoDriveLetterIsUsable)
{
    // False for every character tried, drive letters in both cases and a digit alike.
    for (const QChar c : QStringLiteral("ACZcz1"))
        EXPECT_FALSE(LaufwerkBenutzbar(c));
}

TEST(KR_Text, VerzeichnisPruefenNeverChangesTheCurrentFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("sub")));
    QFile datei(tmp.filePath(QStringLiteral("datei.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();

    const QString vorher = QDir::currentPath();
    // Invalid input gives the current folder with a trailing slash; the root "/" already ends in
    // one.
    const QString aktuell = vorher == QStringLiteral("/") ? vorher : vorher + u'/';
    const QString sub = tmp.filePath(QStringLiteral("sub"));
    struct {
        QString pfad;
        QString ergebnis;
    } const kCases[] = {
        {sub, sub + u'/'},
        {sub + u'/', sub + u'/'},
        {QStringLiteral("/"), QStringLiteral("/")},
        {tmp.filePath(QStringLiteral("fehlt")), aktuell},
        {tmp.filePath(QStringLiteral("datei.txt")), aktuell},
        {QString(), aktuell},
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(VerzeichnisPruefen(c.pfad), c.ergebnis) << c.pfad.toStdString();
        EXPECT_EQ(QDir::currentPath(), vorher);
    }
}

TEST(KR_Text, SpeicherHolenGivesAWritableBlock)
{
    void *adresse = nullptr;
    t_SpeicherHandle handle;
    // SpeicherHolen sets adresse and handle. Size 0 still gives a non-null address. Size -1 fails
    // and sets both adresse and handle.block to null, and the test still frees that handle.
    ASSERT_TRUE(SpeicherHolen(adresse, handle, 4096));
    ASSERT_NE(adresse, nullptr);
    std::memset(adresse, 0xA5, 4096); // the sanitizer sees a write past the block
    SpeicherFreigeben(handle);

    ASSERT_TRUE(SpeicherHolen(adresse, handle, 0));
    EXPECT_NE(adresse, nullptr);
    SpeicherFreigeben(handle);

    EXPECT_FALSE(SpeicherHolen(adresse, handle, -1));
    EXPECT_EQ(adresse, nullptr);
    EXPECT_EQ(handle.block, nullptr);
    SpeicherFreigeben(handle);
}

TEST(KR_Text, FileMasksOfTheWindowsSearch)
{
    // The mask is matched against the whole name. "*" stands for any run, "?" for exactly one
    // character, and "[", "]" and "+" are literal. "*.*" also matches names without a dot. An
    // empty mask matches nothing.
    struct {
        const char *maske;
        Qt::CaseSensitivity gross;
        const char *name;
        bool passt;
    } const kCases[] = {
        {"*.AGR", Qt::CaseSensitive, "a.AGR", true},
        {"*.AGR", Qt::CaseSensitive, "a.agr", false},
        {"*.AGR", Qt::CaseInsensitive, "a.agr", true},
        {"*.AGR", Qt::CaseSensitive, "a.AGR.bak", false},
        {"?.txt", Qt::CaseSensitive, "ab.txt", false},
        {"?.txt", Qt::CaseSensitive, "b.txt", true},
        {"*.*", Qt::CaseSensitive, "ohne", true},
        {"o*.*", Qt::CaseSensitive, "ohne", true},
        {"x[1]*", Qt::CaseSensitive, "x[1].log", true},
        {"x[1]*", Qt::CaseSensitive, "x1.log", false},
        {"a+b.txt", Qt::CaseSensitive, "aab.txt", false},
        {"", Qt::CaseSensitive, "a", false},
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(DateiMaskenAusdruck(QString::fromLatin1(c.maske), c.gross).match(QString::fromLatin1(c.name)).hasMatch(),
                  c.passt)
            << c.maske << " " << c.name;
    }
}
