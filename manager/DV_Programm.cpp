#include "DV_Programm.h"

#include "DV_Haupt.h"
#include "DV_ListenLauf.h"
#include "DV_Signale.h"
#include "Environment.h"
#include "Execute.h"
#include "KonfigVerwaltung.h"
#include "KrAnwendung.h"
#include "NamedMutex.h"
#include "QtBediener.h"

int DorvantAusfuehren(int argc, char **argv)
{
    platform::setProgramName(QStringLiteral("Dorvant"));
    // Held from before the application to after it, whether or not another copy holds it.
    platform::NamedMutex mutex;
    (void)mutex.create(QString::fromLatin1(kDorvantMutexName));

    int ergebnis = 0;
    {
        TKrAnwendung anwendung(argc, argv);
        TKrAnwendung::TitelSetzen(QStringLiteral("DorVANT"));
        TQtBediener bediener;
        const DienstGuard<t_Bediener> bedienerInstalliert(bediener);
        t_SignalEnde signalEnde;
        // After a signal nobody watches the window's end either: it stores the settings
        // without waiting for anybody (DV_Signale.h).
        std::unique_ptr<t_Bediener> nachSignal;
        {
            TDV_HauptFormular fenster(TKrAnwendung::arguments().mid(1));
            signalEnde.FensterSetzen(&fenster);
            if (!signalEnde.Empfangen()) {
                fenster.show();
                TKrAnwendung::exec();
            }
            ergebnis = fenster.ProgrammErgebnis();
            if (signalEnde.Empfangen() && KonfigVerwaltung && KonfigVerwaltung->Stapelbetrieb)
                ergebnis = 1;
            if (signalEnde.Empfangen())
                nachSignal = t_ListenLauf::ProgrammOhneAnwender();
        }
        ProzessBeenden();
    }
    mutex.release();
    return ergebnis;
}
