/*
 * Checks the date and time helpers. Day numbers (t_TagNr) count from 1 January 1900 as 0 up to
 * kTagNrLetzter, 31 December 2078 = 65378, with kTagNrUngueltig for anything else. Date and time
 * texts are written and read through masks, where runs of lowercase d, m, y, n, w, h and s are
 * fields. The tests also cover picture-field primitives, adding periods, and the DatumsBereich
 * period codes. FakeClock fixes "now" and LocaleGuard fixes the default QLocale, so the expected
 * texts and numbers do not depend on the machine.
 */
#include "KR_Datum.h"

#include "FakeClock.h"
#include "Fehler.h"
#include "LocaleGuard.h"

#include <QDate>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// An invalid day number yields 0, 0, 0, so the QDate built from it is invalid and compares unequal
// to any real date.
QDate datumVon(t_TagNr tagNr)
{
    qint32 d = 0;
    qint32 m = 0;
    qint32 y = 0;
    DatumAusTagNr(tagNr, d, m, y);
    return QDate(y, m, d);
}

// This German locale supplies month names such as "März" and "Sept" wherever a test installs it
// with LocaleGuard.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

} // namespace

// Compares every day number against the std::chrono civil calendar. ASSERT stops at the first
// mismatch, so one fault does not produce tens of thousands of failures.
TEST(TagNr, RoundTripOverTheWholeRangeAgreesWithTheGregorianCalendar)
{
    using namespace std::chrono;
    const sys_days tag0{year{1900} / January / 1};
    for (int n = 0; n <= kTagNrLetzter; ++n) {
        const sys_days tag = tag0 + days{n};
        const year_month_day ymd{tag};
        const qint32 erwartetTag = static_cast<qint32>(unsigned(ymd.day()));
        const qint32 erwartetMonat = static_cast<qint32>(unsigned(ymd.month()));
        const qint32 erwartetJahr = static_cast<qint32>(int(ymd.year()));

        qint32 d = 0;
        qint32 m = 0;
        qint32 y = 0;
        DatumAusTagNr(static_cast<t_TagNr>(n), d, m, y);
        ASSERT_EQ(d, erwartetTag) << "day number " << n;
        ASSERT_EQ(m, erwartetMonat) << "day number " << n;
        ASSERT_EQ(y, erwartetJahr) << "day number " << n;
        ASSERT_TRUE(DatumGueltig(d, m, y)) << "day number " << n;
        ASSERT_EQ(TagNrAusDatum(d, m, y), n);
        // c_encoding counts Sunday as 0, so WochentagAusTagNr uses 0 for Sunday through 6 for
        // Saturday.
        ASSERT_EQ(WochentagAusTagNr(static_cast<t_TagNr>(n)), int(weekday{tag}.c_encoding())) << "day number " << n;
    }
}

