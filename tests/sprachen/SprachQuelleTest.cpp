/*
 * Checks the reader of language sources and the tool built on it. The reader gives back a text map
 * and optional version data, or fails with a message that usually names the line. Text lines are a
 * number, a tab and the text. Lines starting with '!' carry version keys, and '#' lines are
 * comments. The last test runs the SPRACHBAU tool as a separate process and opens the module it
 * writes with platform::PeDatei.
 */
#include "PeDatei.h"
#include "SprachQuelle.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

TEST(SprachQuelle, ReadsTextsAndVersionLines)
{
    // The source mixes CRLF and LF endings, has a comment and a blank line, and ends without a
    // newline. Everything after the first tab is kept whole, including further tabs, leading
    // blanks and a lone '|'.
    const QByteArray quelle =
        "\xEF\xBB\xBF# Kommentar\r\n"
        "\r\n"
        "30000\tDorVANT\r\n"
        "1042\t nicht gefunden.|Sollen die Daten angezeigt werden?\r\n"
        "11502\tProgramm: %s\twith a tab\n"
        "1200\t|\n"
        "7\t\n"
        "!Translation\t0409 04B0 0407 04e4\n"
        "!CompanyName\tMarvik\n"
        "!FileDescription\tPrüfung";
    QString fehler;
    // The error text is streamed into the assertion so that a failed read shows why.
    const auto q = SprachQuelleLesen(quelle, &fehler);
    ASSERT_TRUE(q) << fehler.toStdString();
    // "7\t" yields a null QString, not a missing entry. The comment and blank lines add nothing.
    const QMap<quint16, QString> erwartet = {
        {30000, QStringLiteral("DorVANT")},
        {1042, QStringLiteral(" nicht gefunden.|Sollen die Daten angezeigt werden?")},
        {11502, QStringLiteral("Programm: %s\twith a tab")},
        {1200, QStringLiteral("|")},
        {7, QString()},
    };
    EXPECT_EQ(q->texte, erwartet);
    ASSERT_TRUE(q->version);
    // Each pair becomes code page in the high 16 bits and language in the low ones, so "0409 04B0"
    // gives 0x04B00409. The lower-case "04e4" is accepted too.
    EXPECT_EQ(q->version->uebersetzungen, (QList<quint32>{0x04B00409, 0x04E40407}));
    ASSERT_EQ(q->version->tabellen.size(), 1);
    // Only one string table is built, named from the first pair in upper-case hex. Both version
    // keys go into it in source order.
    EXPECT_EQ(q->version->tabellen[0].block, QStringLiteral("040904B0"));
    EXPECT_EQ(q->version->tabellen[0].werte,
              (QList<QPair<QString, QString>>{{QStringLiteral("CompanyName"), QStringLiteral("Marvik")},
                                              {QStringLiteral("FileDescription"), QStringLiteral("Prüfung")}}));
}

TEST(SprachQuelle, RejectsFaultyLinesWithTheirNumber)
{
    // Each case is a source paired with the exact error expected. Only the missing-translation and
    // UTF-8 cases carry no line number.
    struct {
        QByteArray quelle;
        const char *fehler;
    } const kCases[] = {
        {"1\ta\n2 ohne Tab\n", "line 2: no tab"},
        {"65536\tzu gross\n", "line 1: bad text number 65536"},
        {"-1\tnegativ\n", "line 1: bad text number -1"},
        {"x1\tkeine Zahl\n", "line 1: bad text number x1"},
        {"5\ta\n# c\n5\tb\n", "line 3: text number 5 given twice"},
        {"!Translation\t0409\n", "line 1: translation needs pairs of language and code page"},
        {"!Translation\t409 04B0\n", "line 1: bad translation 409 04B0"},
        {"!CompanyName\tMarvik\n", "version keys need a !Translation line"},
        {"1\t\xC3\x28\n", "no valid UTF-8"},
    };
    for (const auto &c : kCases) {
        QString fehler;
        // The expected text is streamed in so that a failure names its case.
        EXPECT_FALSE(SprachQuelleLesen(c.quelle, &fehler)) << c.fehler;
        EXPECT_EQ(fehler, QString::fromLatin1(c.fehler));
    }
}

using SprachQuelleTest = UmgebungTest;

// The tool as the build runs it: a good source gives a module that the reader reads, a
// faulty one exit code 1 and no module.
TEST_F(SprachQuelleTest, ToolBuildsModuleOrFails)
{
    // 65535 is the highest number the format accepts; 65536 is rejected above.
    const QString gut = ordner.schreibe(QStringLiteral("gut.txt"), "30000\tHauptfenster\n65535\tletzter\n");
    // A blank instead of a tab makes this line a "no tab" error.
    const QString schlecht = ordner.schreibe(QStringLiteral("schlecht.txt"), "30000 Hauptfenster\n");
    const QString modul = ordner.wurzel() + QStringLiteral("/SPR/XX_EN.DLL");
    QDir().mkpath(ordner.wurzel() + QStringLiteral("/SPR"));

    // Waits up to 30 seconds and returns the tool's exit code.
    auto starte = [](const QStringList &argumente) {
        QProcess p;
        p.start(QStringLiteral(SPRACHBAU), argumente);
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.exitCode();
    };
    EXPECT_EQ(starte({gut, modul}), 0);
    const auto pe = platform::PeDatei::open(modul);
    ASSERT_TRUE(pe);
    EXPECT_EQ(pe->string(30000), QStringLiteral("Hauptfenster"));
    EXPECT_EQ(pe->string(65535), QStringLiteral("letzter"));

    const QString zweites = ordner.wurzel() + QStringLiteral("/SPR/XX_FR.DLL");
    EXPECT_EQ(starte({schlecht, zweites}), 1);
    // A failed build must leave no module behind at the target path.
    EXPECT_FALSE(QFile::exists(zweites));
    // A call with only the source and no target path also ends with exit code 1.
    EXPECT_EQ(starte({gut}), 1);
}
