/*
 * Packs fields into byte arrays and unpacks them, lowest byte first. The writer only appends to
 * the array it was given. The reader moves a position through its view; its first failed read puts
 * the position at the end and leaves ok() false, so every later read fails as well and yields
 * zero.
 */
#include "Bytes.h"

#include "Win1252.h"

#include <cstring>

namespace shortstr {

QString cut(QStringView text, int capacity)
{
    // A negative capacity is taken as zero, which gives an empty string rather than a failure.
    if (capacity < 0)
        capacity = 0;
    return text.left(capacity).toString();
}

} // namespace shortstr

void ByteWriter::u8(quint8 v)
{
    m_out.append(static_cast<char>(v));
}

void ByteWriter::u16(quint16 v)
{
    // Low byte first: 0x1234 is written as 0x34, then 0x12.
    u8(static_cast<quint8>(v & 0xFF));
    u8(static_cast<quint8>(v >> 8));
}

void ByteWriter::u32(quint32 v)
{
    for (int i = 0; i < 4; ++i)
        u8(static_cast<quint8>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::f64(double v)
{
    static_assert(sizeof(double) == 8);
    quint64 bits = 0;
    // Copies the bit pattern instead of converting the value, so the reader's matching copy gives
    // back the same double.
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        u8(static_cast<quint8>((bits >> (8 * i)) & 0xFF));
}

void ByteWriter::shortString(QStringView text, int capacity)
{
    // The length has to fit the single length byte. Example: "Abc" with capacity 5 gives the
    // length 3, three text bytes and two zeros, six bytes in all.
    Q_ASSERT(capacity >= 0 && capacity <= 255);
    const QByteArray bytes = win1252::fromUnicode(text.left(capacity));
    u8(static_cast<quint8>(bytes.size()));
    m_out.append(bytes);
    zeros(capacity - bytes.size());
}

bool ByteReader::take(qsizetype n)
{
    if (!m_ok || n < 0 || n > remaining()) {
        m_ok = false;
        m_pos = m_in.size();
        return false;
    }
    return true;
}

quint8 ByteReader::u8()
{
    if (!take(1))
        return 0;
    return static_cast<quint8>(m_in[m_pos++]);
}

quint16 ByteReader::u16()
{
    if (!take(2))
        return 0;
    const auto lo = static_cast<quint8>(m_in[m_pos]);
    const auto hi = static_cast<quint8>(m_in[m_pos + 1]);
    m_pos += 2;
    return static_cast<quint16>(lo | (hi << 8));
}

quint32 ByteReader::u32()
{
    if (!take(4))
        return 0;
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(static_cast<quint8>(m_in[m_pos + i])) << (8 * i);
    m_pos += 4;
    return v;
}

double ByteReader::f64()
{
    if (!take(8))
        return 0.0;
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= quint64(static_cast<quint8>(m_in[m_pos + i])) << (8 * i);
    m_pos += 8;
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString ByteReader::shortString(int capacity)
{
    // The whole field must be present even when its length byte says less, so the position always
    // moves by 1 + capacity.
    if (!take(1 + capacity))
        return {};
    int len = static_cast<quint8>(m_in[m_pos]);
    if (len > capacity) {
        len = capacity;
        m_stringsIntact = false;
    }
    const QString text = win1252::toUnicode(m_in.sliced(m_pos + 1, len));
    m_pos += 1 + capacity;
    return text;
}

QByteArray ByteReader::bytes(qsizetype n)
{
    if (!take(n))
        return {};
    QByteArray b = m_in.sliced(m_pos, n).toByteArray();
    m_pos += n;
    return b;
}

void ByteReader::skip(qsizetype n)
{
    if (take(n))
        m_pos += n;
}
