#include "FolderLock.h"
#include "TestUmgebung.h"
#include "Warten.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <csignal>

using platform::FolderLock;
using R = FolderLock::Result;

namespace {

class FolderLockTest : public UmgebungTest {
protected:
    const QString ordnerPfad = ordner.programm();
};

// Another process that takes the folder's lock (the helper program, as the user given:
// empty for this process's user) and keeps it until its standard input closes or it is
// killed. Start() gives what it wrote: "Held", "HeldElsewhere" or "Unavailable".
class t_Halter {
public:
    QString Start(const QString &folder, const QStringList &zahl = {}, const QString &alsNutzer = {})
    {
        QStringList argumente{folder};
        argumente += zahl;
        if (alsNutzer.isEmpty()) {
            m_prozess.start(QStringLiteral(FOLDER_LOCK_HALTER), argumente);
        } else {
            m_prozess.start(QStringLiteral("/usr/bin/setpriv"),
                            QStringList{QStringLiteral("--reuid=") + alsNutzer, QStringLiteral("--regid=") + alsNutzer,
                                        QStringLiteral("--clear-groups"), QStringLiteral(FOLDER_LOCK_HALTER)}
                                + argumente);
        }
        if (!m_prozess.waitForStarted(10000))
            return QStringLiteral("not started");
        (void)WartenBis(
            [&] {
                m_prozess.waitForReadyRead(50);
                return m_prozess.canReadLine() || m_prozess.state() != QProcess::Running;
            },
            20000);
        return QString::fromLatin1(m_prozess.readLine()).trimmed();
    }
    // Ends the holder as asked (its input closed) and waits for its end.
    bool Beenden()
    {
        m_prozess.closeWriteChannel();
        return m_prozess.waitForFinished(10000);
    }
    // Ends it without a chance to let go.
    bool Toeten()
    {
        ::kill(pid_t(m_prozess.processId()), SIGKILL);
        return m_prozess.waitForFinished(10000);
    }
    ~t_Halter()
    {
        if (m_prozess.state() != QProcess::NotRunning)
            Toeten();
    }

private:
    QProcess m_prozess;
};

} // namespace

// One holder at a time, of this process or another; the lock is free again when the
// holder lets go or ends, also when it is killed.
TEST_F(FolderLockTest, OneHolderAtATime)
{
    FolderLock erster;
    ASSERT_EQ(erster.tryHold(ordnerPfad), R::Held);
    EXPECT_TRUE(erster.isHeld());
    EXPECT_TRUE(erster.stillAtPath());
    FolderLock zweiter;
    EXPECT_EQ(zweiter.tryHold(ordnerPfad), R::HeldElsewhere);
    EXPECT_FALSE(zweiter.isHeld());
    {
        t_Halter halter;
        EXPECT_EQ(halter.Start(ordnerPfad), QStringLiteral("HeldElsewhere"));
    }
    erster.release();
    EXPECT_FALSE(erster.isHeld());
    EXPECT_EQ(zweiter.tryHold(ordnerPfad), R::Held);
    zweiter.release();

    const struct {
        const char *fall;
        bool (t_Halter::*ende)();
    } kEnden[] = {{"it lets go", &t_Halter::Beenden}, {"it is killed", &t_Halter::Toeten}};
    for (const auto &e : kEnden) {
        SCOPED_TRACE(e.fall);
        t_Halter halter;
        ASSERT_EQ(halter.Start(ordnerPfad), QStringLiteral("Held"));
        EXPECT_EQ(zweiter.tryHold(ordnerPfad), R::HeldElsewhere);
        ASSERT_TRUE((halter.*e.ende)());
        EXPECT_EQ(zweiter.tryHold(ordnerPfad), R::Held);
        zweiter.release();
    }
}

// Many takers at the same moment, all the time: never two hold the lock at once, and
// someone gets it again and again.
TEST_F(FolderLockTest, TakersAtTheSameMomentNeverHoldItTogether)
{
    constexpr int kTaker = 4;
    constexpr int kRunden = 2000;
    std::atomic<int> halter{0};
    std::atomic<int> zugleich{0};
    std::atomic<int> gehalten{0};
    std::vector<std::thread> taker;
    for (int t = 0; t < kTaker; ++t) {
        taker.emplace_back([&] {
            FolderLock sperre;
            for (int i = 0; i < kRunden; ++i) {
                if (sperre.tryHold(ordnerPfad) != R::Held)
                    continue;
                if (halter.fetch_add(1) != 0)
                    zugleich.fetch_add(1);
                gehalten.fetch_add(1);
                std::this_thread::yield();
                halter.fetch_sub(1);
                sperre.release();
            }
        });
    }
    for (std::thread &t : taker)
        t.join();
    EXPECT_EQ(zugleich.load(), 0);
    EXPECT_GT(gehalten.load(), 0);
}

