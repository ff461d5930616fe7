/*
 * Writes and reads a configuration file made of a fixed-size text header followed by one raw
 * record. Writing happens only while the shared KonfigGeaendert flag is set, and each write
 * attempt clears it. Reading checks the header's length, name and version before it hands out the
 * record.
 */
#include "KR_Konf.h"

#include "AtomicFile.h"
#include "DateiKopf.h"
#include "KR_Text.h"
#include "Meldung.h"

QString KonfigEndung = QStringLiteral(".KNF");
quint8 KonfigVersionMin = 1;
quint8 KonfigVersionMax = 2;
bool KonfigGeaendert = false;

bool SchreibeKonfiguration(const QString &ordner, const QString &name, const QString &version, QByteArrayView satz)
{
    // With nothing changed, the file is left untouched and false comes back without a message.
    if (!KonfigGeaendert)
        return false;
    const QString datei = name + KonfigEndung;
    // The version is cut to its first four characters, and KopfBlock pads the header to the fixed
    // capacity that LeseKonfiguration later measures against KopfLaenge.
    QByteArray inhalt = KopfBlock(QStringLiteral(" ") + name + QStringLiteral(" Version ") + version.left(4)
                                      + QStringLiteral(" Konfigurationsdatei"),
                                  KopfKapazitaet);
    inhalt += satz;
    const bool geschrieben = platform::replaceFile(BackslashAnhaengen(ordner) + datei, inhalt);
    if (!geschrieben)
        Meldung(datei, 8);
    // The flag is cleared after a failure too, so a failed write is not repeated until a field
    // changes again.
    KonfigGeaendert = false;
    return geschrieben;
}

quint8 LeseKonfiguration(const QString &ordner, const QString &name, QByteArray &satz, qsizetype satzGroesse)
{
    const t_KopfDatei datei = KopfDateiLesen(BackslashAnhaengen(ordner) + name + KonfigEndung, satzGroesse);
    if (!datei.geoeffnet)
        return 6;
    // Two checks give 7: the header must be complete here, and the record must be exactly
    // satzGroesse bytes further down. satz is assigned only after every check has passed.
    if (datei.kopf.size() < KopfLaenge)
        return 7;
    const QString kopf = KopfText(datei.kopf);
    if (kopf.isEmpty() || !kopf.contains(name))
        return 16;
    if (!KopfVersionPasst(kopf, KonfigVersionMin, KonfigVersionMax, u"."))
        return 17;
    if (datei.satz.size() != satzGroesse)
        return 7;
    satz = datei.satz;
    return 0;
}
