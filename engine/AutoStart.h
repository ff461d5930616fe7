#pragma once

#include "KR_Datum.h"
#include "KonfigSatz.h"

#include <QString>
#include <QDateTime>
#include <QtGlobal>

#include <compare>
#include <functional>
#include <optional>

// The arithmetic of the automatic start: when the next start is, how it moves on by its
// interval, and whether a tick of the main window's timer runs the list.
//
// Everything counts in local wall-clock terms: a day number (t_TagNr) and the seconds or
// milliseconds of that day, as the clock on the wall shows them. A start at 06:00 stays
// at 06:00 across a change of daylight saving time, and an hourly start in the night the
// clock goes back runs once at 02:00 and next at 03:00, not twice at 02:00. Only the
// catch-up window is a span of real time: how late a start is found is the difference of
// the wall clocks less the clock's change between them, so a start whose wall-clock time
// does not exist in the night the clock goes forward (02:30) counts as due at the first
// moment after the gap (03:00), not as half an hour late, and one that the night the
// clock goes back shows twice counts from its second showing once that has come: a start
// at 02:30 set during the repeated hour is not an hour late at 02:30.

// A moment to the second: a day and the seconds of that day (0 to 86399).
struct t_Termin {
    t_TagNr Tag = 0;
    qint32 Sekunden = 0;

    friend auto operator<=>(const t_Termin &, const t_Termin &) = default;
};

// Now, to the millisecond: a day and the milliseconds of that day, and the clock's
// reading they come from, whose distance from UTC and time zone tell the clock's change
// between a start and now (asked only when a start is reached). Without a reading
// (invalid, the default) the wall clock counts as never changed.
struct t_Jetzt {
    t_TagNr Tag = 0;
    qint32 Millisekunden = 0;
    QDateTime Uhr;
};

// Now from the program's clock (Clock::Instanz()), in wall-clock terms.
t_Jetzt JetztLokal();

// The units of t_AutoStartSatz::Intervall.
enum t_ZeitEinheit : quint8 {
    ze_Minuten = 0,
    ze_Stunden = 1,
    ze_Tage = 2,
    ze_Wochen = 3,
    ze_Monate = 4,
};

// The largest interval kept per unit, about three years each.
inline constexpr qint32 kIntervallMaximum[] = {1581120, 26352, 1098, 156, 36};

// The next start (StartDatum, StartZeit) and the last run (LetztesDatum, LetzteZeit) of
// the record: characters 1-2, 4-5 and 7-10 of the date text are day, month and year,
// characters 1-2, 4-5 and 7-8 of the time text hour, minute and second. Nothing when a
// piece is no number or the date (01.01.1900 to 31.12.2078) or the time (to 23:59:59)
// is impossible.
std::optional<t_Termin> NaechsterStart(const t_AutoStartSatz &satz);
std::optional<t_Termin> LetzterStart(const t_AutoStartSatz &satz);

// Adds one interval of n units (n >= 0) to the moment. Minutes and hours carry over
// midnight; a month step goes to the day of the month monatstag (1 to 31; 0: the
// moment's own day), or to the target month's last day when that month is shorter: from
// 31 January with monatstag 31 the steps give 28 February, 31 March, 30 April. False,
// and the moment unchanged, for a unit outside 0 to 4 or a result beyond the last valid
// day.
[[nodiscard]] bool IntervallAddieren(t_TagNr &tag, qint32 &sekunden, qint32 n, quint8 einheit, quint8 monatstag = 0);

// Clamps the interval to the unit's maximum; smaller values (also 0) and unknown units
// stay.
void IntervallBegrenzen(qint32 &intervall, quint8 einheit);

// The start proposed on first use: the next full ten minutes after now (14:03:20 gives
// 14:10:00, 23:55:00 gives 00:00:00 of the next day).
[[nodiscard]] t_Termin NaechsteZehnMinuten(const t_Termin &jetzt);