// The lock needs nothing in the folder: nothing is made there, and a folder that the
// holder may not write into offers it. Other users see it: a copy of another user (nobody,
// when the tests run as root) that may only read the folder holds it, and this process
// finds it held, with the number it shows.
TEST_F(FolderLockTest, AFolderThatMayOnlyBeReadOffersTheLockToEveryUser)
{
    {
        FolderLock sperre;
        ASSERT_EQ(sperre.tryHold(ordnerPfad), R::Held);
        EXPECT_TRUE(sperre.show(5));
    }
    EXPECT_EQ(QDir(ordnerPfad).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());

    if (!istRoot())
        GTEST_SKIP() << "another user is needed";
    // Another user needs a folder it may enter: one in the temporary folder that it may
    // read but not write.
    QTemporaryDir offen(QStringLiteral("/tmp/marvik-ordnersperre-XXXXXX"));
    ASSERT_TRUE(offen.isValid());
    ASSERT_TRUE(QFile::setPermissions(offen.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                        | QFile::ReadOther | QFile::ExeOther));
    t_Halter niemand;
    ASSERT_EQ(niemand.Start(offen.path(), {QStringLiteral("1234567")}, QStringLiteral("65534")),
              QStringLiteral("Held"));
    EXPECT_EQ(FolderLock().tryHold(offen.path()), R::HeldElsewhere);
    EXPECT_EQ(FolderLock::shown(offen.path()), 1234567);
    ASSERT_TRUE(niemand.Beenden());
    EXPECT_EQ(FolderLock::shown(offen.path()), std::nullopt);
    EXPECT_EQ(FolderLock().tryHold(offen.path()), R::Held);
}

// The holder shows a number to the processes that wait; a new one replaces it, and it is
// gone with the holder, also when that is killed.
TEST_F(FolderLockTest, TheHolderShowsANumberThatGoesWithIt)
{
    EXPECT_EQ(FolderLock::shown(ordnerPfad), std::nullopt);
    FolderLock sperre;
    EXPECT_FALSE(sperre.show(1)); // not held
    ASSERT_EQ(sperre.tryHold(ordnerPfad), R::Held);
    EXPECT_EQ(FolderLock::shown(ordnerPfad), std::nullopt); // held, nothing shown yet
    const struct {
        qint64 zahl;
        bool gezeigt;
        std::optional<qint64> gesehen;
    } kZahlen[] = {
        {0, true, 0},
        {3'932'668'800, true, 3'932'668'800}, // a start late in 2024 in seconds since 1900
        {3'932'668'799, true, 3'932'668'799}, // and back: the new one replaces the old
        {FolderLock::MaxShown, true, FolderLock::MaxShown},
        {FolderLock::MaxShown + 1, false, FolderLock::MaxShown},
        {-1, false, FolderLock::MaxShown},
    };
    for (const auto &z : kZahlen) {
        SCOPED_TRACE(z.zahl);
        EXPECT_EQ(sperre.show(z.zahl), z.gezeigt);
        EXPECT_EQ(FolderLock::shown(ordnerPfad), z.gesehen);
    }
    sperre.release();
    EXPECT_EQ(FolderLock::shown(ordnerPfad), std::nullopt);

    t_Halter halter;
    ASSERT_EQ(halter.Start(ordnerPfad, {QStringLiteral("77")}), QStringLiteral("Held"));
    EXPECT_EQ(FolderLock::shown(ordnerPfad), 77);
    ASSERT_TRUE(halter.Toeten());
    EXPECT_EQ(FolderLock::shown(ordnerPfad), std::nullopt);
}

// What cannot be opened as a folder offers no lock; nothing waits.
TEST_F(FolderLockTest, WhatIsNoFolderIsUnavailable)
{
    const QString datei = ordner.schreibe(QStringLiteral("datei"), "");
    const QString fehlt = ordner.wurzel() + QStringLiteral("/fehlt");
    for (const QString &pfad : {datei, fehlt}) {
        SCOPED_TRACE(pfad.toStdString());
        FolderLock sperre;
        EXPECT_EQ(sperre.tryHold(pfad), R::Unavailable);
        EXPECT_FALSE(sperre.isHeld());
        EXPECT_EQ(FolderLock::shown(pfad), std::nullopt);
    }
    EXPECT_FALSE(QFile::exists(fehlt));
    // A folder the process may not read (root may read any).
    if (!istRoot()) {
        ASSERT_TRUE(QFile::setPermissions(ordnerPfad, QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(FolderLock().tryHold(ordnerPfad), R::Unavailable);
        QFile::setPermissions(ordnerPfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A folder renamed away and another put in its place: the holder learns that its lock
// excludes nobody who opens the folder there now, and holds the new one when it takes
// the lock again.
TEST_F(FolderLockTest, TheHolderLearnsThatItsFolderWasReplaced)
{
    FolderLock halter;
    ASSERT_EQ(halter.tryHold(ordnerPfad), R::Held);
    ASSERT_TRUE(QDir().rename(ordnerPfad, ordner.wurzel() + QStringLiteral("/alt")));
    ASSERT_TRUE(QDir().mkpath(ordnerPfad));
    EXPECT_FALSE(halter.stillAtPath());
    FolderLock anderer;
    ASSERT_EQ(anderer.tryHold(ordnerPfad), R::Held);
    EXPECT_EQ(halter.tryHold(ordnerPfad), R::HeldElsewhere);
    anderer.release();
    ASSERT_EQ(halter.tryHold(ordnerPfad), R::Held);
    EXPECT_TRUE(halter.stillAtPath());
}
