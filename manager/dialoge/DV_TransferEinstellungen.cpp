/*
 * Holds the settings form for a range of transfer operations, which keeps no task fields of its
 * own: loading, storing and the change binding do nothing. Its default comment is built from the
 * program group's title and the from/to labels and fields, and its edit button starts the transfer
 * program from the display program's folder.
 */
#include "DV_TransferEinstellungen.h"

#include "ui_DV_TaskDialogTeile.h"
#include "ui_DV_TransferEinstellungen.h"

#include "DV_ProgrammStart.h"
#include "KR_Text.h"
#include "KonfigSatz.h"

TForm_TransferEinstellungen *Form_TransferEinstellungen = nullptr;

TForm_TransferEinstellungen::TForm_TransferEinstellungen(QWidget *parent)
    : TKrForm(this, Form_TransferEinstellungen, 6900, parent)
{
    // The shared parts are set up into Gemeinsam_Platz first, because the edit button connected
    // next is reached through teile.
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
    connect(teile->Bearbeiten_Knopf, &QPushButton::clicked, this,
            &TForm_TransferEinstellungen::Bearbeiten_KnopfClick);
}

TForm_TransferEinstellungen::~TForm_TransferEinstellungen() = default;

// Without a task kind there are no fields of its own to load or store.
void TForm_TransferEinstellungen::TaskLaden(const t_TaskObjekt &) {}

void TForm_TransferEinstellungen::EinstellungenSpeichern(t_TaskObjekt &) {}

TDV_TaskDialog::t_Standardkommentar TForm_TransferEinstellungen::StandardkommentarBilden()
{
    // With title "T", labels "von"/"bis" and fields "1"/"99" this gives "T: von 1 bis 99".
    const QString kommentar = ui->GrBoxProgramm->title() + QStringLiteral(": ") + ui->Von_Label->text() + u' '
                              + ui->Von_Edit->text() + u' ' + ui->Bis_Label->text() + u' ' + ui->Bis_Edit->text();
    // The same text fills both members of the pair.
    return {kommentar, kommentar};
}

// Only the time-out list rebuilds the comment, and it is bound for good.
void TForm_TransferEinstellungen::AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &) {}

void TForm_TransferEinstellungen::Bearbeiten_KnopfClick()
{
    // The guard object lives until the program start returns.
    const t_Warten warten(*this);
    // Without a configuration the folder is empty instead of a null pointer being read.
    const QString programm = Konfiguration ? Konfiguration->ProgrammPfade.VIEW_PROG : QString();
    ProgrammMitDateiStarten(BackslashAnhaengen(programm) + QStringLiteral("LV_Trans.EXE"), QString());
}