// The start the automatic-start dialog stores: moved on in steps of n units (of 24 hours
// when n is 0) while it lies before now; a start equal to the current second is not
// moved. Month steps go to the day of the month monatstag (see IntervallAddieren).
// Nothing when the start cannot be moved (an unknown unit, the end of the valid days).
[[nodiscard]] std::optional<t_Termin> StartterminPruefen(t_Termin start, qint32 n, quint8 einheit,
                                                         const t_Termin &jetzt, quint8 monatstag = 0);

// What a timer tick does with the automatic start.
enum class t_AutoStartEntscheidung {
    NichtFaellig, // the mode is off or the next start lies ahead: nothing happens
    Laufen,       // the start was due and the list runs
    NichtLaufen,  // the start was due and moved on, but the list does not run
    Abgeschaltet, // the start cannot be moved on: the mode was switched off
};

// Why a due start does not run (NichtLaufen) or the mode was switched off (Abgeschaltet).
enum class t_AutoStartGrund {
    Keiner,
    Nachholzeit,     // mode 1: found later than the catch-up window, and no newer data
    KeineNeuenDaten, // mode 2: no watched file newer than the newest one seen
    Kalenderende,    // the next start would lie beyond 31.12.2078
    Ungueltig,       // the next start does not read, or the unit is outside 0 to 4
};

// Whether the due start was held back while the program ran (a modal dialog, a run, a
// program waited for): such a start runs whatever the catch-up window.
enum class t_Zurueckgehalten {
    Nein,
    Ja
};

// The decision of one tick and what it was about.
struct t_AutoStartErgebnis {
    t_AutoStartEntscheidung Entscheidung = t_AutoStartEntscheidung::NichtFaellig;
    t_AutoStartGrund Grund = t_AutoStartGrund::Keiner;
    // The due start decided on (as the record held it), and how many further starts
    // lay at or before now and were passed with it, the first and the last of them
    // (when there are any).
    t_Termin Start;
    qint64 Weitere = 0;
    t_Termin ErsterWeiterer;
    t_Termin LetzterWeiterer;
    // A start without interval was used up: the mode is now 0.
    bool EinmaligErledigt = false;
};

// The start's wall-clock time is reached (at or before now).
[[nodiscard]] bool StartErreicht(const t_Termin &start, const t_Jetzt &jetzt);

// The start is reached and found less than the catch-up window late: found so by a
// program that could not run it then, it fell due while that program ran.
[[nodiscard]] bool ImNachholfenster(const t_Termin &start, const t_Jetzt &jetzt, qint32 nachholMinuten);

// How late the start is found, in real milliseconds: the wall clocks' difference less
// the clock's change between the start's wall-clock time and now (see t_Jetzt). A
// wall-clock time that the night the clock goes forward skips is read with the distance
// from UTC before the gap; one that the night it goes back shows twice counts from the
// latest showing that is not after now, so that a start reached at its second showing
// is not late.
[[nodiscard]] qint64 VerspaetungMs(const t_Termin &start, const t_Jetzt &jetzt);

// One tick's decision on the record, which it updates:
//  - nothing unless the mode is above 0 and the next start is at or before now;
//  - the start lies in the catch-up window when it is found less than the window (the
//    catch-up minutes + 1 ms) late (VerspaetungMs), taken before the start is moved, or
//    when it was held back;
//  - with an interval above 0 the start moves on until it lies after now (StartZeit and
//    StartDatum written back; month steps go to the record's Monatstag); without one the
//    mode becomes 0 (a start without interval happens once);
//  - the list runs when the mode (as it was before that step) is not 2 and the start lay
//    in the window; otherwise only when the newest watched file time (asked only then)
//    is later than Dateizeit, which then takes it over.
// A next start that does not read, a unit outside 0 to 4 or a step beyond the last valid
// day switches the mode off (Abgeschaltet) and leaves the start texts as they were.
t_AutoStartErgebnis AutoStartEntscheiden(t_AutoStartSatz &satz, const t_Jetzt &jetzt, qint32 nachholMinuten,
                                         t_Zurueckgehalten zurueckgehalten,
                                         const std::function<double()> &neuesteDateizeit);
