/*
 * Tests reading parameter files, which begin with a header that kopf builds: a length byte, the
 * header text closed by 0x1a, and zeros up to 81 bytes. The header's signature and "Version x.y"
 * or "x,y" are checked against the globals ParameterKennung, ParameterVersionMin and
 * ParameterVersionMax, which the fixture sets before each test and its WertGuards restore
 * afterwards. LeseVisualisierungsparameter sets those globals itself for .VPA files, and
 * LeseParameterDatei falls back to a standard file, a notice or silence according to its mode. The
 * results seen are 0 on success, 16 for another signature, 17 for a version out of range, 46 for a
 * missing file and 47 for a wrong size. The DatumZeit tests cover day numbers and date-time
 * values.
 */
#include "BedienerAufzeichnung.h"
#include "Fehler.h"
#include "ParameterDatei.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QFile>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

QByteArray kopf(const QByteArray &text)
{
    // The text plus the end mark must fit in 80 bytes; a 20-byte text gives length byte 21, 21
    // bytes and 59 zeros, 81 bytes in all.
    const QByteArray voll = text + '\x1a';
    return char(voll.size()) + voll + QByteArray(80 - voll.size(), '\0');
}

// A visualisation parameter file: record of 140814 bytes with the dates at record offset
// 140154 and 140156, the content number at 140158 and the relevant-data number at 140159.
QByteArray vpa(const QByteArray &kopfText, quint8 inhalt, qsizetype mehr = 0)
{
    // Filler bytes of 0x55 make the record, and `mehr` adds or removes bytes so that a wrong size
    // can be tested.
    QByteArray satz(140814 + mehr, '\x55');
    satz[140154] = char(0xAC); // 36524 = 0x8EAC, 01.01.2000
    satz[140155] = char(0x8E);
    satz[140156] = char(0xB4); // 46772 = 0xB6B4, 22.01.2028
    satz[140157] = char(0xB6);
    satz[140158] = char(inhalt);
    // 9 is the relevant-data number that a successful read returns.
    satz[140159] = char(9);
    return kopf(kopfText) + satz;
}

class ParameterTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        ParameterEndung = QStringLiteral(".PAR");
        ParameterKennung.clear();
        ParameterVersionMin = 1;
        ParameterVersionMax = 2;
    }

    // The guards take their values before SetUp runs and restore them when the fixture is
    // destroyed, because these tests and LeseVisualisierungsparameter change the globals.
    WertGuard<QString> endung{ParameterEndung};
    WertGuard<QString> kennung{ParameterKennung};
    WertGuard<quint8> versionMin{ParameterVersionMin};
    WertGuard<quint8> versionMax{ParameterVersionMax};
};

} // namespace

TEST_F(ParameterTest, VisualisationParameters)
{
    const struct {
        const char *fall;
        QByteArray inhalt;
        quint8 ergebnis;
        int inhaltIndex;
        quint8 relevant;
        t_TagNr von, bis;
    } kFaelle[] = {
        {"signature and 1,", vpa(" Lumivar Version 1,0 Visualisierungsparameter", 5), 0, 4, 9, 36524, 46772},
        {"1.", vpa(" Lumivar Version 1.0", 1), 0, 0, 9, 36524, 46772},
        {"content 0 keeps the index", vpa(" Lumivar Version 1.0", 0), 0, 7, 9, 36524, 46772},
        {"version 3 only", vpa(" Lumivar Version 3.0", 5), 17, 7, 1, 2, 3},
        {"version 2 no longer", vpa(" Lumivar Version 2.0", 5), 17, 7, 1, 2, 3},
        {"other signature", vpa(" Corbalt Version 1.0", 5), 16, 7, 1, 2, 3},
        {"signature in other case", vpa(" LUMIVAR Version 1.0", 5), 16, 7, 1, 2, 3},
        {"one byte more", vpa(" Lumivar Version 1.0", 5, 1), 47, 7, 1, 2, 3},
        {"one byte less", vpa(" Lumivar Version 1.0", 5, -1), 47, 7, 1, 2, 3},
        {"header only", kopf(" Lumivar Version 1.0"), 47, 7, 1, 2, 3},
        {"no header", QByteArray("Lumivar 1."), 47, 7, 1, 2, 3},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        const QString pfad = ordner.schreibe(QStringLiteral("data/ANZEIGE.VPA"), f.inhalt);
        // The outputs start at 7, 1, 2 and 3 so the failing cases show they are left untouched.
        int inhaltIndex = 7;
        quint8 relevant = 1;
        t_TagNr von = 2;
        t_TagNr bis = 3;
        // A content number of 5 gives index 4 and 1 gives 0, while 0 leaves the index as it was;
        // the signature is compared with case, and the record size must be exact.
        EXPECT_EQ(LeseVisualisierungsparameter(pfad, inhaltIndex, relevant, von, bis), f.ergebnis);
        EXPECT_EQ(inhaltIndex, f.inhaltIndex);
        EXPECT_EQ(relevant, f.relevant);
        EXPECT_EQ(von, f.von);
        EXPECT_EQ(bis, f.bis);
    }
    // The read sets the globals for visualisation files, so version 2 lies above the maximum of 1.
    EXPECT_EQ(ParameterEndung, QStringLiteral(".VPA"));
    EXPECT_EQ(ParameterKennung, QStringLiteral("Lumivar"));
    EXPECT_EQ(ParameterVersionMax, 1);
}

