#include "DV_Programm.h"

#include "DV_Haupt.h"
#include "Environment.h"
#include "Execute.h"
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
        TKrAnwendung::setApplicationDisplayName(QStringLiteral("DorVANT"));
        TQtBediener bediener;
        const DienstGuard<t_Bediener> bedienerInstalliert(bediener);
        {
            TDV_HauptFormular fenster(TKrAnwendung::arguments().mid(1));
            fenster.show();
            TKrAnwendung::exec();
            ergebnis = fenster.ProgrammErgebnis();
        }
        ProzessBeenden();
    }
    mutex.release();
    return ergebnis;
}
