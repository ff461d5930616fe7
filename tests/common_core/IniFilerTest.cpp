/*
 * Checks where TIniFiler keeps settings. It uses the program's INI file when the program folder
 * can be written, and otherwise a per-user registry key marked by an "ifInfo" subkey. When neither
 * the folder nor the registry can be written, it falls back to a private temporary folder. The
 * fixture builds a fresh TIniFiler for every read or write, so each check shows what a new
 * instance selects. Name() tells which store was taken: a file path, a key path, or empty when
 * nothing could be stored.
 */
#include "IniFiler.h"

#include "Environment.h"
#include "Registry.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString kSektion = QStringLiteral("UsrKonfig");
const QString kSchluessel = QStringLiteral("Pfad");

// The helpers use company "Marvik" and an empty program key, so the key path ends in the program
// name Dorvant.
class IniFilerTest : public UmgebungTest {
protected:
    QString lesen(const QString &datei = {}) const
    {
        // "<vorgabe>" makes a missing value distinguishable from an empty one.
        return TIniFiler(datei, QStringLiteral("Marvik"), {}, t_IniZugriff::Lesen).ReadString(kSektion, kSchluessel, QStringLiteral("<vorgabe>"));
    }
    QString schreiben(const QString &wert, const QString &datei = {}) const
    {
        TIniFiler ini(datei, QStringLiteral("Marvik"), {}, t_IniZugriff::Schreiben);
        ini.WriteString(kSektion, kSchluessel, wert);
        // Name() is read after the write, so it reports the store the write actually used.
        return ini.Name();
    }
    QString lesenderName() const
    {
        return TIniFiler({}, QStringLiteral("Marvik"), {}, t_IniZugriff::Lesen).Name();
    }
    // The program INI next to the program, read-only (root too must leave it alone).
    QString schreibgeschuetzteIni(const QByteArray &inhalt) const
    {
        const QString pfad = ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), inhalt);
        // No write bit is left for anyone, which makes the file unwritable even for a process run
        // as root.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        return pfad;
    }
    // The fallback folder carries the effective user id, so each user gets its own folder under
    // the temporary directory.
    QString tempOrdner() const { return ordner.temp() + QStringLiteral("/marvik-") + QString::number(::geteuid()); }

    const QString schluessel = QStringLiteral("\\Software\\Marvik\\programm\\Dorvant");
};

} // namespace

TEST_F(IniFilerTest, WritableProgramFolderUsesTheIniFile)
{
    const QString ini = ordner.programm() + QStringLiteral("/Dorvant.INI");
    EXPECT_EQ(lesenderName(), ini);
    // The first read creates the missing file, empty.
    EXPECT_TRUE(QFileInfo(ini).isFile());
    EXPECT_EQ(QFileInfo(ini).size(), 0);
    EXPECT_EQ(lesen(), QStringLiteral("<vorgabe>"));

    // The write lands in the INI, and no CurrentUser registry file is created along the way.
    EXPECT_EQ(schreiben(QStringLiteral("C:\\Listen\\")), ini);
    EXPECT_EQ(lesen(), QStringLiteral("C:\\Listen\\"));
    EXPECT_FALSE(QFile::exists(platform::registryFile(platform::RegistryRoot::CurrentUser)));

    const QString eigene = ordner.programm() + QStringLiteral("/Dorvant");
    // An explicit path without an .INI extension is used as given. A read-increment-write followed
    // by a fresh reader returning 1 shows the value is there for a new instance.
    TIniFiler zaehler(eigene, QStringLiteral("Marvik"), QStringLiteral("Dorvant"), t_IniZugriff::Schreiben);
    EXPECT_EQ(zaehler.Name(), eigene);
    zaehler.WriteInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), zaehler.ReadInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0) + 1);
    EXPECT_EQ(TIniFiler(eigene, {}, {}, t_IniZugriff::Lesen).ReadInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0), 1);
}

TEST_F(IniFilerTest, ReadOnlyIniGoesToTheMarkedRegistryKeyOnWrite)
{
    const QString ini = schreibgeschuetzteIni("[UsrKonfig]\nPfad=aus der Datei\n");

    // No key yet: the read-only file is read.
    EXPECT_EQ(lesenderName(), ini);
    EXPECT_EQ(lesen(), QStringLiteral("aus der Datei"));

    // A write creates the key with its marker and stores there.
    EXPECT_EQ(schreiben(QStringLiteral("neu")), schluessel);
    // The marker subkey "ifInfo" appears beside the section subkey "UsrKonfig", which holds the
    // value.
    EXPECT_TRUE(platform::RegistryKey::exists(platform::RegistryRoot::CurrentUser, schluessel + QStringLiteral("\\ifInfo")));
    const auto sektion = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, schluessel + QStringLiteral("\\UsrKonfig"),
                                                     platform::RegistryKey::Access::Read);
    ASSERT_TRUE(sektion);
    EXPECT_EQ(sektion->readString(kSchluessel), QStringLiteral("neu"));

    // The next read takes the key before the read-only file.
    EXPECT_EQ(lesenderName(), schluessel);
    EXPECT_EQ(lesen(), QStringLiteral("neu"));
}

