// Vistrane, the file viewer: shows the file named on its command line while the task
// manager or the display program runs.

#include "Environment.h"
#include "KrAnwendung.h"
#include "QtBediener.h"
#include "VisTrane.h"

#include <QFile>
#include <QStringList>

int main(int argc, char **argv)
{
    platform::setProgramName(QStringLiteral("Vistrane"));
    // Every argument is part of the file's name, whatever it looks like. Qt gets none of
    // them: the viewer is started on a text that a task list holds, and an argument such
    // as "-platform" or "-platformpluginpath" would make Qt load a library of the list
    // author's choosing before the viewer ever looks at it.
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente.append(QFile::decodeName(argv[i]));
    char programmName[] = "vistrane";
    int qtArgc = 1;
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programmName, nullptr};
    TKrAnwendung anwendung(qtArgc, qtArgv);
    TKrAnwendung::TitelSetzen(QStringLiteral("VisTRANE"));
    TQtBediener bediener;
    const DienstGuard<t_Bediener> bedienerInstalliert(bediener);
    return VistraneAusfuehren(argumente);
}
