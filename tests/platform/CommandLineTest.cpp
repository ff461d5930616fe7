/*
 * Tests the conversion between one command-line string and a list of arguments under the Windows
 * quoting rules, in both directions. It also tests the search for a program by its name in the
 * program folder and in PATH.
 */
#include "CommandLine.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(CommandLine, SplitsByTheWindowsRules)
{
    // Backslashes are literal unless a quote follows them. Before a quote, 2n backslashes give n
    // and the quote opens or closes quoting, while 2n+1 give n and a literal quote. Inside quotes
    // a doubled quote gives one quote, and a quote left open runs to the end.
    struct {
        const char *zeile;
        QStringList argumente;
    } const kCases[] = {
        {"a b  c", {"a", "b", "c"}},
        {"\ta\tb ", {"a", "b"}},
        {"", {}},
        {"   ", {}},
        {"\"C:\\Program Files\\x.txt\" -r", {"C:\\Program Files\\x.txt", "-r"}},
        {"C:\\Daten\\ C:\\a\\\\b", {"C:\\Daten\\", "C:\\a\\\\b"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"a\\\\\\\\\"b c\"", {"a\\\\b c"}},
        {"\"a\"\"b\" c", {"a\"b", "c"}},
        {"\"\" x", {"", "x"}},
        {"ab\"c d\"e f", {"abc de", "f"}},
        {"\"offen bis zum Ende", {"offen bis zum Ende"}},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(platform::splitCommandLine(QString::fromLatin1(c.zeile)), c.argumente) << c.zeile;
}

TEST(CommandLine, JoinedArgumentsSplitBackUnchanged)
{
    // An argument is quoted only when it is empty or holds a space, tab or quote. Inside the
    // quotes, backslashes before a quote or before the closing quote are doubled and the quote
    // gets one more, so "a\"b c" becomes three backslashes and a quote.
    struct {
        QStringList argumente;
        const char *zeile;
    } const kCases[] = {
        {{"-r", "/tmp/a"}, "-r /tmp/a"},
        {{"zwei Worte", "x"}, "\"zwei Worte\" x"},
        {{"", "x"}, "\"\" x"},
        {{"a\"b"}, "\"a\\\"b\""},
        {{"C:\\Daten\\"}, "C:\\Daten\\"},
        {{"C:\\Program Files\\"}, "\"C:\\Program Files\\\\\""},
        {{"a\\\"b c"}, "\"a\\\\\\\"b c\""},
        {{"tab\there"}, "\"tab\there\""},
        {{}, ""},
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(platform::joinCommandLine(c.argumente), QString::fromLatin1(c.zeile)) << c.zeile;
        // The second check requires that whatever join produces, split turns back into the same
        // list.
        EXPECT_EQ(platform::splitCommandLine(platform::joinCommandLine(c.argumente)), c.argumente) << c.zeile;
    }
}

// One argument always in quotes, as a field that a program expects quoted: the split
// gives it back as it is, backslashes at its end and before a quote included.
TEST(CommandLine, AnArgumentQuotedAlwaysSplitsBackUnchanged)
{
    struct {
        const char *argument;
        const char *zeile;
    } const kCases[] = {
        {"/aus/a.csv", "\"/aus/a.csv\""},
        {"C:\\aus\\", "\"C:\\aus\\\\\""},
        {"C:\\aus\\\\", "\"C:\\aus\\\\\\\\\""},
        {"a\t\"b\\", "\"a\t\\\"b\\\\\""},
        {"", "\"\""},
    };
    for (const auto &c : kCases) {
        // Always quotes even a plain path; "C:\aus\" gets its last backslash doubled so that the
        // closing quote stays a closing quote.
        const QString zeile = platform::quoteArgument(QString::fromLatin1(c.argument), platform::Quotes::Always);
        EXPECT_EQ(zeile, QString::fromLatin1(c.zeile)) << c.argument;
        EXPECT_EQ(platform::splitCommandLine(zeile), QStringList{QString::fromLatin1(c.argument)}) << c.argument;
    }
}

using CommandLineTest = UmgebungTest;

TEST_F(CommandLineTest, FindProgramLooksInTheProgramFolderThenInPath)
{
    const QString hier = ordner.schreibe(QStringLiteral("programm/werkzeug"), "#!/bin/sh\n");
    QFile::setPermissions(hier, QFile::permissions(hier) | QFileDevice::ExeOwner);
    const QString pfadOrdner = ordner.wurzel() + QStringLiteral("/bin");
    const QString imPfad = ordner.schreibe(QStringLiteral("bin/nurimpfad"), "#!/bin/sh\n");
    QFile::setPermissions(imPfad, QFile::permissions(imPfad) | QFileDevice::ExeOwner);
    // A second werkzeug in the PATH folder, without the owner execute bit the other two get, must
    // lose to the one in the program folder.
    ordner.schreibe(QStringLiteral("bin/werkzeug"), "#!/bin/sh\n");
    // PATH holds a relative "." entry ahead of the bin folder.
    EnvGuard pfad("PATH", QFile::encodeName(QStringLiteral(".:") + pfadOrdner));
    // A program in the current folder is never found by its bare name.
    struct AktuellerOrdner {
        // Puts the working folder back when the test leaves, even after a failed ASSERT.
        QString alt = QDir::currentPath();
        ~AktuellerOrdner() { QDir::setCurrent(alt); }
    } zurueck;
    ASSERT_TRUE(QDir::setCurrent(ordner.daten()));
    ordner.schreibe(QStringLiteral("data/imaktuellen"), "#!/bin/sh\n");

    struct {
        QString name;
        QString gefunden;
    } const kCases[] = {
        {QStringLiteral("werkzeug"), hier},
        {QStringLiteral("nurimpfad"), imPfad},
        {QStringLiteral("imaktuellen"), QString()},
        {QStringLiteral("fehlt"), QString()},
        {QStringLiteral(""), QString()},
        {imPfad, imPfad},
        {QStringLiteral("./werkzeug"), hier},
        {QStringLiteral("../bin/nurimpfad"), imPfad},
    };
    // The two relative cases come out as expected if a name with a slash is taken from the program
    // folder: programm/./werkzeug and programm/../bin/nurimpfad. Taken from the current data
    // folder, neither would exist.
    for (const auto &c : kCases)
        EXPECT_EQ(platform::findProgram(c.name), c.gefunden) << c.name.toStdString();
}
