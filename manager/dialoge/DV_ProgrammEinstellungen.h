#pragma once

#include "DV_TaskDialog.h"
#include "KrForm.h"

namespace Ui {
class TForm_ProgrammEinstellungen;
}

// The settings of a program-start task (kind 0): the program and its parameters, or a
// document to open with its associated program. Text base 6300.
//
// "Bearbeiten..." starts the program on its parameters now and waits for its end;
// the file display button shows the parameter text as a file in the viewer `vistrane`
// of the program folder. Both replace the placeholders as the task run does, so what
// they start is what the task will start.
class TForm_ProgrammEinstellungen
    : public TKrForm<TForm_ProgrammEinstellungen, TDV_TaskDialog, Ui::TForm_ProgrammEinstellungen> {
    Q_OBJECT
public:
    explicit TForm_ProgrammEinstellungen(QWidget *parent = nullptr);
    ~TForm_ProgrammEinstellungen() override;

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    t_Standardkommentar StandardkommentarBilden() override;
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) override;

private:
    void ProgrammDatei_AuswahlKnopfClick();
    void ParameterDatei_AuswahlKnopfClick();
    void Bearbeiten_KnopfClick();
    void DateiAusgabe_KnopfClick();
    void Parameter_EingabeChange();
};

extern TForm_ProgrammEinstellungen *Form_ProgrammEinstellungen;
