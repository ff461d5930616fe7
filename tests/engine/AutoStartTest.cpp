/*
 * Checks the auto-start schedule: where its record sits in the packed configuration record, how
 * its date and time texts read as day numbers and seconds since midnight, how IntervallAddieren
 * steps a start, and how AutoStartEntscheiden decides at each tick. A decision reads the start
 * from the record, moves it past now, asks for the newest watched file time only when needed, and
 * writes the new start or a switched-off mode back into the record, reporting the reason and the
 * starts passed. Expected values come from QDate and QTime in the helpers, not from the code under
 * test.
 */
#include "AutoStart.h"

#include "FakeClock.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Day numbers counted by QDate, independently of the code under test.
t_TagNr Tag(int d, int m, int y)
{
    // The base day itself is 0 and each following day adds one; its texts read as {0, 0} in the
    // reading test.
    return static_cast<t_TagNr>(QDate(1900, 1, 1).daysTo(QDate(y, m, d)));
}

QString DatumText(t_TagNr tag)
{
    // Turns a day number back into dd.MM.yyyy, so a failing case prints a date rather than a bare
    // number.
    return QDate(1900, 1, 1).addDays(tag).toString(QStringLiteral("dd.MM.yyyy"));
}

QString ZeitText(qint32 sekunden)
{
    // Sek(6, 0, 0) is 21600 and prints as 06:00:00; addSecs wraps at midnight.
    return QTime(0, 0).addSecs(sekunden).toString(QStringLiteral("HH:mm:ss"));
}

qint32 Sek(int h, int m, int s)
{
    return h * 3600 + m * 60 + s;
}

} // namespace

