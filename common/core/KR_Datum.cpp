/*
 * Implements day numbers, times in seconds and mask texts on top of a few shared helpers. maskeAus
 * cuts masks to 20 characters, feldVon locates a field as the first run of a letter, feldSchreiben
 * writes it and BildFeldLesen reads it. The date and time conversions build on these and on
 * TagNrAusDatum and DatumAusTagNr, which are each other's inverse over the valid range. Today and
 * the current time come from Clock::Instanz(), so DatumsBereich and the Heute and Jetzt functions
 * follow whatever that clock reports.
 */
#include "KR_Datum.h"

#include "Bytes.h"
#include "Clock.h"
#include "Fehler.h"

#include <QLocale>

#include <limits>

namespace {

constexpr int kMaskenKapazitaet = 20;

QString maskeAus(QStringView maske)
{
    return shortstr::cut(maske, kMaskenKapazitaet);
}

qint32 vierstellig(qint32 jahr)
{
    // Only 0 to 99 are moved; negative years and years from 100 on pass unchanged, so 1899 stays
    // 1899 and fails the range check.
    return jahr >= 0 && jahr <= 99 ? jahr + 1900 : jahr;
}

[[noreturn]] void bereichsFehler()
{
    throw EFehler(QStringLiteral("Fehler bei Bereichsprüfung"));
}

// The field of a letter: the first run of it in the mask.
struct t_Feld {
    qsizetype anfang = -1;
    qsizetype breite = 0;
    [[nodiscard]] bool gefunden() const { return anfang >= 0; }
};

// For mask "dd.mm.yy.dd" and d the field is start 0, width 2, and the second run of d is ordinary
// text; a letter not in the mask gives start -1 and width 0.
t_Feld feldVon(QStringView maske, QChar buchstabe)
{
    t_Feld feld;
    feld.anfang = maske.indexOf(buchstabe);
    if (feld.gefunden()) {
        while (feld.anfang + feld.breite < maske.size() && maske[feld.anfang + feld.breite] == buchstabe)
            ++feld.breite;
    }
    return feld;
}

// A name padded with blanks or cut to exactly the width.
QString aufBreite(QStringView name, qsizetype breite)
{
    QString out = name.left(breite).toString();
    if (out.size() < breite)
        out.append(QString(breite - out.size(), u' '));
    return out;
}

QString monatsName(int monat)
{
    return QLocale().monthName(monat, QLocale::LongFormat);
}

// Writes the value into the letter's field as the field lies in the pattern. The text
// may differ from the pattern where earlier fields were written already: a month name
// written before may hold a letter of a later field.
void feldSchreiben(QString &text, QStringView muster, QChar buchstabe, qint32 wert)
{
    const t_Feld feld = feldVon(muster, buchstabe);
    if (!feld.gefunden())
        return;

    const bool name = buchstabe == u'w' || buchstabe == u'n';
    QString wertText;
    if (buchstabe == u'w')
        wertText = aufBreite(wert >= 0 && wert < 7 ? WochentagNamen[wert] : QStringView(), feld.breite);
    else if (buchstabe == u'n')
        wertText = aufBreite(wert >= 1 && wert <= 12 ? monatsName(wert) : QString(), feld.breite);
    else
        wertText = QStringLiteral("%1").arg(wert, 20);

    // Copies from the right end of both texts, so a number wider than the field loses its leading
    // digits and a narrower one is zero-filled: 7 in "ddd" gives "007", 123 in "dd" gives "23". A
    // name text has exactly the field's width and replaces the whole field, blanks included.
    qsizetype i = feld.anfang + feld.breite - 1;
    qsizetype j = wertText.size() - 1;
    for (; i >= feld.anfang && j >= 0; --i, --j) {
        const QChar c = wertText[j];
        text[i] = (!name && c == u' ') ? QChar(u'0') : c;
    }
}

// A decimal integer with an optional sign, nothing else; false when it is none or does
// not fit 32 bits.
bool ganzeZahl(QStringView text, qint32 &wert)
{
    bool negativ = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negativ = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return false;
    // The magnitude is summed in 64 bits and may reach 2147483648, so "-2147483648" is accepted
    // while "2147483648" fails the check after the sign is applied.
    qint64 betrag = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        betrag = betrag * 10 + (c.unicode() - u'0');
        // Stopping as soon as the magnitude passes 2^31 keeps the 64-bit sum from overflowing on
        // long digit runs.
        if (betrag > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    const qint64 ergebnis = negativ ? -betrag : betrag;
    if (ergebnis > std::numeric_limits<qint32>::max())
        return false;
    wert = static_cast<qint32>(ergebnis);
    return true;
}

t_TagNr montagAmOderVor(t_TagNr tagNr)
{
    // A Monday returns itself; any other day steps back one day at a time.
    while (WochentagAusTagNr(tagNr) != 1)
        --tagNr;
    return tagNr;
}

} // namespace

bool Schaltjahr(qint32 jahr)
{
    jahr = vierstellig(jahr);
    // Beyond the Gregorian rules, a year divisible by 4000 is no leap year; inside 1900 to 2078
    // only the century rule matters: 1900 is none, 2000 is one.
    return jahr % 4 == 0 && jahr % 4000 != 0 && (jahr % 100 != 0 || jahr % 400 == 0);
}

int TageImMonat(qint32 monat, qint32 jahr)
{
    switch (monat) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return Schaltjahr(jahr) ? 29 : 28;
    default:
        return 0;
    }
}

