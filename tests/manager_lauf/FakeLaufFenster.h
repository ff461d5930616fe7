#pragma once

#include "DV_LaufFenster.h"
#include "KonfigSatz.h"

#include <QEventLoop>
#include <QStringList>

#include <functional>

// A window that notes every call of the list run, in order, as short texts ("Zeile 2",
// "Knoepfe Ja", "Status" ...). Its answers and hooks are set by the test.
class FakeLaufFenster final : public t_LaufFenster {
public:
    QStringList aufrufe;
    int zeile = 1;
    bool modal = false;
    // Called when the run selects a row (the moment a task is about to run).
    std::function<void(int zeile)> beiZeile;
    // The query dialog; the default waits in an event loop until AbfrageBestaetigen.
    std::function<t_AbfrageErgebnis(t_TaskObjekt &task)> abfrage;
    std::function<bool(t_AutoStartSatz &satz)> automatikDialog;
    int bestaetigungen = 0;

    [[nodiscard]] int GewaehlteZeile() const override { return zeile; }
    void ZeileWaehlen(int z) override
    {
        zeile = z;
        aufrufe << QStringLiteral("Zeile %1").arg(z);
        if (beiZeile)
            beiZeile(z);
    }
    void LaufKnoepfeSetzen(t_Laeuft laeuft) override
    {
        aufrufe << (laeuft == t_Laeuft::Ja ? QStringLiteral("Knoepfe Ja") : QStringLiteral("Knoepfe Nein"));
    }
    void AnzeigeAktualisieren(t_ListeZeigen) override { aufrufe << QStringLiteral("Anzeige"); }
    void DatumUhrzeitZeigen(const QString &datum, const QString &uhrzeit) override
    {
        aufrufe << QStringLiteral("Uhr ") + datum + u' ' + uhrzeit;
    }
    void StatusAktualisieren() override { aufrufe << QStringLiteral("Status"); }
    void ProtokollAnzeigen() override { aufrufe << QStringLiteral("Protokoll"); }
    void Minimieren() override { aufrufe << QStringLiteral("Minimieren"); }
    void Wiederherstellen() override { aufrufe << QStringLiteral("Wiederherstellen"); }
    t_AbfrageErgebnis AbfrageZeigen(t_TaskObjekt &task) override
    {
        aufrufe << QStringLiteral("Abfrage");
        if (abfrage)
            return abfrage(task);
        QEventLoop schleife;
        m_offen = &schleife;
        schleife.exec();
        m_offen = nullptr;
        return {true, false};
    }
    void AbfrageBestaetigen() override
    {
        ++bestaetigungen;
        aufrufe << QStringLiteral("Bestaetigen");
        if (m_offen)
            m_offen->quit();
    }
    bool AutomatikDialogZeigen(t_AutoStartSatz &satz) override
    {
        aufrufe << QStringLiteral("Automatikdialog");
        return automatikDialog ? automatikDialog(satz) : false;
    }
    [[nodiscard]] bool ModalerDialogOffen() const override { return modal; }

    // The calls without the clock's.
    [[nodiscard]] QStringList ohneUhr() const
    {
        QStringList r;
        for (const QString &a : aufrufe) {
            if (!a.startsWith(QStringLiteral("Uhr ")))
                r << a;
        }
        return r;
    }

private:
    QEventLoop *m_offen = nullptr;
};
