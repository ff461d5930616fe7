/*
 * Tests of IniFile on files in the test environment's temporary folder: each test either writes
 * its input with ordner.schreibe or names a path under ordner.daten(), then drives IniFile and
 * checks the returned values or the file's exact bytes through DateiInhalt. Section and key
 * lookups ignore case, and where a section header appears twice only the first copy is read.
 * Writes change only the lines they concern, keep the file's own line endings, and fail without
 * touching a file that cannot be read.
 */
#include "IniFile.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file as an operator or a Windows program leaves it: CR LF, odd case, blanks,
// comments, backslashes, commas, quotes, a line without "=", Windows-1252 umlauts.
const QByteArray kHandgeschrieben =
    "; Kommentar\r\n"
    "[Einstellungen]\r\n"
    "Pfad=C:\\Daten\\Listen\\\r\n"
    "  Liste = a,b;c \r\n"
    "Zitat=\"  mit Blanks  \"\r\n"
    "ohne Gleichheitszeichen\r\n"
    "\r\n"
    "[EMAIL]\r\n"
    "Host=mail.example\r\n"
    "Name=M\xfcller\r\n"
    "[einstellungen]\r\n"
    "Pfad=zweite Sektion zaehlt nicht\r\n";

} // namespace

using IniFileTest = UmgebungTest;

TEST_F(IniFileTest, IniReadsWindowsStyleValues)
{
    IniFile ini(ordner.schreibe(QStringLiteral("a.ini"), kHandgeschrieben));
    // The cases show how a value is read: case is ignored on both names, a path's trailing
    // backslash stays, blanks around a value are trimmed, quotes are stripped while the blanks
    // inside them stay, the Windows-1252 byte 0xFC reads as ü, and a line without "=" gives no
    // key, so the default comes back.
    struct {
        const char *section;
        const char *key;
        QString expected;
    } const kCases[] = {
        {"Einstellungen", "Pfad", QStringLiteral("C:\\Daten\\Listen\\")},
        {"EINSTELLUNGEN", "pfad", QStringLiteral("C:\\Daten\\Listen\\")},
        {"Einstellungen", "Liste", QStringLiteral("a,b;c")},
        {"Einstellungen", "Zitat", QStringLiteral("  mit Blanks  ")},
        {"email", "NAME", QStringLiteral("Müller")},
        {"Einstellungen", "ohne Gleichheitszeichen", QStringLiteral("<default>")},
        {"Fehlt", "Pfad", QStringLiteral("<default>")},
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(ini.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                 QStringLiteral("<default>")),
                  c.expected)
            << c.section << "/" << c.key;
    }
    // Only the first [Einstellungen] section is listed, keys in file order; the line without "="
    // is not a key.
    EXPECT_EQ(ini.readSection(QStringLiteral("einstellungen")),
              (QStringList{QStringLiteral("Pfad"), QStringLiteral("Liste"), QStringLiteral("Zitat")}));
    // Headers are listed as written, so both spellings of the duplicated section appear.
    EXPECT_EQ(ini.readSections(),
              (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("EMAIL"), QStringLiteral("einstellungen")}));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("eMail")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("EMAIL"), QStringLiteral("host")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("EMAIL"), QStringLiteral("Port")));
}