bool DatumGueltig(qint32 tag, qint32 monat, qint32 jahr)
{
    jahr = vierstellig(jahr);
    return tag >= 1 && jahr >= 1900 && jahr <= 2078 && monat >= 1 && monat <= 12
        && tag <= TageImMonat(monat, jahr);
}

t_TagNr TagNrAusDatum(qint32 tag, qint32 monat, qint32 jahr)
{
    jahr = vierstellig(jahr);
    if (!DatumGueltig(tag, monat, jahr))
        return kTagNrUngueltig;
    // January and February 1900 are counted directly (1 January is 0, 1 February 31, 28 February
    // 58), because the March shift below would move them into 1899.
    if (jahr == 1900 && monat == 1)
        return static_cast<t_TagNr>(tag - 1);
    if (jahr == 1900 && monat == 2)
        return static_cast<t_TagNr>(tag + 30);
    // Years begin in March here, so that the leap day is the last day of a year.
    if (monat < 3) {
        monat += 9;
        jahr -= 1;
    } else {
        monat -= 3;
    }
    // 1461 days per four years, plus (153*monat+2)/5 days before each month of a March-based year;
    // +58 puts 1 March 1900 at 59. Example 1 March 1901: month 0, year 1901, 1461/4 = 365, 2/5 =
    // 0, 365 + 0 + 1 + 58 = 424.
    return static_cast<t_TagNr>(((jahr - 1900) * 1461) / 4 + (153 * monat + 2) / 5 + tag + 58);
}

void DatumAusTagNr(t_TagNr tagNr, qint32 &tag, qint32 &monat, qint32 &jahr)
{
    if (tagNr == kTagNrUngueltig) {
        tag = monat = jahr = 0;
        return;
    }
    // Days 0 to 58 are January and February 1900, mirroring the special cases in TagNrAusDatum.
    if (tagNr <= 58) {
        jahr = 1900;
        monat = tagNr <= 30 ? 1 : 2;
        tag = tagNr <= 30 ? tagNr + 1 : tagNr - 30;
        return;
    }
    // Inverts the formula of TagNrAusDatum. For 424: i = 366*4-1 = 1463, y = 1, j = 0, k = 2, m =
    // 0, day (2+5)/5 = 1, month 0 becomes 3, year 1901: 1 March 1901.
    const qint32 i = (tagNr - 58) * 4 - 1;
    qint32 y = i / 1461;
    const qint32 j = (i % 1461) / 4;
    const qint32 k = 5 * j + 2;
    qint32 m = k / 153;
    tag = ((k % 153) + 5) / 5;
    // Months 10 and 11 of the March-based year are January and February of the next calendar year.
    if (m >= 10) {
        m -= 9;
        y += 1;
    } else {
        m += 3;
    }
    monat = m;
    jahr = y + 1900;
}

int WochentagAusTagNr(t_TagNr tagNr)
{
    // Day 0 is a Monday, so adding 1 gives weekday 1 for day 0 and 0 (Sunday) for day 6.
    return tagNr == kTagNrUngueltig ? kWochentagUngueltig : (tagNr + 1) % 7;
}

int Wochentag(qint32 tag, qint32 monat, qint32 jahr)
{
    return WochentagAusTagNr(TagNrAusDatum(tag, monat, jahr));
}

