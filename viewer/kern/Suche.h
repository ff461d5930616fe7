#pragma once

#include "SichtTypen.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

class TDateiSichtKern;

// Options of a search, as bits of a byte.
enum t_SuchOption : quint8 {
    so_Rueckwaerts = 2,            // towards the start of the file
    so_SchreibweiseBeachten = 4,   // match case
    so_GanzeDatei = 8,             // from the file's start (forward) or end (backward), not the caret
};

// A match: the range the view selects, and the end where the caret goes (the match's end
// after a forward search, its start after a backward one).
struct t_Fund {
    enum class t_Caret { AmAnfang, AmEnde };

    t_Position anfang;
    t_Position ende;
    t_Caret caret = t_Caret::AmEnde;

    friend bool operator==(const t_Fund &, const t_Fund &) = default;
};

// Finds the 8-bit text in the file, in the lines shown (text mode) or in the raw bytes
// (hex mode), starting at the caret. The view selects the match; without a match it keeps
// caret and selection. An empty text finds nothing; of a text over 255 characters the
// first 255 are searched for. Reading errors pass out as the viewer's I/O error.
std::optional<t_Fund> FindText(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret);

// Text mode: matches lie within one line, among the characters the line shows; a forward
// search finds the first match at or after the caret, a backward one the last match that
// ends at or before it.
std::optional<t_Fund> SucheText(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret);

// Hex mode: matches may run over rows and pages, and are selected in the character column
// of the rows. The caret stands before a byte of its row (in the character column, or on
// that byte's digits); a forward search finds the first match from that byte on, a
// backward one the last match that ends before it.
std::optional<t_Fund> SucheHex(TDateiSichtKern &kern, QByteArrayView text, quint8 optionen, t_Position caret);
