/*
 * Tests the configuration file routines. SchreibeKonfiguration stores a fixed header followed by
 * the raw record. LeseKonfiguration returns a numeric code and fills the buffer only on success.
 * Before each test the fixture sets the global extension, version range and changed flag; its
 * guard members are built from those globals, and the AmEnde lambda captures the protocol name in
 * use so it can set it back. Writes happen only when KonfigGeaendert is set, so tests call
 * schreiben() or set the flag themselves. The read codes seen here are 0, 6, 7, 16 and 17.
 */
#include "BedienerAufzeichnung.h"
#include "KR_Konf.h"
#include "Protokoll.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A record with every byte value, longer than one block of the header.
QByteArray satz()
{
    QByteArray s;
    // char(i * 7) keeps the low eight bits. Since 7 is odd, i = 0..255 already yields each of the
    // 256 values once. 2922 is also the record size every read in this file asks for.
    for (int i = 0; i < 2922; ++i)
        s.append(char(i * 7));
    return s;
}

// The header of Dorvant's configuration file with the version text 1.18.0.73, written
// out by hand.
QByteArray dorvantKopf()
{
    QByteArray text = " Dorvant Version 1.18 Konfigurationsdatei\x1a";
    // The first byte, 80, is the length of the text that follows. The text is 42 characters (41
    // plus character 26) and is padded with 38 spaces, so the header is 81 bytes.
    return char(80) + text + QByteArray(80 - text.size(), ' ');
}

class KonfTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        KonfigEndung = QStringLiteral(".KNF");
        KonfigVersionMin = 1;
        KonfigVersionMax = 2;
        KonfigGeaendert = false;
        ProtokollNameSetzen(QStringLiteral("MARVIK"));
    }
    void TearDown() override { ProtokollModus(false); }

    WertGuard<QString> endung{KonfigEndung};
    WertGuard<quint8> versionMin{KonfigVersionMin};
    WertGuard<quint8> versionMax{KonfigVersionMax};
    WertGuard<bool> geaendert{KonfigGeaendert};
    AmEnde protokollName{[alt = ProtokollName()] { ProtokollNameSetzen(alt); }};

    // The file name uses the extension .KNF set in SetUp and lies in the program folder.
    [[nodiscard]] QString pfad() const { return ordner.programm() + QStringLiteral("/Dorvant.KNF"); }

    void schreiben()
    {
        // Without this flag the write is skipped, as WritesNothingUnlessChanged shows.
        KonfigGeaendert = true;
        SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), QStringLiteral("1.18.0.73"), satz());
    }
};

} // namespace

TEST_F(KonfTest, WritesHeaderAndRecordAndReadsThemBack)
{
    t_BedienerAufzeichnung bediener;
    schreiben();
    // A successful write clears the flag.
    EXPECT_FALSE(KonfigGeaendert);
    EXPECT_EQ(DateiInhalt(pfad()), dorvantKopf() + satz());

    // The file holds major version 1, so reading succeeds with 0 only when 1 lies within
    // KonfigVersionMin..KonfigVersionMax. The cases 2..2, 0..0 and the inverted 2..1 all give 17.
    const struct {
        quint8 min, max;
        quint8 ergebnis;
    } kFaelle[] = {{1, 1, 0}, {1, 2, 0}, {2, 2, 17}, {0, 0, 17}, {2, 1, 17}};
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(testing::Message() << int(f.min) << ".." << int(f.max));
        KonfigVersionMin = f.min;
        KonfigVersionMax = f.max;
        // A failed read must leave the buffer as it was, which this marker text shows.
        QByteArray gelesen = "unberuehrt";
        EXPECT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), gelesen, 2922), f.ergebnis);
        EXPECT_EQ(gelesen, f.ergebnis == 0 ? satz() : QByteArray("unberuehrt"));
    }
    // Neither reading nor writing here may show anything to the user.
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(KonfTest, RejectsFilesThatAreNotExactlyHeaderAndRecord)
{
    const QByteArray gut = dorvantKopf() + satz();
    QByteArray ohne26 = gut;
    // Index 42 is the character 26 that closes the text (one length byte plus 41 characters); here
    // it is replaced by a space.
    ohne26[42] = ' ';
    QByteArray zuLang = gut;
    // Length 81 claims more than the 80 text bytes; the read treats it as 80 and accepts the file.
    zuLang[0] = char(81);
    QByteArray kurz = gut;
    // Length 3 covers only " Do", so the program name lies beyond the counted text and the read
    // gives 16.
    kurz[0] = char(3);
    const struct {
        const char *fall;
        QByteArray inhalt;
        quint8 ergebnis;
    } kFaelle[] = {
        {"exact", gut, 0},
        {"one byte more", gut + 'x', 7},
        {"one byte less", gut.chopped(1), 7},
        {"header only", dorvantKopf(), 7},
        {"short header", dorvantKopf().left(80), 7},
        {"empty", QByteArray(), 7},
        {"name in other case", QByteArray(gut).replace("Dorvant", "DORVANT"), 16},
        // Only the name and the version within the length count, as in the task list.
        {"header without character 26", ohne26, 0},
        {"length above 80 counts as 80", zuLang, 0},
        {"name behind the length", kurz, 16},
        {"version 3 only", QByteArray(gut).replace("1.18", "3.18"), 17},
    };
    // Any size other than exactly header plus record gives 7, whatever the content.
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        ordner.schreibe(QStringLiteral("programm/Dorvant.KNF"), f.inhalt);
        QByteArray gelesen;
        EXPECT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), gelesen, 2922), f.ergebnis);
    }
    QByteArray gelesen;
    // A file that does not exist gives 6.
    EXPECT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Fehlt"), gelesen, 2922), 6);
}

