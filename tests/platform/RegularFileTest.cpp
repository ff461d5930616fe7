/*
 * Checks readRegularFile against regular files, a FIFO, a folder, symbolic links and missing paths
 * in a temporary folder. Each case must finish within a second and leave the output buffer holding
 * exactly what was read, or nothing.
 */
#include "RegularFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::ReadResult;
using platform::readRegularFile;

namespace {

// Writes the bytes and returns the path, so each setup fits on one line; a failed open counts as a
// test failure.
QString Schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return pfad;
}

} // namespace

TEST(RegularFileTest, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElseAtOnce)
{
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    const QString datei = Schreiben(d + QStringLiteral("datei"), "0123456789");
    const QString leer = Schreiben(d + QStringLiteral("leer"), {});
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + QStringLiteral("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), d + QStringLiteral("null-link")));
    ASSERT_TRUE(QFile::link(datei, d + QStringLiteral("datei-link")));
    ASSERT_TRUE(QFile::link(d + QStringLiteral("fehlt"), d + QStringLiteral("toter-link")));
    ASSERT_TRUE(QDir().mkdir(d + QStringLiteral("ordner")));

    // The limit caps what is read: 4 of 10 bytes gives "0123", and 0 gives an empty Ok. A path
    // below a regular file counts as missing, while a FIFO, a link to /dev/zero and a folder count
    // as not readable.
    struct {
        const char *name;
        qint64 limit;
        ReadResult ergebnis;
        QByteArray inhalt;
    } const kCases[] = {
        {"datei", 100, ReadResult::Ok, "0123456789"},
        {"datei", 10, ReadResult::Ok, "0123456789"},
        {"datei", 4, ReadResult::Ok, "0123"},
        {"datei", 0, ReadResult::Ok, ""},
        {"leer", 100, ReadResult::Ok, ""},
        {"datei-link", 11, ReadResult::Ok, "0123456789"},
        {"fehlt", 100, ReadResult::Missing, ""},
        {"fehlt/unter", 100, ReadResult::Missing, ""},
        {"datei/unter", 100, ReadResult::Missing, ""},
        {"toter-link", 100, ReadResult::Missing, ""},
        {"pipe", 100, ReadResult::NotReadable, ""},
        {"null-link", 1000000, ReadResult::NotReadable, ""},
        {"ordner", 100, ReadResult::NotReadable, ""},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts non-empty so each case shows that the output is replaced, also when the read
        // fails.
        QByteArray inhalt = "alt";
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_EQ(readRegularFile(d + QLatin1String(c.name), c.limit, &inhalt), c.ergebnis);
        EXPECT_LT(uhr.elapsed(), 1000) << "refused at once";
        EXPECT_EQ(inhalt, c.inhalt);
    }
    QByteArray inhalt;
    EXPECT_EQ(readRegularFile(QStringLiteral("/dev/zero"), 1000000, &inhalt), ReadResult::NotReadable);
    EXPECT_EQ(readRegularFile(QString(), 10, &inhalt), ReadResult::Missing);
}
