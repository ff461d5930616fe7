/*
 * Tests loading a language module with LadeSprachDll and reading its texts with LadeText. The
 * fixture writes module files into the program folder's SPR subfolder and can write the program
 * INI. LadeSprachDll builds the module's file name from a prefix and the INI's language code.
 * LadeText returns the module's text for a number, or "str" followed by the number when no module
 * is loaded or the text is missing. Each test writes its modules first, then loads, then reads.
 */
#include "KR_Sprache.h"

#include "Environment.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class LadeTextTest : public UmgebungTest {
protected:
    // Writes a module with the given number-to-text map under programm/SPR and returns what
    // SprachModulSchreiben returns.
    QString modul(const QString &name, const QMap<quint16, QString> &texte)
    {
        return SprachModulSchreiben(ordner.programm() + QStringLiteral("/SPR/") + name, texte);
    }
    // Writes the raw INI bytes to programm/Dorvant.INI; cases that need no INI remove it through
    // platform::programIniPath instead.
    void sprache(const QByteArray &ini)
    {
        ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), ini);
    }
};

} // namespace

TEST_F(LadeTextTest, LanguageCodeFromProgramIni)
{
    modul(QStringLiteral("DV_DE.DLL"), {{30000, QStringLiteral("deutsch")}});
    modul(QStringLiteral("DV_EN.DLL"), {{30000, QStringLiteral("english")}});
    // No INI, an empty LANGUAGE or no LANGUAGE key falls back to DE. Section and key match in any
    // case, but the value goes into the file name as it stands, so "de" finds no module. After a
    // failed load every text is "str" plus its number.
    struct {
        const char *ini; // nullptr: no INI file
        bool geladen;
        const char *text;
    } const kCases[] = {
        {nullptr, true, "deutsch"},
        {"[COMMON]\nLANGUAGE=EN\n", true, "english"},
        {"[common]\nlanguage=EN\n", true, "english"},
        {"[COMMON]\nLANGUAGE=\n", true, "deutsch"},
        {"[COMMON]\nOTHER=1\n", true, "deutsch"},
        {"[COMMON]\nLANGUAGE=de\n", false, "str30000"}, // DV_de.DLL: file names are exact
        {"[COMMON]\nLANGUAGE=FR\n", false, "str30000"},
    };
    for (const auto &c : kCases) {
        // Removing the INI each round keeps one case's language from reaching the next; the
        // nullptr case depends on it.
        QFile::remove(platform::programIniPath());
        if (c.ini)
            sprache(c.ini);
        // The streamed INI text names the failing case.
        EXPECT_EQ(LadeSprachDll(QStringLiteral("DV_")), c.geladen) << (c.ini ? c.ini : "no INI");
        EXPECT_EQ(LadeText(30000), QString::fromUtf8(c.text)) << (c.ini ? c.ini : "no INI");
    }
}

TEST_F(LadeTextTest, PrefixIsCutAtDotAndToSixCharacters)
{
    modul(QStringLiteral("DV_DE.DLL"), {{1, QStringLiteral("kurz")}});
    modul(QStringLiteral("ABCDEFDE.DLL"), {{1, QStringLiteral("sechs")}});
    // The prefix is cut at its first dot and then to six characters: "DV_.X.Y" becomes "DV_" and
    // "ABCDEFGH" becomes "ABCDEF", so with "DE" appended they find DV_DE.DLL and ABCDEFDE.DLL. An
    // empty prefix finds no module.
    struct {
        const char *praefix;
        const char *text;
    } const kCases[] = {
        {"DV_", "kurz"},
        {"DV_.EXE", "kurz"},
        {"DV_.X.Y", "kurz"},
        {"ABCDEFGH", "sechs"},
        {"ABCDEF.DLL", "sechs"},
        {"", "str1"},
    };
    for (const auto &c : kCases) {
        // The result is not checked; only the text read afterwards shows which module the call
        // left active.
        LadeSprachDll(QString::fromLatin1(c.praefix));
        EXPECT_EQ(LadeText(1), QString::fromLatin1(c.text)) << c.praefix;
    }
}

