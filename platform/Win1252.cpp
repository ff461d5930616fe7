/*
 * Converts between Windows-1252 bytes and Qt characters using the 32-entry table for 0x80..0x9F,
 * with every other byte keeping its own value. The reverse direction checks the identity ranges
 * first and then searches the table. The text functions apply the single-character ones to each
 * QChar or code point. Upper-casing works on the byte: a character is turned into its byte, the
 * byte is upper-cased, and the result is turned back.
 */
#include "Win1252.h"

#include <QList>

#include <array>

namespace win1252 {
namespace {

// Characters of the bytes 0x80..0x9F; the rest of the set equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

} // namespace

QChar toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

unsigned char fromUnicode(QChar c, bool *ok)
{
    const char16_t u = c.unicode();
    if (ok)
        *ok = true;
    // Characters from 0x80 to 0x9F are not taken as their own byte here. They only get a byte if
    // the table lists them.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    if (ok)
        *ok = false;
    // If the search finds nothing, *ok has already been set to false above.
    return '?';
}

QString toUnicode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(fromUnicode(text[i]));
    return bytes;
}

bool isRepresentable(QStringView text)
{
    for (QChar c : text) {
        bool ok = false;
        fromUnicode(c, &ok);
        if (!ok)
            return false;
    }
    return true;
}

QString unrepresentableCharacters(QStringView text)
{
    QString result;
    // Works on code points so that a surrogate pair is tested and listed as one character. For
    // example, "ЖaШЖ" gives "Ж Ш".
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (!isRepresentable(character) && !result.contains(character)) {
            if (!result.isEmpty())
                result += u' ';
            result += character;
        }
    }
    return result;
}

unsigned char upper(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return static_cast<unsigned char>(b - 0x20);
    // The range stops at 0xFE, so 0xFF falls through to the switch below. For example, 0xE9
    // becomes 0xC9.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return static_cast<unsigned char>(b - 0x20);
    switch (b) {
    case 0x9A: return 0x8A; // s with caron
    case 0x9C: return 0x8C; // ligature oe
    case 0x9E: return 0x8E; // z with caron
    case 0xFF: return 0x9F; // y with diaeresis
    default: return b;
    }
}

QChar upper(QChar c)
{
    bool ok = false;
    const unsigned char b = fromUnicode(c, &ok);
    // A character with no byte is returned unchanged.
    return ok ? toUnicode(upper(b)) : c;
}

QString upper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = upper(text[i]);
    return out;
}

} // namespace win1252
