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
    return static_cast<t_TagNr>(QDate(1900, 1, 1).daysTo(QDate(y, m, d)));
}

QString DatumText(t_TagNr tag)
{
    return QDate(1900, 1, 1).addDays(tag).toString(QStringLiteral("dd.MM.yyyy"));
}

QString ZeitText(qint32 sekunden)
{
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
    const QByteArray block = satz.Packen().mid(1792, 98);

    QByteArray erwartet(98, '\0');
    const auto text = [&](int off, const char *t) {
        erwartet[off] = static_cast<char>(qstrlen(t));
        erwartet.replace(off + 1, int(qstrlen(t)), t);
    };
    text(0, "06:00:00");
    text(21, "24.03.2005");
    text(42, "07:30:00");
    text(63, "25.03.2005");
    erwartet[84] = 2;
    erwartet.replace(85, 4, QByteArray("\x04\x03\x02\x01", 4));
    erwartet[89] = 4;
    erwartet.replace(90, 8, QByteArray("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8)); // 1.5 as a double
    EXPECT_EQ(block.toHex(' '), erwartet.toHex(' '));
    // The flag that follows the record.
    EXPECT_EQ(satz.Packen().at(1792 + 98), '\0');
}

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
        t_TagNr tag = f.von.Tag;
        qint32 sekunden = f.von.Sekunden;
        EXPECT_EQ(IntervallAddieren(tag, sekunden, f.n, f.einheit), f.ok);
        EXPECT_EQ(DatumText(tag), DatumText(f.nach.Tag));
        EXPECT_EQ(ZeitText(sekunden), ZeitText(f.nach.Sekunden));
    }
}

TEST(AutoStartSatz, MonthlyStepsGoOnFromTheDayReached)
{
    t_TagNr tag = Tag(31, 1, 2026);
    qint32 sekunden = 0;
    QStringList tage;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(IntervallAddieren(tag, sekunden, 1, ze_Monate));
        tage << DatumText(tag);
    }
    EXPECT_EQ(tage, (QStringList{"28.02.2026", "28.03.2026", "28.04.2026"}));
}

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
    EXPECT_FALSE(StartterminPruefen({Tag(1, 1, 2025), 0}, 1, 5, {heute, 0}).has_value());
    EXPECT_FALSE(StartterminPruefen({Tag(1, 1, 2078), 0}, 1, ze_Monate, {Tag(31, 12, 2078), 0}).has_value());
}

TEST(AutoStartSatz, JetztLokalIsTheClocksWallTime)
{
    FakeClock uhr(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15, 250)));
    const t_Jetzt jetzt = JetztLokal();
    EXPECT_EQ(jetzt.Tag, Tag(16, 12, 2026));
    EXPECT_EQ(jetzt.Millisekunden, 34215250);
}

namespace {

using E = t_AutoStartEntscheidung;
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
    qint32 nachhol;
    double neueste; // the newest watched file time
    // expected
    E entscheidung;
    quint8 modusNach;
    const char *startDatumNach;
    const char *startZeitNach;
    double dateizeitNach;
    bool dateizeitGefragt;
};

} // namespace

