#include "AtomicFile.h"
#include "Systemaufrufe.h"
#include "TestUmgebung.h"
#include "UmaskGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using AtomicFileTest = UmgebungTest;

namespace {

// A symbolic link whose text is exactly the one given (relative ones stay relative).
bool Verweis(const QString &text, const QString &link)
{
    return ::symlink(QFile::encodeName(text).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

TEST_F(AtomicFileTest, ReplaceFileWritesAndLeavesNoTemporaryFile)
{
    const QString pfad = ordner.daten() + QStringLiteral("/a.bin");
    ASSERT_TRUE(platform::replaceFile(pfad, "first"));
    ASSERT_TRUE(platform::replaceFile(pfad, "second"));
    EXPECT_EQ(DateiInhalt(pfad), QByteArray("second"));
    EXPECT_EQ(QDir(ordner.daten()).entryList(QDir::Files), QStringList{QStringLiteral("a.bin")});
}

TEST_F(AtomicFileTest, ReplaceFileFailureKeepsTheOldFile)
{
    const QString pfad = ordner.daten() + QStringLiteral("/a.bin");
    ASSERT_TRUE(platform::replaceFile(pfad, "old"));

    // A folder without write permission: the temporary file cannot be created (root
    // may write anyway, so this case needs an ordinary user).
    if (!istRoot()) {
        QFile::setPermissions(ordner.daten(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString error;
        EXPECT_FALSE(platform::replaceFile(pfad, "new", platform::FileAccess::Keep, &error));
        EXPECT_FALSE(error.isEmpty());
        QFile::setPermissions(ordner.daten(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(DateiInhalt(pfad), QByteArray("old"));
    }

    // A read-only file is not replaced either.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner);
    EXPECT_FALSE(platform::replaceFile(pfad, "new"));
    EXPECT_EQ(DateiInhalt(pfad), QByteArray("old"));

    // A missing folder, and a folder in place of the file.
    EXPECT_FALSE(platform::replaceFile(ordner.daten() + QStringLiteral("/nix/b.bin"), "x"));
    QDir().mkpath(ordner.daten() + QStringLiteral("/ordner"));
    EXPECT_FALSE(platform::replaceFile(ordner.daten() + QStringLiteral("/ordner"), "x"));
}

TEST_F(AtomicFileTest, ReplaceFilePermissions)
{
    const QString pfad = ordner.daten() + QStringLiteral("/geheim.ini");
    ASSERT_TRUE(platform::replaceFile(pfad, "PWD=x", platform::FileAccess::OwnerOnly));
    const auto andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(pfad) & andere, 0);
    EXPECT_TRUE(QFile::permissions(pfad).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const QString offen = ordner.daten() + QStringLiteral("/offen.ini");
    ASSERT_TRUE(platform::replaceFile(offen, "a"));
    const auto gesetzt = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                         | QFileDevice::ReadOther | QFileDevice::ReadUser | QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(offen, gesetzt));
    ASSERT_TRUE(platform::replaceFile(offen, "b"));
    EXPECT_EQ(QFile::permissions(offen), gesetzt);
}

// The new version of a file is never more open than the file it ends up, at any system
// call from its creation on, whatever the umask: a write of the program INI (owner-only,
// it holds the e-mail password) is never readable by another user, and a file that others
// may read gets their permissions only once its content is complete. The save runs in a
// child that stops at every system call; the folder is looked at at each stop.
TEST_F(AtomicFileTest, ANewVersionIsNeverMoreOpenThanItEndsUp)
{
    const QByteArray inhalt = "[EMAIL]\r\nPWD=geheim\r\n[Einstellungen]\r\nHoehe=120\r\n";
    const struct {
        const char *name;
        int vorher; // the old file's mode; -1 for none
        platform::FileAccess zugriff;
        mode_t umask;
        int danach;            // the file's mode at the end
        int temporaer;         // every bit the new version ever had before the rename
        int temporaerUnfertig; // every bit it had before its content was complete
    } kFaelle[] = {
        {"Dorvant.INI", 0600, platform::FileAccess::Keep, 022, 0600, 0600, 0600},
        {"Umask0.INI", 0600, platform::FileAccess::Keep, 0, 0600, 0600, 0600},
        {"Lesbar.INI", 0644, platform::FileAccess::Keep, 077, 0644, 0644, 0600},
        {"Passwort.INI", 0644, platform::FileAccess::OwnerOnly, 0, 0600, 0600, 0600},
        {"Neu.INI", -1, platform::FileAccess::OwnerOnly, 0, 0600, 0600, 0600},
        {"Gewoehnlich.INI", -1, platform::FileAccess::Keep, 027, 0640, 0640, 0640},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        const QString ordnerPfad = ordner.wurzel() + QStringLiteral("/rechte-") + QString::fromLatin1(f.name);
        ASSERT_TRUE(QDir().mkpath(ordnerPfad));
        const QString pfad = ordnerPfad + u'/' + QString::fromLatin1(f.name);
        if (f.vorher >= 0) {
            ASSERT_TRUE(platform::replaceFile(pfad, "PWD=alt\r\n"));
            ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), mode_t(f.vorher)), 0);
        }
        t_OrdnerRechte beobachter(ordnerPfad);
        const UmaskGuard umask(f.umask);
        const t_Verfolgung verfolgung =
            BeiJedemSystemaufruf([&] { return platform::replaceFile(pfad, inhalt, f.zugriff); }, std::ref(beobachter));
        if (verfolgung == t_Verfolgung::NichtMoeglich)
            GTEST_SKIP() << "no child process can be traced here";
        ASSERT_EQ(verfolgung, t_Verfolgung::Fertig);

        EXPECT_EQ(DateiInhalt(pfad), inhalt);
        struct stat info { };
        ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &info), 0);
        EXPECT_EQ(int(info.st_mode & 07777), f.danach);
        int temporaer = 0;
        int unfertig = 0;
        for (const auto &[name, eintrag] : beobachter.Ergebnis()) {
            if (name == QString::fromLatin1(f.name))
                continue;
            EXPECT_TRUE(name.startsWith(QString::fromLatin1(f.name) + QStringLiteral(".tmp"))) << name.toStdString();
            temporaer |= eintrag.rechte;
            unfertig |= eintrag.rechteUnfertig;
        }
        EXPECT_EQ(temporaer, f.temporaer) << std::oct << temporaer;
        EXPECT_EQ(unfertig, f.temporaerUnfertig) << std::oct << unfertig;
    }
}

TEST_F(AtomicFileTest, CanReplaceFileTellsWhetherAWriteWouldWork)
{
    const QString schreibgeschuetzt = ordner.schreibe(QStringLiteral("data/nur-lesen.ini"), "x");
    QFile::setPermissions(schreibgeschuetzt, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QDir().mkpath(ordner.daten() + QStringLiteral("/ordner.ini"));
    struct {
        QString pfad;
        bool moeglich;
    } const kCases[] = {
        {ordner.daten() + QStringLiteral("/neu.ini"), true},
        {ordner.schreibe(QStringLiteral("data/da.ini"), "x"), true},
        {schreibgeschuetzt, false},
        {ordner.daten() + QStringLiteral("/ordner.ini"), false},
        {ordner.wurzel() + QStringLiteral("/fehlt/neu.ini"), false},
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(platform::canReplaceFile(c.pfad), c.moeglich) << c.pfad.toStdString();
        EXPECT_EQ(platform::replaceFile(c.pfad, "neu"), c.moeglich) << c.pfad.toStdString();
    }
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysALinkAndTheFileItLeadsToIsReplaced)
{
    const QString daten = ordner.daten();
    const QString andere = ordner.wurzel() + QStringLiteral("/andere");
    QDir().mkpath(andere);
    const QString ziel = ordner.schreibe(QStringLiteral("andere/ziel.ini"), "alt");
    const auto rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadUser | QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(ziel, rechte));
    ASSERT_TRUE(Verweis(ziel, daten + QStringLiteral("/absolut.ini")));
    ASSERT_TRUE(Verweis(QStringLiteral("../andere/ziel.ini"), daten + QStringLiteral("/relativ.ini")));
    ASSERT_TRUE(Verweis(QStringLiteral("relativ.ini"), daten + QStringLiteral("/kette.ini")));
    ASSERT_TRUE(Verweis(QStringLiteral("../andere/neu.ini"), daten + QStringLiteral("/offen.ini")));
    struct {
        const char *link;
        QString datei; // the file written through the link
    } const kCases[] = {
        {"absolut.ini", ziel},
        {"relativ.ini", ziel},
        {"kette.ini", ziel},
        {"offen.ini", andere + QStringLiteral("/neu.ini")}, // a dangling link: its file is created
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.link);
        const QString link = daten + u'/' + QString::fromUtf8(c.link);
        const QString zeigtAuf = QFileInfo(link).symLinkTarget();
        EXPECT_TRUE(platform::canReplaceFile(link));
        platform::FileStamp geschrieben;
        ASSERT_TRUE(platform::replaceFile(link, c.link, platform::FileAccess::Keep, nullptr, &geschrieben));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), zeigtAuf);
        EXPECT_EQ(DateiInhalt(c.datei), QByteArray(c.link));
        EXPECT_EQ(platform::fileStamp(link), geschrieben);
    }
    EXPECT_EQ(QFile::permissions(ziel), rechte);
    const QStringList links = {QStringLiteral("absolut.ini"), QStringLiteral("kette.ini"), QStringLiteral("offen.ini"),
                               QStringLiteral("relativ.ini")};
    EXPECT_EQ(QDir(daten).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name), links);
    EXPECT_EQ(QDir(andere).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("neu.ini"), QStringLiteral("ziel.ini")}));

    // A link that leads to itself in the end is refused.
    ASSERT_TRUE(Verweis(QStringLiteral("kreis2.ini"), daten + QStringLiteral("/kreis1.ini")));
    ASSERT_TRUE(Verweis(QStringLiteral("kreis1.ini"), daten + QStringLiteral("/kreis2.ini")));
    EXPECT_FALSE(platform::canReplaceFile(daten + QStringLiteral("/kreis1.ini")));
    EXPECT_FALSE(platform::replaceFile(daten + QStringLiteral("/kreis1.ini"), "x"));
}

