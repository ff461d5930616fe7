#include "KeepCopy.h"
#include "AtomicFile.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using KeepCopyTest = UmgebungTest;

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

    const struct {
        QByteArray inhalt;
        const char *kopie;
    } kVersionen[] = {
        {QByteArray("erste\0", 6), "A.KNF.defekt"},
        {QByteArray(), "A.KNF.defekt.2"},
        {QByteArray(70000, 'x'), "A.KNF.defekt.4"},
    };
    for (const auto &v : kVersionen) {
        SCOPED_TRACE(v.kopie);
        ASSERT_TRUE(platform::replaceFile(pfad, v.inhalt));
        EXPECT_EQ(platform::keepCopy(pfad, QStringLiteral(".defekt")), ordnerPfad + QString::fromLatin1(v.kopie));
    }
    ASSERT_TRUE(platform::replaceFile(pfad, "neu"));
    for (const auto &v : kVersionen)
        EXPECT_EQ(DateiInhalt(ordnerPfad + QString::fromLatin1(v.kopie)), v.inhalt) << v.kopie;
    EXPECT_TRUE(QFileInfo(pfad).isSymLink());
    EXPECT_EQ(DateiInhalt(echt), QByteArray("neu"));
    EXPECT_TRUE(QFileInfo(ordnerPfad + QStringLiteral("A.KNF.defekt.3/drin")).isDir());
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
    QTemporaryDir anderes(QStringLiteral("/dev/shm/marvik-XXXXXX"));
    struct stat hier { };
    struct stat dort { };
    if (!anderes.isValid() || ::stat(QFile::encodeName(ordner.daten()).constData(), &hier) != 0
        || ::stat(QFile::encodeName(anderes.path()).constData(), &dort) != 0 || hier.st_dev == dort.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString echt = anderes.path() + QStringLiteral("/C.INI");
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
