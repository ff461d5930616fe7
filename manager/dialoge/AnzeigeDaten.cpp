/*
 * Helpers for the display task dialog that need no widget. They adjust the export file's extension
 * to the report setting and build a date input mask from the short date format. They also convert
 * between day numbers, stored date texts and short date texts, and map stored printer numbers to
 * indexes of a printer list whose item 0 is the default printer entry.
 */
#include "AnzeigeDaten.h"

#include "Fehler.h"
#include "KurzDatum.h"

#include <QDate>
#include <QPrinterInfo>

namespace {

// Splits the day number into day, month and year through the global function of the same name and
// builds a QDate from them.
QDate DatumAusTagNr(t_TagNr tagNr)
{
    qint32 tag = 0;
    qint32 monat = 0;
    qint32 jahr = 0;
    ::DatumAusTagNr(tagNr, tag, monat, jahr);
    return QDate(jahr, monat, tag);
}

} // namespace

QString ExportDateiAnpassen(const QString &datei, t_Bericht bericht)
{
    const qsizetype punkt = datei.lastIndexOf(u'.');
    bool hatEndung = punkt >= 0;
    // A separator after the last dot means the dot belongs to a folder name, so there is no
    // extension: "dir.x/file" has none, "file.xls" has one.
    for (qsizetype i = punkt + 1; hatEndung && i < datei.size(); ++i) {
        const QChar c = datei.at(i);
        hatEndung = c != u'/' && c != u'\\' && c != u':';
    }
    QString neueEndung;
    // With a report, "a.xls" and "a" both become "a.PDF". Without one, "a.PDF" becomes "a.XLS" and
    // "a.pdf" stays, since the comparison is case-sensitive.
    if (bericht == t_Bericht::Ja)
        neueEndung = QStringLiteral(".PDF");
    else if (hatEndung && datei.mid(punkt + 1) == QStringLiteral("PDF"))
        neueEndung = QStringLiteral(".XLS");
    else
        return datei;
    return (hatEndung ? datei.left(punkt) : datei) + neueEndung;
}

QString DatumsEingabeMaske()
{
    const QString format = KurzDatumFormat();
    QString maske;
    // Walks the format in runs of equal characters. A d or M run becomes 09 (one digit required,
    // one optional) and a y run becomes 0099. Any other character is escaped once per occurrence.
    // The ";_" suffix sets the blank character.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype lauf = 1;
        while (i + lauf < format.size() && format.at(i + lauf) == c)
            ++lauf;
        if (c == u'd' || c == u'M')
            maske += QStringLiteral("09");
        else if (c == u'y')
            maske += QStringLiteral("0099");
        else
            for (qsizetype k = 0; k < lauf; ++k)
                maske += u'\\' + QString(c);
        i += lauf;
    }
    return maske + QStringLiteral(";_");
}

QString KurzDatumAusTagNr(t_TagNr tagNr)
{
    return tagNr == kTagNrUngueltig ? QString() : KurzDatumText(DatumAusTagNr(tagNr));
}

bool TagNrAusKurzDatum(const QString &text, t_TagNr &tagNr, QString &fehler)
{
    QDate datum;
    // KurzDatumLesen throws EFehler on a text it rejects; the exception's text becomes the reason.
    try {
        datum = KurzDatumLesen(text);
    } catch (const EFehler &e) {
        fehler = e.text();
        return false;
    }
    const t_TagNr nr = TagNrAusDatum(datum.day(), datum.month(), datum.year());
    // A date that parses but has no day number gets its own message.
    if (nr == kTagNrUngueltig) {
        fehler = QStringLiteral("'%1' ist kein gültiges Datum.").arg(text);
        return false;
    }
    tagNr = nr;
    return true;
}

QString KurzDatumAusGespeichert(const QString &gespeichert)
{
    return KurzDatumAusTagNr(DatumTextInTagNr(u"dd.mm.yyyy", gespeichert));
}

QStringList DruckerListe()
{
    return QStringList{QStringLiteral("Windows-Standarddrucker")} + QPrinterInfo::availablePrinterNames();
}

int DruckerIndex(qint16 drucker, int anzahl)
{
    // -1 gives index 0 and 0 gives 1; with 3 items, printer 2 would be index 3 and so gives -1.
    const int index = drucker < 0 ? 0 : drucker + 1;
    return index < anzahl ? index : -1;
}

qint16 DruckerNummer(int index)
{
    // The reverse of DruckerIndex: indexes 0 and -1 both give -1, and index 3 gives 2.
    return static_cast<qint16>(qMax(index, 0) - 1);
}
