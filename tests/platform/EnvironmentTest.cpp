#include "Environment.h"
#include "TestUmgebung.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST_F(UmgebungTest, FoldersFollowTheirOverrides)
{
    EXPECT_EQ(platform::programFolder(), ordner.programm());
    EXPECT_EQ(platform::windowsFolder(), ordner.windows());
    EXPECT_EQ(platform::tempFolder(), ordner.temp());
    EXPECT_EQ(platform::userConfigFolder(), ordner.registryBenutzer());
    EXPECT_EQ(platform::machineConfigFolder(), ordner.registryMaschine());
    EXPECT_EQ(platform::runtimeFolder(), ordner.laufzeit());
}

TEST_F(UmgebungTest, WindowsFolderDefaultsToThePerUserDataFolder)
{
    EnvGuard ohne("MARVIK_WINDOWS_DIR", QByteArray());
    qunsetenv("MARVIK_WINDOWS_DIR");
    const QString folder = platform::windowsFolder();
    EXPECT_EQ(folder, ordner.daten() + QStringLiteral("/Marvik"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST_F(UmgebungTest, ProgramIniIsNamedAfterTheProgram)
{
    platform::setProgramName(QStringLiteral("Vistrane"));
    EXPECT_EQ(platform::programIniPath(), ordner.programm() + QStringLiteral("/Vistrane.INI"));
    EXPECT_EQ(platform::programFile(), ordner.programm() + QStringLiteral("/vistrane"));
    platform::setProgramName(QStringLiteral("Dorvant"));
    EXPECT_EQ(platform::programIniPath(), ordner.programm() + QStringLiteral("/Dorvant.INI"));
    EXPECT_TRUE(platform::programVersion().startsWith(QStringLiteral("1.")));
}
