#include "KurzDatum.h"

#include "Fehler.h"

#include <QLocale>

QString KurzDatumFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString KurzDatumText(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    return QLocale().toString(datum, KurzDatumFormat());
}

QDate KurzDatumLesen(QStringView text)
{
    const QString format = KurzDatumFormat();
    const QString getrimmt = text.trimmed().toString();
    const QLocale locale;
    QDate datum = locale.toDate(getrimmt, format);
    if (!datum.isValid()) {
        QString kurz = format;
        kurz.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        datum = locale.toDate(getrimmt, kurz);
    }
    if (!datum.isValid())
        throw EFehler(u'\'' + text.toString() + QStringLiteral("' ist kein gültiges Datum."));
    return datum;
}
