/*
 * Implements the settings dialog of an internet output task, whose only own field is the parameter
 * file path; the shared task-dialog parts sit in Geminsam_Platz. Loading copies the task's
 * Parameter into the edit, and saving passes it to GemeinsameFelderSpeichern before
 * InternetTaskSetzen. Building the default comment also enables or disables the shared Bearbeiten
 * button. That button starts a program on the file while the dialog waits.
 */
#include "DV_InternetEinstellungen.h"

#include "ui_DV_InternetEinstellungen.h"
#include "ui_DV_TaskDialogTeile.h"

#include "DV_ProgrammStart.h"
#include "Kommandozeile.h"
#include "KonfigVerwaltung.h"
#include "SelectFile.h"
#include "TaskObjekt.h"

#include <QStyle>

TForm_InternetEinstellungen *Form_InternetEinstellungen = nullptr;

TForm_InternetEinstellungen::TForm_InternetEinstellungen(QWidget *parent)
    : TKrForm(this, Form_InternetEinstellungen, 6600, parent)
{
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
    ui->ParameterDatei_AuswahlKnopf->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(ui->ParameterDatei_AuswahlKnopf, &QPushButton::clicked, this,
            &TForm_InternetEinstellungen::ParameterDatei_AuswahlKnopfClick);
    connect(teile->Bearbeiten_Knopf, &QPushButton::clicked, this,
            &TForm_InternetEinstellungen::Bearbeiten_KnopfClick);
}

TForm_InternetEinstellungen::~TForm_InternetEinstellungen() = default;

void TForm_InternetEinstellungen::TaskLaden(const t_TaskObjekt &task)
{
    ui->Parameterdatei_Eingabe->setText(task.Parameter);
}

void TForm_InternetEinstellungen::EinstellungenSpeichern(t_TaskObjekt &task)
{
    GemeinsameFelderSpeichern(task, ui->Parameterdatei_Eingabe->text());
    InternetTaskSetzen(task);
}

TDV_TaskDialog::t_Standardkommentar TForm_InternetEinstellungen::StandardkommentarBilden()
{
    const QString datei = ui->Parameterdatei_Eingabe->text();
    // An empty path disables the button without asking the file system; otherwise the file must
    // exist, with date placeholders left as they are.
    teile->Bearbeiten_Knopf->setEnabled(!datei.isEmpty() && DateiVorhanden(datei, t_Datumsplatzhalter::Bleiben));
    return {datei + QStringLiteral(": Internet-Ausgabe"), std::nullopt};
}

void TForm_InternetEinstellungen::AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler)
{
    Verbinden(ui->Parameterdatei_Eingabe, &QLineEdit::editingFinished, behandler);
}

void TForm_InternetEinstellungen::ParameterDatei_AuswahlKnopfClick()
{
    // The default comment is rebuilt only when a file was chosen, which also updates the
    // Bearbeiten button.
    if (SelectFileToEdit(21030, 21031, *ui->Parameterdatei_Eingabe, /*quote=*/false, AktuellePlatzhalterWerte()))
        Standardkommentar_Erstellen();
}

void TForm_InternetEinstellungen::Bearbeiten_KnopfClick()
{
    // The wait keeps the dialog open, with its controls disabled, until the started program
    // returns.
    const t_Warten warten(*this);
    // The display program of the configuration, as a display task would start it.
    t_TaskObjekt task;
    AnzeigeTaskInitialisieren(task);
    EinstellungenSpeichern(task);
    QString programm;
    ProgrammpfadErmitteln(task, programm);
    ProgrammMitDateiStarten(PlatzhalterErsetzt(programm, t_Datumsplatzhalter::Bleiben), PlatzhalterErsetzt(task.Parameter, t_Datumsplatzhalter::Bleiben));
}
