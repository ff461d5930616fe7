#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Calendar dates as 16-bit day numbers, times of day as seconds, and their texts through
// picture masks.
//
// A picture mask is a text of at most 20 characters (longer masks are cut) in which the
// lower-case letters d (day), m (month, or minute in a time mask), y (year), n (month
// name), w (weekday name), h (hour) and s (second) mark where a part stands, as in
// "dd.mm.yyyy" or "hh:mm:ss". The field of a letter is the first run of that letter;
// later runs, capitals and every other character are ordinary text. Texts built from a
// mask have its length.
//
// Wherever a year enters these routines, a year from 0 to 99 means 1900 to 1999.
// Month names are the long month names of the locale (QLocale(): the system locale,
// unless the program has set a default one).

// Days since Monday, 1 January 1900, in the Gregorian calendar (1900 is no leap year).
// Valid from 0 (01.01.1900) to 65378 (31.12.2078).
using t_TagNr = quint16;
inline constexpr t_TagNr kTagNrUngueltig = 0xFFFF; // the invalid or empty date
inline constexpr t_TagNr kTagNrLetzter = 65378;

// The time of a text that is no valid time.
inline constexpr qint32 kZeitUngueltig = 2147483647;

// The period of a display task; its low 7 bits select one of the 16 periods.
using t_ZeitraumCode = quint8;

// Weekday numbers: 0 Sunday, 1 Monday, ... 6 Saturday; 7 an invalid date.
inline constexpr int kWochentagUngueltig = 7;
// The weekday names by weekday number: fixed German texts, whatever the locale.
inline constexpr QStringView WochentagNamen[7] = {
    u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag",
};

// --- calendar ------------------------------------------------------------------

bool Schaltjahr(qint32 jahr);
// The days of the month; 0 for a month outside 1 to 12.
int TageImMonat(qint32 monat, qint32 jahr);
// A date from 01.01.1900 to 31.12.2078.
bool DatumGueltig(qint32 tag, qint32 monat, qint32 jahr);

// kTagNrUngueltig for an invalid date.
t_TagNr TagNrAusDatum(qint32 tag, qint32 monat, qint32 jahr);
// All three 0 for kTagNrUngueltig.
void DatumAusTagNr(t_TagNr tagNr, qint32 &tag, qint32 &monat, qint32 &jahr);

int WochentagAusTagNr(t_TagNr tagNr);
int Wochentag(qint32 tag, qint32 monat, qint32 jahr);

// Adds years and months to the date, then days. A day beyond the 28th is carried over as
// days instead of being clamped to the month's end: 31.01.2026 plus one month is
// 03.03.2026. kTagNrUngueltig when the day number is invalid or the month step leaves the
// valid range. Throws EFehler when the final sum lies outside 0 to kTagNrLetzter.
t_TagNr TagNrAddieren(t_TagNr tagNr, qint32 tage, qint32 monate, qint32 jahre);

// Today (local date of Clock::Instanz()).
t_TagNr HeuteTagNr();

// --- date texts ----------------------------------------------------------------------

QString HeuteDatumText(QStringView maske);
QString DatumInDatumText(QStringView maske, qint32 tag, qint32 monat, qint32 jahr);
// For kTagNrUngueltig the letters m, n, d, y and w become blanks and "/" becomes ".".
QString TagNrInDatumText(QStringView maske, t_TagNr tagNr);

// Reads a date. A mask without d means the first of the month; a mask without y, or a
// text of another length than the mask, never gives a valid date. The variables get the
// values read (-1 for a blank field or one that is no number).
bool DatumTextInDatum(QStringView maske, QStringView text, qint32 &tag, qint32 &monat, qint32 &jahr);
t_TagNr DatumTextInTagNr(QStringView maske, QStringView text);

// --- times ---------------------------------------------------------------------------

// Hour, minute and second of a count of seconds since midnight; 0, 0, 0 for a negative
// count. Throws EFehler from 921600 on (the hour no longer fits a byte).
void SekundenInHMS(qint32 sekunden, quint8 &stunde, quint8 &minute, quint8 &sekunde);
// 3600 h + 60 m + s, less 86400 as often as the sum exceeds 86400 (86400 itself stays).
qint32 HMSInSekunden(quint8 stunde, quint8 minute, quint8 sekunde);
// Hours 0 to 24 (24 only as 24:00:00), minutes and seconds 0 to 60.
bool ZeitGueltig(qint32 stunde, qint32 minute, qint32 sekunde);
// Seconds of the current local time (Clock::Instanz()), 0 to 86399.
qint32 JetztSekunden();

// For a negative count the letters h, m and s become blanks.
QString SekundenInZeitText(QStringView maske, qint32 sekunden);
// Reads a time; false for a blank field, a field that is no number, a text of another
// length than the mask (then all three are -1) or an invalid time. A letter missing
// from the mask reads as 0.
bool ZeitTextInHMS(QStringView maske, QStringView text, qint32 &stunde, qint32 &minute, qint32 &sekunde);
// kZeitUngueltig when the text is no valid time.
qint32 ZeitTextInSekunden(QStringView maske, QStringView text);

// --- fields of a mask ------------------------------------------------------------

// Writes the value into the letter's field: for w the weekday name (0 to 6) and for n the
// month name (1 to 12), padded with blanks or cut to the field's width; for other
// letters the number right-aligned with leading zeros, of which only the last digits stay
// when it is wider than the field (2026 in "yy" gives 26).
void BildFeldSchreiben(QString &maske, QChar buchstabe, qint32 wert);
// Reads the letter's field from the text, blanks skipped: wertFehlt when the letter is not
// in the mask or the text's length differs from the mask's, wertLeer when the field holds
// only blanks, -1 when it is no number (for n: no month name).
qint32 BildFeldLesen(QStringView maske, QStringView text, QChar buchstabe, qint32 wertFehlt, qint32 wertLeer);
// The month whose name, padded with blanks or cut to the width, equals the name padded or
// cut the same way (case-sensitive): "Mär" matches March in a German locale. 0 for none.
int MonatAusName(QStringView name, int breite);

// Replaces every old character by the new one in a text of capacity 20.
void ZeichenErsetzen(QString &text, QChar alt, QChar neu);

// The range of a period code relative to today: from (inclusive) and to (exclusive).
// True for codes 2 to 15 ("Aktueller Tag" to "Vorwoche bis gestern"); for the others the
// result is false and from and to stay unchanged. Bit 7 of the code is ignored.
bool DatumsBereich(t_ZeitraumCode code, t_TagNr &von, t_TagNr &bis);
