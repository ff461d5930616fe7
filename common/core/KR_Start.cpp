#include "KR_Start.h"

#include "CommandLine.h"
#include "DesktopAssociation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

// Starts the program; 0 when it runs, else the error code.
quint32 starten(const QString &programm, const QString &parameter, const QString &ordner)
{
    const QString pfad = platform::findProgram(programm);
    if (pfad.isEmpty())
        return platform::kErrorFileNotFound;
    if (!QFileInfo(pfad).isExecutable())
        return platform::kErrorAccessDenied;
    if (!ordner.isEmpty() && !QFileInfo(ordner).isDir())
        return platform::kErrorDirectory;
    return QProcess::startDetached(pfad, platform::splitCommandLine(parameter), ordner) ? 0 : platform::kErrorGeneral;
}

} // namespace

bool ProgrammAufrufen(const QString &programm, const QString &parameter, const QString &ordner,
                      const t_StartFehler &fehler)
{
    if (programm.isEmpty())
        return platform::shellOpen(parameter) > 32;

    const quint32 code = starten(programm, parameter, ordner);
    if (code != 0) {
        if (fehler)
            fehler(programm, code);
        return false;
    }
    // The started program is not tracked; the windows get one turn to repaint.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return true;
}
