#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Dates as the operator's locale writes them short (what Windows calls the short date
// format): QLocale()'s short format with the year always written with four digits, so
// that a date read back never lands in another century ("dd.MM.yyyy" in German,
// "M/d/yyyy" in American English). A locale whose short format is not made of day, month
// and year numbers (the C locale of many servers writes "d MMM yyyy") gets the German
// "dd.MM.yyyy" of the interface: every date shown must read back.
QString KurzDatumFormat();

// The date in KurzDatumFormat() with the digits 0 to 9; empty for an invalid date.
QString KurzDatumText(const QDate &datum);

// Reads a date in KurzDatumFormat(); blanks around it are ignored, and days and months
// may be written with one digit. Throws EFehler ("'text' ist kein gültiges Datum.") when
// the text is no date of that format.
QDate KurzDatumLesen(QStringView text);
