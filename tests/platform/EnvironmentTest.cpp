#include "Environment.h"
#include "Systemaufrufe.h"
#include "TestUmgebung.h"
#include "UmaskGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using EnvironmentTest = UmgebungTest;

TEST_F(EnvironmentTest, FoldersFollowTheirOverrides)
{
    EXPECT_EQ(platform::programFolder(), ordner.programm());
    EXPECT_EQ(platform::windowsFolder(), ordner.windows());
    EXPECT_EQ(platform::tempFolder(), ordner.temp());
    EXPECT_EQ(platform::userConfigFolder(), ordner.registryBenutzer());
    EXPECT_EQ(platform::machineConfigFolder(), ordner.registryMaschine());
    EXPECT_EQ(platform::runtimeFolder(), ordner.laufzeit());
}

TEST_F(EnvironmentTest, WindowsFolderDefaultsToThePerUserDataFolder)
{
    EnvGuard ohne("MARVIK_WINDOWS_DIR", QByteArray());
    qunsetenv("MARVIK_WINDOWS_DIR");
    const QString folder = platform::windowsFolder();
    EXPECT_EQ(folder, ordner.daten() + QStringLiteral("/Marvik"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

// The per-user folders hold the ring log and the user's registry: every folder made on
// the way to one is owner-only from its creation on, whatever the umask, so that nobody
// else can put a file or a link into it before it is closed. The folders are made in a
// child that stops at every system call; they are looked at at each stop.
TEST_F(EnvironmentTest, APrivateFolderIsNeverOpenToOthers)
{
    const QStringList neu = {ordner.wurzel() + QStringLiteral("/privat"), ordner.wurzel() + QStringLiteral("/privat/a"),
                             ordner.wurzel() + QStringLiteral("/privat/a/Marvik")};
    int gesehen = 0;
    const auto beobachten = [&] {
        for (const QString &pfad : neu) {
            struct stat info { };
            if (::lstat(QFile::encodeName(pfad).constData(), &info) == 0)
                gesehen |= int(info.st_mode & 07777);
        }
    };
    const UmaskGuard umask(0);
    const t_Verfolgung verfolgung =
        BeiJedemSystemaufruf([&] { return platform::ensurePrivateFolder(neu.last()); }, beobachten);
    if (verfolgung == t_Verfolgung::NichtMoeglich)
        GTEST_SKIP() << "no child process can be traced here";
    ASSERT_EQ(verfolgung, t_Verfolgung::Fertig);
    EXPECT_EQ(gesehen, 0700) << std::oct << gesehen;
    EXPECT_TRUE(QFileInfo(neu.last()).isDir());
}

TEST_F(EnvironmentTest, ProgramIniIsNamedAfterTheProgram)
{
    platform::setProgramName(QStringLiteral("Vistrane"));
    EXPECT_EQ(platform::programIniPath(), ordner.programm() + QStringLiteral("/Vistrane.INI"));
    EXPECT_EQ(platform::programFile(), ordner.programm() + QStringLiteral("/vistrane"));
    platform::setProgramName(QStringLiteral("Dorvant"));
    EXPECT_EQ(platform::programIniPath(), ordner.programm() + QStringLiteral("/Dorvant.INI"));
    EXPECT_TRUE(platform::programVersion().startsWith(QStringLiteral("1.")));
}

TEST_F(EnvironmentTest, PrivateTempFolderBelongsToTheUserAlone)
{
    const QString erwartet = ordner.temp() + QStringLiteral("/marvik-") + QString::number(::geteuid());
    EXPECT_EQ(platform::privateTempFolder(), erwartet);
    EXPECT_EQ(QFile::permissions(erwartet) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              0);

    // A folder of the user's own that others may enter is closed again.
    QFile::setPermissions(erwartet, QFile::permissions(erwartet) | QFileDevice::WriteOther | QFileDevice::ExeOther);
    EXPECT_EQ(platform::privateTempFolder(), erwartet);
    EXPECT_EQ(QFile::permissions(erwartet) & QFileDevice::WriteOther, 0);

    // A link planted under the name is refused, and so is a folder of another user.
    ASSERT_TRUE(QDir(erwartet).removeRecursively());
    ASSERT_TRUE(QFile::link(ordner.daten(), erwartet));
    EXPECT_EQ(platform::privateTempFolder(), QString());
    QFile::remove(erwartet);
    if (istRoot()) {
        ASSERT_TRUE(QDir().mkdir(erwartet));
        ASSERT_EQ(::chown(QFile::encodeName(erwartet).constData(), 65534, 65534), 0);
        EXPECT_EQ(platform::privateTempFolder(), QString());
    }
}
