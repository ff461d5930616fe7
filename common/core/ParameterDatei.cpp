/*
 * Reads parameter files made of a header and one fixed-size record, and converts between day
 * numbers and date-time values counted from 30.12.1899. lesen checks a file step by step and
 * returns the first failing code; LeseParameterDatei adds the fallback to STANDARD or the new-file
 * notice. The extension, signature and version range are globals shared by every read, and
 * LeseVisualisierungsparameter changes them for good before reading a ".VPA" record and taking its
 * period and content from a fixed offset.
 */
#include "ParameterDatei.h"

#include "Bytes.h"
#include "DateiKopf.h"
#include "Fehler.h"
#include "KR_Text.h"
#include "Meldung.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cmath>

QString ParameterEndung = QStringLiteral(".PAR");
QString ParameterKennung;
quint8 ParameterVersionMin = 1;
quint8 ParameterVersionMax = 2;

namespace {

const QString kStandard = QStringLiteral("STANDARD");

// The record of a visualisation parameter file. From record offset 140154: from-date and
// to-date (day numbers, 16 bits each), content number (1-based, 0 for none) and
// relevant-data number (a byte each). The rest belongs to the display program.
constexpr qsizetype kVpaGroesse = 140814;
constexpr qsizetype kVpaVon = 140154;

const QDate kNullDatum(1899, 12, 30);

// The file folder + name + extension. Files made on Windows may carry the extension in
// another letter case, which a Linux file system tells apart.
QString dateiPfad(const QString &ordner, const QString &name, const QString &endung)
{
    // The exact name is tried first; the folder is listed only when it is missing.
    const QString pfad = BackslashAnhaengen(ordner) + name + endung;
    if (QFileInfo::exists(pfad))
        return pfad;
    const QDir dir(ordner.isEmpty() ? QStringLiteral(".") : ordner);
    for (const QString &eintrag : dir.entryList(QDir::Files)) {
        // Only the extension may differ in case: for name "ABC" and ".PAR", "ABC.par" matches,
        // while the length check keeps "ABCX.par" out.
        if (eintrag.size() == name.size() + endung.size() && eintrag.startsWith(name)
            && eintrag.endsWith(endung, Qt::CaseInsensitive))
            return BackslashAnhaengen(ordner) + eintrag;
    }
    // With no match the exact path is returned, so the open fails and gives code 46.
    return pfad;
}

quint8 lesen(const QString &ordner, const QString &name, QByteArray &daten, qsizetype satzGroesse)
{
    const t_KopfDatei datei = KopfDateiLesen(dateiPfad(ordner, name, ParameterEndung), satzGroesse);
    if (!datei.geoeffnet)
        return 46;
    // The first file read fixes the signature to its own name for all later reads.
    if (ParameterKennung.isEmpty())
        ParameterKennung = name;
    // A header shorter than KopfLaenge counts as a wrong length (47), like a record of the wrong
    // size.
    if (datei.kopf.size() < KopfLaenge)
        return 47;
    const QString kopf = KopfText(datei.kopf);
    if (kopf.isEmpty() || !kopf.contains(ParameterKennung))
        return 16;
    if (!KopfVersionPasst(kopf, ParameterVersionMin, ParameterVersionMax, u".,"))
        return 17;
    if (datei.satz.size() != satzGroesse)
        return 47;
    // daten is assigned only after every check passed, so a failed read leaves it unchanged.
    daten = datei.satz;
    return 0;
}

} // namespace

quint8 LeseParameterDatei(const QString &ordner, const QString &name, QByteArray &daten, quint8 modus,
                          qsizetype satzGroesse)
{
    const quint8 code = lesen(ordner, name, daten, satzGroesse);
    if (code != 0) {
        // The fallback reads STANDARD with pm_Hinweis, so a missing STANDARD shows the notice; its
        // code is dropped and the named file's code returned. The name check keeps STANDARD from
        // falling back to itself.
        if (modus == pm_Standard && name != kStandard)
            (void)LeseParameterDatei(ordner, kStandard, daten, pm_Hinweis, satzGroesse);
        else if (modus == pm_Hinweis && code == 46)
            Hinweis(QStringLiteral("Neue Datei. Eine Taste drücken ..."));
    }
    return code;
}

quint8 LeseVisualisierungsparameter(const QString &pfad, int &inhaltIndex, quint8 &relevanteDaten, t_TagNr &von,
                                    t_TagNr &bis)
{
    // These settings outlast the call and apply to every later LeseParameterDatei; the signature
    // is replaced even when an earlier read had fixed it.
    ParameterVersionMax = ParameterVersionMin;
    ParameterEndung = QStringLiteral(".VPA");
    ParameterKennung = QStringLiteral("Lumivar");
    QByteArray daten;
    const quint8 code = LeseParameterDatei(VerzeichnisTeil(pfad), DateinameOhneEndung(pfad), daten, pm_Still, kVpaGroesse);
    if (code != 0)
        return code;
    ByteReader r(daten);
    r.skip(kVpaVon);
    const t_TagNr neuVon = r.u16();
    const t_TagNr neuBis = r.u16();
    const quint8 inhalt = r.u8();
    relevanteDaten = r.u8();
    // Outputs are set only after all fields are read; content number 1 gives index 0, while 0
    // leaves inhaltIndex as it was.
    von = neuVon;
    bis = neuBis;
    if (inhalt > 0)
        inhaltIndex = inhalt - 1;
    return code;
}

t_TagNr TagNrAusDateTime(double datumZeit)
{
    // 01.01.1900 is day 2 of the date-time count, 31.12.2078 day 65380.
    if (!(datumZeit >= 2.0 && datumZeit < 65381.0))
        return kTagNrUngueltig;
    // floor takes the date part: 2.75 gives 01.01.1900. The negated range check above also rejects
    // NaN.
    const QDate datum = kNullDatum.addDays(static_cast<qint64>(std::floor(datumZeit)));
    return TagNrAusDatum(datum.day(), datum.month(), datum.year());
}

double DateTimeAusTagNr(t_TagNr tagNr)
{
    qint32 tag = 0;
    qint32 monat = 0;
    qint32 jahr = 0;
    DatumAusTagNr(tagNr, tag, monat, jahr);
    const QDate datum(jahr, monat, tag);
    if (!datum.isValid())
        throw EFehler(QStringLiteral("Ungültiges Argument für Datumskodierung"));
    // Example: 01.01.1900 gives 2.0.
    return static_cast<double>(kNullDatum.daysTo(datum));
}

double DateTimeAusQDateTime(const QDateTime &zeit)
{
    if (!zeit.isValid())
        return 0;
    const QDateTime lokal = zeit.toLocalTime();
    // Example: 12:00 local time adds 43200000 / 86400000 = 0.5 to the day count.
    return static_cast<double>(kNullDatum.daysTo(lokal.date()))
           + lokal.time().msecsSinceStartOfDay() / 86400000.0;
}
