#include "DV_Programm.h"

#include "DV_Haupt.h"
#include "DV_ListenLauf.h"
#include "DV_Signale.h"
#include "EndeSignale.h"
#include "Environment.h"
#include "Execute.h"
#include "KonfigVerwaltung.h"
#include "KrAnwendung.h"
#include "NamedMutex.h"
#include "Protokoll.h"
#include "QtBediener.h"

int DorvantAusfuehren(int argc, char **argv)
{
    // Until the signal handler is in place (t_SignalEnde), an end signal waits: a stop
    // sent while the program sets itself up ends it as any other, with its log line.
    platform::EndeSignale::zurueckhalten();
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
        // The ring log is there for the messages of the first steps already.
        ProtokollNameSetzen(QStringLiteral("MARVIK"));
        const QStringList argumente = TKrAnwendung::arguments().mid(1);
        // A batch run has nobody at the screen from its first step on: a language module
        // that does not load, or a file that does not read before the list runs, must not
        // open a box that waits for ever.
        std::unique_ptr<t_Bediener> ohneAnwender;
        if (t_KonfigVerwaltung::Stapelliste(argumente))
            ohneAnwender = t_ListenLauf::ProgrammOhneAnwender();
        t_SignalEnde signalEnde;
        // After a signal nobody watches the window's end either: it stores the settings
        // without waiting for anybody (DV_Signale.h).
        std::unique_ptr<t_Bediener> nachSignal;
        {
            TDV_HauptFormular fenster(argumente);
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
