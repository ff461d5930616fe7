#pragma once

#include "SichtTypen.h"

#include <QByteArrayView>

// The layout of a hex row: 16 bytes of the file from an offset that is a multiple of 16.
//
//   00000000  48 65 6C 6C 6F 0D 0A 57 6F 72 6C 64 21 21 21 21  Hello..World!!!!
//
// The offset in upper-case hex digits, two blanks, each byte as two digits followed by a
// blank, one more blank, then the bytes as characters. The offset has 8 digits, more only
// in a file whose rows reach 4 GiB: then every row of that file has as many digits as its
// last row's offset needs, and every column behind the offset moves right by the extra
// digits. With 8 digits a row is 75 characters and the character column starts at 59.
class t_HexZeile {
public:
    static constexpr int kBytes = 16;

    // The layout for a file of this size.
    explicit t_HexZeile(t_Offset dateiGroesse);

    [[nodiscard]] int stellen() const { return m_stellen; }
    [[nodiscard]] int breite() const { return m_stellen + 67; }
    // Column of the first hex digit of byte i (0..15) of a row.
    [[nodiscard]] int hexSpalte(int i) const { return m_stellen + 2 + 3 * i; }
    // Column of the character of byte i (0..16; 16 is the place behind the last one).
    [[nodiscard]] int zeichenSpalte(int i) const { return m_stellen + 51 + i; }

    // The byte of a row that a column stands for, 0..16: in the character column the byte
    // there (16 behind it), on the two digits and the blank of a byte that byte, left of
    // the digits 0.
    [[nodiscard]] int byteAnSpalte(int spalte) const;

    // The place of an offset in the character column.
    [[nodiscard]] t_Position zeichenPosition(t_Offset offset) const;

    // Bytes shown as "." in the character column.
    enum class t_Filter { Nein, Ja };   // bytes below 32 and from 128 on
    enum class t_Tab { Zeichen, Punkt }; // byte 9

    // Writes the row of up to 16 bytes at the offset into ziel (breite() characters, no
    // terminating zero); places of missing bytes stay blank.
    void formatiere(char *ziel, t_Offset offset, QByteArrayView bytes, t_Filter filter, t_Tab tab) const;

private:
    int m_stellen;
};
