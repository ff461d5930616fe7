#include "LockedFile.h"
#include "AtomicFile.h"
#include "TestUmgebung.h"
#include "Warten.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::LockedFile;

using LockedFileTest = UmgebungTest;

TEST_F(LockedFileTest, LockedFileOpensCreatesReadsAndWrites)
{
    const QString pfad = ordner.daten() + QStringLiteral("/a.bin");
    LockedFile f;
    EXPECT_EQ(f.open(pfad, LockedFile::Create::No), LockedFile::Result::OpenFailed);
    EXPECT_FALSE(QFile::exists(pfad));
    ASSERT_EQ(f.open(pfad, LockedFile::Create::IfMissing), LockedFile::Result::Ok);
    EXPECT_EQ(f.size(), 0);

    // A write behind the end extends the file with zeros; reads are all or nothing.
    ASSERT_TRUE(f.writeAt(4, "abc"));
    EXPECT_EQ(f.size(), 7);
    QByteArray b;
    ASSERT_TRUE(f.readAt(3, 4, &b));
    EXPECT_EQ(b, QByteArray("\0abc", 4));
    EXPECT_FALSE(f.readAt(5, 3, &b));
    EXPECT_TRUE(b.isEmpty());
    EXPECT_FALSE(f.readAt(-1, 1, &b));
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.writeAt(0, "x"));

    // Folders and missing folders are no files to open.
    EXPECT_EQ(f.open(ordner.daten(), LockedFile::Create::IfMissing), LockedFile::Result::OpenFailed);
    EXPECT_EQ(f.open(ordner.daten() + QStringLiteral("/nix/a.bin"), LockedFile::Create::IfMissing),
              LockedFile::Result::OpenFailed);
}

TEST_F(LockedFileTest, LockedFileExcludesASecondHolderUntilClosed)
{
    const QString pfad = ordner.daten() + QStringLiteral("/a.bin");
    LockedFile erster;
    LockedFile zweiter;
    ASSERT_EQ(erster.open(pfad, LockedFile::Create::IfMissing), LockedFile::Result::Ok);
    EXPECT_EQ(zweiter.open(pfad, LockedFile::Create::IfMissing, 50), LockedFile::Result::LockFailed);
    EXPECT_FALSE(zweiter.isOpen());

    // A waiting holder gets the file as soon as the first lets go.
    std::atomic<bool> bekommen{false};
    std::thread warten([&] {
        LockedFile dritter;
        bekommen = dritter.open(pfad, LockedFile::Create::IfMissing, 5000) == LockedFile::Result::Ok;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(bekommen);
    erster.close();
    warten.join();
    EXPECT_TRUE(bekommen);
}

TEST_F(LockedFileTest, LockedFileWaiterGetsTheNewFileWhenTheOldWasDeleted)
{
    const QString pfad = ordner.daten() + QStringLiteral("/a.bin");
    LockedFile halter;
    ASSERT_EQ(halter.open(pfad, LockedFile::Create::IfMissing), LockedFile::Result::Ok);
    ASSERT_TRUE(halter.writeAt(0, "alt"));

    qint64 groesse = -2;
    std::thread warten([&] {
        LockedFile wartender;
        if (wartender.open(pfad, LockedFile::Create::IfMissing, 5000) == LockedFile::Result::Ok) {
            groesse = wartender.size();
            EXPECT_TRUE(wartender.writeAt(0, "neu"));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Asserted after the join: a failure with the thread still running would end the
    // whole program.
    const bool entfernt = QFile::remove(pfad);
    halter.close();
    warten.join();
    ASSERT_TRUE(entfernt);

    // The waiter did not write into the deleted file but into a new one at the path.
    EXPECT_EQ(groesse, 0);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("neu"));
}

TEST_F(LockedFileTest, LockedFileLockIsNotInheritedByChildProcesses)
{
    const QString pfad = ordner.daten() + QStringLiteral("/a.bin");
    LockedFile f;
    ASSERT_EQ(f.open(pfad, LockedFile::Create::IfMissing), LockedFile::Result::Ok);
    QProcess kind;
    kind.start(QStringLiteral("/bin/sleep"), {QStringLiteral("10")});
    ASSERT_TRUE(kind.waitForStarted());
    f.close();

    LockedFile danach;
    EXPECT_EQ(danach.open(pfad, LockedFile::Create::IfMissing, 0), LockedFile::Result::Ok);
    kind.kill();
    kind.waitForFinished();
}

// The lock under which a file is checked and replaced: while one holder has it, another
// waits; a holder that replaces the file puts a new one in place, and the waiter then
// holds the lock of that new file (the one every later saver finds), not of the old one.
// While there is no file yet, its folder stands for it.
TEST_F(LockedFileTest, ReplaceLockPassesToTheFileThatReplacedTheLockedOne)
{
    const QString pfad = ordner.daten() + QStringLiteral("/a.txt");
    for (const bool vorhanden : {true, false}) {
        SCOPED_TRACE(vorhanden ? "the file exists" : "no file yet");
        QFile::remove(pfad);
        if (vorhanden) {
            ASSERT_TRUE(platform::replaceFile(pfad, "alt"));
        }
        platform::ReplaceLock halter;
        ASSERT_TRUE(halter.lock(pfad));
        ASSERT_TRUE(halter.isLocked());
        platform::ReplaceLock zweiter;
        EXPECT_FALSE(zweiter.lock(pfad, 50));
        EXPECT_FALSE(zweiter.isLocked());

        std::atomic<bool> bekommen{false};
        std::atomic<bool> freigeben{false};
        std::atomic<bool> drittenAbgewiesen{false};
        std::atomic<bool> versucht{false};
        std::thread warten([&] {
            platform::ReplaceLock wartender;
            bekommen = wartender.lock(pfad, 5000);
            // Held now: a third holder must wait, also for the new file.
            platform::ReplaceLock dritter;
            drittenAbgewiesen = !dritter.lock(pfad, 0);
            versucht = true;
            while (!freigeben)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(bekommen);
        // Asserted after the join: a failure with the thread still running would end the
        // whole program. The waiter gives up its lock within 5 s, so the join ends.
        const bool ersetzt = platform::replaceFile(pfad, "neu");
        halter.unlock();
        const bool fertig = WartenBis([&] { return versucht.load(); }, 10000);
        freigeben = true;
        warten.join();
        ASSERT_TRUE(ersetzt);
        EXPECT_TRUE(fertig);
        EXPECT_TRUE(bekommen);
        EXPECT_TRUE(drittenAbgewiesen);
    }
}

// Nothing but a regular file is opened for the replace lock: a named pipe, also behind a
// link, is not opened at all (a device could act on being opened), and no lock is held.
TEST_F(LockedFileTest, ReplaceLockOpensNothingButARegularFile)
{
    const QString rohr = ordner.wurzel() + QStringLiteral("/rohr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    const QString verweis = ordner.daten() + QStringLiteral("/a.txt");
    ASSERT_TRUE(QFile::link(rohr, verweis));
    const int beobachter = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(beobachter, 0);
    ASSERT_GE(::inotify_add_watch(beobachter, QFile::encodeName(rohr).constData(), IN_OPEN), 0);

    for (const QString &pfad : {rohr, verweis}) {
        SCOPED_TRACE(pfad.toStdString());
        platform::ReplaceLock sperre;
        EXPECT_TRUE(sperre.lock(pfad, 0));
        EXPECT_FALSE(sperre.isLocked());
    }
    char ereignis[4096];
    EXPECT_EQ(::read(beobachter, ereignis, sizeof ereignis), -1) << "the named pipe was opened";
    ::close(beobachter);
}
