/*
 * Tests the Windows-1252 tables: every byte maps to a character and back, selected bytes give
 * known characters, characters outside the set become '?', and upper() follows its case table.
 */
#include "Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, EveryByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const QChar c = win1252::toUnicode(static_cast<unsigned char>(b));
        // ok must come back true for each of the 256 bytes, including 0x81, which maps to U+0081.
        bool ok = false;
        EXPECT_EQ(win1252::fromUnicode(c, &ok), b) << "byte " << b;
        EXPECT_TRUE(ok) << "byte " << b;
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(win1252::fromUnicode(win1252::toUnicode(all)), all);
}

TEST(Win1252, CharactersOfTheSet)
{
    struct {
        unsigned char byte;
        char16_t unicode;
    } const kCases[] = {
        {0x80, 0x20AC}, {0x8A, 0x0160}, {0x9F, 0x0178}, {0xC4, 0x00C4}, {0xDF, 0x00DF},
        {0xE4, 0x00E4}, {0xFC, 0x00FC}, {0xB5, 0x00B5}, {0x41, 0x0041}, {0x81, 0x0081},
    };
    for (const auto &c : kCases) {
        EXPECT_EQ(win1252::toUnicode(c.byte).unicode(), c.unicode) << int(c.byte);
    }
}

TEST(Win1252, CharactersOutsideTheSetBecomeQuestionMarks)
{
    bool ok = true;
    EXPECT_EQ(win1252::fromUnicode(QChar(0x4E2D), &ok), '?');
    EXPECT_FALSE(ok);
    EXPECT_EQ(win1252::fromUnicode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_FALSE(win1252::isRepresentable(QStringLiteral("\u4E2D")));
    EXPECT_TRUE(win1252::isRepresentable(QStringLiteral("Größe €")));
}

TEST(Win1252, UpperCaseTable)
{
    // Every byte against the expected capital, listed explicitly where it differs.
    struct {
        unsigned char from;
        unsigned char to;
    } const kChanged[] = {
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F},
    };
    for (int b = 0; b < 256; ++b) {
        unsigned char expected = static_cast<unsigned char>(b);
        // ASCII letters and 0xE0–0xFE except 0xF7 move down by 32, and the listed pairs then
        // override, so 0xFF becomes 0x9F. 0xDF and 0xB5 stay unchanged, as the string check shows
        // for ß and µ.
        if (b >= 'a' && b <= 'z')
            expected = static_cast<unsigned char>(b - 32);
        else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
            expected = static_cast<unsigned char>(b - 32);
        for (const auto &c : kChanged) {
            if (c.from == b)
                expected = c.to;
        }
        EXPECT_EQ(win1252::upper(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
    EXPECT_EQ(win1252::upper(QStringLiteral("äöü straße µ")), QStringLiteral("ÄÖÜ STRAßE µ"));
}
