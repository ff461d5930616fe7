#pragma once

#include "DV_TaskDialog.h"
#include "KrForm.h"

namespace Ui {
class TForm_InternetEinstellungen;
}

// The settings of an internet output task (kind 3): the display program's parameter file.
// Text base 6600. The default comment is the file name and ": Internet-Ausgabe" in every
// language. "Bearbeiten..." starts the display program on the parameter file and waits;
// it is enabled while the file exists, its path placeholders replaced as the task run
// replaces them.
class TForm_InternetEinstellungen
    : public TKrForm<TForm_InternetEinstellungen, TDV_TaskDialog, Ui::TForm_InternetEinstellungen> {
    Q_OBJECT
public:
    explicit TForm_InternetEinstellungen(QWidget *parent = nullptr);
    ~TForm_InternetEinstellungen() override;

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    t_Standardkommentar StandardkommentarBilden() override;
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) override;

private:
    void ParameterDatei_AuswahlKnopfClick();
    void Bearbeiten_KnopfClick();
};

extern TForm_InternetEinstellungen *Form_InternetEinstellungen;
