#include "AtomicFile.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


using AtomicFileTest = UmgebungTest;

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
