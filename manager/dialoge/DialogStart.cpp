#include "DialogStart.h"

#include "CommandLine.h"
#include "Environment.h"
#include "KonfigVerwaltung.h"
#include "KR_Text.h"

QString BetrachterProgramm()
{
    return BackslashAnhaengen(platform::programFolder()) + QStringLiteral("vistrane");
}

bool DialogProgrammStarten(const QString &programm, const QStringList &argumente, const QString &ordner)
{
    return KonfigVerwaltung->ProgrammStarten(programm, platform::joinCommandLine(argumente), ordner, 0);
}

bool ProgrammMitPlatzhalternStarten(const QString &programm, const QString &parameter)
{
    return KonfigVerwaltung->TaskAusfuehren(programm, parameter, ta_Lumivar, 0, 0);
}
