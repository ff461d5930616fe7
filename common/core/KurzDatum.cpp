#include "KurzDatum.h"

#include "Fehler.h"

#include <QLocale>

namespace {

// Whether the format writes a date with numbers only: one day field (d or dd), one month
// field (M or MM) and one four-digit year field, and between them nothing but characters
// that are neither letters nor quotes. Month and weekday names ("d MMM yyyy" of the C
// locale) and quoted words are no such format: the date fields' input masks take digits
// and separators only.
bool NumerischesKurzdatum(const QString &format)
{
    int tage = 0;
    int monate = 0;
    int jahre = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype lauf = 1;
        while (i + lauf < format.size() && format.at(i + lauf) == c)
            ++lauf;
        i += lauf;
        if (c == u'd' && lauf <= 2)
            ++tage;
        else if (c == u'M' && lauf <= 2)
            ++monate;
        else if (c == u'y' && lauf == 4)
            ++jahre;
        else if (c.isLetter() || c == u'\'')
            return false;
    }
    return tage == 1 && monate == 1 && jahre == 1;
}

} // namespace

QString KurzDatumFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return NumerischesKurzdatum(format) ? format : QStringLiteral("dd.MM.yyyy");
}

// Written and read with the C locale: the format has numbers only, and these are the
// digits 0 to 9 that the input masks take, also where the locale writes other digits.
QString KurzDatumText(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    return QLocale::c().toString(datum, KurzDatumFormat());
}

QDate KurzDatumLesen(QStringView text)
{
    const QString format = KurzDatumFormat();
    const QString getrimmt = text.trimmed().toString();
    const QLocale c = QLocale::c();
    QDate datum = c.toDate(getrimmt, format);
    if (!datum.isValid()) {
        QString kurz = format;
        kurz.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        datum = c.toDate(getrimmt, kurz);
    }
    if (!datum.isValid())
        throw EFehler(u'\'' + text.toString() + QStringLiteral("' ist kein gültiges Datum."));
    return datum;
}
