#include "AutoStart.h"

#include "Clock.h"

#include <QDateTime>
#include <QTimeZone>
#include <QStringView>

#include <algorithm>

namespace {

constexpr qint32 kSekundenProTag = 86400;
constexpr qint64 kMsProSekunde = 1000;
constexpr QStringView kDatumMaske = u"dd.mm.yyyy";
constexpr QStringView kZeitMaske = u"hh:mm:ss";

// A decimal number of the text's characters [von, von + laenge) (0-based); -1 when the
// piece is missing or no number.
qint32 Stueck(const QString &text, qsizetype von, qsizetype laenge)
{
    if (text.size() < von + laenge)
        return -1;
    bool ok = false;
    const int wert = text.mid(von, laenge).toInt(&ok, 10);
    return ok ? wert : -1;
}

std::optional<t_Termin> TerminAusTexten(const QString &datum, const QString &zeit)
{
    const qint32 tag = Stueck(datum, 0, 2);
    const qint32 monat = Stueck(datum, 3, 2);
    const qint32 jahr = Stueck(datum, 6, 4);
    const qint32 stunde = Stueck(zeit, 0, 2);
    const qint32 minute = Stueck(zeit, 3, 2);
    const qint32 sekunde = Stueck(zeit, 6, 2);
    if (!DatumGueltig(tag, monat, jahr))
        return std::nullopt;
    if (stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0 || sekunde > 59)
        return std::nullopt;
    return t_Termin{TagNrAusDatum(tag, monat, jahr), stunde * 3600 + minute * 60 + sekunde};
}

// The length of one step in seconds for the units of fixed length (minutes to weeks);
// 0 for months and unknown units.
qint64 SchrittSekunden(qint32 n, quint8 einheit)
{
    switch (einheit) {
    case ze_Minuten:
        return qint64(n) * 60;
    case ze_Stunden:
        return qint64(n) * 3600;
    case ze_Tage:
        return qint64(n) * kSekundenProTag;
    case ze_Wochen:
        return qint64(n) * 7 * kSekundenProTag;
    default:
        return 0;
    }
}

qint64 WandMs(const t_Termin &termin)
{
    return (qint64(termin.Tag) * kSekundenProTag + termin.Sekunden) * kMsProSekunde;
}

qint64 JetztMs(const t_Jetzt &jetzt)
{
    return qint64(jetzt.Tag) * kSekundenProTag * kMsProSekunde + jetzt.Millisekunden;
}

// The catch-up window: the minutes and one millisecond.
qint64 FensterMs(qint32 nachholMinuten)
{
    return qint64(nachholMinuten) * 60 * kMsProSekunde + 1;
}

t_Termin TerminAusSekunden(qint64 sekunden)
{
    return {static_cast<t_TagNr>(sekunden / kSekundenProTag), static_cast<qint32>(sekunden % kSekundenProTag)};
}

// A start moved on past a limit: where it lands after how many steps, and the starts
// after the first step and before the last one (both the start itself without a step).
struct t_Weitergeschoben {
    t_Termin Start;
    qint64 Schritte = 0;
    t_Termin NachErstem;
    t_Termin VorLetztem;
};

// Moves the start on by steps of n units (n > 0) until start * 1000 > grenzeMs, both on
// the wall-clock scale of day number * 86400 + seconds. Units of fixed length jump over
// all steps at once (a minute interval from a start years ago would otherwise take
// millions of steps); months step one by one. None when a step fails.
std::optional<t_Weitergeschoben> Weiterschieben(const t_Termin &start, qint32 n, quint8 einheit, quint8 monatstag,
                                                qint64 grenzeMs)
{
    t_Weitergeschoben w{start, 0, start, start};
    const qint64 schritt = SchrittSekunden(n, einheit);
    if (schritt > 0) {
        const qint64 beginn = qint64(start.Tag) * kSekundenProTag + start.Sekunden;
        const qint64 abstandMs = grenzeMs - beginn * kMsProSekunde;
        if (abstandMs < 0)
            return w;
        const qint64 anzahl = abstandMs / (schritt * kMsProSekunde) + 1;
        const qint64 ziel = beginn + anzahl * schritt;
        if (ziel / kSekundenProTag > kTagNrLetzter)
            return std::nullopt;
        return t_Weitergeschoben{TerminAusSekunden(ziel), anzahl, TerminAusSekunden(beginn + schritt),
                                 TerminAusSekunden(ziel - schritt)};
    }
    while (WandMs(w.Start) <= grenzeMs) {
        w.VorLetztem = w.Start;
        if (!IntervallAddieren(w.Start.Tag, w.Start.Sekunden, n, einheit, monatstag))
            return std::nullopt;
        if (++w.Schritte == 1)
            w.NachErstem = w.Start;
    }
    return w;
}

// The distance from UTC (seconds) of the zone at which a start's wall-clock time is
// read, seen from the moment jetztUtcMs: of the times the wall shows it, the latest that
// is not after that moment (the second showing of a time that the night the clock goes
// back shows twice, once it has come), else the first; a time in the gap of the night
// the clock goes forward takes the distance before the gap.
qint32 UtcAbstandBei(const QTimeZone &zone, const t_Termin &termin, qint64 jetztUtcMs)
{
    const QDateTime mitternacht(QDate(1900, 1, 1).addDays(termin.Tag), QTime(0, 0), Qt::UTC);
    // The wall-clock time read as if it were UTC.
    const qint64 wand = mitternacht.toMSecsSinceEpoch() + qint64(termin.Sekunden) * kMsProSekunde;
    const auto abstandUm = [&](qint64 utcMs) {
        return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC));
    };
    // The wall shows the time at wand - abstand when the zone has that distance there.
    const auto zeigt = [&](qint32 abstand) { return abstandUm(wand - qint64(abstand) * kMsProSekunde) == abstand; };
    // Some hours before and after it the zone has the distances the time may be read
    // with: one, or two around a change of the clock.
    constexpr qint64 kHalberTagMs = 12 * 3600 * kMsProSekunde;
    const qint32 vorher = abstandUm(wand - kHalberTagMs);
    const qint32 nachher = abstandUm(wand + kHalberTagMs);
    const bool vorherGezeigt = zeigt(vorher);
    const bool nachherGezeigt = nachher != vorher && zeigt(nachher);
    // Read with the smaller distance, the time lies later in real time.
    if (vorherGezeigt && nachherGezeigt) {
        const qint32 spaeter = std::min(vorher, nachher);
        const qint32 frueher = std::max(vorher, nachher);
        return wand - qint64(spaeter) * kMsProSekunde <= jetztUtcMs ? spaeter : frueher;
    }
    return !vorherGezeigt && nachherGezeigt ? nachher : vorher;
}

} // namespace

