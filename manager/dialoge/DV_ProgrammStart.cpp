#include "DV_ProgrammStart.h"

#include "Fehler.h"
#include "KR_Text.h"
#include "Kommandozeile.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "TaskObjekt.h"

#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int kKapazitaet = 255;

} // namespace

QString PlatzhalterErsetzt(const QString &text, t_Datumsplatzhalter datum)
{
    QString ergebnis = text.left(kKapazitaet);
    KonfigVerwaltung->PfadPlatzhalterErsetzen(ergebnis, kKapazitaet);
    if (datum == t_Datumsplatzhalter::Ersetzen)
        ergebnis = DatumPlatzhalterErsetzen(ergebnis);
    return ergebnis;
}

QString AnzeigeProgrammOrdner()
{
    if (!Konfiguration || Konfiguration->LumivarProgramm.isEmpty())
        return {};
    return BackslashAnhaengen(
        VerzeichnisTeil(PlatzhalterErsetzt(Konfiguration->LumivarProgramm, t_Datumsplatzhalter::Bleiben)));
}

bool DateiVorhanden(const QString &name, t_Datumsplatzhalter datum)
{
    return QFileInfo(PlatzhalterErsetzt(name, datum)).isFile();
}

void ProgrammTaskStarten(const QString &programm, const QString &parameter)
{
    // A task of the dialog's texts, so that the run's own steps build the command line.
    t_TaskObjekt task;
    ProgrammTaskInitialisieren(task);
    ProgrammdateiSetzen(task, programm);
    ParameterSetzen(task, parameter);
    QString p;
    QString a;
    ProgrammpfadErmitteln(task, p);
    KommandozeileErstellen(task, a);
    bool gestartet = false;
    try {
        gestartet = KonfigVerwaltung->TaskAusfuehren(p, a, ta_Programm, 0, /*timeout=*/0);
    } catch (const EFehler &) {
        // A document that is missing or has no associated program: the run passes this
        // on to the list run; here the operator is told as for any other start failure.
    }
    if (!gestartet)
        KonfigVerwaltung->StartFehlerMelden(programm, parameter);
}

void ProgrammMitParameternStarten(const QString &programm, const QString &parameter)
{
    QString p = programm;
    KonfigVerwaltung->PfadPlatzhalterErsetzen(p, kKapazitaet);
    if (!KonfigVerwaltung->ProgrammStarten(p, KonfigVerwaltung->ParameterArgumente(parameter), /*timeout=*/0))
        KonfigVerwaltung->StartFehlerMelden(programm, QString());
}

void DateiAnzeigen(const QString &text)
{
    // As the run of a program task: the date placeholders in the text, then the split,
    // then the path placeholders inside each argument.
    ProgrammMitParameternStarten(KonfigVerwaltung->ProgrammPfad + QStringLiteral("vistrane"),
                                 DatumPlatzhalterErsetzen(text));
}

void ProgrammMitDateiStarten(const QString &programm, const QString &datei)
{
    const QStringList argumente = datei.isEmpty() ? QStringList{} : QStringList{datei};
    if (!KonfigVerwaltung->ProgrammStarten(programm, argumente, /*timeout=*/0))
        KonfigVerwaltung->StartFehlerMelden(programm, QString());
}
