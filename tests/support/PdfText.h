#pragma once

#include <QString>
#include <QSizeF>
#include <QStringList>

enum class t_PdfLayout {
    Fliesstext, // text in reading order, wide gaps break it into blocks
    Erhalten,   // lines as printed, with the blanks that keep the columns (-layout)
};

// The text of each page of a PDF file as pdftotext (poppler-utils) reads it; empty when
// the file cannot be read.
QStringList PdfSeiten(const QString &pdf, t_PdfLayout layout = t_PdfLayout::Fliesstext);

// The size of the first page in points, as pdfinfo reads it; empty when the file cannot
// be read.
QSizeF PdfSeitenGroesse(const QString &pdf);
