#include "KonfigSatz.h"

#include "Bytes.h"

#include <algorithm>
#include <initializer_list>

t_KonfigSatz *Konfiguration = nullptr;

namespace {

constexpr int kPfadKapazitaet = 255;
constexpr int kZeitKapazitaet = 20;

// The day of the month of monthly starts in StartDatum's field: its last byte, which a
// date text of fewer than 20 characters leaves free. Bytes there that are no day (the
// zero of other writers, leftovers of a longer text) mean none.
constexpr qsizetype kMonatstagImFeld = kZeitKapazitaet;
// StartDatum's field in the record: behind seven paths and three times.
constexpr qsizetype kStartDatumFeld = 7 * (kPfadKapazitaet + 1) + 3 * (kZeitKapazitaet + 1);

// The automatic mode's entry in KonfigFelder(): behind the seven paths and the four
// times.
constexpr qsizetype kModusEintrag = 7 + 4;

quint8 MonatstagLesen(QByteArrayView feld)
{
    if (feld.size() != kZeitKapazitaet + 1 || quint8(feld[0]) >= kZeitKapazitaet)
        return 0;
    const auto tag = quint8(feld[kMonatstagImFeld]);
    return tag >= 1 && tag <= 31 ? tag : 0;
}

} // namespace

const QList<t_KonfigFeld> &KonfigFelder()
{
    // The sizes in the order in which Packen writes the fields: the list folder and name
    // and the four program paths, the watched mask, the automatic-start record (four
    // times, mode, interval, unit, file time), the link switch, the query period, its
    // options and days, reserved, catch-up minutes, reserved and the seven view switches.
    static const QList<t_KonfigFeld> felder = [] {
        using enum t_KonfigFeld::t_Gruppe;
        struct {
            qsizetype groesse;
            int anzahl;
            t_KonfigFeld::t_Gruppe gruppe;
        } const folge[] = {
            {kPfadKapazitaet + 1, 2, Liste},
            {kPfadKapazitaet + 1, 4, Uebrige},
            {kPfadKapazitaet + 1, 1, Automatik},
            {kZeitKapazitaet + 1, 4, Automatik},
            {1, 1, Automatik},
            {4, 1, Automatik},
            {1, 1, Automatik},
            {8, 1, Automatik},
            {1, 1, Uebrige},
            {t_ZeitraumSatz::Groesse, 1, Uebrige},
            {1, 1, Uebrige},
            {2, 1, Uebrige},
            {2, 1, Uebrige},
            {4, 1, Uebrige},
            {972, 1, Uebrige},
            {1, t_KonfigSatz::AnsichtAnzahl, Uebrige},
        };
        QList<t_KonfigFeld> liste;
        qsizetype beginn = 0;
        for (const auto &f : folge) {
            for (int i = 0; i < f.anzahl; ++i) {
                liste.append({beginn, f.groesse, f.gruppe});
                beginn += f.groesse;
            }
        }
        Q_ASSERT(beginn == t_KonfigSatz::Groesse);
        return liste;
    }();
    return felder;
}

void FelderUebertragen(t_KonfigFeld::t_Gruppe gruppe, QByteArray &ziel, QByteArrayView quelle)
{
    for (const t_KonfigFeld &f : KonfigFelder()) {
        if (f.Gruppe == gruppe)
            ziel.replace(f.Beginn, f.Groesse, quelle.sliced(f.Beginn, f.Groesse).toByteArray());
    }
}

t_KonfigZusammenfuehrung KonfigZusammenfuehren(QByteArrayView eigener, const std::optional<QByteArray> &gelesen,
                                               QByteArrayView datei)
{
    t_KonfigZusammenfuehrung z{datei.toByteArray(), {}};
    const QList<t_KonfigFeld> &felder = KonfigFelder();
    for (qsizetype i = 0; i < felder.size(); ++i) {
        const auto feld = [&](QByteArrayView block) { return block.sliced(felder[i].Beginn, felder[i].Groesse); };
        const QByteArrayView meins = feld(eigener);
        if (meins == feld(datei))
            continue;
        if (gelesen && meins == feld(*gelesen))
            continue; // not changed here: the file's value stays
        if (gelesen && feld(*gelesen) == feld(datei))
            z.Satz.replace(felder[i].Beginn, felder[i].Groesse, meins.toByteArray());
        else
            z.Konflikte.append(i);
    }
    return z;
}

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
    if (AutoStart.Monatstag >= 1 && AutoStart.Monatstag <= 31 && quint8(block[kStartDatumFeld]) < kZeitKapazitaet)
        block[kStartDatumFeld + kMonatstagImFeld] = char(AutoStart.Monatstag);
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
    // Read into a copy, which replaces the record only when it is whole.
    t_KonfigSatz k = *this;
    ByteReader r(block);
    const std::initializer_list<QString *> pfade = {&k.ListenPfad,        &k.ListenName,     &k.LumivarProgramm,
                                                    &k.CorbaltProgramm,   &k.QuessaProgramm, &k.MirtonelProgramm,
                                                    &k.UeberwachungsMaske};
    for (QString *text : pfade)
        *text = r.shortString(kPfadKapazitaet);
    const std::initializer_list<QString *> zeiten = {&k.AutoStart.LetzteZeit, &k.AutoStart.LetztesDatum,
                                                     &k.AutoStart.StartZeit, &k.AutoStart.StartDatum};
    for (QString *text : zeiten)
        *text = r.shortString(kZeitKapazitaet);
    k.AutoStart.Monatstag = MonatstagLesen(block.sliced(kStartDatumFeld, kZeitKapazitaet + 1));
    k.AutoStart.Modus = r.u8();
    k.AutoStart.Intervall = r.i32();
    k.AutoStart.Einheit = r.u8();
    k.AutoStart.Dateizeit = r.f64();
    k.LinksAufloesen = r.boolean();
    k.AbfrageZeitraum.Entpacken(r);
    k.AbfrageOptionen = r.u8();
    k.AbfrageTage = r.u16();
    k.Reserviert1 = r.bytes(2);
    k.NachholMinuten = r.i32();
    k.Reserviert2 = r.bytes(972);
    for (bool &an : k.Ansicht)
        an = r.boolean();
    if (!r.ok() || !r.stringsIntact())
        return false;
    const auto steuerzeichen = [](const QString *text) {
        return std::any_of(text->begin(), text->end(),
                           [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    };
    if (std::any_of(pfade.begin(), pfade.end(), steuerzeichen)
        || std::any_of(zeiten.begin(), zeiten.end(), steuerzeichen) || steuerzeichen(&k.AbfrageZeitraum.Von)
        || steuerzeichen(&k.AbfrageZeitraum.Bis))
        return false;
    *this = std::move(k);
    return true;
}

quint8 t_KonfigSatz::ModusLesen(QByteArrayView block)
{
    const t_KonfigFeld &modus = KonfigFelder().at(kModusEintrag);
    Q_ASSERT(modus.Groesse == 1 && modus.Gruppe == t_KonfigFeld::Automatik);
    return block.size() > modus.Beginn ? quint8(block[modus.Beginn]) : 0;
}
