/*
 * Reads the sixteen retrieval job names from an INI file, formats the job number and steps it with
 * wrap-around, and finds the newest result log of a parameter file. The log search lists the
 * folder once per mask and chooses by modification time.
 */
#include "AbrufDaten.h"

#include "IniFile.h"
#include "KR_Text.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool JobNamenAusIni(const QString &iniDatei, t_JobNamen &namen)
{
    if (!QFileInfo(iniDatei).isFile())
        return false;
    const IniFile ini(iniDatei);
    for (int n = 1; n <= kAbrufJobAnzahl; ++n) {
        // The default is "Info" and the two-digit number; for example, job 3 without a key
        // Job-Konfig.3 gets Info03.
        const QString standard = QStringLiteral("Info") + AbrufNummerText(n);
        namen[n - 1] =
            ini.readString(QStringLiteral("Abruf"), QStringLiteral("Job-Konfig.") + QString::number(n), standard)
                .left(kJobNameKapazitaet);
    }
    return true;
}

QString AbrufNummerText(int nummer)
{
    return ZahlFormatieren(u"@#", nummer);
}

int AbrufNummerSchritt(int nummer, int schritt)
{
    // Works on a zero-based number so that the modulo wraps. C++ % keeps the left operand's sign,
    // so a negative remainder is lifted by 16. For example, nummer 1 and schritt -1 give -1, then
    // 15, then 16; nummer 16 and schritt 1 give 0, then 1.
    const int null = (nummer - 1 + schritt) % kAbrufJobAnzahl;
    return (null < 0 ? null + kAbrufJobAnzahl : null) + 1;
}

namespace {

// The newest file of the folder whose name matches the mask; empty when none does.
QString NeuesteDatei(const QDir &ordner, const QString &maske)
{
    const QRegularExpression ausdruck = DateiMaskenAusdruck(maske, Qt::CaseInsensitive);
    QFileInfoList dateien = ordner.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Sorting by name first lets the strict > below keep the first name among equal times.
    std::sort(dateien.begin(), dateien.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    QString gefunden;
    qint64 zeit = 0;
    for (const QFileInfo &datei : std::as_const(dateien)) {
        if (!ausdruck.match(datei.fileName()).hasMatch())
            continue;
        const qint64 t = datei.lastModified().toMSecsSinceEpoch();
        // The first match is taken whatever its time, even 0 or negative.
        if (gefunden.isEmpty() || t > zeit) {
            gefunden = datei.fileName();
            zeit = t;
        }
    }
    return gefunden;
}

} // namespace

QString ErgebnisProtokollSuchen(const QString &logOrdner, const QString &parameterdatei)
{
    if (logOrdner.isEmpty())
        return {};
    const QDir ordner(logOrdner);
    // The parameter-specific mask is tried first; Schedule.log is the fallback only when it finds
    // nothing.
    QString datei = NeuesteDatei(ordner, DateinameOhneEndung(parameterdatei) + QStringLiteral("_*.log"));
    if (datei.isEmpty())
        datei = NeuesteDatei(ordner, QStringLiteral("Schedule.log"));
    return datei.isEmpty() ? QString() : BackslashAnhaengen(logOrdner) + datei;
}