TEST(AutoStartEntscheidung, OneTickDecidesOnTheRecord)
{
    const Entscheidungsfall kFaelle[] = {
        {"mode off", 0, 1, ze_Stunden, "16.12.2026", "06:00:00", 0, QTime(9, 30), 1, 5,
         E::NichtFaellig, 0, "16.12.2026", "06:00:00", 0, false},
        {"ahead by a millisecond", 1, 1, ze_Stunden, "16.12.2026", "10:00:00", 0, QTime(9, 59, 59, 999), 1, 5,
         E::NichtFaellig, 1, "16.12.2026", "10:00:00", 0, false},
        {"due this very millisecond", 1, 1, ze_Stunden, "16.12.2026", "10:00:00", 0, QTime(10, 0), 1, 5,
         E::Laufen, 1, "16.12.2026", "11:00:00", 0, false},
        {"off 05:00-09:30, Nachhol 1, no new data", 1, 1, ze_Stunden, "16.12.2026", "06:00:00", 46000, QTime(9, 30),
         1, 46000, E::NichtLaufen, 1, "16.12.2026", "10:00:00", 46000, true},
        {"off 05:00-09:30, Nachhol 1, new data", 1, 1, ze_Stunden, "16.12.2026", "06:00:00", 46000, QTime(9, 30), 1,
         46000.5, E::Laufen, 1, "16.12.2026", "10:00:00", 46000.5, true},
        {"off 05:00-09:30, Nachhol 240", 1, 1, ze_Stunden, "16.12.2026", "06:00:00", 46000, QTime(9, 30), 240,
         46000.5, E::Laufen, 1, "16.12.2026", "10:00:00", 46000, false},
        {"window's last millisecond", 1, 1, ze_Stunden, "16.12.2026", "09:29:00", 0, QTime(9, 30), 1, kKeineDatei,
         E::Laufen, 1, "16.12.2026", "10:29:00", 0, false},
        {"window just passed", 1, 1, ze_Stunden, "16.12.2026", "09:29:00", 0, QTime(9, 30, 0, 1), 1, kKeineDatei,
         E::NichtLaufen, 1, "16.12.2026", "10:29:00", 0, true},
        {"mode 2, no file matches", 2, 1, ze_Stunden, "16.12.2026", "09:30:00", 0, QTime(9, 30, 0, 400), 1,
         kKeineDatei, E::NichtLaufen, 2, "16.12.2026", "10:30:00", 0, true},
        {"mode 2, a newer file", 2, 1, ze_Stunden, "16.12.2026", "09:30:00", 46000, QTime(9, 30, 0, 400), 1, 46001,
         E::Laufen, 2, "16.12.2026", "10:30:00", 46001, true},
        {"mode 2, an older file", 2, 1, ze_Stunden, "16.12.2026", "09:30:00", 46001, QTime(9, 30, 0, 400), 1, 46000,
         E::NichtLaufen, 2, "16.12.2026", "10:30:00", 46001, true},
        {"interval 0, mode 1, inside", 1, 0, ze_Minuten, "16.12.2026", "09:30:00", 0, QTime(9, 30, 20), 1,
         kKeineDatei, E::Laufen, 0, "16.12.2026", "09:30:00", 0, false},
        {"interval 0, mode 1, outside", 1, 0, ze_Minuten, "16.12.2026", "06:00:00", 0, QTime(9, 30), 1, kKeineDatei,
         E::NichtLaufen, 0, "16.12.2026", "06:00:00", 0, true},
        {"interval 0, mode 2, inside, no new data", 2, 0, ze_Minuten, "16.12.2026", "09:30:00", 0, QTime(9, 30, 20),
         1, kKeineDatei, E::NichtLaufen, 0, "16.12.2026", "09:30:00", 0, true},
        {"negative interval runs once", 1, -5, ze_Minuten, "16.12.2026", "09:30:00", 0, QTime(9, 30, 20), 1,
         kKeineDatei, E::Laufen, 0, "16.12.2026", "09:30:00", 0, false},
        {"over midnight", 1, 45, ze_Minuten, "16.12.2026", "23:30:00", 0, QTime(23, 30, 5), 1, kKeineDatei,
         E::Laufen, 1, "17.12.2026", "00:15:00", 0, false},
        {"minutes since 2000", 1, 1, ze_Minuten, "01.01.2000", "00:00:00", 0, QTime(9, 0, 30), 1, kKeineDatei,
         E::NichtLaufen, 1, "16.12.2026", "09:01:00", 0, true},
        {"monthly from the 31st", 1, 1, ze_Monate, "31.10.2026", "06:00:00", 0, QTime(9, 0), 1, kKeineDatei,
         E::NichtLaufen, 1, "30.12.2026", "06:00:00", 0, true},
        // Damaged records switch the mode off and leave the texts.
        {"never set", 1, 1, ze_Stunden, "", "", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0, "", "", 0, false},
        {"no such day", 2, 1, ze_Stunden, "31.02.2026", "06:00:00", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0,
         "31.02.2026", "06:00:00", 0, false},
        {"blank date", 1, 1, ze_Monate, "  .  .    ", "06:00:00", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0,
         "  .  .    ", "06:00:00", 0, false},
        {"unit 7", 1, 1, 7, "16.12.2026", "06:00:00", 0, QTime(9, 0), 1, 5, E::Abgeschaltet, 0, "16.12.2026",
         "06:00:00", 0, false},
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
        const E e = AutoStartEntscheiden(satz, {Tag(16, 12, 2026), f.jetzt.msecsSinceStartOfDay()}, f.nachhol, [&] {
            gefragt = true;
            return f.neueste;
        });
        EXPECT_EQ(int(e), int(f.entscheidung));
        EXPECT_EQ(satz.Modus, f.modusNach);
        EXPECT_EQ(satz.StartDatum, QString::fromLatin1(f.startDatumNach));
        EXPECT_EQ(satz.StartZeit, QString::fromLatin1(f.startZeitNach));
        EXPECT_EQ(satz.Dateizeit, f.dateizeitNach);
        EXPECT_EQ(gefragt, f.dateizeitGefragt);
        EXPECT_EQ(satz.Intervall, f.intervall);
    }
}