TEST_F(IniFileTest, IniWriteOfOneKeyKeepsEveryOtherByte)
{
    const QString pfad = ordner.schreibe(QStringLiteral("a.ini"), kHandgeschrieben);
    IniFile ini(pfad);

    // The key takes the spelling given in the call ("host"), and the line keeps its CR LF ending.
    ASSERT_TRUE(ini.writeString(QStringLiteral("email"), QStringLiteral("host"), QStringLiteral("smtp.example")));
    QByteArray expected = kHandgeschrieben;
    expected.replace("Host=mail.example", "host=smtp.example");
    EXPECT_EQ(DateiInhalt(pfad), expected);

    // A new key goes after the section's last line, before the blank line that ends it; the
    // backslash is written unchanged.
    ASSERT_TRUE(ini.writeString(QStringLiteral("Einstellungen"), QStringLiteral("Neu"), QStringLiteral("x\\y")));
    expected.replace("ohne Gleichheitszeichen\r\n", "ohne Gleichheitszeichen\r\nNeu=x\\y\r\n");
    EXPECT_EQ(DateiInhalt(pfad), expected);

    // A missing section is appended with CR LF like the rest of the file; Ä is written as byte
    // 0xC4. Reading splits at the first "=", so "=b?c" stays part of the value.
    ASSERT_TRUE(ini.writeString(QStringLiteral("Anwender"), QStringLiteral("1"), QStringLiteral("Ä=b?c")));
    expected += "[Anwender]\r\n1=\xc4=b?c\r\n";
    EXPECT_EQ(DateiInhalt(pfad), expected);
    EXPECT_EQ(ini.readString(QStringLiteral("Anwender"), QStringLiteral("1")), QStringLiteral("Ä=b?c"));
}

TEST_F(IniFileTest, IniIntegersBoolsAndDeletion)
{
    // The file does not exist yet: reads give the default and the first write creates it.
    IniFile ini(ordner.daten() + QStringLiteral("/neu.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("k"), 7), 7);
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("S"), QStringLiteral("k"), -12));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("S"), QStringLiteral("b"), true));
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("hex"), QStringLiteral("$1F")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("text"), QStringLiteral("12a")));
    // A file created by IniFile uses LF endings, and true is written as 1.
    EXPECT_EQ(DateiInhalt(ini.fileName()), QByteArray("[S]\nk=-12\nb=1\nhex=$1F\ntext=12a\n"));

    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("k"), 7), -12);
    // "$1F" reads as hexadecimal 31; "12a" is not a whole number, so the default 7 comes back.
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("hex"), 7), 31);
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("text"), 7), 7);
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("b"), false));

    // Deleting matches names regardless of case, like reading does.
    ASSERT_TRUE(ini.deleteKey(QStringLiteral("s"), QStringLiteral("K")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("S"), QStringLiteral("k")));
    ASSERT_TRUE(ini.eraseSection(QStringLiteral("s")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("S")));

    // An empty section exists.
    ASSERT_TRUE(ini.writeSection(QStringLiteral("Leer"), {}));
    // A section written with no pairs is a header alone and still counts as existing.
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("LEER")));
    EXPECT_TRUE(ini.readSection(QStringLiteral("Leer")).isEmpty());
}

TEST_F(IniFileTest, IniReplaceSectionRewritesOnlyThatSection)
{
    const QString pfad = ordner.schreibe(QStringLiteral("a.ini"), kHandgeschrieben);
    IniFile ini(pfad);
    // Both copies of the section go; the new one stands at the end, keys in order.
    ASSERT_TRUE(ini.replaceSection(QStringLiteral("EINSTELLUNGEN"),
                                   {{QStringLiteral("b"), QStringLiteral("C:\\x?-r")}, {QStringLiteral("a"), QString()}}));
    // Both copies are gone, and so is the blank line that closed the first one; the new section
    // keeps the name's spelling as given.
    EXPECT_EQ(DateiInhalt(pfad), QByteArray("; Kommentar\r\n"
                                     "[EMAIL]\r\n"
                                     "Host=mail.example\r\n"
                                     "Name=M\xfcller\r\n"
                                     "[EINSTELLUNGEN]\r\n"
                                     "b=C:\\x?-r\r\n"
                                     "a=\r\n"));

    // An empty list removes the section and writes nothing in its place.
    ASSERT_TRUE(ini.replaceSection(QStringLiteral("einstellungen"), {}));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Einstellungen")));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("EMAIL")));

    // With the folder missing, removing a section that is not there succeeds, but writing keys
    // fails.
    IniFile fehlt(ordner.daten() + QStringLiteral("/fehlt/a.ini"));
    EXPECT_TRUE(fehlt.replaceSection(QStringLiteral("S"), {}));
    EXPECT_FALSE(fehlt.replaceSection(QStringLiteral("S"), {{QStringLiteral("a"), QStringLiteral("1")}}));
}

