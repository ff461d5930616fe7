#pragma once

#include <QPageLayout>
#include <QSize>
#include <QString>

class QPrinter;

// The printer of the process, which every printout and printer setup uses, as the
// system printer of the class library did. Made at first use with 600 pixels per inch and
// freed when the application object goes. Tests point it at a PDF file
// (setOutputFileName).
QPrinter &Drucker();

// The printable page of the printer in pixels with the orientation; the printer keeps
// its own orientation.
[[nodiscard]] QSize DruckSeitenGroesse(QPageLayout::Orientation ausrichtung);

// Why a printout may not go into the file the printer (or a printout into a file) writes:
// a file behind a link that the rule for links does not follow (resolveWritePath of
// platform/WriteLinks.h), named in the text. Empty for no file (a printer) and for a file
// that may be written.
[[nodiscard]] QString DruckDateiAbgelehnt(const QString &datei);
