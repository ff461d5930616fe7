// One task of a list run by the configuration manager.

#include "KonfigVerwaltung.h"

#include "Kommandozeile.h"

bool t_KonfigVerwaltung::TaskObjektAusfuehren(t_TaskObjekt &task)
{
    QString parameter;
    KommandozeileErstellen(task, parameter);
    QString programm;
    ProgrammpfadErmitteln(task, programm);
    return TaskAusfuehren(programm, parameter, task.Art, task.Nummer, task.Timeout);
}
