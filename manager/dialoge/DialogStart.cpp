/*
 * Thin starters for the task dialogs' buttons, all running through the global KonfigVerwaltung
 * with a timeout argument of 0. The placeholder variant rewrites the program path and splits the
 * parameter text before starting.
 */
#include "DialogStart.h"

#include "Environment.h"
#include "KonfigVerwaltung.h"
#include "KR_Text.h"

QString BetrachterProgramm()
{
    return BackslashAnhaengen(platform::programFolder()) + QStringLiteral("vistrane");
}

bool DialogProgrammStarten(const QString &programm, const QStringList &argumente)
{
    return KonfigVerwaltung->ProgrammStarten(programm, argumente, 0);
}

bool ProgrammMitPlatzhalternStarten(const QString &programm, const QString &parameter)
{
    QString p = programm;
    // Only the program path is rewritten here; the parameter text goes to ParameterArgumente as
    // given.
    KonfigVerwaltung->PfadPlatzhalterErsetzen(p, kTextKapazitaet);
    return KonfigVerwaltung->ProgrammStarten(p, KonfigVerwaltung->ParameterArgumente(parameter), 0);
}
