// Vistrane, the file viewer: shows the file named on its command line while the task
// manager or the display program runs.

#include "Environment.h"
#include "KrAnwendung.h"
#include "QtBediener.h"
#include "VisTrane.h"

int main(int argc, char **argv)
{
    platform::setProgramName(QStringLiteral("Vistrane"));
    TKrAnwendung anwendung(argc, argv);
    TKrAnwendung::TitelSetzen(QStringLiteral("VisTRANE"));
    TQtBediener bediener;
    const DienstGuard<t_Bediener> bedienerInstalliert(bediener);
    return VistraneAusfuehren(TKrAnwendung::arguments().mid(1));
}