TEST_F(IniFileTest, IniValueWithLineBreakCannotForgeKeys)
{
    IniFile ini(ordner.daten() + QStringLiteral("/a.ini"));
    // Each CR and each LF in a value is written as a blank, so "x\r\n[T]\nb=1" reads back as "x
    // [T] b=1" and no section T appears.
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("x\r\n[T]\nb=1")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("T")));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("x  [T] b=1"));
}

TEST_F(IniFileTest, IniWriteIntoMissingFolderFails)
{
    IniFile ini(ordner.daten() + QStringLiteral("/fehlt/a.ini"));
    EXPECT_FALSE(ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(ini.lastError().isEmpty());
}

TEST_F(IniFileTest, IniFileThatCannotBeReadIsNotOverwritten)
{
    // Root reads every file; the case needs an ordinary user.
    if (istRoot())
        GTEST_SKIP() << "root can read a write-only file";
    const QString pfad = ordner.schreibe(QStringLiteral("a.ini"), "[S]\na=1\nb=2\n");
    // The file is made write-only, so the write must fail instead of replacing it with a file
    // holding only c=3.
    ASSERT_TRUE(QFile::setPermissions(pfad, QFileDevice::WriteOwner | QFileDevice::WriteUser));
    IniFile ini(pfad);
    EXPECT_FALSE(ini.writeString(QStringLiteral("S"), QStringLiteral("c"), QStringLiteral("3")));
    // Read permission is given back so that the contents can be checked and the folder cleaned up.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(DateiInhalt(pfad), QByteArray("[S]\na=1\nb=2\n"));
}

// No settings file is that large: a file beyond 4 MiB is damaged. It is not read, and the
// first write keeps it byte for byte beside (".defekt") before it writes the file anew with
// the written values alone. A file of 4 MiB reads as ever, and a write that would take it
// beyond the limit is refused.
TEST_F(IniFileTest, IniFileBeyondTheSizeLimitIsKeptNotReadAndWrittenAnew)
{
    // The limit is inclusive: 4194304 bytes (4 MiB) are still read, 4194305 are not.
    const struct {
        const char *fall;
        qint64 groesse;
        bool gelesen;
    } kFaelle[] = {
        {"exactly 4 MiB", 4194304, true},
        {"one byte more", 4194305, false},
        {"far beyond (sparse)", qint64(16) << 20, false},
    };
    const QString pfad = ordner.daten() + QStringLiteral("/gross.ini");
    const QString kopie = pfad + QStringLiteral(".defekt");
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        QFile::remove(pfad);
        QFile::remove(kopie);
        {
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write("[S]\na=1\n;");
            // The resize pads with zero bytes after ";", so the padding is a comment; the 16 MiB
            // file is sparse.
            ASSERT_TRUE(datei.resize(f.groesse)); // zeros in the comment
        }
        const QByteArray vorher = DateiInhalt(pfad);
        IniFile ini(pfad);
        EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("-")),
                  f.gelesen ? QStringLiteral("1") : QStringLiteral("-"));
        const bool geschrieben = ini.writeString(QStringLiteral("S"), QStringLiteral("c"), QStringLiteral("3"));
        // At exactly 4 MiB, adding "c=3\n" would exceed the limit, so the write is refused, the
        // file stays as it was and no copy is made.
        if (f.gelesen) {
            EXPECT_FALSE(geschrieben);
            EXPECT_EQ(DateiInhalt(pfad), vorher);
            EXPECT_FALSE(QFile::exists(kopie));
            continue;
        }
        // Beyond the limit the old bytes go to ".defekt" and the new file holds only the written
        // key, with LF endings.
        EXPECT_TRUE(geschrieben);
        EXPECT_EQ(DateiInhalt(kopie), vorher);
        EXPECT_EQ(DateiInhalt(pfad), QByteArray("[S]\nc=3\n"));
    }
}
