/*
 * Implements the test dialog's hooks over one parameter edit: loading and storing the parameter,
 * building the default comment as the parameter plus " :P" with the parameter alone as the part
 * the free comment follows, and connecting the change handler to the edit's editingFinished.
 * Counters record how often the base builds the comment, checks and leaves.
 */
#include "TestTaskDialog.h"

#include "ui_TestTaskDialog.h"

#include "TaskObjekt.h"

TTestTaskDialog *TestTaskDialog = nullptr;

// TKrForm gets the form's global pointer and tag base 6000. The shared controls are placed in
// Gemeinsam_Platz.
TTestTaskDialog::TTestTaskDialog(QWidget *parent) : TKrForm(this, TestTaskDialog, 6000, parent)
{
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
}

TTestTaskDialog::~TTestTaskDialog() = default;

void TTestTaskDialog::TaskLaden(const t_TaskObjekt &task)
{
    ui->Parameter_Eingabe->setText(task.Parameter);
}

void TTestTaskDialog::EinstellungenSpeichern(t_TaskObjekt &task)
{
    GemeinsameFelderSpeichern(task, ui->Parameter_Eingabe->text());
}

TDV_TaskDialog::t_Standardkommentar TTestTaskDialog::StandardkommentarBilden()
{
    ++kommentarAufrufe;
    return {ui->Parameter_Eingabe->text() + QStringLiteral(" :P"), ui->Parameter_Eingabe->text()};
}

void TTestTaskDialog::AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler)
{
    Verbinden(ui->Parameter_Eingabe, &QLineEdit::editingFinished, behandler);
}

bool TTestTaskDialog::EingabenPruefen()
{
    ++pruefungen;
    return pruefungBesteht;
}

void TTestTaskDialog::TaskVerlassen()
{
    ++verlassen;
}
