#include "ExclusiveLock.h"
#include "TestUmgebung.h"
#include "Warten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::ExclusiveLock;
using R = ExclusiveLock::Result;

namespace {

class ExclusiveLockTest : public UmgebungTest {
protected:
    const QString pfad = ordner.programm() + QStringLiteral("/Dorvant-Automatik.lock");
};

// Holds the file's lock in another process (flock(1)) until its standard input closes;
// true once the lock shows (flock(1) takes it some time after its start).
bool InAnderemProzess(QProcess &halter, const QString &pfad)
{
    halter.start(QStringLiteral("/usr/bin/flock"), {QStringLiteral("--exclusive"), pfad, QStringLiteral("/bin/cat")});
    return halter.waitForStarted()
           && WartenBis([&] { return ExclusiveLock().tryHold(pfad) == R::HeldElsewhere; }, 2000);
}

// The access modes (O_RDONLY, O_RDWR, ...) of this process's descriptors that are open
// on the file, from /proc/self/fdinfo.
QList<int> Zugriffsarten(const QString &pfad)
{
    const QString datei = QFileInfo(pfad).canonicalFilePath();
    QList<int> arten;
    const QStringList nummern = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &nummer : nummern) {
        if (QFileInfo(QStringLiteral("/proc/self/fd/") + nummer).symLinkTarget() != datei)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + nummer);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &zeile : info.readAll().split('\n')) {
            if (zeile.startsWith("flags:"))
                arten.append(zeile.mid(6).trimmed().toInt(nullptr, 8) & O_ACCMODE);
        }
    }
    return arten;
}

} // namespace

