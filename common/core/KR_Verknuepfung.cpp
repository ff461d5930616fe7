/*
 * Replaces a launcher file or symbolic link path, in place, by the command line or link target it
 * names.
 */
#include "KR_Verknuepfung.h"

#include "CommandLine.h"
#include "DesktopAssociation.h"

#include <QFileInfo>

void VerknuepfungAufloesen(QString &pfad)
{
    const QFileInfo info(pfad);
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0) {
        // Without a launcher result, the path falls through to the link check.
        if (const auto starter = platform::readLauncher(pfad)) {
            pfad = starter->program + u'?' + platform::joinCommandLine(starter->arguments);
            return;
        }
    }
    if (info.isSymLink()) {
        const QString ziel = info.symLinkTarget();
        if (!ziel.isEmpty())
            pfad = ziel;
    }
}
