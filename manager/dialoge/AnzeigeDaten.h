#pragma once

#include "KR_Datum.h"

#include <QString>
#include <QStringList>

// What the display task dialog computes without a widget: the export file's extension
// rule, the date texts between the task's records and the date fields, and the printer
// list.

enum class t_Bericht { Nein, Ja };

// The export file name as the output asks for it: with a report its extension becomes
// ".PDF"; otherwise an extension "PDF" (in capitals only) becomes ".XLS", and any other
// name stays. The extension is what follows the last "." when no separator ("/", "\" or
// ":") stands behind that "."; a name without one gets the extension appended, so an
// empty name with a report becomes ".PDF".
QString ExportDateiAnpassen(const QString &datei, t_Bericht bericht);

// The input mask of the date fields: the short date format (KurzDatum.h) with one or two
// digits for day and month and two or four for the year ("09.09.0099;_" in German).
QString DatumsEingabeMaske();

// A day number in the short date format; empty for kTagNrUngueltig.
QString KurzDatumAusTagNr(t_TagNr tagNr);

// Reads a date field (short date format) as a day number. False, with the reason in
// `fehler`, when the text is no date or the date lies outside 01.01.1900 to 31.12.2078
// (it has no day number, so it could not be stored).
[[nodiscard]] bool TagNrAusKurzDatum(const QString &text, t_TagNr &tagNr, QString &fehler);

// A task's stored date ("dd.mm.yyyy") in the short date format; empty when it is no date.
QString KurzDatumAusGespeichert(const QString &gespeichert);

// The printer list of the output group: "Windows-Standarddrucker" as item 0, then the
// installed printers' names as Qt's printer information gives them.
QStringList DruckerListe();

// The printer list's index of a stored printer number (-1 or any negative number: the
// default printer, item 0; n: item n + 1); -1 (no selection) when that item does not
// exist in a list of `anzahl` items.
int DruckerIndex(qint16 drucker, int anzahl);
// The stored printer number of a list index; no selection (-1) counts as item 0.
qint16 DruckerNummer(int index);
