/*
 * Tests the short date helpers under several locales. KurzDatumFormat gives the locale's short
 * date pattern with a four-digit year. KurzDatumText writes a date in that pattern, and
 * KurzDatumLesen reads one back, throwing EFehler for text that is no valid date. Each case runs
 * under a LocaleGuard for its locale.
 */
#include "KurzDatum.h"

#include "Fehler.h"
#include "LocaleGuard.h"

#include <gtest/gtest.h>

TEST(KurzDatum, FormatHasAFourDigitYear)
{
    // Locales without a numeric short date get "dd.MM.yyyy". Where a locale writes other digits,
    // the text still uses 0 to 9, and the right-to-left marks in the Egyptian pattern stay.
    const struct {
        QLocale locale;
        const char *format;
        const char *text; // of 15 August 2026
    } kFaelle[] = {
        {QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy", "15.08.2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "M/d/yyyy", "8/15/2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy", "15/08/2026"},
        // No numeric short date: a month name ("d MMM yyyy") or a quoted word ("d.MM.yy 'г'.").
        {QLocale::c(), "dd.MM.yyyy", "15.08.2026"},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "dd.MM.yyyy", "15.08.2026"},
        // Digits 0 to 9 also where the locale writes others; marks that are no letters stay.
        {QLocale(QLocale::Persian, QLocale::Iran), "yyyy/M/d", "2026/8/15"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "d\u200f/M\u200f/yyyy", "15\u200f/8\u200f/2026"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.locale.name().toStdString());
        const LocaleGuard locale(f.locale);
        EXPECT_EQ(KurzDatumFormat(), QString::fromUtf8(f.format));
        EXPECT_EQ(KurzDatumText(QDate(2026, 8, 15)), QString::fromUtf8(f.text));
        // Reading the written text must give back the same date.
        EXPECT_EQ(KurzDatumLesen(QString::fromUtf8(f.text)), QDate(2026, 8, 15));
    }
    // An invalid QDate gives an empty string.
    EXPECT_EQ(KurzDatumText(QDate()), QString());
}

TEST(KurzDatum, ReadsLenientlyAndRefusesNoDates)
{
    const LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
    // Spaces around the text and single-digit day or month are accepted, and 29 February is read
    // only in a leap year.
    EXPECT_EQ(KurzDatumLesen(u" 1.8.2026 "), QDate(2026, 8, 1));
    EXPECT_EQ(KurzDatumLesen(u"29.02.2024"), QDate(2024, 2, 29));
    // Empty text, a date that does not exist, a two-digit year, another separator and a word are
    // all refused.
    for (const char16_t *text : {u"", u"29.02.2023", u"15.08.26", u"15/08/2026", u"heute"}) {
        try {
            (void)KurzDatumLesen(text);
            ADD_FAILURE() << "no error for " << QString::fromUtf16(text).toStdString();
        } catch (const EFehler &e) {
            // The error text quotes the input in single quotes.
            EXPECT_EQ(e.text(), u'\'' + QString::fromUtf16(text) + QStringLiteral("' ist kein gültiges Datum."));
        }
    }
}
