#pragma once

#include "SichtTypen.h"
#include "Suche.h"

#include <QByteArray>

#include <optional>
#include <vector>

// Plain, slow versions of what the file model and the search do, written straight from
// the rules, for differential tests on random files.
namespace referenz {

// The lines as shown: breaks are CR, LF and CR LF, a break that ends the file starts no
// further line; at most 1023 characters, a zero byte as a blank.
std::vector<QByteArray> zeilen(const QByteArray &datei);

// A 75-character hex row of the bytes at the offset (8-digit offsets).
QByteArray hexZeile(const QByteArray &datei, t_Offset offset, bool filter, bool tabPunkt);

// Text search over the shown lines.
std::optional<t_Fund> sucheText(const std::vector<QByteArray> &zeilen, const QByteArray &muster,
                                bool schreibweise, bool rueckwaerts, t_Position ab);

// Hex search over the bytes from a byte on (forward: the first match starting there or
// later; backward: the last match ending before that byte), 8-digit row layout.
std::optional<t_Fund> sucheHex(const QByteArray &datei, const QByteArray &muster, bool schreibweise,
                               bool rueckwaerts, t_Offset abByte);

} // namespace referenz
