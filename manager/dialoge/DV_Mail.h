#pragma once

#include "DV_TaskDialog.h"
#include "EmailSettings.h"
#include "KrForm.h"

#include <QString>
#include <QtGlobal>

class QPlainTextEdit;

namespace Ui {
class TForm_eMailEinstellungen;
}

// The file of an e-mail task's body and of its attachment list: the program folder +
// the task's e-mail number + ".EMI" or ".EMA". Both are Windows-1252 text without a
// header, each line ended by CR LF; a line may end at CR LF, CR or LF when read. This
// dialog writes them and the task run reads them; nothing deletes them.
QString eMailTextDatei(qint32 nummer);
QString eMailAnhangDatei(qint32 nummer);

// The settings dialog of e-mail tasks, text base 6800: recipients, subject, the message
// body and the attachment list, with a button that sends the message at once as a test
// through the program's e-mail settings. The body and the list live in the task's two
// files (above), which OK writes as the dialog shows them, emptied ones as empty files;
// a file that cannot be written is reported and the dialog stays open.
//
// The time-out choice is shown only for a task that has recipients when the dialog opens;
// typing recipients later does not show it.
class TForm_eMailEinstellungen
    : public TKrForm<TForm_eMailEinstellungen, TDV_TaskDialog, Ui::TForm_eMailEinstellungen> {
    Q_OBJECT
public:
    // The settings are the program's e-mail settings (not owned; they outlive the form):
    // the test sends with them and the caption names their sending method. The first
    // form created becomes Form_eMailEinstellungen.
    explicit TForm_eMailEinstellungen(TEmailSettings &einstellungen, QWidget *parent = nullptr);
    ~TForm_eMailEinstellungen() override;

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    [[nodiscard]] t_Standardkommentar StandardkommentarBilden() override;
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) override;
    // Writes both files; false, after the operator was told, when one cannot be written.
    [[nodiscard]] bool EingabenPruefen() override;
    void showEvent(QShowEvent *event) override;

private:
    void Programmdatei_EingabeChange();
    void Neu_KnopfClick();
    void Weitere_KnopfClick();
    void Test_KnopfClick();
    void FormActivate();
    // Loads a memo from a file; the box names the file in its hint when it could be read.
    void DateiLaden(const QString &pfad, const QString &name, QWidget *box, QPlainTextEdit *memo);
    void WeitereZeigen();

    TEmailSettings &m_einstellungen;
    qint32 m_nummer = 0;
};

// The program's e-mail task dialog (null while there is none).
extern TForm_eMailEinstellungen *Form_eMailEinstellungen;
