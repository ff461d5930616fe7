#include "NamedMutex.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using platform::NamedMutex;

using NamedMutexTest = UmgebungTest;

namespace {

// Whether another process's hold on the name shows within two seconds (flock(1) takes it
// some time after its start).
bool BaldGehalten(const QString &name)
{
    for (int i = 0; i < 400; ++i) {
        if (NamedMutex::exists(name))
            return true;
        QThread::msleep(5);
    }
    return false;
}

} // namespace

TEST_F(NamedMutexTest, NamedMutexExistsWhileAHolderHoldsIt)
{
    const QString name = QStringLiteral("DorVANTMutex");
    EXPECT_EQ(NamedMutex::lockPath(name), ordner.laufzeit() + QStringLiteral("/DorVANTMutex.lock"));
    EXPECT_FALSE(NamedMutex::exists(name));

    NamedMutex erster;
    ASSERT_TRUE(erster.create(name));
    EXPECT_TRUE(erster.isHeld());
    EXPECT_TRUE(NamedMutex::exists(name));
    EXPECT_FALSE(NamedMutex::exists(QStringLiteral("LumiVARMutex")));

    // A second owner starts normally; the mutex exists until the last one lets go.
    NamedMutex zweiter;
    ASSERT_TRUE(zweiter.create(name));
    erster.release();
    EXPECT_FALSE(erster.isHeld());
    EXPECT_TRUE(NamedMutex::exists(name));
    zweiter.release();
    // The lock file stays behind and means nothing.
    EXPECT_TRUE(QFile::exists(NamedMutex::lockPath(name)));
    EXPECT_FALSE(NamedMutex::exists(name));

    {
        NamedMutex kurz;
        ASSERT_TRUE(kurz.create(name));
    }
    EXPECT_FALSE(NamedMutex::exists(name));
}

TEST_F(NamedMutexTest, NamedMutexRefusesNamesThatAreNoFileName)
{
    for (const char *name : {"", "a/b", "..", "."}) {
        NamedMutex m;
        EXPECT_FALSE(m.create(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(NamedMutex::exists(QString::fromLatin1(name))) << name;
    }
}

// Any program that holds a shared flock on the lock file is a partner, such as the
// flock(1) command that the README suggests; the mutex is gone when it ends.
TEST_F(NamedMutexTest, NamedMutexHeldByAnotherProcess)
{
    const QString name = QStringLiteral("LumiVARMutex");
    const QString pfad = NamedMutex::lockPath(name);
    QProcess halter;
    halter.start(QStringLiteral("/usr/bin/flock"), {QStringLiteral("--shared"), pfad, QStringLiteral("/bin/cat")});
    ASSERT_TRUE(halter.waitForStarted());
    EXPECT_TRUE(BaldGehalten(name));

    halter.closeWriteChannel();
    ASSERT_TRUE(halter.waitForFinished(10000));
    EXPECT_FALSE(NamedMutex::exists(name));
}

// For a thing only one holder at a time may do: an exclusive hold is refused while any
// other open file holds the name, of this process or another, and free again when that
// one ends.
TEST_F(NamedMutexTest, AnExclusiveHolderIsTheOnlyOne)
{
    const QString name = QStringLiteral("Alleinig");
    NamedMutex erster;
    ASSERT_TRUE(erster.tryCreateExclusive(name));
    EXPECT_TRUE(erster.isHeld());
    EXPECT_TRUE(NamedMutex::exists(name));
    NamedMutex zweiter;
    EXPECT_FALSE(zweiter.tryCreateExclusive(name));
    EXPECT_FALSE(zweiter.isHeld());
    erster.release();
    EXPECT_TRUE(zweiter.tryCreateExclusive(name));
    zweiter.release();

    // Held by another process (flock(1) with an exclusive lock).
    QProcess halter;
    halter.start(QStringLiteral("/usr/bin/flock"),
                 {QStringLiteral("--exclusive"), NamedMutex::lockPath(name), QStringLiteral("/bin/cat")});
    ASSERT_TRUE(halter.waitForStarted());
    ASSERT_TRUE(BaldGehalten(name));
    EXPECT_FALSE(zweiter.tryCreateExclusive(name));
    halter.closeWriteChannel();
    ASSERT_TRUE(halter.waitForFinished(10000));
    EXPECT_TRUE(zweiter.tryCreateExclusive(name));
    EXPECT_FALSE(NamedMutex().tryCreateExclusive(QStringLiteral("a/b")));
}
