#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

// Windows-1252, the 8-bit character set of every record, INI file and log line.
//
// All 256 byte values map to a character and back: the five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the
// same value, as Windows does, so that converting bytes to text and back is byte-exact.
namespace win1252 {

QChar toUnicode(unsigned char byte);

// The byte for a character; characters outside the set become '?' and set *ok to false.
unsigned char fromUnicode(QChar c, bool *ok = nullptr);

QString toUnicode(QByteArrayView bytes);
QByteArray fromUnicode(QStringView text);

// True when every character of the text has a Windows-1252 byte.
bool isRepresentable(QStringView text);

// The characters of the text that have no Windows-1252 byte, each once, in their order,
// separated by blanks (a character outside the basic plane stays whole); empty when the
// text is representable. For messages that say which characters cannot be stored.
QString unrepresentableCharacters(QStringView text);

// The fixed upper-case table of a Western Windows locale: a..z, the accented letters
// 0xE0..0xFE (not 0xF7), and 0x9A, 0x9C, 0x9E, 0xFF to their capitals. 0xDF (sharp s)
// and 0xB5 (micro sign) have no capital in the set and stay.
unsigned char upper(unsigned char byte);
QChar upper(QChar c);
QString upper(QStringView text);

} // namespace win1252