TEST(AutoStartEntscheidung, AStepBeyondTheLastValidDaySwitchesOff)
{
    t_AutoStartSatz satz;
    satz.Modus = 1;
    satz.Intervall = 2;
    satz.Einheit = ze_Stunden;
    satz.StartDatum = QStringLiteral("31.12.2078");
    satz.StartZeit = QStringLiteral("23:00:00");
    const E e = AutoStartEntscheiden(satz, {Tag(31, 12, 2078), Sek(23, 30, 0) * 1000}, 1, [] { return 0.0; });
    EXPECT_EQ(int(e), int(E::Abgeschaltet));
    EXPECT_EQ(satz.Modus, 0);
    EXPECT_EQ(satz.StartZeit, QStringLiteral("23:00:00"));
}

namespace {

// Ticks once a minute of real time through a night in Berlin and notes the wall times at
// which an hourly start runs the list (mode 1, catch-up 1 minute, no watched files).
QStringList BerlinerNacht(const QDateTime &vonUtc, int stunden, const char *erster)
{
    const QTimeZone berlin("Europe/Berlin");
    t_AutoStartSatz satz;
    satz.Modus = 1;
    satz.Intervall = 1;
    satz.Einheit = ze_Stunden;
    const QDateTime beginn = vonUtc.toTimeZone(berlin);
    satz.StartDatum = beginn.date().toString(QStringLiteral("dd.MM.yyyy"));
    satz.StartZeit = QString::fromLatin1(erster);
    QStringList laeufe;
    for (int minute = 0; minute <= stunden * 60; ++minute) {
        const QDateTime wand = vonUtc.addSecs(qint64(minute) * 60).toTimeZone(berlin);
        const QDate d = wand.date();
        const t_Jetzt jetzt{Tag(d.day(), d.month(), d.year()), wand.time().msecsSinceStartOfDay()};
        if (AutoStartEntscheiden(satz, jetzt, 1, [] { return 0.0; }) == E::Laufen)
            laeufe << wand.toString(QStringLiteral("HH:mm t"));
    }
    return laeufe;
}

} // namespace

TEST(AutoStartEntscheidung, DaylightSavingNightsInBerlinKeepTheWallClock)
{
    ASSERT_TRUE(QTimeZone("Europe/Berlin").isValid());
    // The clock goes back from 03:00 CEST to 02:00 CET: 02:00 runs once, the next start
    // is 03:00 on the wall, two real hours later.
    const QStringList herbst =
        BerlinerNacht(QDateTime(QDate(2026, 10, 24), QTime(22, 0), Qt::UTC), 7, "00:00:00");
    EXPECT_EQ(herbst, (QStringList{"00:00 CEST", "01:00 CEST", "02:00 CEST", "03:00 CET", "04:00 CET", "05:00 CET",
                                   "06:00 CET"}));
    // The clock jumps from 02:00 CET to 03:00 CEST: the first tick after the jump finds
    // the 02:00 start an hour late, outside the catch-up minute, and moves it past now.
    const QStringList fruehling =
        BerlinerNacht(QDateTime(QDate(2026, 3, 28), QTime(23, 0), Qt::UTC), 6, "00:00:00");
    EXPECT_EQ(fruehling, (QStringList{"00:00 CET", "01:00 CET", "04:00 CEST", "05:00 CEST", "06:00 CEST",
                                      "07:00 CEST"}));
}
