/*
 * Tests the display data helpers. They adjust the export file's extension to the chosen output and
 * map stored printer numbers to and from printer list entries. They also convert dates between the
 * stored day-first text, the locale's short date and day numbers. The date tests set the locale
 * through LocaleGuard, because the input mask and the short date format follow it.
 */
#include "AnzeigeDaten.h"

#include "LocaleGuard.h"

#include <gtest/gtest.h>

TEST(AnzeigeDaten, TheExportFileFollowsTheOutput)
{
    // With a report the extension becomes PDF. Without one, only an upper-case PDF turns into XLS
    // and any other extension stays. An empty name with a report gets ".PDF", and a trailing "."
    // counts as an empty extension that PDF replaces.
    const struct {
        const char *datei;
        t_Bericht bericht;
        const char *erwartet;
    } kFaelle[] = {
        {"C:/X.XLS", t_Bericht::Ja, "C:/X.PDF"},
        {"C:/X.PDF", t_Bericht::Nein, "C:/X.XLS"},
        {"C:/X.PDF", t_Bericht::Ja, "C:/X.PDF"},
        {"C:/X.CSV", t_Bericht::Nein, "C:/X.CSV"},
        {"C:/X.CSV", t_Bericht::Ja, "C:/X.PDF"},
        // Only "PDF" in capitals counts as a report's extension.
        {"C:/x.pdf", t_Bericht::Nein, "C:/x.pdf"},
        {"C:/x.pdf", t_Bericht::Ja, "C:/x.PDF"},
        {"", t_Bericht::Ja, ".PDF"},
        {"", t_Bericht::Nein, ""},
        // A "." before the last separator is no extension.
        {"/daten.alt/X", t_Bericht::Ja, "/daten.alt/X.PDF"},
        {"D:\\daten.alt\\X", t_Bericht::Ja, "D:\\daten.alt\\X.PDF"},
        {"/daten.PDF/X", t_Bericht::Nein, "/daten.PDF/X"},
        {"/a/X.tar.PDF", t_Bericht::Nein, "/a/X.tar.XLS"},
        {"/a/X.", t_Bericht::Ja, "/a/X.PDF"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.datei);
        EXPECT_EQ(ExportDateiAnpassen(QString::fromUtf8(f.datei), f.bericht), QString::fromUtf8(f.erwartet));
    }
}

TEST(AnzeigeDaten, PrinterNumbersAndListIndices)
{
    // A negative number is the standard printer at index 0, and number n sits at index n + 1. The
    // result is -1 when that index is not below the count: number 2 with 3 entries would need
    // index 3.
    const struct {
        qint16 drucker;
        int anzahl;
        int index;
    } kIndizes[] = {
        {-1, 1, 0}, {-5, 3, 0}, {0, 3, 1}, {1, 3, 2},
        // A printer that is no longer installed: no selection.
        {2, 3, -1}, {0, 1, -1}, {3, 1, -1},
    };
    for (const auto &f : kIndizes) {
        SCOPED_TRACE(f.drucker);
        EXPECT_EQ(DruckerIndex(f.drucker, f.anzahl), f.index);
    }
    // The reverse mapping: index 0 and below give -1, the standard printer, and index i gives
    // number i - 1, so index 4 gives 3.
    const struct {
        int index;
        qint16 drucker;
    } kNummern[] = {{-1, -1}, {0, -1}, {1, 0}, {4, 3}};
    for (const auto &f : kNummern) {
        SCOPED_TRACE(f.index);
        EXPECT_EQ(DruckerNummer(f.index), f.drucker);
    }
    const QStringList liste = DruckerListe();
    ASSERT_FALSE(liste.isEmpty());
    // The standard printer heads the list, which is why numbers and indices differ by one.
    EXPECT_EQ(liste.first(), QStringLiteral("Windows-Standarddrucker"));
}

TEST(AnzeigeDaten, DateFieldsInTheShortDateFormat)
{
    const LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
    // A QLineEdit input mask: "0" is a required digit, "9" an optional one, the locale's date
    // separator is escaped as a literal, and "_" is the blank character.
    EXPECT_EQ(DatumsEingabeMaske(), QStringLiteral("09\\.09\\.0099;_"));
    EXPECT_EQ(KurzDatumAusGespeichert(QStringLiteral("13.12.2026")), QStringLiteral("13.12.2026"));
    // An impossible stored date such as 31 February gives an empty text instead of a date.
    EXPECT_EQ(KurzDatumAusGespeichert(QStringLiteral("31.02.2026")), QString());
    EXPECT_EQ(KurzDatumAusGespeichert(QStringLiteral("")), QString());
    EXPECT_EQ(KurzDatumAusTagNr(kTagNrUngueltig), QString());

    // Day numbers count from 01.01.1900 as 0, so 1.2.1900 is 31, and the range ends at 31.12.2078
    // with 65378. Days and months are also read without leading zeros.
    const struct {
        const char *text;
        bool gueltig;
        t_TagNr tagNr;
    } kFaelle[] = {
        {"01.01.1900", true, 0},
        {"31.12.2078", true, 65378},
        {"1.2.1900", true, 31},
        {"..", false, 0},
        {"32.01.2026", false, 0},
        // Real dates without a day number cannot be stored.
        {"01.01.2079", false, 0},
        {"31.12.1899", false, 0},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.text);
        // Seeded with 7 so the checks show that a failed conversion leaves the output untouched.
        t_TagNr tagNr = 7;
        QString fehler;
        EXPECT_EQ(TagNrAusKurzDatum(QString::fromUtf8(f.text), tagNr, fehler), f.gueltig);
        EXPECT_EQ(tagNr, f.gueltig ? f.tagNr : 7);
        // Each failure comes with an error text, and a success leaves it empty.
        EXPECT_EQ(fehler.isEmpty(), f.gueltig);
    }
}

TEST(AnzeigeDaten, MaskInAnAmericanLocale)
{
    const LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the separator follows the locale; the digit groups stay the same as in the German mask.
    EXPECT_EQ(DatumsEingabeMaske(), QStringLiteral("09\\/09\\/0099;_"));
}
