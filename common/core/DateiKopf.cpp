#include "DateiKopf.h"

#include "Bytes.h"

#include <QFile>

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

bool KopfVersionPasst(QStringView kopfText, int min, int max, QStringView marken)
{
    for (int v = min; v <= max; ++v) {
        for (QChar marke : marken) {
            if (kopfText.contains(QString::number(v) + marke))
                return true;
        }
    }
    return false;
}

t_KopfDatei KopfDateiLesen(const QString &pfad, qsizetype satzGroesse)
{
    t_KopfDatei datei;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return datei;
    datei.geoeffnet = true;
    datei.kopf = f.read(KopfLaenge);
    if (datei.kopf.size() == KopfLaenge)
        datei.satz = f.read(satzGroesse + 1);
    return datei;
}
