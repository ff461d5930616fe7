#include "SprachModulSchreiber.h"

#include <QtEndian>

#include <array>

namespace {

constexpr quint16 kRtString = 6;
constexpr quint16 kRtVersion = 16;
constexpr quint32 kSectionRva = 0x1000;
constexpr quint32 kSectionAlignment = 0x1000;
constexpr quint32 kFileAlignment = 0x200;
constexpr quint32 kHighBit = 0x80000000u;

void put16(QByteArray &a, qsizetype at, quint16 v)
{
    qToLittleEndian(v, a.data() + at);
}

void put32(QByteArray &a, qsizetype at, quint32 v)
{
    qToLittleEndian(v, a.data() + at);
}

void append16(QByteArray &a, quint16 v)
{
    a.append(2, '\0');
    put16(a, a.size() - 2, v);
}

void append32(QByteArray &a, quint32 v)
{
    a.append(4, '\0');
    put32(a, a.size() - 4, v);
}

void padTo(QByteArray &a, qsizetype alignment)
{
    while (a.size() % alignment != 0)
        a.append('\0');
}

quint32 alignUp(quint32 v, quint32 alignment)
{
    return (v + alignment - 1) / alignment * alignment;
}

QByteArray utf16(const QString &s)
{
    QByteArray a;
    for (QChar c : s)
        append16(a, c.unicode());
    return a;
}

// One entry of a version resource: header, zero-ended key, value, children, each part
// aligned to 4 bytes. The value length counts characters for text (type 1) and bytes
// for binary values (type 0).
QByteArray versionsEintrag(const QString &schluessel, quint16 typ, const QByteArray &wert,
                           quint16 wertLaenge, const QList<QByteArray> &kinder = {})
{
    QByteArray a(6, '\0');
    a += utf16(schluessel);
    append16(a, 0);
    padTo(a, 4);
    a += wert;
    for (const QByteArray &kind : kinder) {
        padTo(a, 4);
        a += kind;
    }
    put16(a, 0, quint16(a.size()));
    put16(a, 2, wertLaenge);
    put16(a, 4, typ);
    return a;
}

QByteArray versionsDaten(const t_VersionsQuelle &v)
{
    QByteArray fest; // VS_FIXEDFILEINFO
    const quint32 felder[13] = {0xFEEF04BD, 0x00010000, 0, 0, 0, 0, 0x3F, 0, 0x00040004, 2, 0, 0, 0};
    for (quint32 f : felder)
        append32(fest, f);

    QList<QByteArray> tabellen;
    for (const auto &t : v.tabellen) {
        QList<QByteArray> werte;
        for (const auto &[schluessel, wert] : t.werte) {
            QByteArray text = utf16(wert);
            append16(text, 0);
            werte.append(versionsEintrag(schluessel, 1, text, quint16(wert.size() + 1)));
        }
        tabellen.append(versionsEintrag(t.block, 1, {}, 0, werte));
    }
    QByteArray liste;
    for (quint32 u : v.uebersetzungen)
        append32(liste, u);
    const QByteArray var = versionsEintrag(QStringLiteral("Translation"), 0, liste, quint16(liste.size()));

    return versionsEintrag(QStringLiteral("VS_VERSION_INFO"), 0, fest, quint16(fest.size()),
                           {versionsEintrag(QStringLiteral("StringFileInfo"), 1, {}, 0, tabellen),
                            versionsEintrag(QStringLiteral("VarFileInfo"), 1, {}, 0, {var})});
}

struct Ressource {
    quint16 typ;
    quint16 id;
    QByteArray daten;
};

QList<Ressource> ressourcen(const t_SprachQuelle &quelle)
{
    QMap<quint16, std::array<QString, 16>> bloecke;
    for (auto it = quelle.texte.cbegin(); it != quelle.texte.cend(); ++it)
        bloecke[quint16(it.key() / 16 + 1)][it.key() % 16] = it.value();

    QList<Ressource> liste;
    for (auto it = bloecke.cbegin(); it != bloecke.cend(); ++it) {
        QByteArray daten;
        for (const QString &text : it.value()) {
            append16(daten, quint16(text.size()));
            daten += utf16(text);
        }
        liste.append({kRtString, it.key(), daten});
    }
    if (quelle.version)
        liste.append({kRtVersion, 1, versionsDaten(*quelle.version)});
    return liste;
}

void verzeichnisKopf(QByteArray &a, qsizetype at, int eintraege)
{
    put16(a, at + 14, quint16(eintraege)); // id entries; everything else stays 0
}

// The ".rsrc" section: the three directory levels (type, id, language), the data
// entries and the data, in that order. Offsets of directories are relative to the
// section start; data entries hold relative virtual addresses.
QByteArray ressourcenAbschnitt(const QList<Ressource> &liste)
{
    QList<quint16> typen;
    for (const Ressource &r : liste) {
        if (!typen.contains(r.typ))
            typen.append(r.typ);
    }
    qsizetype ende = 16 + 8 * typen.size();
    QList<qsizetype> idVerzeichnis;
    for (quint16 typ : typen) {
        idVerzeichnis.append(ende);
        ende += 16 + 8 * std::count_if(liste.cbegin(), liste.cend(), [typ](const Ressource &r) { return r.typ == typ; });
    }
    const qsizetype sprachVerzeichnisse = ende;
    const qsizetype datenEintraege = sprachVerzeichnisse + 24 * liste.size();
    ende = datenEintraege + 16 * liste.size();

    QByteArray a(ende, '\0');
    verzeichnisKopf(a, 0, int(typen.size()));
    for (qsizetype t = 0; t < typen.size(); ++t) {
        put32(a, 16 + 8 * t, typen[t]);
        put32(a, 16 + 8 * t + 4, kHighBit | quint32(idVerzeichnis[t]));
        int n = 0;
        for (qsizetype r = 0; r < liste.size(); ++r) {
            if (liste[r].typ != typen[t])
                continue;
            const qsizetype eintrag = idVerzeichnis[t] + 16 + 8 * n++;
            put32(a, eintrag, liste[r].id);
            put32(a, eintrag + 4, kHighBit | quint32(sprachVerzeichnisse + 24 * r));
        }
        verzeichnisKopf(a, idVerzeichnis[t], n);
    }
    for (qsizetype r = 0; r < liste.size(); ++r) {
        const qsizetype sprache = sprachVerzeichnisse + 24 * r;
        verzeichnisKopf(a, sprache, 1);
        put32(a, sprache + 16, 0); // language neutral
        put32(a, sprache + 20, quint32(datenEintraege + 16 * r));
    }
    for (qsizetype r = 0; r < liste.size(); ++r) {
        padTo(a, 8);
        const qsizetype eintrag = datenEintraege + 16 * r;
        put32(a, eintrag, kSectionRva + quint32(a.size()));
        put32(a, eintrag + 4, quint32(liste[r].daten.size()));
        a += liste[r].daten;
    }
    return a;
}

} // namespace