// 1 March 1900 is 31 + 28 = 59, because 1900 has no 29 February. Years 0 to 99 mean 1926-style
// years, so 5.6.26 gives 9651, while 100 and anything before 1900 or after 2078 are invalid.
TEST(TagNr, FromDates)
{
    struct {
        qint32 tag, monat, jahr;
        t_TagNr tagNr;
    } const kCases[] = {
        {1, 1, 1900, 0},
        {31, 1, 1900, 30},
        {28, 2, 1900, 58},
        {1, 3, 1900, 59},
        {1, 1, 2000, 36524},
        {29, 2, 2000, 36583},
        {31, 12, 2078, 65378},
        {5, 6, 26, 9651}, // two-digit years are 1900 to 1999
        {1, 1, 99, 36159},
        {29, 2, 1900, kTagNrUngueltig},
        {1, 1, 2079, kTagNrUngueltig},
        {31, 12, 1899, kTagNrUngueltig},
        {31, 4, 2026, kTagNrUngueltig},
        {0, 1, 2000, kTagNrUngueltig},
        {1, 0, 2000, kTagNrUngueltig},
        {1, 13, 2000, kTagNrUngueltig},
        {-1, 1, 2000, kTagNrUngueltig},
        {1, 1, -1, kTagNrUngueltig},
        {1, 1, 100, kTagNrUngueltig},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(TagNrAusDatum(c.tag, c.monat, c.jahr), c.tagNr) << c.tag << "." << c.monat << "." << c.jahr;

    // The preset 9s show that an invalid day number zeroes all three outputs.
    qint32 d = 9;
    qint32 m = 9;
    qint32 y = 9;
    DatumAusTagNr(kTagNrUngueltig, d, m, y);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(y, 0);
}

// Besides the Gregorian rules, the expected values make multiples of 4000 and the year 0 non-leap.
TEST(TagNr, CalendarRules)
{
    struct {
        qint32 jahr;
        bool schalt;
    } const kJahre[] = {
        {1900, false}, {2000, true}, {2024, true}, {2026, false}, {2100, false},
        {2400, true},  {4000, false}, {8000, false}, {0, false},   {4, true},
    };
    for (const auto &c : kJahre)
        EXPECT_EQ(Schaltjahr(c.jahr), c.schalt) << c.jahr;

    struct {
        qint32 monat, jahr;
        int tage;
    } const kMonate[] = {
        {1, 2026, 31}, {2, 2024, 29}, {2, 2026, 28}, {2, 1900, 28}, {2, 2000, 29}, {4, 2026, 30},
        {9, 2026, 30}, {12, 2026, 31}, {0, 2026, 0}, {13, 2026, 0},
    };
    // A month outside 1 to 12 has 0 days.
    for (const auto &c : kMonate)
        EXPECT_EQ(TageImMonat(c.monat, c.jahr), c.tage) << c.monat << "/" << c.jahr;
}

TEST(TagNr, Weekdays)
{
    // Wochentag shares the 0-is-Sunday numbering, which is why it can index WochentagNamen
    // directly; an impossible date gives kWochentagUngueltig.
    EXPECT_EQ(WochentagAusTagNr(0), 1); // 1 January 1900 was a Monday
    EXPECT_EQ(Wochentag(13, 12, 2026), 0);
    EXPECT_EQ(WochentagNamen[Wochentag(13, 12, 2026)].toString(), S(u"Sonntag"));
    EXPECT_EQ(WochentagNamen[Wochentag(16, 12, 2026)].toString(), S(u"Mittwoch"));
    EXPECT_EQ(Wochentag(31, 4, 2026), kWochentagUngueltig);
    EXPECT_EQ(WochentagAusTagNr(kTagNrUngueltig), kWochentagUngueltig);
}

// Month and year steps keep the day of the month, and any surplus runs into the following month.
// For example, 31 January 2026 + 1 month is "31 February", which is 3 March, because February 2026
// has 28 days. Likewise 29 February 2024 + 1 year lands on 1 March 2025. 25 months is 2 years and
// 1 month.
TEST(TagNr, AddingCarriesDaysBeyondThe28th)
{
    struct {
        QDate von;
        qint32 tage, monate, jahre;
        QDate ergebnis;
    } const kCases[] = {
        {{2026, 1, 31}, 0, 1, 0, {2026, 3, 3}},
        {{2024, 1, 30}, 0, 1, 0, {2024, 3, 1}},
        {{2026, 3, 31}, 0, -1, 0, {2026, 3, 3}},
        {{2024, 2, 29}, 0, 0, 1, {2025, 3, 1}},
        {{2026, 1, 15}, 0, -1, 0, {2025, 12, 15}},
        {{2026, 12, 15}, 0, 1, 0, {2027, 1, 15}},
        {{2026, 6, 15}, 0, 25, 0, {2028, 7, 15}},
        {{2026, 6, 15}, 0, -13, 0, {2025, 5, 15}},
        {{2026, 3, 10}, 30, 0, 0, {2026, 4, 9}},
        {{2026, 3, 10}, -10, 0, 0, {2026, 2, 28}},
        {{2026, 3, 10}, 1, 1, 1, {2027, 4, 11}},
        {{2078, 12, 31}, 0, 0, 0, {2078, 12, 31}},
        {{1900, 1, 1}, 0, 0, 0, {1900, 1, 1}},
    };
    for (const auto &c : kCases) {
        const t_TagNr start = TagNrAusDatum(c.von.day(), c.von.month(), c.von.year());
        EXPECT_EQ(datumVon(TagNrAddieren(start, c.tage, c.monate, c.jahre)), c.ergebnis)
            << c.von.toString(Qt::ISODate).toStdString() << " + " << c.tage << "d " << c.monate << "m " << c.jahre << "y";
    }
}

// Extreme month and year counts such as kMax and kMin must still end as kTagNrUngueltig, not as a
// wrapped number.
TEST(TagNr, AddingOutsideTheRange)
{
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    // A month step out of the calendar gives the invalid date, and so does an invalid start.
    EXPECT_EQ(TagNrAddieren(TagNrAusDatum(15, 12, 2078), 0, 1, 0), kTagNrUngueltig);
    EXPECT_EQ(TagNrAddieren(TagNrAusDatum(15, 1, 1900), 0, -1, 0), kTagNrUngueltig);
    EXPECT_EQ(TagNrAddieren(0, 0, kMax, kMax), kTagNrUngueltig);
    EXPECT_EQ(TagNrAddieren(0, 0, kMin, kMin), kTagNrUngueltig);
    EXPECT_EQ(TagNrAddieren(kTagNrUngueltig, 1, 0, 0), kTagNrUngueltig);

    // A sum of days beyond the range is an error, never a number that looks valid.
    EXPECT_THROW(TagNrAddieren(kTagNrLetzter, 1, 0, 0), EFehler);
    EXPECT_THROW(TagNrAddieren(0, -1, 0, 0), EFehler);
    EXPECT_THROW(TagNrAddieren(65300, 200, 0, 0), EFehler);
    EXPECT_THROW(TagNrAddieren(65000, kMax, 0, 0), EFehler);
    EXPECT_THROW(TagNrAddieren(100, kMin, 0, 0), EFehler);
    // 65000 + 378 is exactly 65378, the last valid day, so the upper edge itself is allowed.
    EXPECT_EQ(TagNrAddieren(65000, 378, 0, 0), kTagNrLetzter);
}

// Each field's width is the length of its run. Numbers are zero-padded and keep their last digits,
// and names are cut or padded to the width, so "nnnn" turns September into "Sept". A two-digit
// year fills "yyyy" as 1926.
TEST(DatumText, Writing)
{
    const LocaleGuard deutsch(kDeutsch);
    struct {
        const char16_t *maske;
        qint32 tag, monat, jahr;
        const char16_t *text;
    } const kCases[] = {
        {u"dd.mm.yyyy", 5, 3, 2026, u"05.03.2026"},
        {u"d.m.yy", 5, 3, 2026, u"5.3.26"},
        {u"d.m.yy", 15, 12, 2026, u"5.2.26"}, // a field keeps the last digits
        {u"dd.mm.yy", 5, 3, 26, u"05.03.26"},
        {u"www yyyy", 5, 3, 26, u"Fre 1926"},
        {u"nnnnnnnnn", 5, 3, 2026, u"März     "},
        {u"nnn", 5, 3, 2026, u"Mär"},
        {u"dd. nnnn yyyy", 1, 9, 2026, u"01. Sept 2026"},
        {u"www, dd.mm.yyyy", 16, 12, 2026, u"Mit, 16.12.2026"},
        {u"wwwwwwwwwww", 16, 12, 2026, u"Mittwoch   "},
        {u"DD dd", 5, 3, 2026, u"DD 05"},   // capitals are text
        {u"dd.dd", 5, 3, 2026, u"05.dd"},   // only the first run is the field
        {u"dd hh:ss", 5, 3, 2026, u"05 hh:ss"},
        {u"yyyymmdd_Tag dd", 5, 3, 2026, u"20260305_Tag dd"},
        {u"dd.mm.yyyy..........x", 5, 3, 2026, u"05.03.2026.........."}, // cut to 20
        {u"dd.mm.yyyy www", 31, 4, 2026, u"31.04.2026    "}, // no weekday for an invalid date
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(DatumInDatumText(S(c.maske), c.tag, c.monat, c.jahr), S(c.text))
            << QString::fromUtf16(c.maske).toStdString();
    }

    // 46084 is 5 March 2026. For the invalid day number every field turns blank and the separators
    // stay. The second mask has 21 characters, so the last one is lost to the 20-character limit.
    EXPECT_EQ(TagNrInDatumText(u"dd.mm.yyyy", 46084), S(u"05.03.2026"));
    EXPECT_EQ(TagNrInDatumText(u"mm/dd/yyyy", 46084), S(u"03/05/2026"));
    EXPECT_EQ(TagNrInDatumText(u"mm/dd/yyyy", kTagNrUngueltig), S(u"  .  .    "));
    EXPECT_EQ(TagNrInDatumText(u"www nn dd.mm.yyyy Uhr", kTagNrUngueltig), S(u"         .  .     Uh"));
}

TEST(DatumText, MonthNamesFollowTheLocale)
{
    {
        // Month names follow the default locale, so only the English "Mar" is recognised here.
        const LocaleGuard englisch(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(DatumInDatumText(u"nnn d, yyyy", 5, 3, 2026), S(u"Mar 5, 2026"));
        EXPECT_EQ(MonatAusName(u"Mar", 3), 3);
        EXPECT_EQ(MonatAusName(u"Mär", 3), 0);
    }
    // A month name that holds a picture letter leaves the later fields where they were.
    const LocaleGuard polnisch(QLocale(QLocale::Polish, QLocale::Poland));
    // Field positions come from the mask, so the 'w' and 'n' inside "kwietnia" are not filled. The
    // weekday still comes out as German "Mit" under the Polish locale.
    EXPECT_EQ(DatumInDatumText(u"nnnnnnnn www", 1, 4, 2026), S(u"kwietnia Mit"));
}

TEST(DatumText, LocaleGuardRestoresTheDefault)
{
    const QLocale vorher;
    {
        const LocaleGuard polnisch(QLocale(QLocale::Polish, QLocale::Poland));
        EXPECT_EQ(QLocale().language(), QLocale::Polish);
    }
    EXPECT_EQ(QLocale(), vorher);
}

// The text must have the mask's length. A blank or non-numeric field reads as -1, and a field the
// mask lacks takes day 1, month 12 or year 1899. 1899 then makes the date invalid. Month names
// must match the locale exactly, so "Mrz" reads as -1.
TEST(DatumText, Reading)
{
    const LocaleGuard deutsch(kDeutsch);
    struct {
        const char16_t *maske;
        const char16_t *text;
        bool gueltig;
        qint32 tag, monat, jahr;
    } const kCases[] = {
        {u"dd.mm.yyyy", u"05.03.2026", true, 5, 3, 2026},
        {u"dd.mm.yyyy", u" 5.03.2026", true, 5, 3, 2026},
        {u"dd.mm.yy", u"05.03.26", true, 5, 3, 26},
        // One character short: every field takes its missing value, and 1899 is no year here.
        {u"dd.mm.yyyy", u"5.03.2026", false, 1, 12, 1899},
        {u"dd.mm.yyyy", u"  .03.2026", false, -1, 3, 2026},
        {u"dd.mm.yyyy", u"a5.03.2026", false, -1, 3, 2026},
        {u"dd.mm.yyyy", u"31.04.2026", false, 31, 4, 2026},
        {u"mm.yyyy", u"03.2026", true, 1, 3, 2026},
        {u"yyyy", u"2026", true, 1, 12, 2026},
        {u"dd.mm", u"05.03", false, 5, 3, 1899},
        {u"dd. nnn yyyy", u"05. Mär 2026", true, 5, 3, 2026},
        {u"dd. nnn yyyy", u"05. Mrz 2026", false, 5, -1, 2026},
        {u"dd. nnn yyyy", u"05.     2026", false, 5, -1, 2026},
        {u"nnnnnnnnn yyyy", u"März      2026", true, 1, 3, 2026},
        {u"www dd.mm.yyyy", u"Fre 05.03.2026", true, 5, 3, 2026}, // the weekday is not read
    };
    for (const auto &c : kCases) {
        qint32 d = 0;
        qint32 m = 0;
        qint32 y = 0;
        const std::string was = QString::fromUtf16(c.maske).toStdString() + " / " + QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(DatumTextInDatum(S(c.maske), S(c.text), d, m, y), c.gueltig) << was;
        EXPECT_EQ(d, c.tag) << was;
        EXPECT_EQ(m, c.monat) << was;
        EXPECT_EQ(y, c.jahr) << was;
    }
    EXPECT_EQ(DatumTextInTagNr(u"dd.mm.yyyy", u"05.03.2026"), 46084);
    // "26" is read as 1926, giving 9559.
    EXPECT_EQ(DatumTextInTagNr(u"dd.mm.yy", u"05.03.26"), 9559);
    EXPECT_EQ(DatumTextInTagNr(u"dd.mm.yyyy", u"31.04.2026"), kTagNrUngueltig);
}

TEST(DatumText, TodayComesFromTheClock)
{
    // 46370 is 16 December 2026, and 12:34:56 is 12·3600 + 34·60 + 56 = 45296 seconds. Sixteen
    // days later, 1 January 2027 is 46386.
    FakeClock uhr(QDateTime(QDate(2026, 12, 16), QTime(12, 34, 56)));
    EXPECT_EQ(HeuteTagNr(), 46370);
    EXPECT_EQ(HeuteDatumText(u"dd.mm.yyyy"), S(u"16.12.2026"));
    EXPECT_EQ(JetztSekunden(), 45296);
    uhr.set(QDate(2027, 1, 1), QTime(0, 0, 0));
    EXPECT_EQ(HeuteTagNr(), 46386);
    EXPECT_EQ(JetztSekunden(), 0);
}

// Negative seconds clamp to 0:0:0. Hours fit a quint8, so 921599 = 255·3600 + 3599 is the largest
// accepted value and 921600 throws.
TEST(Zeit, SecondsAndHMS)
{
    struct {
        qint32 sekunden;
        int h, m, s;
    } const kCases[] = {
        {-5, 0, 0, 0}, {0, 0, 0, 0}, {3661, 1, 1, 1}, {45296, 12, 34, 56}, {86400, 24, 0, 0}, {921599, 255, 59, 59},
    };
    for (const auto &c : kCases) {
        quint8 h = 99;
        quint8 m = 99;
        quint8 s = 99;
        SekundenInHMS(c.sekunden, h, m, s);
        EXPECT_EQ(h, c.h) << c.sekunden;
        EXPECT_EQ(m, c.m) << c.sekunden;
        EXPECT_EQ(s, c.s) << c.sekunden;
    }
    quint8 h = 0;
    quint8 m = 0;
    quint8 s = 0;
    EXPECT_THROW(SekundenInHMS(921600, h, m, s), EFehler);
    EXPECT_THROW(SekundenInHMS(std::numeric_limits<qint32>::max(), h, m, s), EFehler);

    // The sum is reduced modulo 86400, but a nonzero multiple stays 86400. So 25 h gives 3600, 48
    // h gives 86400, and 255:255:255 = 933555 − 864000 = 69555.
    struct {
        quint8 h, m, s;
        qint32 sekunden;
    } const kSummen[] = {
        {0, 0, 0, 0}, {12, 34, 56, 45296}, {24, 0, 0, 86400}, {25, 0, 0, 3600},
        {48, 0, 0, 86400}, {48, 0, 1, 1}, {12, 60, 60, 46860}, {255, 255, 255, 69555},
    };
    for (const auto &c : kSummen)
        EXPECT_EQ(HMSInSekunden(c.h, c.m, c.s), c.sekunden) << int(c.h) << ":" << int(c.m) << ":" << int(c.s);

    // Hours run 0 to 24, with 24 allowed only as 24:00:00; minutes and seconds may reach 60.
    struct {
        qint32 h, m, s;
        bool gueltig;
    } const kGueltig[] = {
        {0, 0, 0, true},   {23, 59, 59, true}, {24, 0, 0, true},   {24, 0, 1, false}, {24, 1, 0, false},
        {12, 60, 60, true}, {12, 61, 0, false}, {12, 0, 61, false}, {25, 0, 0, false}, {-1, 0, 0, false},
        {0, -1, 0, false}, {0, 0, -1, false},
    };
    for (const auto &c : kGueltig)
        EXPECT_EQ(ZeitGueltig(c.h, c.m, c.s), c.gueltig) << c.h << ":" << c.m << ":" << c.s;
}

// A field keeps the last digits of its value, so 10 hours in "h" writes "0". For -1 every
// lowercase field letter is blanked, including the second run of m, while the capital M stays.
TEST(Zeit, Texts)
{
    struct {
        const char16_t *maske;
        qint32 sekunden;
        const char16_t *text;
    } const kSchreiben[] = {
        {u"hh:mm:ss", 45296, u"12:34:56"},
        {u"hh:mm:ss", 0, u"00:00:00"},
        {u"hh:mm", 86400, u"24:00"},
        {u"hh Uhr", 9 * 3600, u"09 Uhr"},
        {u"h", 36000, u"0"},
        {u"hh:mm:ss", -1, u"  :  :  "},
        {u"hh:mm:ss Mm", -1, u"  :  :   M "},
    };
    for (const auto &c : kSchreiben)
        EXPECT_EQ(SekundenInZeitText(S(c.maske), c.sekunden), S(c.text)) << c.sekunden;
    EXPECT_THROW(SekundenInZeitText(u"hh:mm:ss", 921600), EFehler);

    // "12:60:60" reads as 12·3600 + 60·60 + 60 = 46860, while 90 minutes is out of range.
    struct {
        const char16_t *maske;
        const char16_t *text;
        qint32 sekunden;
    } const kLesen[] = {
        {u"hh:mm:ss", u"12:30:00", 45000},
        {u"hh:mm:ss", u"24:00:00", 86400},
        {u"hh:mm:ss", u"24:00:01", kZeitUngueltig},
        {u"hh:mm:ss", u"12:60:60", 46860},
        {u"hh:mm:ss", u"12:61:00", kZeitUngueltig},
        {u"hh:mm:ss", u" 9:05:00", 32700},
        {u"hh:mm:ss", u"  :00:00", kZeitUngueltig},
        {u"hh:mm:ss", u"ab:00:00", kZeitUngueltig},
        {u"hh:mm:ss", u"-1:00:00", kZeitUngueltig},
        {u"hh:mm", u"12:30", 45000},
        {u"mm:ss", u"90:00", kZeitUngueltig},
        // A text of another length is no time (every field would read as missing, 0).
        {u"hh:mm:ss", u"1:00:00", kZeitUngueltig},
        {u"hh:mm:ss", u"12:30:00 ", kZeitUngueltig},
        {u"hh:mm:ss", u"", kZeitUngueltig},
    };
    for (const auto &c : kLesen) {
        EXPECT_EQ(ZeitTextInSekunden(S(c.maske), S(c.text)), c.sekunden)
            << QString::fromUtf16(c.maske).toStdString() << " / " << QString::fromUtf16(c.text).toStdString();
    }

    qint32 h = 0;
    qint32 m = 0;
    qint32 s = 0;
    EXPECT_TRUE(ZeitTextInHMS(u"hh:mm:ss", u"12:34:56", h, m, s));
    EXPECT_EQ(h, 12);
    EXPECT_EQ(m, 34);
    EXPECT_EQ(s, 56);
    // A failed read sets all three outputs to -1.
    EXPECT_FALSE(ZeitTextInHMS(u"hh:mm:ss", u"12:34", h, m, s));
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(s, -1);
}

// Writing fills the run of the given letter, and a mask without the letter is left alone. A month
// outside 1 to 12 or a weekday outside 0 to 6 writes blanks; weekday 1 is "Mo". Reading returns
// the first default when the letter is missing or the lengths differ, and the second default for a
// blank field. Signs and inner blanks are accepted; anything else gives -1, and month names must
// match exactly in case.
TEST(BildFeld, WritingAndReadingFields)
{
    const LocaleGuard deutsch(kDeutsch);
    struct {
        const char16_t *maske;
        char16_t buchstabe;
        qint32 wert;
        const char16_t *ergebnis;
    } const kSchreiben[] = {
        {u"yy", u'y', 2026, u"26"},
        {u"ddd", u'd', 5, u"005"},
        {u"x-d", u'y', 5, u"x-d"},
        {u"nnnn", u'n', 13, u"    "},
        {u"nnnn", u'n', 0, u"    "},
        {u"www", u'w', 7, u"   "},
        {u"www", u'w', -1, u"   "},
        {u"ww.", u'w', 1, u"Mo."},
    };
    for (const auto &c : kSchreiben) {
        QString maske = S(c.maske);
        BildFeldSchreiben(maske, c.buchstabe, c.wert);
        EXPECT_EQ(maske, S(c.ergebnis)) << QString::fromUtf16(c.maske).toStdString();
    }

    struct {
        const char16_t *maske;
        const char16_t *text;
        char16_t buchstabe;
        qint32 wert;
    } const kLesen[] = {
        {u"dd.mm", u"05.03", u'y', 77},  // letter missing
        {u"dd.mm", u"05.03.", u'd', 77}, // other length
        {u"dd.mm", u"  .03", u'd', 88},  // blank field
        {u"ddd.mm", u"-05.03", u'd', -5},
        {u"ddd.mm", u"+05.03", u'd', 5},
        {u"ddd.mm", u"1 2.03", u'd', 12},
        {u"ddd.mm", u"1-2.03", u'd', -1},
        {u"dd.mm", u"0x.03", u'd', -1},
        {u"nnn", u"Okt", u'n', 10},
        {u"nnn", u"okt", u'n', -1},
    };
    for (const auto &c : kLesen) {
        EXPECT_EQ(BildFeldLesen(S(c.maske), S(c.text), c.buchstabe, 77, 88), c.wert)
            << QString::fromUtf16(c.maske).toStdString() << " / " << QString::fromUtf16(c.text).toStdString();
    }
}

// The name is compared over the given width, so "Märzen" with width 4 matches "März". "Ju" takes
// the first month that fits, June. A short name such as "Mai" matches at width 9, while a
// lowercase or empty name gives 0.
TEST(BildFeld, MonthFromName)
{
    const LocaleGuard deutsch(kDeutsch);
    struct {
        const char16_t *name;
        int breite;
        int monat;
    } const kCases[] = {
        {u"Mär", 3, 3},   {u"März", 9, 3},   {u"März     ", 9, 3}, {u"Märzen", 4, 3},
        {u"mär", 3, 0},   {u"Ju", 2, 6},     {u"Juli", 4, 7},      {u"Dezember", 8, 12},
        {u"Xyz", 3, 0},   {u"", 3, 0},       {u"Mai", 9, 5},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(MonatAusName(S(c.name), c.breite), c.monat) << QString::fromUtf16(c.name).toStdString();
}

TEST(BildFeld, ZeichenErsetzen)
{
    QString text = S(u"a/b/c");
    ZeichenErsetzen(text, u'/', u'.');
    EXPECT_EQ(text, S(u"a.b.c"));
    text = QString(25, u'x');
    ZeichenErsetzen(text, u'x', u'y');
    // The result is limited to 20 characters, so 25 replaced characters come back as 20.
    EXPECT_EQ(text, QString(20, u'y'));
}

// Each code yields a range where von is included and bis is not; weeks start on Monday. The codes
// are: 2 today; 3 yesterday; 4 yesterday and today; 5 this week; 6 last week; 7 both weeks; 8 this
// month; 9 last month; 10 both months; 11 this year; 12 last year; 13 both years; 14 this month up
// to today; 15 last week's Monday up to today.
TEST(DatumsBereich, EveryPeriodCode)
{
    struct {
        QDate heute;
        t_ZeitraumCode code;
        QDate von, bis;
    } const kCases[] = {
        // Wednesday, 16 December 2026.
        {{2026, 12, 16}, 2, {2026, 12, 16}, {2026, 12, 17}},
        {{2026, 12, 16}, 3, {2026, 12, 15}, {2026, 12, 16}},
        {{2026, 12, 16}, 4, {2026, 12, 15}, {2026, 12, 17}},
        {{2026, 12, 16}, 5, {2026, 12, 14}, {2026, 12, 21}},
        {{2026, 12, 16}, 6, {2026, 12, 7}, {2026, 12, 14}},
        {{2026, 12, 16}, 7, {2026, 12, 7}, {2026, 12, 21}},
        {{2026, 12, 16}, 8, {2026, 12, 1}, {2027, 1, 1}},
        {{2026, 12, 16}, 9, {2026, 11, 1}, {2026, 12, 1}},
        {{2026, 12, 16}, 10, {2026, 11, 1}, {2027, 1, 1}},
        {{2026, 12, 16}, 11, {2026, 1, 1}, {2027, 1, 1}},
        {{2026, 12, 16}, 12, {2025, 1, 1}, {2026, 1, 1}},
        {{2026, 12, 16}, 13, {2025, 1, 1}, {2027, 1, 1}},
        {{2026, 12, 16}, 14, {2026, 12, 1}, {2026, 12, 16}},
        {{2026, 12, 16}, 15, {2026, 12, 7}, {2026, 12, 16}},
        {{2026, 12, 16}, 130, {2026, 12, 16}, {2026, 12, 17}}, // bit 7 is ignored
        // A Monday and a Sunday.
        {{2026, 12, 14}, 5, {2026, 12, 14}, {2026, 12, 21}},
        {{2026, 12, 14}, 15, {2026, 11, 30}, {2026, 12, 14}},
        {{2026, 12, 13}, 5, {2026, 12, 7}, {2026, 12, 14}},
        {{2026, 12, 13}, 15, {2026, 11, 30}, {2026, 12, 13}},
        // New Year's Day 2027, a Friday.
        {{2027, 1, 1}, 3, {2026, 12, 31}, {2027, 1, 1}},
        {{2027, 1, 1}, 5, {2026, 12, 28}, {2027, 1, 4}},
        {{2027, 1, 1}, 6, {2026, 12, 21}, {2026, 12, 28}},
        {{2027, 1, 1}, 8, {2027, 1, 1}, {2027, 2, 1}},
        {{2027, 1, 1}, 9, {2026, 12, 1}, {2027, 1, 1}},
        {{2027, 1, 1}, 12, {2026, 1, 1}, {2027, 1, 1}},
        {{2027, 1, 1}, 14, {2027, 1, 1}, {2027, 1, 1}}, // an empty range
        // Month ends.
        {{2026, 12, 31}, 8, {2026, 12, 1}, {2027, 1, 1}},
        {{2024, 2, 29}, 8, {2024, 2, 1}, {2024, 3, 1}},
        {{2024, 2, 29}, 10, {2024, 1, 1}, {2024, 3, 1}},
        {{2024, 3, 31}, 9, {2024, 2, 1}, {2024, 3, 1}},
    };
    FakeClock uhr;
    for (const auto &c : kCases) {
        uhr.set(c.heute);
        t_TagNr von = 1;
        t_TagNr bis = 2;
        EXPECT_TRUE(DatumsBereich(c.code, von, bis)) << int(c.code);
        EXPECT_EQ(datumVon(von), c.von) << c.heute.toString(Qt::ISODate).toStdString() << " code " << int(c.code);
        EXPECT_EQ(datumVon(bis), c.bis) << c.heute.toString(Qt::ISODate).toStdString() << " code " << int(c.code);
    }

    // Bit 7 is ignored, so 128 and 129 behave like 0 and 1. Rejected codes return false and leave
    // von and bis untouched.
    for (const t_ZeitraumCode code : {0, 1, 16, 127, 128, 129, 255}) {
        t_TagNr von = 1;
        t_TagNr bis = 2;
        EXPECT_FALSE(DatumsBereich(code, von, bis)) << int(code);
        EXPECT_EQ(von, 1);
        EXPECT_EQ(bis, 2);
    }
}
