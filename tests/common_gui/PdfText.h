#pragma once

#include <QString>
#include <QStringList>

// The text of each page of a PDF file as pdftotext (poppler-utils) reads it; empty when
// the file cannot be read.
QStringList PdfSeiten(const QString &pdf);