TEST_F(IniFilerTest, KeyWithoutMarkerIsNeverRead)
{
    schreibgeschuetzteIni("[UsrKonfig]\nPfad=aus der Datei\n");
    auto fremd = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, schluessel + QStringLiteral("\\UsrKonfig"),
                                             platform::RegistryKey::Access::Write);
    ASSERT_TRUE(fremd);
    // The value is written straight into the section subkey without creating "ifInfo", so the key
    // lacks its marker.
    fremd->writeString(kSchluessel, QStringLiteral("aus dem Schluessel"));

    EXPECT_EQ(lesen(), QStringLiteral("aus der Datei"));
}

// The program folder cannot be written (here: it does not exist, which holds for root
// as well) and the user's registry cannot be written either: the user's own temporary
// folder takes the file; a planted temporary folder is refused and nothing is stored.
TEST_F(IniFilerTest, FallsBackToThePrivateTemporaryFolder)
{
    // The program folder points at a path that does not exist.
    EnvGuard programm("MARVIK_PROGRAMM_DIR", QFile::encodeName(ordner.wurzel() + QStringLiteral("/fehlt/programm")));
    // XDG_CONFIG_HOME is pointed at a plain file, so no registry store can be created under it.
    EnvGuard registry("XDG_CONFIG_HOME", QFile::encodeName(ordner.schreibe(QStringLiteral("keine-registry"), "x")));
    const QString ini = ordner.wurzel() + QStringLiteral("/fehlt/programm/Dorvant.INI");

    // With nothing stored anywhere, the read gives the default, and the reader still names the
    // program INI path.
    EXPECT_EQ(lesen(), QStringLiteral("<vorgabe>"));
    EXPECT_EQ(lesenderName(), ini);

    const QString temp = tempOrdner() + QStringLiteral("/Dorvant.INI");
    EXPECT_EQ(schreiben(QStringLiteral("im Temp")), temp);
    EXPECT_EQ(lesenderName(), temp);
    EXPECT_EQ(lesen(), QStringLiteral("im Temp"));

    ASSERT_TRUE(QDir(tempOrdner()).removeRecursively());
    // The private folder is replaced by a symbolic link to the data folder. The write must then
    // store nothing, return an empty name, and create no file at the link's target.
    ASSERT_TRUE(QFile::link(ordner.daten(), tempOrdner()));
    EXPECT_EQ(schreiben(QStringLiteral("verloren")), QString());
    EXPECT_EQ(lesen(), QStringLiteral("<vorgabe>"));
    EXPECT_FALSE(QFile::exists(ordner.daten() + QStringLiteral("/Dorvant.INI")));
}

TEST_F(IniFilerTest, MissingProgramFolderWritesToTheRegistry)
{
    // Only the program folder is missing here; the registry stays writable, so the write goes to
    // the key.
    EnvGuard programm("MARVIK_PROGRAMM_DIR", QFile::encodeName(ordner.wurzel() + QStringLiteral("/fehlt/programm")));
    EXPECT_EQ(lesen(), QStringLiteral("<vorgabe>"));
    EXPECT_FALSE(QFile::exists(platform::registryFile(platform::RegistryRoot::CurrentUser)));
    EXPECT_EQ(schreiben(QStringLiteral("C:\\Listen\\")), schluessel);
    EXPECT_EQ(lesen(), QStringLiteral("C:\\Listen\\"));
}

TEST_F(IniFilerTest, RegistryKeyPath)
{
    // An empty, read-only INI makes every write take the registry path. An empty company drops
    // that path segment, and a program key replaces "Dorvant" as the last segment.
    schreibgeschuetzteIni("");
    struct {
        const char *firma;
        const char *programmSchluessel;
        const char *name;
    } const kCases[] = {
        {"Marvik", "", "\\Software\\Marvik\\programm\\Dorvant"},
        {"", "", "\\Software\\programm\\Dorvant"},
        {"Marvik", "Ablage", "\\Software\\Marvik\\programm\\Ablage"},
        {"", "Ablage", "\\Software\\programm\\Ablage"},
    };
    for (const auto &c : kCases) {
        TIniFiler ini({}, QString::fromLatin1(c.firma), QString::fromLatin1(c.programmSchluessel), t_IniZugriff::Schreiben);
        EXPECT_EQ(ini.Name(), QString::fromLatin1(c.name));
        // Every key created this way carries the "ifInfo" marker.
        EXPECT_TRUE(platform::RegistryKey::exists(platform::RegistryRoot::CurrentUser, ini.Name() + QStringLiteral("\\ifInfo")));
    }
}