t_TagNr TagNrAddieren(t_TagNr tagNr, qint32 tage, qint32 monate, qint32 jahre)
{
    qint32 d = 0;
    qint32 m = 0;
    qint32 y = 0;
    DatumAusTagNr(tagNr, d, m, y);
    qint32 ueberschuss = 0;
    // Days past the 28th are held back and added at the end, so the month and year step always
    // lands on a day that exists in every month.
    if (d > 28) {
        ueberschuss = d - 28;
        d = 28;
    }
    // 64 bits: no sum of the arguments may wrap around into a valid year.
    qint64 jahr = qint64(y) + jahre + monate / 12;
    // C++ division truncates toward zero, so negative months leave a negative remainder that is
    // wrapped here: 10.01.2026 minus one month gives monate/12 = 0, monat 1 - 1 = 0, wrapped to
    // month 12 of 2025.
    qint64 monat = qint64(m) + monate % 12;
    if (monat < 1) {
        monat += 12;
        jahr -= 1;
    } else if (monat > 12) {
        monat -= 12;
        jahr += 1;
    }
    if (jahr < std::numeric_limits<qint32>::min() || jahr > std::numeric_limits<qint32>::max())
        return kTagNrUngueltig;
    // TagNrAusDatum rejects years outside 1900 to 2078, so a month or year step past the range
    // yields kTagNrUngueltig; only the final addition of days throws.
    const t_TagNr r = TagNrAusDatum(d, static_cast<qint32>(monat), static_cast<qint32>(jahr));
    if (r == kTagNrUngueltig)
        return kTagNrUngueltig;
    const qint64 summe = qint64(r) + tage + ueberschuss;
    if (summe < 0 || summe > kTagNrLetzter)
        bereichsFehler();
    return static_cast<t_TagNr>(summe);
}

t_TagNr HeuteTagNr()
{
    const QDate heute = Clock::Instanz().today();
    return TagNrAusDatum(heute.day(), heute.month(), heute.year());
}

QString HeuteDatumText(QStringView maske)
{
    const QDate heute = Clock::Instanz().today();
    return DatumInDatumText(maske, heute.day(), heute.month(), heute.year());
}

QString DatumInDatumText(QStringView maskeText, qint32 tag, qint32 monat, qint32 jahr)
{
    const QString maske = maskeAus(maskeText);
    jahr = vierstellig(jahr);
    QString text = maske;
    // Numeric fields are written before the names, and each field is located in the mask copy
    // rather than the text. The weekday is 7 for an invalid date, which writes a blank name; it is
    // computed after the year has been made four-digit, so 26 means 1926.
    feldSchreiben(text, maske, u'm', monat);
    feldSchreiben(text, maske, u'd', tag);
    feldSchreiben(text, maske, u'y', jahr);
    feldSchreiben(text, maske, u'n', monat);
    feldSchreiben(text, maske, u'w', Wochentag(tag, monat, jahr));
    return text;
}

QString TagNrInDatumText(QStringView maske, t_TagNr tagNr)
{
    if (tagNr != kTagNrUngueltig) {
        qint32 d = 0;
        qint32 m = 0;
        qint32 y = 0;
        DatumAusTagNr(tagNr, d, m, y);
        return DatumInDatumText(maske, d, m, y);
    }
    QString text = maskeAus(maske);
    for (const QChar c : QStringView(u"mndyw"))
        ZeichenErsetzen(text, c, u' ');
    ZeichenErsetzen(text, u'/', u'.');
    return text;
}

bool DatumTextInDatum(QStringView maske, QStringView text, qint32 &tag, qint32 &monat, qint32 &jahr)
{
    // A month name takes precedence; only when the n field is missing (wertFehlt 0) is the numeric
    // m field read, and a mask with neither gives month 12. A blank or unknown name gives -1,
    // which makes the date invalid.
    monat = BildFeldLesen(maske, text, u'n', 0, -1);
    if (monat == 0)
        monat = BildFeldLesen(maske, text, u'm', 12, -1);
    tag = BildFeldLesen(maske, text, u'd', 1, -1);
    // The missing-year value 1899 lies outside DatumGueltig's range, so a mask without y never
    // yields a valid date.
    jahr = BildFeldLesen(maske, text, u'y', 1899, -1);
    return DatumGueltig(tag, monat, jahr);
}

t_TagNr DatumTextInTagNr(QStringView maske, QStringView text)
{
    qint32 d = 0;
    qint32 m = 0;
    qint32 y = 0;
    if (!DatumTextInDatum(maske, text, d, m, y))
        return kTagNrUngueltig;
    return TagNrAusDatum(d, m, y);
}

