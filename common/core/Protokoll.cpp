/*
 * Keeps the single process log in one function-local static state that every function shares,
 * wrapping a t_PtkDatei. aktiv follows ProtokollModus and ProtokollSchliessen, while offen falls
 * to false at the first failing operation and stays there until log mode is switched on again.
 */
#include "Protokoll.h"

#include "Environment.h"
#include "PtkDatei.h"

namespace {

struct Zustand {
    QString name = QStringLiteral("QORB");
    QString datei;
    bool aktiv = false;
    bool offen = false;
    t_PtkDatei ptk;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

} // namespace

void ProtokollNameSetzen(const QString &name)
{
    Zustand &z = zustand();
    z.name = name.left(8);
    // The path is built only here; the default base name alone sets none.
    z.datei = platform::windowsFolder() + u'/' + z.name + QStringLiteral(".PTK");
}

QString ProtokollName()
{
    return zustand().name;
}

QString ProtokollDatei()
{
    return zustand().datei;
}

bool ProtokollAktiv()
{
    return zustand().aktiv;
}

bool ProtokollOffen()
{
    return zustand().offen;
}

void ProtokollModus(bool an)
{
    Zustand &z = zustand();
    // Closing first writes the counters of a log still open before Init reuses the same
    // t_PtkDatei.
    if (z.aktiv)
        ProtokollSchliessen();
    z.aktiv = an;
    z.offen = false;
    if (an) {
        z.ptk.Init(z.datei, ProtokollKapazitaet);
        z.offen = z.ptk.Oeffnen() == 0;
    }
}

void ProtokollSchreiben(const QString &text)
{
    Zustand &z = zustand();
    // A failing write clears offen, so the following lines are dropped.
    if (z.offen)
        z.offen = z.ptk.ZeileSchreiben(text) == 0;
}

void ProtokollSchliessen()
{
    Zustand &z = zustand();
    if (!z.aktiv)
        return;
    // offen tells whether the counters were written and the file closed, although log mode ends
    // either way.
    z.offen = z.ptk.Schliessen() == 0;
    z.aktiv = false;
    z.ptk.Done();
}

void ProtokollZeile(const QString &text)
{
    // Each line opens the file under its lock and closes it again, so several processes append in
    // turn.
    ProtokollModus(true);
    ProtokollSchreiben(text);
    ProtokollSchliessen();
}

quint16 ProtokollAnzahl()
{
    return zustand().ptk.Anzahl;
}

bool ProtokollLesen(quint16 i, QString &zeile)
{
    return zustand().ptk.ZeileLesen(i, zeile) == 0;
}