TEST_F(LadeTextTest, TextsMissingEmptyOrLong)
{
    // 300 characters are stored, but LadeText gives back only the first 254 (case 7).
    const QString lang(300, u'x');
    modul(QStringLiteral("DV_DE.DLL"), {{5, QStringLiteral("fünf")}, {6, QString()}, {7, lang}, {65535, QStringLiteral("Ende")}});
    ASSERT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
    // Text 6 is stored empty and reads like a missing one ("str6"). 20000 was never stored. 65535,
    // the largest quint16, still loads.
    struct {
        quint16 nummer;
        QString text;
    } const kCases[] = {
        {5, QStringLiteral("fünf")},
        {6, QStringLiteral("str6")},
        {7, QString(254, u'x')},
        {8, QStringLiteral("str8")},
        {20000, QStringLiteral("str20000")},
        {65535, QStringLiteral("Ende")},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(LadeText(c.nummer), c.text) << c.nummer;
}

TEST_F(LadeTextTest, LoadingAgainReplacesTheModule)
{
    modul(QStringLiteral("DV_EN.DLL"), {{1, QStringLiteral("one")}});
    sprache("[COMMON]\nLANGUAGE=EN\n");
    ASSERT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
    EXPECT_EQ(LadeText(1), QStringLiteral("one"));
    // A second load that fails also drops the module loaded before, so number 1 falls back to
    // "str1".
    sprache("[COMMON]\nLANGUAGE=IT\n");
    EXPECT_FALSE(LadeSprachDll(QStringLiteral("DV_")));
    EXPECT_EQ(LadeText(1), QStringLiteral("str1"));
}

// The module the build ships holds a German text for every number the task manager
// loads without a default of its own.
TEST_F(LadeTextTest, ShippedGermanModuleHasEveryRuntimeText)
{
    // DV_DE_DLL is the path of the built module, copied to where LadeSprachDll looks for it.
    ASSERT_TRUE(QDir().mkpath(ordner.programm() + QStringLiteral("/SPR")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_DE_DLL), ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL")));
    ASSERT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
    EXPECT_EQ(LadeText(30000), QStringLiteral("DorVANT"));
    EXPECT_EQ(LadeText(1051), QStringLiteral("Die Datei|existiert schon, soll sie überschrieben werden?"));
    EXPECT_EQ(LadeText(1302), QStringLiteral("Fehler"));
    EXPECT_EQ(LadeText(10100), QStringLiteral("Fehler: %s"));
    EXPECT_EQ(LadeText(11001), QStringLiteral("Testnachricht von DorVANT!"));

    QList<int> noetig = {30000, 15000, 15001, 10100, 6820, 6240, 6241, 6242, 6243, 6244, 6247,
                         21000, 21001, 21010, 21011, 21020, 21021, 21030, 21031, 21040, 21050,
                         21051, 21060, 21061, 21070, 21071, 21080, 21081, 20820, 1130, 1131, 1132, 1200};
    // Appends every number from von to bis inclusive; bereich(1300, 1302) adds 1300, 1301 and
    // 1302.
    auto bereich = [&noetig](int von, int bis) {
        for (int n = von; n <= bis; ++n)
            noetig.append(n);
    };
    bereich(1000, 1030);
    bereich(1300, 1302);
    bereich(10000, 10005);
    bereich(10200, 10202);
    bereich(11000, 11003);
    bereich(11100, 11107);
    bereich(11500, 11504);
    bereich(12000, 12026);
    // A text starting with "str" is the fallback, so each listed number has to come from the
    // module itself.
    for (int n : noetig)
        EXPECT_FALSE(LadeText(quint16(n)).startsWith(QStringLiteral("str"))) << n;
}