void SekundenInHMS(qint32 sekunden, quint8 &stunde, quint8 &minute, quint8 &sekunde)
{
    if (sekunden < 0) {
        stunde = minute = sekunde = 0;
        return;
    }
    if (sekunden >= 256 * 3600)
        bereichsFehler();
    stunde = static_cast<quint8>(sekunden / 3600);
    minute = static_cast<quint8>((sekunden - 3600 * stunde) / 60);
    sekunde = static_cast<quint8>(sekunden - 3600 * stunde - 60 * minute);
}

qint32 HMSInSekunden(quint8 stunde, quint8 minute, quint8 sekunde)
{
    // The byte arguments bound the sum at 255*3600 + 255*60 + 255 = 933555, well inside 32 bits,
    // before the loop brings it to at most 86400.
    qint32 summe = 3600 * stunde + 60 * minute + sekunde;
    while (summe > 86400)
        summe -= 86400;
    return summe;
}

bool ZeitGueltig(qint32 stunde, qint32 minute, qint32 sekunde)
{
    if (stunde < 0 || stunde > 24 || minute < 0 || minute > 60 || sekunde < 0 || sekunde > 60)
        return false;
    // Hour 24 passes only when minute and second are both 0, since both are already known to be
    // non-negative.
    return stunde < 24 || minute + sekunde <= 0;
}

qint32 JetztSekunden()
{
    const QTime jetzt = Clock::Instanz().timeOfDay();
    return HMSInSekunden(static_cast<quint8>(jetzt.hour()), static_cast<quint8>(jetzt.minute()),
                         static_cast<quint8>(jetzt.second()));
}

QString SekundenInZeitText(QStringView maskeText, qint32 sekunden)
{
    QString text = maskeAus(maskeText);
    if (sekunden < 0) {
        for (const QChar c : QStringView(u"hms"))
            ZeichenErsetzen(text, c, u' ');
        return text;
    }
    quint8 h = 0;
    quint8 m = 0;
    quint8 s = 0;
    SekundenInHMS(sekunden, h, m, s);
    // The cut mask is copied as the pattern, so each field is located where the mask has it,
    // whatever earlier writes put into the text.
    const QString maske = text;
    feldSchreiben(text, maske, u'h', h);
    feldSchreiben(text, maske, u'm', m);
    feldSchreiben(text, maske, u's', s);
    return text;
}

bool ZeitTextInHMS(QStringView maske, QStringView text, qint32 &stunde, qint32 &minute, qint32 &sekunde)
{
    // Unlike a date, a time whose fields are all missing would read as a valid 00:00:00.
    if (text.left(kMaskenKapazitaet).size() != maske.left(kMaskenKapazitaet).size()) {
        stunde = minute = sekunde = -1;
        return false;
    }
    stunde = BildFeldLesen(maske, text, u'h', 0, -1);
    minute = BildFeldLesen(maske, text, u'm', 0, -1);
    sekunde = BildFeldLesen(maske, text, u's', 0, -1);
    if (stunde == -1 || minute == -1 || sekunde == -1)
        return false;
    return ZeitGueltig(stunde, minute, sekunde);
}

qint32 ZeitTextInSekunden(QStringView maske, QStringView text)
{
    qint32 h = 0;
    qint32 m = 0;
    qint32 s = 0;
    if (!ZeitTextInHMS(maske, text, h, m, s))
        return kZeitUngueltig;
    // The casts keep the values, as ZeitGueltig has bounded them to 0 to 24 and 0 to 60.
    return HMSInSekunden(static_cast<quint8>(h), static_cast<quint8>(m), static_cast<quint8>(s));
}

void BildFeldSchreiben(QString &maske, QChar buchstabe, qint32 wert)
{
    maske = maskeAus(maske);
    const QString muster = maske;
    feldSchreiben(maske, muster, buchstabe, wert);
}

