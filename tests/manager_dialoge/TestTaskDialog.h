#pragma once

#include "DV_TaskDialog.h"
#include "KrForm.h"

#include <QString>

namespace Ui {
class TTestTaskDialog;
}

// The smallest task dialog: one parameter edit that the default comment uses (the comment
// is the parameter and " :P"; the free comment follows the parameter alone) and whose
// OnExit is the change handler. Counts what the base calls, so that tests see the order
// of the entry.
class TTestTaskDialog : public TKrForm<TTestTaskDialog, TDV_TaskDialog, Ui::TTestTaskDialog> {
    Q_OBJECT
public:
    explicit TTestTaskDialog(QWidget *parent = nullptr);
    ~TTestTaskDialog() override;

    bool pruefungBesteht = true;
    int kommentarAufrufe = 0;
    int pruefungen = 0;
    int verlassen = 0;

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    t_Standardkommentar StandardkommentarBilden() override;
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) override;
    bool EingabenPruefen() override;
    void TaskVerlassen() override;
};

extern TTestTaskDialog *TestTaskDialog;