TEST_F(KonfTest, WhatIsNotARegularFileCannotBeOpened)
{
    const QString programm = ordner.programm() + u'/';
    // A FIFO, a link to the endless /dev/zero and a directory, all named with .KNF; each must be
    // refused with 6.
    ASSERT_EQ(::mkfifo(QFile::encodeName(programm + QStringLiteral("Pipe.KNF")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), programm + QStringLiteral("Null.KNF")));
    ASSERT_TRUE(QDir().mkdir(programm + QStringLiteral("Ordner.KNF")));
    for (const char *name : {"Pipe", "Null", "Ordner"}) {
        SCOPED_TRACE(name);
        QElapsedTimer uhr;
        uhr.start();
        QByteArray gelesen = "unberuehrt";
        EXPECT_EQ(LeseKonfiguration(ordner.programm(), QLatin1String(name), gelesen, 2922), 6);
        // The one-second bound catches two failures: an open that would wait for a writer on the
        // pipe, or a read that keeps taking bytes from /dev/zero.
        EXPECT_LT(uhr.elapsed(), 1000);
        EXPECT_EQ(gelesen, QByteArray("unberuehrt"));
    }
}

TEST_F(KonfTest, ReadOnlyFileIsRead)
{
    schreiben();
    // Reading must not need write access.
    ASSERT_TRUE(QFile::setPermissions(pfad(), QFileDevice::ReadOwner));
    QByteArray gelesen;
    EXPECT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), gelesen, 2922), 0);
    EXPECT_EQ(gelesen, satz());
}

TEST_F(KonfTest, WritesNothingUnlessChanged)
{
    t_BedienerAufzeichnung bediener;
    SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), QStringLiteral("1.18.0.73"), satz());
    // With the flag never set, no file is written and no message appears.
    EXPECT_FALSE(QFile::exists(pfad()));
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(KonfTest, FailedWriteKeepsTheOldFileAndReports)
{
    schreiben();
    const QByteArray alt = DateiInhalt(pfad());
    // A different version text, so any replaced file would show a changed header.
    const QString neu = QStringLiteral("1.19");

    // A read-only file is not replaced, even by root.
    ASSERT_TRUE(QFile::setPermissions(pfad(), QFileDevice::ReadOwner));
    {
        t_BedienerAufzeichnung bediener;
        KonfigGeaendert = true;
        SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), neu, satz());
        // The flag is cleared even when the save fails.
        EXPECT_FALSE(KonfigGeaendert);
        EXPECT_EQ(DateiInhalt(pfad()), alt);
        EXPECT_EQ(bediener.texte(),
                  QStringList{QStringLiteral("Fehler beim Sichern der Konfigurationsdatei Dorvant.KNF aufgetreten.")});
    }

    // In log mode the failure is a log line.
    {
        t_BedienerAufzeichnung bediener;
        // In log mode the failure goes to the protocol, not to the user. The mode is switched off
        // before checking the recorder and on again to read the single line.
        ProtokollModus(true);
        KonfigGeaendert = true;
        SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), neu, satz());
        ProtokollModus(false);
        EXPECT_TRUE(bediener.eintraege.isEmpty());
        EXPECT_EQ(DateiInhalt(pfad()), alt);
        ProtokollModus(true);
        QString zeile;
        EXPECT_EQ(ProtokollAnzahl(), 1);
        EXPECT_TRUE(ProtokollLesen(1, zeile));
        EXPECT_EQ(zeile, QStringLiteral("Fehler beim Sichern der Konfigurationsdatei Dorvant.KNF aufgetreten."));
        ProtokollModus(false);
    }

    // A folder without write permission (root may write anyway).
    if (!istRoot()) {
        // The file is made writable again, so only the folder's missing write permission stands
        // against the save. The old content must still survive and exactly one message must
        // appear.
        ASSERT_TRUE(QFile::setPermissions(pfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(QFile::setPermissions(ordner.programm(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        t_BedienerAufzeichnung bediener;
        KonfigGeaendert = true;
        SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), neu, satz());
        // Permission is restored right after the call, so the folder stays usable whatever the
        // checks below report.
        QFile::setPermissions(ordner.programm(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(bediener.texte().size(), 1);
        EXPECT_EQ(DateiInhalt(pfad()), alt);
    }
}
