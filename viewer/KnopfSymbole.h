#pragma once

#include <QIcon>

// The pictures of the viewer's tool buttons, drawn by the program itself so that they look
// the same on every desktop.
enum class t_KnopfSymbol {
    Oeffnen,
    DruckerEinrichten,
    Drucken,
    AllesMarkieren,
    Kopieren,
    Suchen,
    WeiterSuchen,
    GeheZuZeile,
    AnzeigeModus,
    Tabulator,
    Schrift,
};

QIcon KnopfSymbol(t_KnopfSymbol symbol);
