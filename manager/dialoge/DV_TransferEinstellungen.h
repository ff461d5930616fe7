#pragma once

#include "DV_TaskDialog.h"
#include "KrForm.h"

namespace Ui {
class TForm_TransferEinstellungen;
}

// The settings form of the display program's data transfer operations "von" .. "bis"
// (1 to 99). No task kind belongs to it: it is created and translated (text base 6900)
// with the other task dialogs, but nothing opens it, so it loads and stores no task
// fields of its own. Its default comment is "Transfer-Vorgänge: von <n> bis <m>", which
// the free comment follows; "Bearbeiten..." starts the transfer program "LV_Trans.EXE" of
// the display program's folder and waits for its end.
class TForm_TransferEinstellungen
    : public TKrForm<TForm_TransferEinstellungen, TDV_TaskDialog, Ui::TForm_TransferEinstellungen> {
    Q_OBJECT
public:
    explicit TForm_TransferEinstellungen(QWidget *parent = nullptr);
    ~TForm_TransferEinstellungen() override;

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    t_Standardkommentar StandardkommentarBilden() override;
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) override;

private:
    void Bearbeiten_KnopfClick();
};

extern TForm_TransferEinstellungen *Form_TransferEinstellungen;