TEST_F(AtomicFileTest, TemporaryFilesThatAKilledSaveLeftAreRemovedAtTheNextSave)
{
    const QString pfad = ordner.schreibe(QStringLiteral("data/LISTE.TLI"), "alt");
    const QStringList reste = {QStringLiteral("LISTE.TLI.tmp0"), QStringLiteral("LISTE.TLI.tmp3fa9c2e1")};
    const QStringList bleiben = {
        QStringLiteral("ANDERE.TLI.tmp12ab"),     // another file's
        QStringLiteral("LISTE.TLI.tmp123456789"), // not a name the save gives
        QStringLiteral("LISTE.TLI.tmpA1"),        QStringLiteral("LISTE.TLI.tmpzz"),
        QStringLiteral("LISTE.TLI.tmp77"), // a save in progress holds its lock
    };
    for (const QString &name : reste + bleiben)
        ordner.schreibe(QStringLiteral("data/") + name, QByteArray(4096, 'x'));
    QFile laufend(ordner.daten() + QStringLiteral("/LISTE.TLI.tmp77"));
    ASSERT_TRUE(laufend.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(laufend.handle(), LOCK_EX), 0);

    ASSERT_TRUE(platform::replaceFile(pfad, "neu"));

    QStringList erwartet = bleiben + QStringList{QStringLiteral("LISTE.TLI")};
    erwartet.sort();
    EXPECT_EQ(QDir(ordner.daten()).entryList(QDir::Files | QDir::Hidden, QDir::Name), erwartet);
    EXPECT_EQ(DateiInhalt(pfad), QByteArray("neu"));

    // Once the save in progress has ended (its lock is gone), its file is a leftover too.
    laufend.close();
    ASSERT_TRUE(platform::replaceFile(pfad, "neuer"));
    EXPECT_FALSE(QFile::exists(ordner.daten() + QStringLiteral("/LISTE.TLI.tmp77")));
}