t_Jetzt JetztLokal()
{
    const QDateTime jetzt = Clock::Instanz().now();
    const QDate datum = jetzt.date();
    return {TagNrAusDatum(datum.day(), datum.month(), datum.year()), jetzt.time().msecsSinceStartOfDay(), jetzt};
}

std::optional<t_Termin> NaechsterStart(const t_AutoStartSatz &satz)
{
    return TerminAusTexten(satz.StartDatum, satz.StartZeit);
}

std::optional<t_Termin> LetzterStart(const t_AutoStartSatz &satz)
{
    return TerminAusTexten(satz.LetztesDatum, satz.LetzteZeit);
}

bool IntervallAddieren(t_TagNr &tag, qint32 &sekunden, qint32 n, quint8 einheit, quint8 monatstag)
{
    if (einheit > ze_Monate || tag == kTagNrUngueltig)
        return false;
    if (einheit == ze_Monate) {
        qint32 d = 0;
        qint32 m = 0;
        qint32 y = 0;
        DatumAusTagNr(tag, d, m, y);
        const qint64 monate = qint64(y) * 12 + (m - 1) + n;
        const qint64 jahr = monate / 12;
        if (jahr > 9999)
            return false;
        const qint32 monat = static_cast<qint32>(monate % 12) + 1;
        if (monatstag >= 1 && monatstag <= 31)
            d = monatstag;
        d = std::min(d, TageImMonat(monat, static_cast<qint32>(jahr)));
        const t_TagNr neu = TagNrAusDatum(d, monat, static_cast<qint32>(jahr));
        if (neu == kTagNrUngueltig)
            return false;
        tag = neu;
        return true;
    }
    const qint64 summe = qint64(tag) * kSekundenProTag + sekunden + SchrittSekunden(n, einheit);
    if (summe / kSekundenProTag > kTagNrLetzter)
        return false;
    tag = static_cast<t_TagNr>(summe / kSekundenProTag);
    sekunden = static_cast<qint32>(summe % kSekundenProTag);
    return true;
}

void IntervallBegrenzen(qint32 &intervall, quint8 einheit)
{
    if (einheit <= ze_Monate)
        intervall = std::min(intervall, kIntervallMaximum[einheit]);
}