// A file system that emulates flock with record locks (NFS) grants an exclusive lock only
// on a file open for writing: the lock file is held open for writing where it may be
// written, made now or before, and for reading only where not.
TEST_F(ExclusiveLockTest, TheLockFileIsHeldOpenForWritingWhereItMayBe)
{
    for (const char *fall : {"made now", "made before"}) {
        SCOPED_TRACE(fall);
        ExclusiveLock sperre;
        ASSERT_EQ(sperre.tryHold(pfad), R::Held);
        EXPECT_EQ(Zugriffsarten(pfad), QList<int>{O_RDWR});
    }
    // A file that may only be read (root may write into any).
    if (istRoot())
        return;
    ASSERT_TRUE(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ExclusiveLock sperre;
    ASSERT_EQ(sperre.tryHold(pfad), R::Held);
    EXPECT_EQ(Zugriffsarten(pfad), QList<int>{O_RDONLY});
}

// One holder at a time, of this process or another; the lock is free again when the
// holder lets go or ends, and the file stays.
TEST_F(ExclusiveLockTest, OneHolderAtATime)
{
    ExclusiveLock erster;
    ASSERT_EQ(erster.tryHold(pfad), R::Held);
    EXPECT_TRUE(erster.isHeld());
    EXPECT_TRUE(erster.stillAtPath());
    ExclusiveLock zweiter;
    EXPECT_EQ(zweiter.tryHold(pfad), R::HeldElsewhere);
    EXPECT_FALSE(zweiter.isHeld());
    erster.release();
    EXPECT_FALSE(erster.isHeld());
    EXPECT_EQ(zweiter.tryHold(pfad), R::Held);
    zweiter.release();
    EXPECT_TRUE(QFile::exists(pfad));

    QProcess halter;
    ASSERT_TRUE(InAnderemProzess(halter, pfad));
    EXPECT_EQ(zweiter.tryHold(pfad), R::HeldElsewhere);
    halter.closeWriteChannel();
    ASSERT_TRUE(halter.waitForFinished(10000));
    EXPECT_EQ(zweiter.tryHold(pfad), R::Held);
}

// Copies of other users see the lock: a file that may only be read (another user's) is
// locked too, and the file made is readable by everyone whatever the umask, so that
// another user (nobody, when the tests run as root) opens it and finds it held.
TEST_F(ExclusiveLockTest, CopiesOfOtherUsersSeeTheLock)
{
    const QString nurLesen = ordner.schreibe(QStringLiteral("programm/Fremd.lock"), "");
    ASSERT_TRUE(QFile::setPermissions(nurLesen, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ExclusiveLock fremd;
    EXPECT_EQ(fremd.tryHold(nurLesen), R::Held);
    EXPECT_EQ(ExclusiveLock().tryHold(nurLesen), R::HeldElsewhere);

    // Another user needs a folder it may enter: one of its own in the temporary folder.
    QTemporaryDir offen(QStringLiteral("/tmp/marvik-sperre-XXXXXX"));
    ASSERT_TRUE(offen.isValid());
    ASSERT_TRUE(QFile::setPermissions(offen.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                        | QFile::ReadOther | QFile::ExeOther));
    const QString pfad = offen.filePath(QStringLiteral("Dorvant-Automatik.lock"));
    const mode_t vorher = ::umask(077);
    ExclusiveLock sperre;
    const R ergebnis = sperre.tryHold(pfad);
    ::umask(vorher);
    ASSERT_EQ(ergebnis, R::Held);
    EXPECT_EQ(QFileInfo(pfad).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadGroup | QFile::ReadOther);

    if (!istRoot())
        return;
    // flock(1) as nobody: 7 when the lock is held, 0 when it is free, another code when
    // the file cannot be opened.
    const auto alsNiemand = [&] {
        return QProcess::execute(QStringLiteral("/usr/bin/setpriv"),
                                 {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/flock"),
                                  QStringLiteral("--nonblock"), QStringLiteral("--conflict-exit-code"),
                                  QStringLiteral("7"), pfad, QStringLiteral("/bin/true")});
    };
    EXPECT_EQ(alsNiemand(), 7);
    sperre.release();
    EXPECT_EQ(alsNiemand(), 0);
}

// A name that cannot hold the lock: nothing is made elsewhere, nothing waits.
TEST_F(ExclusiveLockTest, ANameThatCannotHoldTheLockIsUnavailable)
{
    const QString ziel = ordner.schreibe(QStringLiteral("ziel"), "");
    const struct {
        const char *fall;
        std::function<void()> anlegen;
    } kFaelle[] = {
        {"a folder", [&] { QDir().mkpath(pfad); }},
        {"a symbolic link", [&] { QFile::link(ziel, pfad); }},
        {"a dangling symbolic link", [&] { QFile::link(ordner.wurzel() + QStringLiteral("/fehlt"), pfad); }},
        {"a named pipe", [&] { ::mkfifo(QFile::encodeName(pfad).constData(), 0600); }},
        {"a missing folder", [&] { QDir(ordner.programm()).removeRecursively(); }},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        f.anlegen();
        ExclusiveLock sperre;
        EXPECT_EQ(sperre.tryHold(pfad), R::Unavailable);
        EXPECT_FALSE(sperre.isHeld());
        QFile::remove(pfad);
        QDir(pfad).removeRecursively();
        QDir().mkpath(ordner.programm());
    }
    EXPECT_FALSE(QFile::exists(ordner.wurzel() + QStringLiteral("/fehlt")));

    // A folder the process may not write into (root may, so this needs an ordinary user).
    if (!istRoot()) {
        ASSERT_TRUE(QFile::setPermissions(ordner.programm(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_EQ(ExclusiveLock().tryHold(pfad), R::Unavailable);
        QFile::setPermissions(ordner.programm(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A lock file deleted under its holder excludes nobody any more: the holder learns it,
// and holds the new file when it takes the lock again.
TEST_F(ExclusiveLockTest, TheHolderLearnsThatItsFileWasDeleted)
{
    ExclusiveLock halter;
    ASSERT_EQ(halter.tryHold(pfad), R::Held);
    ASSERT_TRUE(QFile::remove(pfad));
    EXPECT_FALSE(halter.stillAtPath());
    ExclusiveLock anderer;
    ASSERT_EQ(anderer.tryHold(pfad), R::Held);
    EXPECT_EQ(halter.tryHold(pfad), R::HeldElsewhere);
    anderer.release();
    ASSERT_EQ(halter.tryHold(pfad), R::Held);
    EXPECT_TRUE(halter.stillAtPath());
}
