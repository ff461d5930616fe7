/*
 * Tests the registry emulation. Each root maps to a registry.ini in its own configuration folder,
 * key paths are normalized and matched without regard to case, keys open for reading or writing,
 * and values are read and written. Files written by hand, oddly spelt sections and roots that
 * cannot be written are covered too, and one parameterized suite runs the same INI checks on
 * IniFile and RegistryIni.
 */
#include "Registry.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using platform::RegistryIni;
using platform::RegistryKey;
using platform::RegistryRoot;


using RegistryTest = UmgebungTest;

TEST_F(RegistryTest, RegistryRootsLiveInTheirConfigurationFolders)
{
    EXPECT_EQ(platform::registryFile(RegistryRoot::CurrentUser), ordner.registryBenutzer() + QStringLiteral("/registry.ini"));
    EXPECT_EQ(platform::registryFile(RegistryRoot::LocalMachine), ordner.registryMaschine() + QStringLiteral("/registry.ini"));
    // Leading and trailing backslashes are dropped and doubled ones collapse, so a lone "\" is
    // stored as the empty path.
    struct {
        const char *pfad;
        const char *gespeichert;
    } const kCases[] = {
        {"\\Software\\Marvik", "Software\\Marvik"},
        {"Software\\\\Marvik\\", "Software\\Marvik"},
        {"\\", ""},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(platform::registryPath(QString::fromLatin1(c.pfad)), QString::fromLatin1(c.gespeichert)) << c.pfad;
}

TEST_F(RegistryTest, RegistryKeysAndValues)
{
    // Opening for reading needs an existing key, while opening for writing creates the key
    // together with its parents.
    EXPECT_FALSE(RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Marvik"), RegistryKey::Access::Read));
    auto key = RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Marvik\\LV\\Pfade"),
                                 RegistryKey::Access::Write);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->writeString(QStringLiteral("Programm"), QStringLiteral("C:\\LV\\LV.EXE")));
    EXPECT_TRUE(key->writeInteger(QStringLiteral("Slot"), 7));

    // Parents exist with their children; paths and names ignore case.
    for (const char *pfad : {"Software", "software\\MARVIK", "\\Software\\Marvik\\LV\\", "SOFTWARE\\marvik\\lv\\pfade"})
        EXPECT_TRUE(RegistryKey::exists(RegistryRoot::CurrentUser, QString::fromLatin1(pfad))) << pfad;
    // Only whole path parts match, so "Marv" and "Soft" are not keys. A child that was never
    // written and the empty path are not keys either, and the machine root stays empty.
    for (const char *pfad : {"Software\\Marv", "Software\\Marvik\\LV\\Pfade\\X", "Soft", ""})
        EXPECT_FALSE(RegistryKey::exists(RegistryRoot::CurrentUser, QString::fromLatin1(pfad))) << pfad;
    EXPECT_FALSE(RegistryKey::exists(RegistryRoot::LocalMachine, QStringLiteral("Software")));

    const auto lesen = RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("software\\marvik\\lv\\PFADE"),
                                         RegistryKey::Access::Read);
    ASSERT_TRUE(lesen);
    EXPECT_EQ(lesen->readString(QStringLiteral("programm")), QStringLiteral("C:\\LV\\LV.EXE"));
    EXPECT_EQ(lesen->readInteger(QStringLiteral("Slot"), -1), 7);
    EXPECT_EQ(lesen->readString(QStringLiteral("Fehlt")), QString());
    // A value stored as a string reads as the default when asked for as an integer.
    EXPECT_EQ(lesen->readInteger(QStringLiteral("Programm"), -1), -1);
    EXPECT_TRUE(lesen->valueExists(QStringLiteral("SLOT")));
    EXPECT_FALSE(lesen->valueExists(QStringLiteral("Fehlt")));

    const auto marvik = RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("Software\\Marvik"), RegistryKey::Access::Read);
    ASSERT_TRUE(marvik);
    EXPECT_TRUE(marvik->hasSubKey(QStringLiteral("lv")));
    EXPECT_FALSE(marvik->hasSubKey(QStringLiteral("QX")));
    // The copy keeps the read access of its source, so writing through it fails.
    auto nurLesen = *marvik;
    EXPECT_FALSE(nurLesen.writeString(QStringLiteral("LANGUAGE"), QStringLiteral("EN")));

    // The current user's file is private; the two roots are separate files.
    EXPECT_EQ(QFile::permissions(platform::registryFile(RegistryRoot::CurrentUser)) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              0);
    // Writes to the current user leave the machine root's file absent.
    EXPECT_EQ(DateiInhalt(platform::registryFile(RegistryRoot::LocalMachine)), QByteArray("<missing>"));
}

TEST_F(RegistryTest, RegistryReadsAFileWrittenByHand)
{
    // etc/Marvik under the test folder is the machine root's folder. The file uses CRLF line ends,
    // has a value ending in a backslash, and has a section without values that still counts as a
    // key.
    ordner.schreibe(QStringLiteral("etc/Marvik/registry.ini"),
                    "[Software\\Marvik\\QX]\r\nPfad=D:\\QX\\\r\n[Software\\Marvik\\LV]\r\n");
    const auto qx = RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("\\Software\\Marvik\\QX"), RegistryKey::Access::Read);
    ASSERT_TRUE(qx);
    EXPECT_EQ(qx->readString(QStringLiteral("Pfad")), QStringLiteral("D:\\QX\\"));
    EXPECT_TRUE(RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("\\Software\\Marvik\\LV"), RegistryKey::Access::Read));
}

