#include "DateiKopf.h"

#include "Bytes.h"

QByteArray KopfBlock(const QString &text, int breite)
{
    QString kopf = text + QChar(26);
    if (kopf.size() < breite)
        kopf += QString(breite - kopf.size(), u' ');
    QByteArray block;
    ByteWriter(block).shortString(kopf, KopfKapazitaet);
    return block;
}

QString KopfText(QByteArrayView block)
{
    if (block.size() < KopfLaenge || static_cast<quint8>(block[0]) > KopfKapazitaet)
        return {};
    const QString text = ByteReader(block.first(KopfLaenge)).shortString(KopfKapazitaet);
    return text.contains(QChar(26)) ? text : QString();
}
