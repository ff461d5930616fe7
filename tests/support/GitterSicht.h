#pragma once

#include <QString>

class QTableWidget;

// The text in column 0 of the last row that the grid shows whole (the lowest row wholly
// within its viewport); empty when it shows none whole.
[[nodiscard]] QString LetzteSichtbareZeile(const QTableWidget &gitter);