TEST_F(ParameterTest, VisualisationFileFoundByNameReadOnlyAndInAnyExtensionCase)
{
    int inhaltIndex = 0;
    quint8 relevant = 0;
    t_TagNr von = 0;
    t_TagNr bis = 0;
    // The extension of the name given does not count: name before the first "." + ".VPA".
    const QString pfad = ordner.schreibe(QStringLiteral("data/A.vpa"), vpa(" Lumivar Version 1.0", 3));
    ASSERT_TRUE(QFile::setPermissions(pfad, QFileDevice::ReadOwner));
    // A content number of 3 gives index 2; the file is read-only and named "A.vpa", yet "A.b.c"
    // finds it.
    EXPECT_EQ(LeseVisualisierungsparameter(ordner.daten() + QStringLiteral("/A.b.c"), inhaltIndex, relevant, von, bis), 0);
    EXPECT_EQ(inhaltIndex, 2);
    EXPECT_EQ(LeseVisualisierungsparameter(ordner.daten() + QStringLiteral("/B.VPA"), inhaltIndex, relevant, von, bis),
              46);
}

TEST_F(ParameterTest, FallsBackToStandard)
{
    // Both files carry the same header and 8 data bytes, matching the size 8 passed below.
    const QByteArray standard = kopf(" Dorvant Version 1.0 PAR") + QByteArray("standard");
    const QByteArray eigen = kopf(" Dorvant Version 1.0 PAR") + QByteArray("eigenxxx");
    const struct {
        const char *fall;
        const char *name;
        bool mitStandard;
        quint8 modus;
        quint8 ergebnis;
        QByteArray daten;
        int hinweise;
    } kFaelle[] = {
        {"own file", "EIGEN", true, pm_Standard, 0, "eigenxxx", 0},
        {"missing: standard read", "FEHLT", true, pm_Standard, 46, "standard", 0},
        {"missing, no standard: notice", "FEHLT", false, pm_Standard, 46, "vorher", 1},
        {"standard itself missing", "STANDARD", false, pm_Standard, 46, "vorher", 0},
        {"damaged: standard read", "KAPUTT", true, pm_Standard, 47, "standard", 0},
        {"notice mode", "FEHLT", true, pm_Hinweis, 46, "vorher", 1},
        {"notice only when missing", "KAPUTT", true, pm_Hinweis, 47, "vorher", 0},
        {"quiet", "FEHLT", true, pm_Still, 46, "vorher", 0},
    };
    ordner.schreibe(QStringLiteral("data/EIGEN.PAR"), eigen);
    // One byte longer than the expected size, so reading it gives 47.
    ordner.schreibe(QStringLiteral("data/KAPUTT.PAR"), eigen + 'x');
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        // Set again in each case so every case starts from the same signature.
        ParameterKennung = QStringLiteral("Dorvant");
        QFile::remove(ordner.daten() + QStringLiteral("/STANDARD.PAR"));
        if (f.mitStandard)
            ordner.schreibe(QStringLiteral("data/STANDARD.PAR"), standard);
        t_BedienerAufzeichnung bediener;
        QByteArray daten = "vorher";
        // With pm_Standard a missing or damaged file reads STANDARD but keeps its own result; with
        // no standard, or with pm_Hinweis on a missing file, the data stays "vorher" and one
        // notice is shown; STANDARD itself missing gives no notice.
        EXPECT_EQ(LeseParameterDatei(ordner.daten(), QString::fromLatin1(f.name), daten, f.modus, 8), f.ergebnis);
        EXPECT_EQ(daten, f.daten);
        EXPECT_EQ(bediener.texte(),
                  QStringList(f.hinweise, QStringLiteral("Neue Datei. Eine Taste drücken ...")));
    }
}