TEST(AutoStartSatz, LiesAt1792InTheConfigurationRecordWith98Bytes)
{
    t_KonfigSatz satz;
    satz.AutoStart.LetzteZeit = QStringLiteral("06:00:00");
    satz.AutoStart.LetztesDatum = QStringLiteral("24.03.2005");
    satz.AutoStart.StartZeit = QStringLiteral("07:30:00");
    satz.AutoStart.StartDatum = QStringLiteral("25.03.2005");
    satz.AutoStart.Modus = 2;
    satz.AutoStart.Intervall = 0x01020304;
    satz.AutoStart.Einheit = 4;
    satz.AutoStart.Dateizeit = 1.5;
    satz.AutoStart.Monatstag = 31;
    // The auto-start record is the 98 bytes from offset 1792 of the packed configuration record.
    const QByteArray block = satz.Packen().mid(1792, 98);

    QByteArray erwartet(98, '\0');
    // Each text is stored as its length in one byte followed by its characters, in fields 21 bytes
    // apart at 0, 21, 42 and 63; the rest of each field stays zero.
    const auto text = [&](int off, const char *t) {
        erwartet[off] = static_cast<char>(qstrlen(t));
        erwartet.replace(off + 1, int(qstrlen(t)), t);
    };
    text(0, "06:00:00");
    text(21, "24.03.2005");
    text(42, "07:30:00");
    text(63, "25.03.2005");
    erwartet[83] = 31; // the day of monthly starts, in the last byte of StartDatum's field
    erwartet[84] = 2;
    // 0x01020304 is stored low byte first, as 04 03 02 01.
    erwartet.replace(85, 4, QByteArray("\x04\x03\x02\x01", 4));
    // The unit follows the four interval bytes; the eight bytes of the file time then end the
    // record at byte 97.
    erwartet[89] = 4;
    erwartet.replace(90, 8, QByteArray("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8)); // 1.5 as a double
    EXPECT_EQ(block.toHex(' '), erwartet.toHex(' '));
    // The flag that follows the record.
    EXPECT_EQ(satz.Packen().at(1792 + 98), '\0');
}

// The day of monthly starts lies where readers that do not know it find slack, and a
// writer that does not know it leaves a zero: such records have no day of their own.
TEST(AutoStartSatz, TheDayOfMonthlyStartsIsReadFromTheSlackOfStartDatum)
{
    t_KonfigSatz vorlage;
    vorlage.AutoStart.StartDatum = QStringLiteral("28.02.2026");
    const QByteArray block = vorlage.Packen();
    // A record packed without a day of monthly starts leaves that slack byte zero.
    EXPECT_EQ(block.at(1792 + 83), '\0');
    const struct {
        const char *fall;
        char byte83; // the last byte of StartDatum's field
        // The day expected back from that byte.
        quint8 monatstag;
    } kFaelle[] = {
        {"the 31st", 31, 31},
        {"the 1st", 1, 1},
        {"written by a program that knows nothing of it", 0, 0},
        {"a leftover character of a longer text", '7', 0},
        {"no day", 32, 0},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        QByteArray geaendert = block;
        // Only the slack byte changes; the date text and its length byte stay as packed.
        geaendert[1792 + 83] = f.byte83;
        t_KonfigSatz satz;
        ASSERT_TRUE(satz.Entpacken(geaendert));
        // Only 1 to 31 count as a day; 0, 32 and the character '7' (code 55) read as no day.
        EXPECT_EQ(satz.AutoStart.Monatstag, f.monatstag);
        EXPECT_EQ(satz.AutoStart.StartDatum, QStringLiteral("28.02.2026"));
        // Written back as read.
        if (f.monatstag != 0) {
            // A record with a day of its own packs back byte for byte.
            EXPECT_EQ(satz.Packen(), geaendert);
        }
    }
}

// Each pair of texts is read once as the next start and once, swapped into the other fields, as
// the last run. The date must be a real day from the base day (number 0) up to day 65378; one day
// later, 31 February, 29 February of a non-leap year, blanks or letters fail. The time must be
// HH:mm:ss with two-digit fields, the hour below 24 and the minute below 60.
TEST(AutoStartSatz, NextAndLastStartReadTheirTexts)
{
    struct {
        const char *datum;
        const char *zeit;
        bool gueltig;
        t_Termin termin;
    } const kFaelle[] = {
        {"24.03.2005", "06:00:00", true, {Tag(24, 3, 2005), Sek(6, 0, 0)}},
        {"29.02.2028", "23:59:59", true, {Tag(29, 2, 2028), Sek(23, 59, 59)}},
        {"01.01.1900", "00:00:00", true, {0, 0}},
        {"31.12.2078", "12:00:00", true, {65378, Sek(12, 0, 0)}},
        {"31.02.2026", "06:00:00", false, {}},
        {"29.02.2027", "06:00:00", false, {}},
        {"01.01.2079", "06:00:00", false, {}},
        {"", "06:00:00", false, {}},
        {"  .  .    ", "06:00:00", false, {}},
        {"ab.03.2026", "06:00:00", false, {}},
        {"24.03.2005", "24:00:00", false, {}},
        {"24.03.2005", "12:60:00", false, {}},
        {"24.03.2005", "6:00:00", false, {}},
        {"24.03.2005", "", false, {}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(std::string(f.datum) + " " + f.zeit);
        t_AutoStartSatz satz;
        satz.StartDatum = QString::fromLatin1(f.datum);
        satz.StartZeit = QString::fromLatin1(f.zeit);
        satz.LetztesDatum = QStringLiteral("01.01.2000");
        satz.LetzteZeit = QStringLiteral("00:00:00");
        const auto start = NaechsterStart(satz);
        ASSERT_EQ(start.has_value(), f.gueltig);
        if (f.gueltig) {
            EXPECT_EQ(*start, f.termin);
        }

        // The last run reads the other two fields the same way.
        std::swap(satz.StartDatum, satz.LetztesDatum);
        std::swap(satz.StartZeit, satz.LetzteZeit);
        const auto letzter = LetzterStart(satz);
        ASSERT_EQ(letzter.has_value(), f.gueltig);
        if (f.gueltig) {
            EXPECT_EQ(*letzter, f.termin);
        }
    }
}

// Seconds past midnight carry into the day: 23:30 plus 45 minutes is 00:15 of the next day, 22:00
// plus 26 hours is 00:00 two days on. A week adds seven days. A month step keeps the day unless
// the target month is shorter, then it lands on that month's last day; 12 or 36 months move whole
// years. A step of 0 succeeds and changes nothing. An unknown unit or a result beyond the last
// valid day returns false and leaves day and time as they were.
TEST(AutoStartSatz, IntervallAddierenCarriesOverMidnightMonthEndsAndYears)
{
    struct {
        t_Termin von;
        qint32 n;
        quint8 einheit;
        bool ok;
        t_Termin nach;
    } const kFaelle[] = {
        {{Tag(31, 12, 2026), Sek(23, 30, 0)}, 45, ze_Minuten, true, {Tag(1, 1, 2027), Sek(0, 15, 0)}},
        {{Tag(16, 12, 2026), Sek(23, 59, 59)}, 1, ze_Minuten, true, {Tag(17, 12, 2026), Sek(0, 0, 59)}},
        {{Tag(10, 5, 2026), Sek(22, 0, 0)}, 26, ze_Stunden, true, {Tag(12, 5, 2026), Sek(0, 0, 0)}},
        {{Tag(28, 2, 2027), Sek(6, 0, 0)}, 1, ze_Tage, true, {Tag(1, 3, 2027), Sek(6, 0, 0)}},
        {{Tag(28, 2, 2028), Sek(6, 0, 0)}, 1, ze_Tage, true, {Tag(29, 2, 2028), Sek(6, 0, 0)}},
        {{Tag(25, 12, 2026), Sek(6, 0, 0)}, 2, ze_Wochen, true, {Tag(8, 1, 2027), Sek(6, 0, 0)}},
        // A month step onto a day the month lacks lands on its last day.
        {{Tag(31, 1, 2026), Sek(6, 0, 0)}, 1, ze_Monate, true, {Tag(28, 2, 2026), Sek(6, 0, 0)}},
        {{Tag(31, 1, 2028), Sek(6, 0, 0)}, 1, ze_Monate, true, {Tag(29, 2, 2028), Sek(6, 0, 0)}},
        {{Tag(31, 3, 2026), Sek(6, 0, 0)}, 1, ze_Monate, true, {Tag(30, 4, 2026), Sek(6, 0, 0)}},
        {{Tag(28, 2, 2026), Sek(6, 0, 0)}, 1, ze_Monate, true, {Tag(28, 3, 2026), Sek(6, 0, 0)}},
        {{Tag(15, 11, 2026), Sek(6, 0, 0)}, 3, ze_Monate, true, {Tag(15, 2, 2027), Sek(6, 0, 0)}},
        {{Tag(31, 12, 2026), Sek(6, 0, 0)}, 12, ze_Monate, true, {Tag(31, 12, 2027), Sek(6, 0, 0)}},
        {{Tag(31, 12, 2026), Sek(6, 0, 0)}, 36, ze_Monate, true, {Tag(31, 12, 2029), Sek(6, 0, 0)}},
        {{Tag(16, 12, 2026), Sek(6, 0, 0)}, 0, ze_Minuten, true, {Tag(16, 12, 2026), Sek(6, 0, 0)}},
        // An unknown unit and the end of the valid days change nothing.
        {{Tag(16, 12, 2026), Sek(6, 0, 0)}, 1, 5, false, {Tag(16, 12, 2026), Sek(6, 0, 0)}},
        {{Tag(31, 12, 2078), Sek(6, 0, 0)}, 1, ze_Tage, false, {Tag(31, 12, 2078), Sek(6, 0, 0)}},
        {{Tag(31, 12, 2078), Sek(23, 59, 0)}, 1, ze_Minuten, false, {Tag(31, 12, 2078), Sek(23, 59, 0)}},
        {{Tag(15, 12, 2078), Sek(6, 0, 0)}, 1, ze_Monate, false, {Tag(15, 12, 2078), Sek(6, 0, 0)}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(DatumText(f.von.Tag).toStdString() + " " + ZeitText(f.von.Sekunden).toStdString() + " + "
                     + std::to_string(f.n) + " unit " + std::to_string(f.einheit));
        // Day and seconds are changed in place through these variables.
        t_TagNr tag = f.von.Tag;
        qint32 sekunden = f.von.Sekunden;
        EXPECT_EQ(IntervallAddieren(tag, sekunden, f.n, f.einheit), f.ok);
        // Compared as texts, so a failure shows dates and times.
        EXPECT_EQ(DatumText(tag), DatumText(f.nach.Tag));
        EXPECT_EQ(ZeitText(sekunden), ZeitText(f.nach.Sekunden));
    }
}

TEST(AutoStartSatz, MonthlyStepsGoOnFromTheDayReached)
{
    // From a 31st without a day of its own, the first step lands on the 28th and each later step
    // goes on from the 28th.
    t_TagNr tag = Tag(31, 1, 2026);
    qint32 sekunden = 0;
    QStringList tage;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(IntervallAddieren(tag, sekunden, 1, ze_Monate));
        tage << DatumText(tag);
    }
    EXPECT_EQ(tage, (QStringList{"28.02.2026", "28.03.2026", "28.04.2026"}));
}

// A monthly start keeps the day of the month chosen: on the 31st it runs on the last day
// of shorter months and on the 31st again after them.
TEST(AutoStartSatz, MonthlyStepsKeepTheDayOfTheMonthChosen)
{
    const struct {
        t_TagNr von;
        quint8 monatstag;
        QStringList tage;
    } kFaelle[] = {
        {Tag(31, 1, 2026), 31, {"28.02.2026", "31.03.2026", "30.04.2026", "31.05.2026"}},
        {Tag(31, 1, 2028), 31, {"29.02.2028", "31.03.2028", "30.04.2028", "31.05.2028"}},
        {Tag(30, 1, 2026), 30, {"28.02.2026", "30.03.2026", "30.04.2026", "30.05.2026"}},
        {Tag(28, 2, 2026), 31, {"31.03.2026", "30.04.2026", "31.05.2026", "30.06.2026"}},
        {Tag(15, 1, 2026), 15, {"15.02.2026", "15.03.2026", "15.04.2026", "15.05.2026"}},
        // Without a day of its own a start goes on from the day reached.
        {Tag(31, 1, 2026), 0, {"28.02.2026", "28.03.2026", "28.04.2026", "28.05.2026"}},
    };
    for (const auto &f : kFaelle) {
        t_TagNr tag = f.von;
        qint32 sekunden = Sek(6, 0, 0);
        QStringList tage;
        for (int i = 0; i < 4; ++i) {
            // The fifth argument is the day of monthly starts: with 31 each step lands on the 31st
            // or, in a shorter month, on its last day, whatever day it starts from; with 0 steps
            // go on from the day reached.
            ASSERT_TRUE(IntervallAddieren(tag, sekunden, 1, ze_Monate, f.monatstag));
            tage << DatumText(tag);
        }
        EXPECT_EQ(tage, f.tage) << DatumText(f.von).toStdString() << " day " << int(f.monatstag);
        // Month steps never change the time of day.
        EXPECT_EQ(sekunden, Sek(6, 0, 0));
    }

    // The tick and the dialog's check step the same way.
    t_AutoStartSatz satz;
    satz.Modus = 1;
    satz.Intervall = 1;
    satz.Einheit = ze_Monate;
    satz.StartDatum = QStringLiteral("30.11.2026");
    satz.StartZeit = QStringLiteral("06:00:00");
    satz.Monatstag = 31;
    // The start lies on the 30th of a 30-day month at its time, so it runs; with Monatstag 31 the
    // next start returns to the 31st of the following month.
    const t_AutoStartErgebnis e = AutoStartEntscheiden(satz, {Tag(30, 11, 2026), Sek(6, 0, 0) * 1000}, 1,
                                                       t_Zurueckgehalten::Nein, [] { return 0.0; });
    EXPECT_EQ(int(e.Entscheidung), int(t_AutoStartEntscheidung::Laufen));
    EXPECT_EQ(satz.StartDatum, QStringLiteral("31.12.2026"));
    // With Monatstag 31, a monthly start from a 31st checked in mid-April lands on the 30th; the
    // same case without a day in the test below lands on the 28th.
    const auto geprueft =
        StartterminPruefen({Tag(31, 1, 2026), Sek(6, 0, 0)}, 1, ze_Monate, {Tag(15, 4, 2026), Sek(9, 0, 0)}, 31);
    ASSERT_TRUE(geprueft.has_value());
    EXPECT_EQ(DatumText(geprueft->Tag), QStringLiteral("30.04.2026"));
}

// The limits are one span in each unit: 1098 days are 26352 hours or 1581120 minutes, and 156
// weeks and 36 months come close to it. Larger values are cut to the limit, smaller ones and 0
// stay, and the unknown unit 7 is left alone.
TEST(AutoStartSatz, IntervallBegrenzenKeepsAboutThreeYears)
{
    struct {
        qint32 vorher;
        quint8 einheit;
        qint32 nachher;
    } const kFaelle[] = {
        {1581121, ze_Minuten, 1581120}, {1581120, ze_Minuten, 1581120}, {26353, ze_Stunden, 26352},
        {2000, ze_Tage, 1098},          {1098, ze_Tage, 1098},          {157, ze_Wochen, 156},
        {37, ze_Monate, 36},            {0, ze_Tage, 0},                {5000, 7, 5000},
    };
    for (const auto &f : kFaelle) {
        qint32 n = f.vorher;
        IntervallBegrenzen(n, f.einheit);
        EXPECT_EQ(n, f.nachher) << f.vorher << " unit " << int(f.einheit);
    }
}

// The proposal is the next full ten minutes strictly after now: 14:03:20 gives 14:10, but 14:10:00
// gives 14:20. From 23:50 on it rolls into 00:00 of the next day, across a year end as well.
TEST(AutoStartSatz, FirstUseProposesTheNextFullTenMinutes)
{
    struct {
        t_Termin jetzt;
        t_Termin vorschlag;
    } const kFaelle[] = {
        {{Tag(16, 12, 2026), Sek(14, 3, 20)}, {Tag(16, 12, 2026), Sek(14, 10, 0)}},
        {{Tag(16, 12, 2026), Sek(14, 10, 0)}, {Tag(16, 12, 2026), Sek(14, 20, 0)}},
        {{Tag(16, 12, 2026), Sek(23, 55, 0)}, {Tag(17, 12, 2026), Sek(0, 0, 0)}},
        {{Tag(31, 12, 2026), Sek(23, 50, 0)}, {Tag(1, 1, 2027), Sek(0, 0, 0)}},
    };
    for (const auto &f : kFaelle)
        EXPECT_EQ(NaechsteZehnMinuten(f.jetzt), f.vorschlag) << ZeitText(f.jetzt.Sekunden).toStdString();
}

// A start before now moves forward by whole intervals to the first time not before now; a start
// equal to now stays, one a second late moves a full step. With interval 0 the start keeps its
// time of day, today if still ahead and otherwise tomorrow, whatever the unit. Steps stay on the
// start's own grid counted across all days: seven-minute steps land at 09:07, no multiple of seven
// minutes after midnight. Weekly from the 1st, the 15th at 06:00 is already past at 09:00 on the
// 16th, so the 22nd follows.
TEST(AutoStartSatz, StartterminPruefenMovesAPastStartPastNow)
{
    const t_TagNr heute = Tag(16, 12, 2026);
    struct {
        const char *fall;
        t_Termin start;
        qint32 n;
        quint8 einheit;
        t_Termin jetzt;
        t_Termin ergebnis;
    } const kFaelle[] = {
        {"a year ago, daily", {Tag(1, 1, 2025), Sek(6, 0, 0)}, 1, ze_Tage, {heute, Sek(9, 0, 0)},
         {Tag(17, 12, 2026), Sek(6, 0, 0)}},
        {"interval 0, still ahead today", {Tag(15, 12, 2026), Sek(6, 0, 0)}, 0, ze_Minuten, {heute, Sek(5, 0, 0)},
         {heute, Sek(6, 0, 0)}},
        {"interval 0, passed today", {Tag(15, 12, 2026), Sek(6, 0, 0)}, 0, ze_Monate, {heute, Sek(9, 0, 0)},
         {Tag(17, 12, 2026), Sek(6, 0, 0)}},
        {"the current second stays", {heute, Sek(9, 0, 0)}, 1, ze_Minuten, {heute, Sek(9, 0, 0)},
         {heute, Sek(9, 0, 0)}},
        {"one second late", {heute, Sek(9, 0, 0)}, 1, ze_Minuten, {heute, Sek(9, 0, 1)}, {heute, Sek(9, 1, 0)}},
        {"in the future", {Tag(1, 1, 2027), Sek(6, 0, 0)}, 1, ze_Tage, {heute, Sek(9, 0, 0)},
         {Tag(1, 1, 2027), Sek(6, 0, 0)}},
        {"minutes since 2000", {Tag(1, 1, 2000), Sek(0, 0, 0)}, 1, ze_Minuten, {heute, Sek(9, 0, 30)},
         {heute, Sek(9, 1, 0)}},
        {"7 minutes since 2000", {Tag(1, 1, 2000), Sek(0, 0, 0)}, 7, ze_Minuten, {heute, Sek(9, 0, 30)},
         {heute, Sek(9, 7, 0)}},
        {"monthly from the 31st", {Tag(31, 1, 2026), Sek(6, 0, 0)}, 1, ze_Monate, {Tag(15, 4, 2026), Sek(9, 0, 0)},
         {Tag(28, 4, 2026), Sek(6, 0, 0)}},
        {"weekly", {Tag(1, 12, 2026), Sek(6, 0, 0)}, 1, ze_Wochen, {heute, Sek(9, 0, 0)},
         {Tag(22, 12, 2026), Sek(6, 0, 0)}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        const auto ergebnis = StartterminPruefen(f.start, f.n, f.einheit, f.jetzt);
        ASSERT_TRUE(ergebnis.has_value());
        EXPECT_EQ(DatumText(ergebnis->Tag), DatumText(f.ergebnis.Tag));
        EXPECT_EQ(ZeitText(ergebnis->Sekunden), ZeitText(f.ergebnis.Sekunden));
    }
    // Unit 5 is unknown, so there is no start.
    EXPECT_FALSE(StartterminPruefen({Tag(1, 1, 2025), 0}, 1, 5, {heute, 0}).has_value());
    // Every monthly step that would reach now lies past the last valid day.
    EXPECT_FALSE(StartterminPruefen({Tag(1, 1, 2078), 0}, 1, ze_Monate, {Tag(31, 12, 2078), 0}).has_value());
}

TEST(AutoStartSatz, JetztLokalIsTheClocksWallTime)
{
    // The fake clock sets the local wall time read by JetztLokal.
    FakeClock uhr(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15, 250)));
    const t_Jetzt jetzt = JetztLokal();
    EXPECT_EQ(jetzt.Tag, Tag(16, 12, 2026));
    // 09:30:15.250 is 9 × 3600000 + 30 × 60000 + 15 × 1000 + 250 = 34215250 milliseconds since
    // midnight.
    EXPECT_EQ(jetzt.Millisekunden, 34215250);
}

namespace {

using E = t_AutoStartEntscheidung;
// The newest file time given where no watched file matches; it is not above a Dateizeit of 0.
constexpr double kKeineDatei = 0;

struct Entscheidungsfall {
    const char *fall;
    quint8 modus;
    qint32 intervall;
    quint8 einheit;
    const char *startDatum;
    const char *startZeit;
    double dateizeit;
    QTime jetzt; // on 16.12.2026
    // The catch-up window in minutes after a start: with 1, a start is still run up to one minute
    // late.
    qint32 nachhol;
    double neueste; // the newest watched file time
    // expected
    E entscheidung;
    quint8 modusNach;
    const char *startDatumNach;
    const char *startZeitNach;
    double dateizeitNach;
    bool dateizeitGefragt;
    t_AutoStartGrund grund;
    qint64 weitere; // further starts passed with the one decided on
    bool einmalig;  // a start without interval used up
};

using G = t_AutoStartGrund;

} // namespace

// The start decided on is the oldest due one; further due starts count in Weitere, and the record
// takes the first start after now. An hourly start at 06:00 found at 09:30 also passes 07:00 to
// 09:00 (Weitere 3) and moves to 10:00. A one-minute window is long past, so mode 1 asks for the
// file time and runs only on newer data, while a 240-minute window covers the 210 minutes and runs
// without asking.
TEST(AutoStartEntscheidung, OneTickDecidesOnTheRecord)
{
    // Mode 2 runs only when the newest file time is above the record's Dateizeit, which then takes
    // it over; an older file leaves it. An interval of 0 or below runs or misses once and switches
    // the mode off, keeping the texts. A record whose texts or unit cannot be read is switched off
    // with its texts left. Monthly from the 31st without a day of its own, the 30th of the next
    // month is passed and the 30th after it is next.
    const Entscheidungsfall kFaelle[] = {
        {"mode off", 0, 1, ze_Stunden, "16.12.2026", "06:00:00", 0, QTime(9, 30), 1, 5, E::NichtFaellig, 0,
         "16.12.2026", "06:00:00", 0, false, G::Keiner, 0, false},
        {"ahead by a millisecond", 1, 1, ze_Stunden, "16.12.2026", "10:00:00", 0, QTime(9, 59, 59, 999), 1, 5,
         E::NichtFaellig, 1, "16.12.2026", "10:00:00", 0, false, G::Keiner, 0, false},
        {"due this very millisecond", 1, 1, ze_Stunden, "16.12.2026", "10:00:00", 0, QTime(10, 0), 1, 5, E::Laufen, 1,
         "16.12.2026", "11:00:00", 0, false, G::Keiner, 0, false},
        {"off 05:00-09:30, Nachhol 1, no new data", 1, 1, ze_Stunden, "16.12.2026", "06:00:00", 46000, QTime(9, 30), 1,
         46000, E::NichtLaufen, 1, "16.12.2026", "10:00:00", 46000, true, G::Nachholzeit, 3, false},
        {"off 05:00-09:30, Nachhol 1, new data", 1, 1, ze_Stunden, "16.12.2026", "06:00:00", 46000, QTime(9, 30), 1,
         46000.5, E::Laufen, 1, "16.12.2026", "10:00:00", 46000.5, true, G::Keiner, 3, false},
        {"off 05:00-09:30, Nachhol 240", 1, 1, ze_Stunden, "16.12.2026", "06:00:00", 46000, QTime(9, 30), 240, 46000.5,
         E::Laufen, 1, "16.12.2026", "10:00:00", 46000, false, G::Keiner, 3, false},
        {"window's last millisecond", 1, 1, ze_Stunden, "16.12.2026", "09:29:00", 0, QTime(9, 30), 1, kKeineDatei,
         E::Laufen, 1, "16.12.2026", "10:29:00", 0, false, G::Keiner, 0, false},
        {"window just passed", 1, 1, ze_Stunden, "16.12.2026", "09:29:00", 0, QTime(9, 30, 0, 1), 1, kKeineDatei,
         E::NichtLaufen, 1, "16.12.2026", "10:29:00", 0, true, G::Nachholzeit, 0, false},
        {"mode 2, no file matches", 2, 1, ze_Stunden, "16.12.2026", "09:30:00", 0, QTime(9, 30, 0, 400), 1, kKeineDatei,
         E::NichtLaufen, 2, "16.12.2026", "10:30:00", 0, true, G::KeineNeuenDaten, 0, false},
        {"mode 2, a newer file", 2, 1, ze_Stunden, "16.12.2026", "09:30:00", 46000, QTime(9, 30, 0, 400), 1, 46001,
         E::Laufen, 2, "16.12.2026", "10:30:00", 46001, true, G::Keiner, 0, false},
        {"mode 2, an older file", 2, 1, ze_Stunden, "16.12.2026", "09:30:00", 46001, QTime(9, 30, 0, 400), 1, 46000,
         E::NichtLaufen, 2, "16.12.2026", "10:30:00", 46001, true, G::KeineNeuenDaten, 0, false},
        {"interval 0, mode 1, inside", 1, 0, ze_Minuten, "16.12.2026", "09:30:00", 0, QTime(9, 30, 20), 1, kKeineDatei,
         E::Laufen, 0, "16.12.2026", "09:30:00", 0, false, G::Keiner, 0, true},
        {"interval 0, mode 1, outside", 1, 0, ze_Minuten, "16.12.2026", "06:00:00", 0, QTime(9, 30), 1, kKeineDatei,
         E::NichtLaufen, 0, "16.12.2026", "06:00:00", 0, true, G::Nachholzeit, 0, true},
        {"interval 0, mode 2, inside, no new data", 2, 0, ze_Minuten, "16.12.2026", "09:30:00", 0, QTime(9, 30, 20), 1,
         kKeineDatei, E::NichtLaufen, 0, "16.12.2026", "09:30:00", 0, true, G::KeineNeuenDaten, 0, true},
        {"negative interval runs once", 1, -5, ze_Minuten, "16.12.2026", "09:30:00", 0, QTime(9, 30, 20), 1,
         kKeineDatei, E::Laufen, 0, "16.12.2026", "09:30:00", 0, false, G::Keiner, 0, true},
        {"over midnight", 1, 45, ze_Minuten, "16.12.2026", "23:30:00", 0, QTime(23, 30, 5), 1, kKeineDatei, E::Laufen,
         1, "17.12.2026", "00:15:00", 0, false, G::Keiner, 0, false},
        {"minutes since 2000", 1, 1, ze_Minuten, "01.01.2000", "00:00:00", 0, QTime(9, 0, 30), 1, kKeineDatei,
         E::NichtLaufen, 1, "16.12.2026", "09:01:00", 0, true, G::Nachholzeit, 14178780, false},
        {"monthly from the 31st", 1, 1, ze_Monate, "31.10.2026", "06:00:00", 0, QTime(9, 0), 1, kKeineDatei,
         E::NichtLaufen, 1, "30.12.2026", "06:00:00", 0, true, G::Nachholzeit, 1, false},
        // Damaged records switch the mode off and leave the texts.
        {"never set", 1, 1, ze_Stunden, "", "", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0, "", "", 0, false,
         G::Ungueltig, 0, false},
        {"no such day", 2, 1, ze_Stunden, "31.02.2026", "06:00:00", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0,
         "31.02.2026", "06:00:00", 0, false, G::Ungueltig, 0, false},
        {"blank date", 1, 1, ze_Monate, "  .  .    ", "06:00:00", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0,
         "  .  .    ", "06:00:00", 0, false, G::Ungueltig, 0, false},
        {"unit 7", 1, 1, 7, "16.12.2026", "06:00:00", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0, "16.12.2026",
         "06:00:00", 0, false, G::Ungueltig, 0, false},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        t_AutoStartSatz satz;
        satz.Modus = f.modus;
        satz.Intervall = f.intervall;
        satz.Einheit = f.einheit;
        satz.StartDatum = QString::fromLatin1(f.startDatum);
        satz.StartZeit = QString::fromLatin1(f.startZeit);
        satz.Dateizeit = f.dateizeit;
        bool gefragt = false;
        // Now is a day number and milliseconds since midnight, so the window is checked to the
        // millisecond: after a 09:29 start, 09:30:00.000 is still inside one minute and
        // 09:30:00.001 is not.
        const t_AutoStartErgebnis e = AutoStartEntscheiden(satz, {Tag(16, 12, 2026), f.jetzt.msecsSinceStartOfDay()},
                                                           f.nachhol, t_Zurueckgehalten::Nein, [&] {
                                                               gefragt = true;
                                                               return f.neueste;
                                                           });
        EXPECT_EQ(int(e.Entscheidung), int(f.entscheidung));
        EXPECT_EQ(int(e.Grund), int(f.grund));
        EXPECT_EQ(e.Weitere, f.weitere);
        EXPECT_EQ(e.EinmaligErledigt, f.einmalig);
        // Only these two decisions report a start, the one read from the record before it moved.
        if (f.entscheidung == E::Laufen || f.entscheidung == E::NichtLaufen) {
            EXPECT_EQ(DatumText(e.Start.Tag), QString::fromLatin1(f.startDatum));
            EXPECT_EQ(ZeitText(e.Start.Sekunden), QString::fromLatin1(f.startZeit));
        }
        EXPECT_EQ(satz.Modus, f.modusNach);
        EXPECT_EQ(satz.StartDatum, QString::fromLatin1(f.startDatumNach));
        EXPECT_EQ(satz.StartZeit, QString::fromLatin1(f.startZeitNach));
        EXPECT_EQ(satz.Dateizeit, f.dateizeitNach);
        EXPECT_EQ(gefragt, f.dateizeitGefragt);
        // The interval is never rewritten, not even for a start that ran once.
        EXPECT_EQ(satz.Intervall, f.intervall);
    }
}

// Two hours after 23:00 on the last valid day leave the calendar, so the schedule switches off
// with Kalenderende, reports the start and leaves its texts.
TEST(AutoStartEntscheidung, AStepBeyondTheLastValidDaySwitchesOff)
{
    t_AutoStartSatz satz;
    satz.Modus = 1;
    satz.Intervall = 2;
    satz.Einheit = ze_Stunden;
    satz.StartDatum = QStringLiteral("31.12.2078");
    satz.StartZeit = QStringLiteral("23:00:00");
    const t_AutoStartErgebnis e = AutoStartEntscheiden(satz, {Tag(31, 12, 2078), Sek(23, 30, 0) * 1000}, 1,
                                                       t_Zurueckgehalten::Nein, [] { return 0.0; });
    EXPECT_EQ(int(e.Entscheidung), int(E::Abgeschaltet));
    EXPECT_EQ(int(e.Grund), int(G::Kalenderende));
    EXPECT_EQ(e.Start, (t_Termin{Tag(31, 12, 2078), Sek(23, 0, 0)}));
    EXPECT_EQ(satz.Modus, 0);
    EXPECT_EQ(satz.StartZeit, QStringLiteral("23:00:00"));
}

// A start that the guard held back while the program ran (a dialog open, a run, a
// program waited for) runs when it is decided, however late; the next start is set past
// now as usual, and the result names the further starts passed with it. Mode 2 still
// needs new data.
TEST(AutoStartEntscheidung, AHeldBackStartRunsWhateverTheWindow)
{
    const struct {
        const char *fall;
        quint8 modus;
        QTime jetzt; // on 16.12.2026, the start 02:00, hourly
        t_Zurueckgehalten zurueckgehalten;
        double neueste;
        E entscheidung;
        G grund;
        const char *startZeitNach;
        qint64 weitere;
        const char *ersterWeiterer; // with further starts only
        const char *letzterWeiterer;
    } kFaelle[] = {
        {"held back until 09:30", 1, QTime(9, 30), t_Zurueckgehalten::Ja, 0, E::Laufen, G::Keiner, "10:00:00", 7,
         "03:00:00", "09:00:00"},
        {"missed while not running", 1, QTime(9, 30), t_Zurueckgehalten::Nein, 0, E::NichtLaufen, G::Nachholzeit,
         "10:00:00", 7, "03:00:00", "09:00:00"},
        {"held back a second", 1, QTime(2, 0, 1), t_Zurueckgehalten::Ja, 0, E::Laufen, G::Keiner, "03:00:00", 0,
         nullptr, nullptr},
        {"held back to the next start's second", 1, QTime(3, 0), t_Zurueckgehalten::Ja, 0, E::Laufen, G::Keiner,
         "04:00:00", 1, "03:00:00", "03:00:00"},
        {"mode 2 held back, no new data", 2, QTime(9, 30), t_Zurueckgehalten::Ja, 0, E::NichtLaufen, G::KeineNeuenDaten,
         "10:00:00", 7, "03:00:00", "09:00:00"},
        {"mode 2 held back, new data", 2, QTime(9, 30), t_Zurueckgehalten::Ja, 5, E::Laufen, G::Keiner, "10:00:00", 7,
         "03:00:00", "09:00:00"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        t_AutoStartSatz satz;
        satz.Modus = f.modus;
        satz.Intervall = 1;
        satz.Einheit = ze_Stunden;
        satz.StartDatum = QStringLiteral("16.12.2026");
        satz.StartZeit = QStringLiteral("02:00:00");
        // In every case the start is 02:00, hourly, and now is on the same day. Held back until
        // 09:30 it runs, counts 03:00 to 09:00 as seven further starts and moves to 10:00. Held
        // back until exactly 03:00, that start counts as one further start passed, and the next is
        // 04:00.
        const t_AutoStartErgebnis e = AutoStartEntscheiden(satz, {Tag(16, 12, 2026), f.jetzt.msecsSinceStartOfDay()}, 1,
                                                           f.zurueckgehalten, [&] { return f.neueste; });
        EXPECT_EQ(int(e.Entscheidung), int(f.entscheidung));
        EXPECT_EQ(int(e.Grund), int(f.grund));
        EXPECT_EQ(satz.StartZeit, QString::fromLatin1(f.startZeitNach));
        EXPECT_EQ(satz.Modus, f.modus);
        EXPECT_EQ(e.Weitere, f.weitere);
        // The first and the last further start mean nothing without one.
        if (f.weitere > 0) {
            EXPECT_EQ(ZeitText(e.ErsterWeiterer.Sekunden), QString::fromLatin1(f.ersterWeiterer));
            EXPECT_EQ(ZeitText(e.LetzterWeiterer.Sekunden), QString::fromLatin1(f.letzterWeiterer));
            EXPECT_EQ(e.ErsterWeiterer.Tag, Tag(16, 12, 2026));
            EXPECT_EQ(e.LetzterWeiterer.Tag, Tag(16, 12, 2026));
        }
    }
}

// Whether a start found while the program cannot run it fell due while it ran: found
// inside the catch-up window.
TEST(AutoStartEntscheidung, AStartFoundInsideTheWindowFellDueWhileTheProgramRan)
{
    // The window opens at the start itself and, with a catch-up of one minute, ends at
    // 02:01:00.000 inclusive; 240 minutes reach 06:00.
    const t_Termin start{Tag(16, 12, 2026), Sek(2, 0, 0)};
    const struct {
        QTime jetzt;
        qint32 nachhol;
        bool imFenster;
    } kFaelle[] = {
        {QTime(1, 59, 59, 999), 1, false}, // not reached
        {QTime(2, 0), 1, true},
        {QTime(2, 1), 1, true}, // the window's last millisecond
        {QTime(2, 1, 0, 1), 1, false},
        {QTime(5, 0), 240, true},
    };
    for (const auto &f : kFaelle) {
        EXPECT_EQ(ImNachholfenster(start, {Tag(16, 12, 2026), f.jetzt.msecsSinceStartOfDay()}, f.nachhol), f.imFenster)
            << f.jetzt.toString().toStdString() << " Nachhol " << f.nachhol;
    }
}

namespace {

// Ticks once a minute of real time from vonUtc on and notes the Berlin wall times at
// which the schedule runs the list (mode 1, catch-up 1 minute, no watched files), as
// "dd.MM. HH:mm CET" or "... CEST".
QStringList BerlinerNacht(const QDateTime &vonUtc, int minuten, const char *startDatum, const char *startZeit,
                          qint32 intervall, quint8 einheit)
{
    // Needs the system's zone data, which the daylight-saving test asserts first.
    const QTimeZone berlin("Europe/Berlin");
    t_AutoStartSatz satz;
    satz.Modus = 1;
    satz.Intervall = intervall;
    satz.Einheit = einheit;
    satz.StartDatum = QString::fromLatin1(startDatum);
    satz.StartZeit = QString::fromLatin1(startZeit);
    QStringList laeufe;
    for (int minute = 0; minute <= minuten; ++minute) {
        // The loop walks real time in minutes; each minute becomes Berlin wall time, which skips
        // an hour in spring and repeats one in autumn.
        const QDateTime wand = vonUtc.addSecs(qint64(minute) * 60).toTimeZone(berlin);
        const QDate d = wand.date();
        // The third field carries the zoned time, so the delay can be counted in real time across
        // a change of the clock.
        const t_Jetzt jetzt{Tag(d.day(), d.month(), d.year()), wand.time().msecsSinceStartOfDay(), wand};
        // The same record goes through every tick, so each decision sees the start written by the
        // one before.
        const t_AutoStartErgebnis e = AutoStartEntscheiden(satz, jetzt, 1, t_Zurueckgehalten::Nein, [] { return 0.0; });
        if (e.Entscheidung == E::Laufen)
            laeufe << wand.toString(QStringLiteral("dd.MM. HH:mm t"));
    }
    return laeufe;
}

} // namespace

// The wall clock keeps the starts on their times; the catch-up window counts real time.
// The night the clock goes forward (29.03.2026, 02:00 CET becomes 03:00 CEST) a start
// whose time does not exist runs at the first time after the gap, and no existing start
// is skipped. The night it goes back (25.10.2026, 03:00 CEST becomes 02:00 CET) an hourly
// start runs once at 02:00 and next at 03:00 on the wall, two real hours later.
TEST(AutoStartEntscheidung, DaylightSavingNightsInBerlinKeepTheWallClock)
{
    // Without the zone data no wall time could be computed.
    ASSERT_TRUE(QTimeZone("Europe/Berlin").isValid());
    const QDateTime fruehlingsNacht(QDate(2026, 3, 28), QTime(23, 0), Qt::UTC); // 00:00 CET
    // Daily at 02:30: the day before the spring change it runs at 02:30 CET, on the night of the
    // change at 03:00 CEST because 02:30 does not exist, and the day after at 02:30 again. Weekly
    // at 02:59 likewise runs at 03:00 CEST. In autumn a daily 02:30 runs once, at its first
    // showing.
    const struct {
        const char *fall;
        QDateTime vonUtc;
        int minuten;
        const char *startDatum;
        const char *startZeit;
        qint32 intervall;
        quint8 einheit;
        QStringList laeufe;
    } kFaelle[] = {
        {"spring, hourly",
         fruehlingsNacht,
         6 * 60,
         "29.03.2026",
         "00:00:00",
         1,
         ze_Stunden,
         {"29.03. 00:00 CET", "29.03. 01:00 CET", "29.03. 03:00 CEST", "29.03. 04:00 CEST", "29.03. 05:00 CEST",
          "29.03. 06:00 CEST", "29.03. 07:00 CEST"}},
        {"spring, every 10 minutes",
         fruehlingsNacht.addSecs(80 * 60),
         60,
         "29.03.2026",
         "01:30:00",
         10,
         ze_Minuten,
         {"29.03. 01:30 CET", "29.03. 01:40 CET", "29.03. 01:50 CET", "29.03. 03:00 CEST", "29.03. 03:10 CEST",
          "29.03. 03:20 CEST"}},
        {"spring, daily 02:30, three nights",
         fruehlingsNacht.addDays(-1),
         3 * 24 * 60,
         "28.03.2026",
         "02:30:00",
         1,
         ze_Tage,
         {"28.03. 02:30 CET", "29.03. 03:00 CEST", "30.03. 02:30 CEST"}},
        {"spring, daily 02:00", fruehlingsNacht, 6 * 60, "29.03.2026", "02:00:00", 1, ze_Tage, {"29.03. 03:00 CEST"}},
        {"spring, daily 03:00", fruehlingsNacht, 6 * 60, "29.03.2026", "03:00:00", 1, ze_Tage, {"29.03. 03:00 CEST"}},
        {"spring, weekly 02:59",
         fruehlingsNacht,
         6 * 60,
         "29.03.2026",
         "02:59:00",
         1,
         ze_Wochen,
         {"29.03. 03:00 CEST"}},
        {"autumn, hourly",
         QDateTime(QDate(2026, 10, 24), QTime(22, 0), Qt::UTC),
         7 * 60,
         "25.10.2026",
         "00:00:00",
         1,
         ze_Stunden,
         {"25.10. 00:00 CEST", "25.10. 01:00 CEST", "25.10. 02:00 CEST", "25.10. 03:00 CET", "25.10. 04:00 CET",
          "25.10. 05:00 CET", "25.10. 06:00 CET"}},
        {"autumn, daily 02:30",
         QDateTime(QDate(2026, 10, 24), QTime(22, 0), Qt::UTC),
         7 * 60,
         "25.10.2026",
         "02:30:00",
         1,
         ze_Tage,
         {"25.10. 02:30 CEST"}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_EQ(BerlinerNacht(f.vonUtc, f.minuten, f.startDatum, f.startZeit, f.intervall, f.einheit), f.laeufe);
    }
}

// How late a start is found, in real time, with the zone's distance from UTC at the
// start's wall-clock time.
TEST(AutoStartEntscheidung, TheDelayCountsRealTimeAcrossTheChangeOfTheClock)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    // Builds now from a UTC time as Berlin wall time, with the zoned time attached.
    const auto jetzt = [&](const QDateTime &utc) {
        const QDateTime wand = utc.toTimeZone(berlin);
        const QDate d = wand.date();
        return t_Jetzt{Tag(d.day(), d.month(), d.year()), wand.time().msecsSinceStartOfDay(), wand};
    };
    // A start in the gap takes the offset from before the change: 02:30 counts as 01:30 UTC, half
    // an hour ahead of 01:00 UTC, so the delay is negative. 01:30 CET is 00:30 UTC, thirty minutes
    // before 03:00 CEST. In autumn 02:30 first shows at 00:30 UTC, so at 00:40 UTC it is ten
    // minutes late; from 01:30 UTC the second showing counts, giving 0 there and forty minutes at
    // 02:10 UTC.
    const struct {
        const char *fall;
        t_Termin start;
        QDateTime jetztUtc;
        qint64 ms;
    } kFaelle[] = {
        {"an ordinary day",
         {Tag(16, 12, 2026), Sek(6, 0, 0)},
         QDateTime(QDate(2026, 12, 16), QTime(5, 1), Qt::UTC),
         60000},
        {"02:30 in the gap, found at 03:00 CEST",
         {Tag(29, 3, 2026), Sek(2, 30, 0)},
         QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC),
         -30 * 60000},
        {"01:30 CET, found at 03:00 CEST",
         {Tag(29, 3, 2026), Sek(1, 30, 0)},
         QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC),
         30 * 60000},
        // 02:30 shows twice: at 00:30 UTC (CEST) and at 01:30 UTC (CET). The later showing
        // counts once it has come.
        {"02:30 shown twice, found at 02:40 CEST",
         {Tag(25, 10, 2026), Sek(2, 30, 0)},
         QDateTime(QDate(2026, 10, 25), QTime(0, 40), Qt::UTC),
         10 * 60000},
        {"02:30 shown twice, found at 02:30 CET",
         {Tag(25, 10, 2026), Sek(2, 30, 0)},
         QDateTime(QDate(2026, 10, 25), QTime(1, 30), Qt::UTC),
         0},
        {"02:30 shown twice, found at 03:10 CET",
         {Tag(25, 10, 2026), Sek(2, 30, 0)},
         QDateTime(QDate(2026, 10, 25), QTime(2, 10), Qt::UTC),
         40 * 60000},
        {"03:00 CET, found at 03:00 CET",
         {Tag(25, 10, 2026), Sek(3, 0, 0)},
         QDateTime(QDate(2026, 10, 25), QTime(2, 0), Qt::UTC),
         0},
    };
    for (const auto &f : kFaelle)
        EXPECT_EQ(VerspaetungMs(f.start, jetzt(f.jetztUtc)), f.ms) << f.fall;
    // Without the clock's reading the wall clock counts as never changed.
    EXPECT_EQ(VerspaetungMs({Tag(29, 3, 2026), Sek(2, 30, 0)}, {Tag(29, 3, 2026), Sek(3, 0, 0) * 1000}), 30 * 60000);
}