qint32 BildFeldLesen(QStringView maskeText, QStringView textArg, QChar buchstabe, qint32 wertFehlt,
                     qint32 wertLeer)
{
    // Mask and text are both cut to 20 before their lengths are compared, so texts that differ
    // only beyond the 20th character still match.
    const QStringView maske = maskeText.left(kMaskenKapazitaet);
    const QStringView text = textArg.left(kMaskenKapazitaet);
    const t_Feld feld = feldVon(maske, buchstabe);
    if (!feld.gefunden() || text.size() != maske.size())
        return wertFehlt;

    QString gelesen;
    // Blanks anywhere in the field are dropped before parsing: " 7" reads 7 and "1 2" reads 12.
    for (const QChar c : text.sliced(feld.anfang, feld.breite)) {
        if (c != u' ')
            gelesen.append(c);
    }
    if (gelesen.isEmpty())
        return wertLeer;
    if (buchstabe == u'n') {
        const int monat = MonatAusName(gelesen, static_cast<int>(feld.breite));
        // A name that matches no month gives -1, the same as a field that is no number.
        return monat == 0 ? -1 : monat;
    }
    qint32 wert = 0;
    return ganzeZahl(gelesen, wert) ? wert : -1;
}

int MonatAusName(QStringView name, int breite)
{
    breite = qMax(breite, 0);
    // With a width of 0 both sides are empty and January matches; called from BildFeldLesen the
    // width is at least 1.
    const QString gesucht = aufBreite(name.left(kMaskenKapazitaet), breite);
    for (int monat = 1; monat <= 12; ++monat) {
        if (aufBreite(monatsName(monat), breite) == gesucht)
            return monat;
    }
    return 0;
}

void ZeichenErsetzen(QString &text, QChar alt, QChar neu)
{
    text = maskeAus(text);
    text.replace(alt, neu);
}

bool DatumsBereich(t_ZeitraumCode code, t_TagNr &von, t_TagNr &bis)
{
    const t_TagNr heute = HeuteTagNr();
    qint32 d = 0;
    qint32 m = 0;
    qint32 y = 0;
    DatumAusTagNr(heute, d, m, y);
    const t_TagNr monatsErster = TagNrAusDatum(1, m, y);
    const t_TagNr jahresErster = TagNrAusDatum(1, 1, y);
    // The steps of a day or a week are not range-checked: inside the valid range they
    // never reach its limits.
    const auto plus = [](t_TagNr n, int tage) { return static_cast<t_TagNr>(n + tage); };

    // Bit 7 is masked off, so 0x82 selects the same range as 2.
    switch (code & 0x7F) {
    case 2: // "Aktueller Tag"
        von = heute;
        bis = plus(heute, 1);
        break;
    case 3: // "Vortag"
        von = plus(heute, -1);
        bis = heute;
        break;
    case 4: // "Tage": two days; a caller with its own number of days moves from
        von = plus(heute, -1);
        bis = plus(heute, 1);
        break;
    case 5: // "Aktuelle Woche"
        // On a Wednesday, for example, von is the Monday two days back and bis the following
        // Monday.
        von = montagAmOderVor(heute);
        bis = plus(von, 7);
        break;
    case 6: // "Vorwoche"
        bis = montagAmOderVor(heute);
        von = plus(bis, -7);
        break;
    case 7: // "Vorwoche+akt.Woche"
        von = plus(montagAmOderVor(heute), -7);
        bis = plus(von, 14);
        break;
    case 8: // "Aktueller Monat"
        von = monatsErster;
        // The first of a month has no day past 28 to carry, so one month later is exactly the next
        // month's first.
        bis = TagNrAddieren(monatsErster, 0, 1, 0);
        break;
    case 9: // "Vormonat"
        von = TagNrAddieren(monatsErster, 0, -1, 0);
        bis = monatsErster;
        break;
    case 10: // "Vormonat+akt.Monat"
        von = TagNrAddieren(monatsErster, 0, -1, 0);
        bis = TagNrAddieren(monatsErster, 0, 1, 0);
        break;
    case 11: // "Aktuelles Jahr"
        von = jahresErster;
        bis = TagNrAddieren(jahresErster, 0, 0, 1);
        break;
    case 12: // "Vorjahr"
        von = TagNrAddieren(jahresErster, 0, 0, -1);
        bis = jahresErster;
        break;
    case 13: // "Vorjahr+akt.Jahr"
        von = TagNrAddieren(jahresErster, 0, 0, -1);
        bis = TagNrAddieren(jahresErster, 0, 0, 1);
        break;
    case 14: // "akt.Monat bis gestern"
        von = monatsErster;
        bis = heute;
        break;
    case 15: // "Vorwoche bis gestern"
        // Based on yesterday, so on a Monday the range starts 13 days back, on a Tuesday 8 days
        // back, and it always ends before today.
        von = plus(montagAmOderVor(plus(heute, -1)), -7);
        bis = heute;
        break;
    default: // 0 "wie eingegeben", 1 "wie gespeichert", 16 and above: no period
        return false;
    }
    return true;
}
