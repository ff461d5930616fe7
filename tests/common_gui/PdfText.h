#pragma once

#include <QString>
#include <QSizeF>
#include <QStringList>

// The text of each page of a PDF file as pdftotext (poppler-utils) reads it; empty when
// the file cannot be read.
QStringList PdfSeiten(const QString &pdf);

// The size of the first page in points, as pdfinfo reads it; empty when the file cannot
// be read.
QSizeF PdfSeitenGroesse(const QString &pdf);