// A name that the folder takes can be replaced however long it is: the temporary file of
// a name too long for ".tmp" and the digits starts with as much of it as leaves room for
// them (a character of two bytes is not cut), and such a file that a killed save left is
// removed at the next save.
TEST_F(AtomicFileTest, NamesUpToTheLongestTheFolderTakesAreReplaced)
{
    const struct {
        const char *fall;
        QString name;
        QString rest; // a leftover temporary file of that name
    } kFaelle[] = {
        {"243 bytes", QString(243, u'a'), QString(243, u'a') + QStringLiteral(".tmp3fa9c2e1")},
        {"244 bytes", QString(244, u'b'), QString(243, u'b') + QStringLiteral(".tmp0")},
        {"a list of 246 characters", QString(246, u'T') + QStringLiteral(".TLI"),
         QString(243, u'T') + QStringLiteral(".tmpab")},
        {"255 bytes", QString(255, u'c'), QString(243, u'c') + QStringLiteral(".tmp1")},
        {"254 bytes of two-byte characters", QString(125, u'Ä') + QStringLiteral(".TLI"),
         QString(121, u'Ä') + QStringLiteral(".tmp2")},
    };
    int nummer = 0;
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        const QString ordnerPfad = ordner.daten() + QStringLiteral("/f") + QString::number(++nummer);
        ASSERT_TRUE(QDir().mkpath(ordnerPfad));
        const QString pfad = ordnerPfad + u'/' + f.name;
        ASSERT_TRUE(platform::replaceFile(pfad, "eins"));
        ordner.schreibe(QStringLiteral("data/f") + QString::number(nummer) + u'/' + f.rest, "rest");
        QString fehler;
        EXPECT_TRUE(platform::replaceFile(pfad, "zwei", platform::FileAccess::Keep, &fehler)) << fehler.toStdString();
        EXPECT_EQ(DateiInhalt(pfad), QByteArray("zwei"));
        EXPECT_EQ(QDir(ordnerPfad).entryList(QDir::Files | QDir::Hidden), QStringList{f.name});
    }
}
