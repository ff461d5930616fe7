/*
 * Edits a program-start task: the constructor places the shared task part and wires the file
 * pickers, the run button and the file display button. TaskLaden fills the program and parameter
 * fields; on OK, EinstellungenSpeichern stores the program first, then the common fields with the
 * parameter text. The default comment joins both fields, and edits rebuild it when a field is
 * left.
 */
#include "DV_ProgrammEinstellungen.h"

#include "ui_DV_ProgrammEinstellungen.h"
#include "ui_DV_TaskDialogTeile.h"

#include "DV_ProgrammStart.h"
#include "KonfigVerwaltung.h"
#include "SelectFile.h"
#include "TaskObjekt.h"

#include <QStyle>

TForm_ProgrammEinstellungen *Form_ProgrammEinstellungen = nullptr;

TForm_ProgrammEinstellungen::TForm_ProgrammEinstellungen(QWidget *parent)
    : TKrForm(this, Form_ProgrammEinstellungen, 6300, parent)
{
    // Must come before connecting teile->Bearbeiten_Knopf, since the shared widgets exist only
    // after this call.
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
    ui->ProgrammDatei_AuswahlKnopf->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui->ParameterDatei_AuswahlKnopf->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui->DateiAusgabe_Knopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(ui->ProgrammDatei_AuswahlKnopf, &QPushButton::clicked, this,
            &TForm_ProgrammEinstellungen::ProgrammDatei_AuswahlKnopfClick);
    connect(ui->ParameterDatei_AuswahlKnopf, &QPushButton::clicked, this,
            &TForm_ProgrammEinstellungen::ParameterDatei_AuswahlKnopfClick);
    connect(ui->DateiAusgabe_Knopf, &QPushButton::clicked, this,
            &TForm_ProgrammEinstellungen::DateiAusgabe_KnopfClick);
    connect(teile->Bearbeiten_Knopf, &QPushButton::clicked, this,
            &TForm_ProgrammEinstellungen::Bearbeiten_KnopfClick);
    // Stays bound while the comment handlers are detached: loading enables the button.
    connect(ui->Parameter_Eingabe, &QLineEdit::textChanged, this,
            &TForm_ProgrammEinstellungen::Parameter_EingabeChange);
    // Sets the display button for the still empty field, so it starts disabled.
    Parameter_EingabeChange();
}

TForm_ProgrammEinstellungen::~TForm_ProgrammEinstellungen() = default;

void TForm_ProgrammEinstellungen::TaskLaden(const t_TaskObjekt &task)
{
    ui->Programmdatei_Eingabe->setText(task.Programmdatei);
    ui->Parameter_Eingabe->setText(task.Parameter);
}

void TForm_ProgrammEinstellungen::EinstellungenSpeichern(t_TaskObjekt &task)
{
    // The kind's setter first, then the shared fields, as the base's store order requires.
    ProgrammdateiSetzen(task, ui->Programmdatei_Eingabe->text());
    GemeinsameFelderSpeichern(task, ui->Parameter_Eingabe->text());
}

TDV_TaskDialog::t_Standardkommentar TForm_ProgrammEinstellungen::StandardkommentarBilden()
{
    // Program, blank, parameters: "calc.exe" and "" give "calc.exe " with a trailing blank. No
    // follow text, so the free comment always stays as the operator left it.
    return {ui->Programmdatei_Eingabe->text() + u' ' + ui->Parameter_Eingabe->text(), std::nullopt};
}

void TForm_ProgrammEinstellungen::AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler)
{
    // editingFinished fires on Return or leaving the field, not on every keystroke or on setText.
    Verbinden(ui->Programmdatei_Eingabe, &QLineEdit::editingFinished, behandler);
    Verbinden(ui->Parameter_Eingabe, &QLineEdit::editingFinished, behandler);
}

void TForm_ProgrammEinstellungen::ProgrammDatei_AuswahlKnopfClick()
{
    // A picked file is set by code and raises no editingFinished, so the comment is rebuilt here.
    if (SelectFileToEdit(21000, 21001, *ui->Programmdatei_Eingabe, /*quote=*/false, AktuellePlatzhalterWerte()))
        Standardkommentar_Erstellen();
}

void TForm_ProgrammEinstellungen::ParameterDatei_AuswahlKnopfClick()
{
    if (SelectFileToEdit(21010, 21011, *ui->Parameter_Eingabe, /*quote=*/false, AktuellePlatzhalterWerte()))
        Standardkommentar_Erstellen();
}

void TForm_ProgrammEinstellungen::Parameter_EingabeChange()
{
    ui->DateiAusgabe_Knopf->setEnabled(!ui->Parameter_Eingabe->text().isEmpty());
}

void TForm_ProgrammEinstellungen::Bearbeiten_KnopfClick()
{
    // Holds the dialog's wait until the started program ends, so OK is refused meanwhile.
    const t_Warten warten(*this);
    ProgrammTaskStarten(ui->Programmdatei_Eingabe->text(), ui->Parameter_Eingabe->text());
}

void TForm_ProgrammEinstellungen::DateiAusgabe_KnopfClick()
{
    const t_Warten warten(*this);
    // The raw text; DateiAnzeigen replaces the placeholders as the task run does.
    DateiAnzeigen(ui->Parameter_Eingabe->text());
}