QByteArray SprachModulErstellen(const t_SprachQuelle &quelle)
{
    const QByteArray rsrc = ressourcenAbschnitt(ressourcen(quelle));
    const quint32 rohGroesse = alignUp(quint32(rsrc.size()), kFileAlignment);
    const quint32 kopfGroesse = kFileAlignment;

    QByteArray pe(kopfGroesse, '\0');
    // DOS header without a stub program: "MZ" and the offset of the PE header.
    pe[0] = 'M';
    pe[1] = 'Z';
    put32(pe, 0x3C, 0x40);
    // PE signature and file header: i386, one section, 224 bytes of optional header,
    // an executable 32-bit DLL.
    qsizetype at = 0x40;
    pe.replace(at, 4, QByteArray("PE\0\0", 4));
    at += 4;
    put16(pe, at, 0x014C);
    put16(pe, at + 2, 1);
    put16(pe, at + 16, 224);
    put16(pe, at + 18, 0x2102);
    at += 20;
    // Optional header (PE32).
    const qsizetype opt = at;
    put16(pe, opt, 0x010B);
    pe[opt + 2] = 1; // linker version
    put32(pe, opt + 8, rohGroesse); // size of initialised data
    put32(pe, opt + 24, kSectionRva); // base of data
    put32(pe, opt + 28, 0x10000000); // image base
    put32(pe, opt + 32, kSectionAlignment);
    put32(pe, opt + 36, kFileAlignment);
    put16(pe, opt + 40, 4); // operating system version
    put16(pe, opt + 48, 4); // subsystem version
    put32(pe, opt + 56, kSectionRva + alignUp(quint32(rsrc.size()), kSectionAlignment)); // size of image
    put32(pe, opt + 60, kopfGroesse);
    put16(pe, opt + 68, 2); // Windows GUI subsystem
    put32(pe, opt + 72, 0x100000); // stack and heap reserve and commit
    put32(pe, opt + 76, 0x1000);
    put32(pe, opt + 80, 0x100000);
    put32(pe, opt + 84, 0x1000);
    put32(pe, opt + 92, 16); // data directories
    put32(pe, opt + 96 + 8 * 2, kSectionRva); // resource directory
    put32(pe, opt + 96 + 8 * 2 + 4, quint32(rsrc.size()));
    at = opt + 224;
    // Section header ".rsrc": initialised, readable data.
    pe.replace(at, 5, QByteArray(".rsrc"));
    put32(pe, at + 8, quint32(rsrc.size()));
    put32(pe, at + 12, kSectionRva);
    put32(pe, at + 16, rohGroesse);
    put32(pe, at + 20, kopfGroesse);
    put32(pe, at + 36, 0x40000040);

    pe += rsrc;
    padTo(pe, kFileAlignment);
    return pe;
}