t_Termin NaechsteZehnMinuten(const t_Termin &jetzt)
{
    const qint32 sekunden = (jetzt.Sekunden / 600 + 1) * 600;
    if (sekunden >= kSekundenProTag)
        return {static_cast<t_TagNr>(jetzt.Tag + 1), sekunden - kSekundenProTag};
    return {jetzt.Tag, sekunden};
}

std::optional<t_Termin> StartterminPruefen(t_Termin start, qint32 n, quint8 einheit, const t_Termin &jetzt,
                                           quint8 monatstag)
{
    if (n == 0) {
        n = 24;
        einheit = ze_Stunden;
    }
    if (n < 0 || einheit > ze_Monate)
        return std::nullopt;
    // Moved while it lies before now; the current second itself stays.
    const std::optional<t_Weitergeschoben> w = Weiterschieben(start, n, einheit, monatstag, WandMs(jetzt) - 1);
    if (!w)
        return std::nullopt;
    return w->Start;
}

bool StartErreicht(const t_Termin &start, const t_Jetzt &jetzt)
{
    return WandMs(start) <= JetztMs(jetzt);
}

bool ImNachholfenster(const t_Termin &start, const t_Jetzt &jetzt, qint32 nachholMinuten)
{
    return StartErreicht(start, jetzt) && VerspaetungMs(start, jetzt) < FensterMs(nachholMinuten);
}

qint64 VerspaetungMs(const t_Termin &start, const t_Jetzt &jetzt)
{
    const qint64 wand = JetztMs(jetzt) - WandMs(start);
    if (!jetzt.Uhr.isValid())
        return wand;
    const QTimeZone zone = jetzt.Uhr.timeZone();
    if (!zone.isValid())
        return wand;
    return wand
           - (qint64(jetzt.Uhr.offsetFromUtc()) - UtcAbstandBei(zone, start, jetzt.Uhr.toMSecsSinceEpoch()))
                 * kMsProSekunde;
}

t_AutoStartErgebnis AutoStartEntscheiden(t_AutoStartSatz &satz, const t_Jetzt &jetzt, qint32 nachholMinuten,
                                         t_Zurueckgehalten zurueckgehalten,
                                         const std::function<double()> &neuesteDateizeit)
{
    using E = t_AutoStartEntscheidung;
    t_AutoStartErgebnis ergebnis;
    if (satz.Modus == 0)
        return ergebnis;
    const std::optional<t_Termin> start = NaechsterStart(satz);
    if (!start || jetzt.Tag == kTagNrUngueltig) {
        satz.Modus = 0;
        ergebnis.Entscheidung = E::Abgeschaltet;
        ergebnis.Grund = t_AutoStartGrund::Ungueltig;
        return ergebnis;
    }
    ergebnis.Start = *start;
    if (!StartErreicht(*start, jetzt))
        return ergebnis;
    const qint64 jetztMs = JetztMs(jetzt);
    const bool imFenster =
        zurueckgehalten == t_Zurueckgehalten::Ja || VerspaetungMs(*start, jetzt) < FensterMs(nachholMinuten);
    const quint8 modusVorher = satz.Modus;

    if (satz.Intervall > 0) {
        const std::optional<t_Weitergeschoben> w =
            Weiterschieben(*start, satz.Intervall, satz.Einheit, satz.Monatstag, jetztMs);
        if (!w) {
            satz.Modus = 0;
            ergebnis.Entscheidung = E::Abgeschaltet;
            ergebnis.Grund = satz.Einheit > ze_Monate ? t_AutoStartGrund::Ungueltig : t_AutoStartGrund::Kalenderende;
            return ergebnis;
        }
        ergebnis.Weitere = w->Schritte - 1;
        if (ergebnis.Weitere > 0) {
            ergebnis.ErsterWeiterer = w->NachErstem;
            ergebnis.LetzterWeiterer = w->VorLetztem;
        }
        satz.StartZeit = SekundenInZeitText(kZeitMaske, w->Start.Sekunden);
        satz.StartDatum = TagNrInDatumText(kDatumMaske, w->Start.Tag);
    } else {
        satz.Modus = 0;
        ergebnis.EinmaligErledigt = true;
    }

    ergebnis.Entscheidung = E::Laufen;
    if (modusVorher != 2 && imFenster)
        return ergebnis;
    const double neueste = neuesteDateizeit ? neuesteDateizeit() : 0.0;
    if (neueste > satz.Dateizeit) {
        satz.Dateizeit = neueste;
        return ergebnis;
    }
    ergebnis.Entscheidung = E::NichtLaufen;
    ergebnis.Grund = modusVorher == 2 ? t_AutoStartGrund::KeineNeuenDaten : t_AutoStartGrund::Nachholzeit;
    return ergebnis;
}
