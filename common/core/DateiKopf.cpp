/*
 * Builds and reads the 81-byte text header of the binary files as a short string through
 * ByteWriter and ByteReader, tests a version mark in its text, and reads a header-prefixed file in
 * one bounded read.
 */
#include "DateiKopf.h"

#include "Bytes.h"
#include "RegularFile.h"

QByteArray KopfBlock(const QString &text, int breite)
{
    // Character 26 first, then blanks up to the width; a longer text is not padded, and
    // shortString cuts to 80.
    QString kopf = text + QChar(26);
    if (kopf.size() < breite)
        kopf += QString(breite - kopf.size(), u' ');
    QByteArray block;
    ByteWriter(block).shortString(kopf, KopfKapazitaet);
    return block;
}

QString KopfText(QByteArrayView block)
{
    if (block.size() < KopfLaenge)
        return {};
    return ByteReader(block.first(KopfLaenge)).shortString(KopfKapazitaet);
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
    QByteArray inhalt;
    // Never reads more than header, record and one byte; any failed read leaves geoeffnet false.
    if (platform::readRegularFile(pfad, KopfLaenge + satzGroesse + 1, &inhalt) != platform::ReadResult::Ok)
        return datei;
    datei.geoeffnet = true;
    datei.kopf = inhalt.left(KopfLaenge);
    // A header shorter than 81 bytes leaves the record empty.
    if (datei.kopf.size() == KopfLaenge)
        datei.satz = inhalt.mid(KopfLaenge);
    return datei;
}
