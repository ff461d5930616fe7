#include "PtkDatei.h"

#include "AtomicFile.h"
#include "Bytes.h"
#include "DateiKopf.h"
#include "KR_Text.h"
#include "KeepCopy.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kZaehlerAnzahl = 83;

qint64 slotOffset(quint32 slot)
{
    return t_PtkDatei::ZeilenBeginn + t_PtkDatei::SlotGroesse * slot;
}

} // namespace

void t_PtkDatei::Init(const QString &pfad, quint16 maxZeilen)
{
    Pfadname = pfad;
    MaxZeilen = maxZeilen;
}

quint8 t_PtkDatei::Oeffnen()
{
    switch (m_datei.open(Pfadname, platform::LockedFile::Create::IfMissing)) {
    case platform::LockedFile::Result::Ok:
        break;
    case platform::LockedFile::Result::OpenFailed:
        return 2;
    case platform::LockedFile::Result::LockFailed:
        return 1;
    }
    // An empty (0-byte) file is set up as a new log, not refused as a file without a
    // header: it is one that was just created, here or by another process that has not
    // yet written its header (creating the file and locking it are two steps). Under the
    // lock it is ours to set up; refusing it would leave that log unusable for good.
    quint8 ergebnis = 0;
    if (m_datei.size() == 0) {
        ergebnis = m_datei.writeAt(0, kopfBlock(0)) ? 0 : 2;
    } else {
        switch (lesen()) {
        case t_Zustand::Passt:
            break;
        case t_Zustand::Beschaedigt:
            ergebnis = ersetzen();
            break;
        case t_Zustand::Unlesbar:
            ergebnis = 1;
            break;
        }
    }
    if (ergebnis != 0)
        m_datei.close();
    return ergebnis;
}

QByteArray t_PtkDatei::kopfBlock(quint16 anzahl)
{
    // The header names the log by the base name of its file, as the front end names
    // the file after the log.
    const QString name = QFileInfo(Pfadname).completeBaseName().left(8);
    Anzahl = anzahl;
    NaechsteZeile = 1;
    QByteArray kopf = KopfBlock(QStringLiteral(" ") + name + QStringLiteral(" Version 4.82 Protokolldatei"), 62);
    ByteWriter w(kopf);
    w.u16(MaxZeilen);
    w.u16(Anzahl);
    w.u16(NaechsteZeile);
    return kopf;
}

t_PtkDatei::t_Zustand t_PtkDatei::lesen()
{
    // Shorter than header and counters: a log whose creation broke off.
    if (m_datei.size() < ZeilenBeginn)
        return t_Zustand::Beschaedigt;
    QByteArray kopf;
    if (!m_datei.readAt(0, ZeilenBeginn, &kopf))
        return t_Zustand::Unlesbar;
    ByteReader r(kopf);
    r.skip(KopfLaenge);
    const quint16 max = r.u16();
    const quint16 anzahl = r.u16();
    const quint16 naechste = r.u16();
    // Counters that do not fit the capacity (the next slot stays 1 until the ring is
    // full), or slots that the file does not hold, would send reads and writes astray.
    if (max == 0 || anzahl > max || naechste == 0 || naechste > max || (anzahl < max && naechste != 1)
        || m_datei.size() < slotOffset(anzahl))
        return t_Zustand::Beschaedigt;
    MaxZeilen = max;
    Anzahl = anzahl;
    NaechsteZeile = naechste;
    return t_Zustand::Passt;
}

quint8 t_PtkDatei::ersetzen()
{
    const QString kopie = platform::keepCopy(Pfadname, QStringLiteral(".defekt"));
    if (kopie.isEmpty())
        return 1;
    // The new log comes whole, its first line in it, and takes the damaged one's place;
    // a writer that waits for the damaged file finds the new one at the path.
    QByteArray inhalt = kopfBlock(1);
    ByteWriter(inhalt).shortString(
        SteuerzeichenMaskiert(QStringLiteral("Protokolldatei %1 beschädigt, als %2 gesichert; neu angelegt.")
                                  .arg(QFileInfo(Pfadname).fileName(), QFileInfo(kopie).fileName()),
                              ZeilenLaenge),
        ZeilenLaenge);
    if (!platform::replaceFile(Pfadname, inhalt))
        return 1;
    m_datei.close();
    if (m_datei.open(Pfadname, platform::LockedFile::Create::IfMissing) != platform::LockedFile::Result::Ok)
        return 1;
    return lesen() == t_Zustand::Passt ? 0 : 1;
}

quint8 t_PtkDatei::ZeileSchreiben(const QString &text)
{
    // Text from peers, files and settings reaches the log: its control characters are
    // written escaped, so that the file holds none and no reader shows one raw.
    QByteArray satz;
    ByteWriter(satz).shortString(SteuerzeichenMaskiert(text, ZeilenLaenge), ZeilenLaenge);
    const bool voll = Anzahl >= MaxZeilen;
    const quint32 slot = voll ? NaechsteZeile - 1u : Anzahl;
    if (!m_datei.writeAt(slotOffset(slot), satz))
        return 2;
    if (voll)
        NaechsteZeile = NaechsteZeile >= MaxZeilen ? 1 : NaechsteZeile + 1;
    else
        ++Anzahl;
    return 0;
}

quint8 t_PtkDatei::Schliessen()
{
    if (!m_datei.isOpen())
        return 2;
    QByteArray zaehler;
    ByteWriter w(zaehler);
    w.u16(Anzahl);
    w.u16(NaechsteZeile);
    const bool geschrieben = m_datei.writeAt(kZaehlerAnzahl, zaehler);
    const bool geschlossen = m_datei.close();
    return geschrieben && geschlossen ? 0 : 2;
}

quint8 t_PtkDatei::ZeileLesen(quint16 i, QString &zeile) const
{
    if (i < 1 || i > Anzahl)
        return 1;
    // The oldest line lies in slot NaechsteZeile - 1; the others follow cyclically.
    quint32 slot = NaechsteZeile + i - 2u;
    if (slot >= Anzahl)
        slot -= Anzahl;
    QByteArray satz;
    if (!m_datei.readAt(slotOffset(slot), SlotGroesse, &satz))
        return 1;
    zeile = ByteReader(satz).shortString(ZeilenLaenge);
    return 0;
}

quint8 t_PtkDatei::Loeschen()
{
    // No lock needed: a process that holds the file finishes its line in the deleted
    // file, and the next one to open the path finds it gone and starts a new log.
    return QFile::remove(Pfadname) ? 0 : 2;
}
