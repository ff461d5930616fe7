/*
 * Checks ByteWriter and ByteReader as a pair over one QByteArray. The writer appends little-endian
 * integers, IEEE doubles and length-prefixed strings of a fixed capacity. The reader takes them
 * back in the same order, keeping a position and a failure flag.
 */
#include "Bytes.h"

#include <gtest/gtest.h>

TEST(Bytes, IntegersAreLittleEndian)
{
    QByteArray out;
    ByteWriter w(out);
    w.u8(0x12);
    w.u16(0x3456);
    w.i16(-2);
    w.u32(0x89ABCDEF);
    w.i32(-1);
    // Each value is laid out low byte first: 0x3456 gives 56 34, and -2 as an i16 is its two's
    // complement fffe, written fe ff.
    EXPECT_EQ(out, QByteArray::fromHex("12" "5634" "feff" "efcdab89" "ffffffff"));

    ByteReader r(out);
    EXPECT_EQ(r.u8(), 0x12);
    EXPECT_EQ(r.u16(), 0x3456);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.u32(), 0x89ABCDEFu);
    EXPECT_EQ(r.i32(), -1);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.atEnd());
}

TEST(Bytes, DoubleIsIeeeLittleEndian)
{
    QByteArray out;
    ByteWriter(out).f64(1.0);
    // 1.0 has the bit pattern 3ff0000000000000, so written low byte first the 3f comes last.
    EXPECT_EQ(out, QByteArray::fromHex("000000000000f03f"));
    EXPECT_EQ(ByteReader(out).f64(), 1.0);
}

TEST(Bytes, ShortStringHasLengthTextAndZeroSlack)
{
    QByteArray out;
    ByteWriter(out).shortString(QStringLiteral("Äb"), 4);
    // One length byte, then the text in Latin-1, then zeros up to the capacity: "Äb" with capacity
    // 4 gives 02, c4 62 and two zero bytes, five bytes in all.
    EXPECT_EQ(out, QByteArray::fromHex("02c46200" "00"));

    out.clear();
    ByteWriter(out).shortString(QStringLiteral("abcdef"), 3);
    // Text beyond the capacity is cut: six characters with capacity 3 give length 3, "abc" and no
    // slack.
    EXPECT_EQ(out, QByteArray("\x03" "abc", 4));

    out.clear();
    ByteWriter(out).shortString(QString(), 2);
    // A null string still fills its field: a zero length and two zeros of slack.
    EXPECT_EQ(out, QByteArray(3, '\0'));
}

TEST(Bytes, ShortStringReadIgnoresSlackAndClampsLength)
{
    struct {
        const char *hex;
        int capacity;
        const char *text;
    } const kCases[] = {
        {"02414278", 3, "AB"},     // bytes behind the length are ignored
        {"09414243", 3, "ABC"},    // a length above the capacity is taken as the capacity
        {"00000000", 3, ""},
    };
    for (const auto &c : kCases) {
        const QByteArray in = QByteArray::fromHex(c.hex);
        ByteReader r(in);
        EXPECT_EQ(r.shortString(c.capacity), QString::fromLatin1(c.text)) << c.hex;
        EXPECT_TRUE(r.ok());
        // Whatever the length byte says, the reader always moves past the whole field of 1 +
        // capacity bytes, so the next field starts in its place.
        EXPECT_EQ(r.pos(), 1 + c.capacity);
    }
}

TEST(Bytes, ReadingPastTheEndFailsAndStaysFailed)
{
    const QByteArray in = QByteArray::fromHex("0102");
    ByteReader r(in);
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.u8(), 0u); // nothing more is read once failed
    ByteReader s(in);
    // Capacity 2 needs three bytes but only two are there, so the read gives an empty string and
    // fails.
    EXPECT_EQ(s.shortString(2), QString());
    EXPECT_FALSE(s.ok());
}
