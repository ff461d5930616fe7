/*
 * Checks the hex row layout t_HexZeile: how the offset digits and every column grow with the file
 * size, which byte a screen column maps to, and the formatted row of every byte against
 * referenz::hexZeile.
 */
#include "HexZeile.h"
#include "Referenz.h"

#include <QByteArray>

#include <gtest/gtest.h>

TEST(HexZeile, OffsetWirdAbVierGiBBreiterUndAlleSpaltenRueckenMit)
{
    const t_Offset kGiB = t_Offset(1) << 30;
    const struct {
        t_Offset groesse;
        int stellen;
        int breite;
        int zeichen0;
        int hex15;
    } kFaelle[] = {
        {0, 8, 75, 59, 55},
        {17, 8, 75, 59, 55},
        {4 * kGiB, 8, 75, 59, 55},
        {4 * kGiB + 1, 9, 76, 60, 56},
        {5 * kGiB, 9, 76, 60, 56},
        {t_Offset(1) << 40, 10, 77, 61, 57},
    };
    for (const auto &fall : kFaelle) {
        // The digits follow the largest offset, size − 1. At 4 GiB that is FFFFFFFF, eight digits;
        // at 4 GiB + 1 it is 100000000, nine. Each extra digit moves the width, the first
        // character column and the last hex column right by one.
        const t_HexZeile layout(fall.groesse);
        EXPECT_EQ(layout.stellen(), fall.stellen) << fall.groesse;
        EXPECT_EQ(layout.breite(), fall.breite);
        EXPECT_EQ(layout.zeichenSpalte(0), fall.zeichen0);
        EXPECT_EQ(layout.hexSpalte(15), fall.hex15);
    }

    const t_HexZeile breit(5 * kGiB);
    char zeile[80];
    // Nine digits, two blanks and two hex cells, then 44 blanks for the 14 empty cells and the
    // separator, the two characters and 14 blanks: 76 in all, the row's width.
    breit.formatiere(zeile, 0x100000010, "AB", t_HexZeile::t_Filter::Ja, t_HexZeile::t_Tab::Punkt);
    EXPECT_EQ(QByteArray(zeile, breit.breite()),
              QByteArray("100000010  41 42") + QByteArray(44, ' ') + "AB" + QByteArray(14, ' '));
    // Byte 0x100000011 lies in row 0x10000001 as that row's byte 1, so its character column is one
    // past the first one, 60.
    EXPECT_EQ(breit.zeichenPosition(0x100000011), (t_Position{0x10000001, 61}));
}

TEST(HexZeile, ByteAnSpalte)
{
    // With eight digits, the offset and its blanks (0–9) belong to byte 0, and each hex cell's
    // three columns to its byte (13 starts byte 1). The blank before the characters (58) goes to
    // byte 15, and any column past the row (75 on) gives 16.
    const t_HexZeile layout(100);
    const struct {
        int spalte;
        int byte;
    } kFaelle[] = {
        {0, 0}, {9, 0}, {10, 0}, {12, 0}, {13, 1}, {55, 15}, {57, 15}, {58, 15},
        {59, 0}, {60, 1}, {74, 15}, {75, 16}, {200, 16},
    };
    for (const auto &fall : kFaelle)
        EXPECT_EQ(layout.byteAnSpalte(fall.spalte), fall.byte) << fall.spalte;
}

// Every byte 0..255 in every row position, with the filter on and off and tabs shown as
// "." or as themselves, against the reference row.
TEST(HexZeile, JedesByteMitUndOhneFilter)
{
    QByteArray datei;
    for (int b = 0; b < 256; ++b)
        datei += char(b);
    const t_HexZeile layout(datei.size());
    for (const bool filter : {false, true}) {
        for (const bool tabPunkt : {false, true}) {
            for (t_Offset offset = 0; offset < datei.size(); offset += t_HexZeile::kBytes) {
                // Filled with '?' so that any column formatiere leaves unwritten differs from the
                // reference.
                QByteArray zeile(layout.breite(), '?');
                layout.formatiere(zeile.data(), offset, QByteArrayView(datei).sliced(offset, t_HexZeile::kBytes),
                                  filter ? t_HexZeile::t_Filter::Ja : t_HexZeile::t_Filter::Nein,
                                  tabPunkt ? t_HexZeile::t_Tab::Punkt : t_HexZeile::t_Tab::Zeichen);
                ASSERT_EQ(zeile, referenz::hexZeile(datei, offset, filter, tabPunkt))
                    << "offset " << offset << " filter " << filter << " tab " << tabPunkt;
            }
        }
    }
}
