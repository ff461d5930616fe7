#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Packing and unpacking of the binary records: little-endian integers, IEEE doubles and
// short strings (a length byte followed by the full capacity of Windows-1252 bytes).

namespace shortstr {

// The text cut to a capacity. A capacity counts bytes, and every character is one
// byte in Windows-1252, so it counts characters as well.
QString cut(QStringView text, int capacity);

} // namespace shortstr

// Appends fields to a byte array.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray &out) : m_out(out) {}

    void u8(quint8 v);
    void u16(quint16 v);
    void i16(qint16 v) { u16(static_cast<quint16>(v)); }
    void u32(quint32 v);
    void i32(qint32 v) { u32(static_cast<quint32>(v)); }
    void f64(double v);
    void boolean(bool v) { u8(v ? 1 : 0); }

    // 1 + capacity bytes: the length, the text as Windows-1252 cut to the capacity,
    // and zeros behind it.
    void shortString(QStringView text, int capacity);

    void bytes(QByteArrayView b) { m_out.append(b); }
    void zeros(qsizetype n) { m_out.append(n, '\0'); }

private:
    QByteArray &m_out;
};

// Reads fields from a byte view. Reading past the end yields zeros and clears ok(),
// so a caller can read a whole record and test once.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView in) : m_in(in) {}
    // The reader keeps a view: a temporary array would be gone before the first read.
    explicit ByteReader(QByteArray &&) = delete;

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] qsizetype pos() const { return m_pos; }
    [[nodiscard]] qsizetype remaining() const { return m_in.size() - m_pos; }
    [[nodiscard]] bool atEnd() const { return m_pos >= m_in.size(); }

    quint8 u8();
    quint16 u16();
    qint16 i16() { return static_cast<qint16>(u16()); }
    quint32 u32();
    qint32 i32() { return static_cast<qint32>(u32()); }
    double f64();
    bool boolean() { return u8() != 0; }

    // Reads 1 + capacity bytes. A length byte above the capacity (a damaged record) is
    // taken as the capacity and clears stringsIntact(); the bytes behind the length are
    // ignored.
    QString shortString(int capacity);
    // False once a short string's length byte was above its capacity: such a string has
    // no end within its field, which only a damaged record holds.
    [[nodiscard]] bool stringsIntact() const { return m_stringsIntact; }

    QByteArray bytes(qsizetype n);
    void skip(qsizetype n);

private:
    bool take(qsizetype n);

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    bool m_ok = true;
    bool m_stringsIntact = true;
};
