#include "KonfigSatz.h"

#include "Bytes.h"

t_KonfigSatz *Konfiguration = nullptr;

namespace {

constexpr int kPfadKapazitaet = 255;
constexpr int kZeitKapazitaet = 20;

} // namespace

QByteArray t_KonfigSatz::Packen() const
{
    QByteArray block;
    block.reserve(Groesse);
    ByteWriter w(block);
    for (const QString *text : {&ListenPfad, &ListenName, &LumivarProgramm, &CorbaltProgramm, &QuessaProgramm,
                                &MirtonelProgramm, &UeberwachungsMaske})
        w.shortString(*text, kPfadKapazitaet);
    for (const QString *text : {&AutoStart.LetzteZeit, &AutoStart.LetztesDatum, &AutoStart.StartZeit,
                                &AutoStart.StartDatum})
        w.shortString(*text, kZeitKapazitaet);
    w.u8(AutoStart.Modus);
    w.i32(AutoStart.Intervall);
    w.u8(AutoStart.Einheit);
    w.f64(AutoStart.Dateizeit);
    w.boolean(LinksAufloesen);
    AbfrageZeitraum.Packen(w);
    w.u8(AbfrageOptionen);
    w.u16(AbfrageTage);
    w.bytes(Reserviert1.leftJustified(2, '\0', true));
    w.i32(NachholMinuten);
    w.bytes(Reserviert2.leftJustified(972, '\0', true));
    for (bool an : Ansicht)
        w.boolean(an);
    Q_ASSERT(block.size() == Groesse);
    return block;
}

bool t_KonfigSatz::Entpacken(QByteArrayView block)
{
    if (block.size() != Groesse)
        return false;
    ByteReader r(block);
    for (QString *text : {&ListenPfad, &ListenName, &LumivarProgramm, &CorbaltProgramm, &QuessaProgramm,
                          &MirtonelProgramm, &UeberwachungsMaske})
        *text = r.shortString(kPfadKapazitaet);
    for (QString *text : {&AutoStart.LetzteZeit, &AutoStart.LetztesDatum, &AutoStart.StartZeit,
                          &AutoStart.StartDatum})
        *text = r.shortString(kZeitKapazitaet);
    AutoStart.Modus = r.u8();
    AutoStart.Intervall = r.i32();
    AutoStart.Einheit = r.u8();
    AutoStart.Dateizeit = r.f64();
    LinksAufloesen = r.boolean();
    AbfrageZeitraum.Entpacken(r);
    AbfrageOptionen = r.u8();
    AbfrageTage = r.u16();
    Reserviert1 = r.bytes(2);
    NachholMinuten = r.i32();
    Reserviert2 = r.bytes(972);
    for (bool &an : Ansicht)
        an = r.boolean();
    return r.ok();
}
