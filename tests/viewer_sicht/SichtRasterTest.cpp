/*
 * Checks that t_Fenster, made from a line count and a count of visible rows, yields the expected
 * highest top line, divisor and scroll maximum for counts from none up to the open count
 * kZeilenOffen. It also checks that a top line maps to a bar position.
 */
#include "SichtRaster.h"

#include <gtest/gtest.h>

using sicht::t_Fenster;

TEST(SichtRaster, VerticalBarScaleForAnyLineCount)
{
    const struct {
        t_Zeile zeilen;
        int sichtbar;
        t_Zeile hoechste, teiler;
        int maximum;
    } kFaelle[] = {
        {0, 10, 0, 1, 0},
        {5, 10, 0, 1, 0},
        {10, 10, 1, 1, 1},
        {1000, 10, 991, 1, 991},
        {32776, 10, 32767, 1, 32767},
        {32777, 10, 32768, 2, 16379},
        {13421772, 40, 13421733, 818, 16369},
        {kZeilenOffen, 10, 9223372036854775798, 562949953421310, 16375},
    };
    for (const auto &f : kFaelle) {
        const t_Fenster fenster{f.zeilen, f.sichtbar};
        EXPECT_EQ(fenster.hoechsteObereZeile(), f.hoechste) << f.zeilen;
        EXPECT_EQ(fenster.teiler(), f.teiler) << f.zeilen;
        EXPECT_EQ(fenster.maximum(), f.maximum) << f.zeilen;
    }
    EXPECT_EQ((t_Fenster{32777, 10}.position(32768)), 16384);
}