TEST_F(ParameterTest, EmptySignatureBecomesTheFirstFileName)
{
    ordner.schreibe(QStringLiteral("data/PROFIL.PAR"), kopf(" PROFIL Version 2,1") + QByteArray("12"));
    ordner.schreibe(QStringLiteral("data/ANDERS.PAR"), kopf(" ANDERS Version 2,1") + QByteArray("34"));
    QByteArray daten;
    // A missing file leaves the signature empty.
    EXPECT_EQ(LeseParameterDatei(ordner.daten(), QStringLiteral("NIX"), daten, pm_Still, 2), 46);
    EXPECT_TRUE(ParameterKennung.isEmpty());
    // An empty signature is taken from the first file read successfully.
    EXPECT_EQ(LeseParameterDatei(ordner.daten(), QStringLiteral("PROFIL"), daten, pm_Still, 2), 0);
    EXPECT_EQ(daten, QByteArray("12"));
    EXPECT_EQ(ParameterKennung, QStringLiteral("PROFIL"));
    // ANDERS now fails the signature check, and the data from PROFIL is kept.
    EXPECT_EQ(LeseParameterDatei(ordner.daten(), QStringLiteral("ANDERS"), daten, pm_Still, 2), 16);
    EXPECT_EQ(daten, QByteArray("12"));
}

TEST(DatumZeit, DayNumbersAndDateTimeValues)
{
    const struct {
        double datumZeit;
        t_TagNr tagNr;
    } kFaelle[] = {
        {2.0, 0},            // 01.01.1900
        {2.99, 0},
        {61.0, 59},          // 01.03.1900
        {36526.0, 36524},    // 01.01.2000
        {36526.75, 36524},
        {46372.5, 46370},    // 16.12.2026, noon
        {65380.0, 65378},    // 31.12.2078
        {65380.999, 65378},
        {65381.0, kTagNrUngueltig},
        {1.999, kTagNrUngueltig},
        {-5.0, kTagNrUngueltig},
        {1e300, kTagNrUngueltig},
        {std::numeric_limits<double>::quiet_NaN(), kTagNrUngueltig},
        {std::numeric_limits<double>::infinity(), kTagNrUngueltig},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.datumZeit);
        // The day number is the whole part minus 2, valid from 2.0 to below 65381; anything else,
        // NaN and infinity included, gives kTagNrUngueltig.
        EXPECT_EQ(TagNrAusDateTime(f.datumZeit), f.tagNr);
        if (f.tagNr != kTagNrUngueltig) {
            // Converting back gives the whole day without its fraction.
            EXPECT_EQ(DateTimeAusTagNr(f.tagNr), std::floor(f.datumZeit));
        }
    }
    // The invalid day number cannot be converted back and throws.
    EXPECT_THROW(DateTimeAusTagNr(kTagNrUngueltig), EFehler);
}

TEST(DatumZeit, DateTimeOfALocalMoment)
{
    const struct {
        QDateTime zeit;
        double datumZeit;
    } kFaelle[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(2026, 12, 16), QTime(12, 0)), 46372.5},
        {QDateTime(QDate(2026, 12, 16), QTime(18, 0)), 46372.75},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 864)), 36526.00001},
        {QDateTime(), 0.0},
    };
    for (const auto &f : kFaelle)
        EXPECT_DOUBLE_EQ(DateTimeAusQDateTime(f.zeit), f.datumZeit) << f.zeit.toString().toStdString();
}
