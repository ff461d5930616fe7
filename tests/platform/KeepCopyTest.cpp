#include "KeepCopy.h"
#include "AtomicFile.h"
#include "Systemaufrufe.h"
#include "TestUmgebung.h"
#include "UmaskGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using KeepCopyTest = UmgebungTest;

namespace {

// A folder on another file system than the test folder's, where a second link to a file
// of the test folder cannot be made; invalid when there is none.
std::optional<QTemporaryDir> AnderesDateisystem(const QString &hierOrdner)
{
    std::optional<QTemporaryDir> anderes(std::in_place, QStringLiteral("/dev/shm/marvik-XXXXXX"));
    struct stat hier { };
    struct stat dort { };
    if (!anderes->isValid() || ::stat(QFile::encodeName(hierOrdner).constData(), &hier) != 0
        || ::stat(QFile::encodeName(anderes->path()).constData(), &dort) != 0 || hier.st_dev == dort.st_dev)
        return std::nullopt;
    return anderes;
}

} // namespace

// Each damaged version of a file is kept byte for byte under a name of its own, beside
// the path: what replaces the file afterwards leaves the copy alone, a later copy never
// takes the name of an earlier one or of anything else there, and a link on the way keeps
// the bytes of the file it leads to.
TEST_F(KeepCopyTest, EveryVersionKeptStaysAsItWas)
{
    const QString ordnerPfad = ordner.daten() + u'/';
    const QString echt = ordner.wurzel() + QStringLiteral("/anderswo/A.KNF");
    QDir().mkpath(ordner.wurzel() + QStringLiteral("/anderswo"));
    ASSERT_TRUE(QFile::link(echt, ordnerPfad + QStringLiteral("A.KNF")));
    const QString pfad = ordnerPfad + QStringLiteral("A.KNF");
    // A folder of the third name: it is passed over and stays as it is.
    ASSERT_TRUE(QDir().mkpath(ordnerPfad + QStringLiteral("A.KNF.defekt.3/drin")));

    // A version kept a second time, the file unchanged, gives the name of its copy again.
    enum class Version { Neu, Unveraendert };
    const struct {
        Version version;
        QByteArray inhalt;
        const char *kopie;
    } kVersionen[] = {
        {Version::Neu, QByteArray("erste\0", 6), "A.KNF.defekt"},
        {Version::Unveraendert, QByteArray("erste\0", 6), "A.KNF.defekt"},
        {Version::Neu, QByteArray(), "A.KNF.defekt.2"},
        {Version::Neu, QByteArray(70000, 'x'), "A.KNF.defekt.4"},
        {Version::Unveraendert, QByteArray(70000, 'x'), "A.KNF.defekt.4"},
    };
    for (const auto &v : kVersionen) {
        SCOPED_TRACE(v.kopie);
        if (v.version == Version::Neu) {
            ASSERT_TRUE(platform::replaceFile(pfad, v.inhalt));
        }
        EXPECT_EQ(platform::keepCopy(pfad, QStringLiteral(".defekt")), ordnerPfad + QString::fromLatin1(v.kopie));
    }
    ASSERT_TRUE(platform::replaceFile(pfad, "neu"));
    for (const auto &v : kVersionen)
        EXPECT_EQ(DateiInhalt(ordnerPfad + QString::fromLatin1(v.kopie)), v.inhalt) << v.kopie;
    EXPECT_TRUE(QFileInfo(pfad).isSymLink());
    EXPECT_EQ(DateiInhalt(echt), QByteArray("neu"));
    EXPECT_TRUE(QFileInfo(ordnerPfad + QStringLiteral("A.KNF.defekt.3/drin")).isDir());
    // The link, three copies and the folder: nothing else was made.
    EXPECT_EQ(QDir(ordner.daten()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList({QStringLiteral("A.KNF"), QStringLiteral("A.KNF.defekt"), QStringLiteral("A.KNF.defekt.2"),
                           QStringLiteral("A.KNF.defekt.3"), QStringLiteral("A.KNF.defekt.4")}));
}

// When every name is taken, no copy is made and nothing is touched: the caller must then
// leave the file as it is.
TEST_F(KeepCopyTest, NoCopyWhenEveryNameIsTaken)
{
    const QString pfad = ordner.schreibe(QStringLiteral("data/B.KNF"), "kaputt");
    QStringList namen = {pfad + QStringLiteral(".defekt")};
    for (int n = 2; n <= 9; ++n)
        namen.append(pfad + QStringLiteral(".defekt.") + QString::number(n));
    for (const QString &name : namen)
        ASSERT_TRUE(QDir().mkdir(name));
    QString fehler;
    EXPECT_EQ(platform::keepCopy(pfad, QStringLiteral(".defekt"), &fehler), QString());
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(DateiInhalt(pfad), QByteArray("kaputt"));
    EXPECT_EQ(QDir(ordner.daten()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 10);
}

// A file on another file system (here behind a link) cannot get a second name beside the
// link: its bytes are copied.
TEST_F(KeepCopyTest, AFileOnAnotherFileSystemIsCopied)
{
    const std::optional<QTemporaryDir> anderes = AnderesDateisystem(ordner.daten());
    if (!anderes)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString echt = anderes->path() + QStringLiteral("/C.INI");
    const QByteArray inhalt(200000, '\x7f');
    ASSERT_TRUE(platform::replaceFile(echt, inhalt));
    const QString pfad = ordner.daten() + QStringLiteral("/C.INI");
    ASSERT_TRUE(QFile::link(echt, pfad));
    const QString kopie = platform::keepCopy(pfad, QStringLiteral(".defekt"));
    EXPECT_EQ(kopie, pfad + QStringLiteral(".defekt"));
    ASSERT_TRUE(platform::replaceFile(pfad, "neu"));
    EXPECT_EQ(DateiInhalt(kopie), inhalt);
    EXPECT_FALSE(QFileInfo(kopie).isSymLink());
}

// A copy of its bytes is never more open than the file: a copy of an owner-only file (the
// program INI holds the e-mail password) cannot be read by others at any moment, from its
// creation on, whatever the umask; one of a file that others may read gets its mode too,
// but only once all its bytes are in it. The copy is made in a child that stops at every
// system call; the folder is looked at at each stop.
TEST_F(KeepCopyTest, ACopyOfTheBytesIsNeverMoreOpenThanItsFile)
{
    const std::optional<QTemporaryDir> anderes = AnderesDateisystem(ordner.daten());
    if (!anderes)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const struct {
        const char *name;
        mode_t rechte;
        mode_t umask;
        int unfertig; // every bit the copy had before all its bytes were in it
    } kFaelle[] = {
        {"D.INI", 0600, 022, 0600},
        {"E.INI", 0600, 0, 0600},
        {"F.INI", 0644, 077, 0600},
        {"G.INI", 0666, 0, 0600},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        const QString echt = anderes->path() + u'/' + QString::fromLatin1(f.name);
        ASSERT_TRUE(platform::replaceFile(echt, "Passwort=geheim\n"));
        ASSERT_EQ(::chmod(QFile::encodeName(echt).constData(), f.rechte), 0);
        const QString name = QString::fromLatin1(f.name);
        const QString ordnerPfad = ordner.daten() + u'/' + name + QStringLiteral(".d");
        ASSERT_TRUE(QDir().mkpath(ordnerPfad));
        const QString pfad = ordnerPfad + u'/' + name;
        ASSERT_TRUE(QFile::link(echt, pfad));
        const QString kopie = pfad + QStringLiteral(".defekt");

        t_OrdnerRechte beobachter(ordnerPfad);
        const UmaskGuard umask(f.umask);
        const t_Verfolgung verfolgung = BeiJedemSystemaufruf(
            [&] { return platform::keepCopy(pfad, QStringLiteral(".defekt")) == kopie; }, std::ref(beobachter));
        if (verfolgung == t_Verfolgung::NichtMoeglich)
            GTEST_SKIP() << "no child process can be traced here";
        ASSERT_EQ(verfolgung, t_Verfolgung::Fertig);
        const auto ergebnis = beobachter.Ergebnis();
        ASSERT_EQ(ergebnis.count(name + QStringLiteral(".defekt")), 1u);
        const t_EintragRechte &gesehen = ergebnis.at(name + QStringLiteral(".defekt"));
        EXPECT_EQ(gesehen.rechte, int(f.rechte)) << std::oct << gesehen.rechte;
        EXPECT_EQ(gesehen.rechteUnfertig, f.unfertig) << std::oct << gesehen.rechteUnfertig;
        struct stat info { };
        ASSERT_EQ(::lstat(QFile::encodeName(kopie).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, f.rechte);
        EXPECT_EQ(DateiInhalt(kopie), QByteArray("Passwort=geheim\n"));
    }
}
