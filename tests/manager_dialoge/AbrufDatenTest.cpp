/*
 * Tests the helpers behind the retrieval data: retrieval numbers shown with two digits and stepped
 * with wrap-around between 1 and 16, job names read from the abruf section of the display
 * program's INI, and the search for a parameter file's newest result log. The fixture writes files
 * below its test root and gives each one a modification time, so the log search can be checked by
 * age. Each test builds its own files and calls the free functions directly.
 */
#include "AbrufDaten.h"

#include "TestUmgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class AbrufDatenTest : public UmgebungTest {
protected:
    // A file below the test root with the modification time given in seconds after a
    // fixed moment.
    QString datei(const QString &relativ, int sekunden) const
    {
        // The file's content is the text "log" and plays no part; only its name and time matter.
        const QString pfad = ordner.schreibe(relativ, "log");
        QFile f(pfad);
        // setFileTime works only on an open file, so the file is opened first. Both checks are
        // EXPECTs, so a failure is reported without stopping the test.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(8, 0)).addSecs(sekunden),
                                  QFileDevice::FileModificationTime));
        return pfad;
    }
    // The log folder ends in a slash, because the search result is compared as this folder joined
    // directly with the file name.
    [[nodiscard]] QString log() const { return ordner.wurzel() + QStringLiteral("/log/"); }
};

} // namespace

TEST(AbrufNummer, TwoDigitsAndWrappingSteps)
{
    // Numbers below 10 get a leading zero; two-digit numbers stay as they are.
    const struct {
        int nummer;
        const char *text;
    } kTexte[] = {{1, "01"}, {9, "09"}, {10, "10"}, {16, "16"}};
    for (const auto &f : kTexte)
        EXPECT_EQ(AbrufNummerText(f.nummer), QString::fromLatin1(f.text));
    // Steps wrap at both ends: 16 + 1 gives 1 and 1 - 1 gives 16, while 15 + 1 stays at 16 and 2 -
    // 1 at 1.
    const struct {
        int nummer, schritt, ziel;
    } kSchritte[] = {{16, 1, 1}, {1, -1, 16}, {5, 1, 6}, {5, -1, 4}, {15, 1, 16}, {2, -1, 1}};
    for (const auto &f : kSchritte) {
        SCOPED_TRACE(f.nummer);
        EXPECT_EQ(AbrufNummerSchritt(f.nummer, f.schritt), f.ziel);
    }
}

TEST_F(AbrufDatenTest, JobNamesFromTheDisplayProgramsIni)
{
    // Section and key names match without regard to case ("[abruf]", "job-konfig.1"). A key in
    // another section, such as the 7 in [Andere], is not taken.
    const QString ini = ordner.schreibe(QStringLiteral("lumivar/LumiVAR.INI"),
                                        "[Andere]\nJob-Konfig.7=falsch\n"
                                        "[abruf]\njob-konfig.1=Nord\nJob-Konfig.16=S\xFC" "d\n"
                                        "Job-Konfig.07=mit Null\n"
                                        "Job-Konfig.2=0123456789012345678901234567890123456789Rest\n");
    t_JobNamen namen;
    ASSERT_TRUE(JobNamenAusIni(ini, namen));
    EXPECT_EQ(namen[0], QStringLiteral("Nord"));
    // Names are cut to 40 characters, so the "Rest" after them is dropped.
    EXPECT_EQ(namen[1], QStringLiteral("0123456789012345678901234567890123456789"));
    // A job without a key gets "Info" and its two-digit number, here job 3 at index 2.
    EXPECT_EQ(namen[2], QStringLiteral("Info03"));
    // The key names the job without a leading zero.
    EXPECT_EQ(namen[6], QStringLiteral("Info07"));
    EXPECT_EQ(namen[9], QStringLiteral("Info10"));
    EXPECT_EQ(namen[15], QStringLiteral("Süd"));
}

TEST_F(AbrufDatenTest, NoIniLeavesTheNames)
{
    t_JobNamen namen;
    namen.fill(QStringLiteral("alt"));
    // A missing file and a folder standing in the file's place both return false, and neither
    // touches the names.
    EXPECT_FALSE(JobNamenAusIni(ordner.wurzel() + QStringLiteral("/fehlt/LumiVAR.INI"), namen));
    QDir().mkpath(ordner.wurzel() + QStringLiteral("/ordner/LumiVAR.INI"));
    EXPECT_FALSE(JobNamenAusIni(ordner.wurzel() + QStringLiteral("/ordner/LumiVAR.INI"), namen));
    EXPECT_EQ(namen[6], QStringLiteral("alt"));
}

TEST_F(AbrufDatenTest, TheNewestLogOfTheParameterFile)
{
    datei(QStringLiteral("log/NORD_1.log"), 10);
    datei(QStringLiteral("log/NORD_3.LOG"), 30);
    datei(QStringLiteral("log/NORD_2.log"), 20);
    // NORDOST_9.log is newer but does not count, because the name must be the base name followed
    // by "_".
    datei(QStringLiteral("log/NORDOST_9.log"), 90);
    datei(QStringLiteral("log/SUED_9.log"), 90);
    datei(QStringLiteral("log/Schedule.log"), 99);
    // A folder whose name matches the log pattern is passed over.
    QDir().mkpath(log() + QStringLiteral("NORD_9.log"));
    // The base name is taken from the parameter file's path without folder and extension. It
    // matches without regard to case, and so does the ".LOG" extension.
    EXPECT_EQ(ErgebnisProtokollSuchen(log(), QStringLiteral("/para/NORD.VPA")), log() + QStringLiteral("NORD_3.LOG"));
    EXPECT_EQ(ErgebnisProtokollSuchen(log(), QStringLiteral("/para/nord.vpa")), log() + QStringLiteral("NORD_3.LOG"));
}

TEST_F(AbrufDatenTest, WithoutOwnLogsTheScheduleLog)
{
    datei(QStringLiteral("log/SUED_1.log"), 10);
    datei(QStringLiteral("log/Schedule.log"), 5);
    // SUED_1.log belongs to another parameter file, so Schedule.log is taken as the fallback even
    // though it is older.
    EXPECT_EQ(ErgebnisProtokollSuchen(log(), QStringLiteral("/para/NORD.VPA")), log() + QStringLiteral("Schedule.log"));
    // Without a log folder the result is empty.
    EXPECT_EQ(ErgebnisProtokollSuchen(QString(), QStringLiteral("/para/SUED.VPA")), QString());
    QFile::remove(log() + QStringLiteral("Schedule.log"));
    // With neither its own logs nor Schedule.log, the result is empty.
    EXPECT_EQ(ErgebnisProtokollSuchen(log(), QStringLiteral("/para/NORD.VPA")), QString());
}

TEST_F(AbrufDatenTest, OfEqualTimesTheFirstByName)
{
    // Written in the reverse of name order, so a listing in creation order would differ.
    datei(QStringLiteral("log/NORD_c.log"), 50);
    datei(QStringLiteral("log/NORD_b.log"), 50);
    datei(QStringLiteral("log/NORD_a.log"), 40);
    // NORD_b and NORD_c share the newest time and the name order picks NORD_b. A parameter file
    // given without a folder works too.
    EXPECT_EQ(ErgebnisProtokollSuchen(log(), QStringLiteral("NORD.VPA")), log() + QStringLiteral("NORD_b.log"));
}
