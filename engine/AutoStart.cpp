#include "AutoStart.h"

#include "Clock.h"

#include <QDateTime>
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

// Moves the start on by steps of n units (n > 0) until start * 1000 > grenzeMs, both on
// the wall-clock scale of day number * 86400 + seconds. Units of fixed length jump over
// all steps at once (a minute interval from a start years ago would otherwise take
// millions of steps); months step one by one. False, the start unchanged, when a step
// fails.
bool Weiterschieben(t_Termin &start, qint32 n, quint8 einheit, qint64 grenzeMs)
{
    const qint64 schritt = SchrittSekunden(n, einheit);
    if (schritt > 0) {
        const qint64 beginn = qint64(start.Tag) * kSekundenProTag + start.Sekunden;
        const qint64 abstandMs = grenzeMs - beginn * kMsProSekunde;
        if (abstandMs < 0)
            return true;
        const qint64 schritte = abstandMs / (schritt * kMsProSekunde) + 1;
        const qint64 ziel = beginn + schritte * schritt;
        if (ziel / kSekundenProTag > kTagNrLetzter)
            return false;
        start = {static_cast<t_TagNr>(ziel / kSekundenProTag), static_cast<qint32>(ziel % kSekundenProTag)};
        return true;
    }
    t_Termin t = start;
    while ((qint64(t.Tag) * kSekundenProTag + t.Sekunden) * kMsProSekunde <= grenzeMs) {
        if (!IntervallAddieren(t.Tag, t.Sekunden, n, einheit))
            return false;
    }
    start = t;
    return true;
}

} // namespace

t_Jetzt JetztLokal()
{
    const QDateTime jetzt = Clock::Instanz().now();
    const QDate datum = jetzt.date();
    return {TagNrAusDatum(datum.day(), datum.month(), datum.year()), jetzt.time().msecsSinceStartOfDay()};
}

std::optional<t_Termin> NaechsterStart(const t_AutoStartSatz &satz)
{
    return TerminAusTexten(satz.StartDatum, satz.StartZeit);
}

std::optional<t_Termin> LetzterStart(const t_AutoStartSatz &satz)
{
    return TerminAusTexten(satz.LetztesDatum, satz.LetzteZeit);
}

bool IntervallAddieren(t_TagNr &tag, qint32 &sekunden, qint32 n, quint8 einheit)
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

std::optional<t_Termin> StartterminPruefen(t_Termin start, qint32 n, quint8 einheit, const t_Termin &jetzt)
{
    if (n == 0) {
        n = 24;
        einheit = ze_Stunden;
    }
    if (n < 0 || einheit > ze_Monate)
        return std::nullopt;
    // Moved while it lies before now; the current second itself stays.
    const qint64 grenzeMs = (qint64(jetzt.Tag) * kSekundenProTag + jetzt.Sekunden) * kMsProSekunde - 1;
    if (!Weiterschieben(start, n, einheit, grenzeMs))
        return std::nullopt;
    return start;
}

t_AutoStartEntscheidung AutoStartEntscheiden(t_AutoStartSatz &satz, const t_Jetzt &jetzt, qint32 nachholMinuten,
                                              const std::function<double()> &neuesteDateizeit)
{
    if (satz.Modus == 0)
        return t_AutoStartEntscheidung::NichtFaellig;
    const std::optional<t_Termin> start = NaechsterStart(satz);
    if (!start || jetzt.Tag == kTagNrUngueltig) {
        satz.Modus = 0;
        return t_AutoStartEntscheidung::Abgeschaltet;
    }
    const qint64 startMs = (qint64(start->Tag) * kSekundenProTag + start->Sekunden) * kMsProSekunde;
    const qint64 jetztMs = qint64(jetzt.Tag) * kSekundenProTag * kMsProSekunde + jetzt.Millisekunden;
    if (startMs > jetztMs)
        return t_AutoStartEntscheidung::NichtFaellig;

    const qint64 fensterMs = qint64(nachholMinuten) * 60 * kMsProSekunde + 1;
    const bool imFenster = startMs + fensterMs > jetztMs;
    const quint8 modusVorher = satz.Modus;

    if (satz.Intervall > 0) {
        t_Termin naechster = *start;
        if (!Weiterschieben(naechster, satz.Intervall, satz.Einheit, jetztMs)) {
            satz.Modus = 0;
            return t_AutoStartEntscheidung::Abgeschaltet;
        }
        satz.StartZeit = SekundenInZeitText(kZeitMaske, naechster.Sekunden);
        satz.StartDatum = TagNrInDatumText(kDatumMaske, naechster.Tag);
    } else {
        satz.Modus = 0;
    }

    if (modusVorher != 2 && imFenster)
        return t_AutoStartEntscheidung::Laufen;
    const double neueste = neuesteDateizeit ? neuesteDateizeit() : 0.0;
    if (neueste > satz.Dateizeit) {
        satz.Dateizeit = neueste;
        return t_AutoStartEntscheidung::Laufen;
    }
    return t_AutoStartEntscheidung::NichtLaufen;
}