// A section spelt with a leading, trailing or doubled "\" is the key of its path: its
// values are read there, and a write changes them there instead of adding a second
// section for the same key.
TEST_F(RegistryTest, RegistryKeyOfASectionSpeltOtherwise)
{
    // The section is spelt with leading, trailing and doubled backslashes, and its lines end in
    // LF.
    const QString datei = ordner.schreibe(QStringLiteral("etc/Marvik/registry.ini"),
                                          "[\\Software\\Marvik\\\\QX\\]\nPfad=D:\\QX\\\n");
    const auto lesen = RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("Software\\Marvik\\QX"),
                                         RegistryKey::Access::Read);
    ASSERT_TRUE(lesen);
    EXPECT_EQ(lesen->readString(QStringLiteral("Pfad")), QStringLiteral("D:\\QX\\"));
    EXPECT_TRUE(lesen->valueExists(QStringLiteral("Pfad")));

    auto schreiben = RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("\\software\\marvik\\qx"),
                                       RegistryKey::Access::Write);
    ASSERT_TRUE(schreiben);
    EXPECT_TRUE(schreiben->writeString(QStringLiteral("Pfad"), QStringLiteral("E:\\QX\\")));
    // The file is compared byte for byte: the section keeps its spelling and its LF line ends, and
    // only the value changes.
    EXPECT_EQ(DateiInhalt(datei), QByteArray("[\\Software\\Marvik\\\\QX\\]\nPfad=E:\\QX\\\n"));
}

// A root whose folder cannot be made, or whose file is read-only, cannot be written
// (these ways fail for root too).
TEST_F(RegistryTest, RegistryWriteFailsWhereTheRootIsNotWritable)
{
    {
        // A regular file stands where the etc folder should be, so no folder can be made below it.
        const QString datei = ordner.schreibe(QStringLiteral("kein-ordner"), "x");
        EnvGuard etc("MARVIK_ETC_DIR", QFile::encodeName(datei));
        EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("Software\\Marvik"), RegistryKey::Access::Write));
    }
    const QString maschine = ordner.schreibe(QStringLiteral("etc/Marvik/registry.ini"), "[Software\\Marvik]\n");
    // Read-only for everybody: opening an existing or a new key for writing fails, while reading
    // still works.
    QFile::setPermissions(maschine, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("Software\\Marvik"), RegistryKey::Access::Write));
    EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("Software\\Neu"), RegistryKey::Access::Write));
    EXPECT_TRUE(RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("Software\\Marvik"), RegistryKey::Access::Read));
}

// The two INI stores behave alike: one suite, run on the INI file and on the
// registry-backed INI.
class IniStoreTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        // The parameter names the store. The fixture makes its own TestOrdner because it does not
        // derive from UmgebungTest.
        if (QByteArray(GetParam()) == "IniFile")
            store = std::make_unique<IniFile>(ordner.wurzel() + QStringLiteral("/a.ini"));
        else
            store = std::make_unique<RegistryIni>(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Marvik\\Test"));
    }
    TestOrdner ordner;
    std::unique_ptr<IniStore> store;
};

TEST_P(IniStoreTest, ReadsBackWhatItWrites)
{
    // Before any write, both stores return the defaults they are given.
    EXPECT_EQ(store->readString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), QStringLiteral("<d>")), QStringLiteral("<d>"));
    EXPECT_EQ(store->readInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 42), 42);

    // Backslashes, a comma and a semicolon must come back as one unchanged string.
    EXPECT_TRUE(store->writeString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), QStringLiteral("C:\\Listen\\, a;b")));
    EXPECT_TRUE(store->writeInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), -17));
    EXPECT_TRUE(store->writeString(QStringLiteral("UsrKonfig"), QStringLiteral("Name"), QStringLiteral("Müller")));

    EXPECT_EQ(store->readString(QStringLiteral("usrkonfig"), QStringLiteral("PFAD"), {}), QStringLiteral("C:\\Listen\\, a;b"));
    EXPECT_EQ(store->readString(QStringLiteral("UsrKonfig"), QStringLiteral("Name"), {}), QStringLiteral("Müller"));
    // Section and key names are matched without regard to case.
    EXPECT_EQ(store->readInteger(QStringLiteral("EINSTELLUNGEN"), QStringLiteral("IntRawKey"), 0), -17);
    // A stored string that is not a number gives the integer default.
    EXPECT_EQ(store->readInteger(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), 5), 5);
    EXPECT_EQ(store->readString(QStringLiteral("UsrKonfig"), QStringLiteral("Fehlt"), QStringLiteral("<d>")), QStringLiteral("<d>"));

    // A second write replaces the earlier value.
    EXPECT_TRUE(store->writeInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 3));
    EXPECT_EQ(store->readInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0), 3);
}

INSTANTIATE_TEST_SUITE_P(BeideSpeicher, IniStoreTest, ::testing::Values("IniFile", "RegistryIni"));
