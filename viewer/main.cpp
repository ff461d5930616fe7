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
    TKrAnwendung::setApplicationDisplayName(QStringLiteral("VisTRANE"));
    TQtBediener bediener;
    t_Bediener::Setzen(&bediener);
    const int ergebnis = VistraneAusfuehren(TKrAnwendung::arguments().mid(1));
    t_Bediener::Setzen(nullptr);
    return ergebnis;
}
