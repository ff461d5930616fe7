#pragma once

#include "AbrufDaten.h"
#include "DV_TaskDialog.h"
#include "KrForm.h"
#include "TaskObjekt.h"

#include <QString>

namespace Ui {
class TForm_DatenAbrufEinstellungen;
}

// The settings dialog of data retrieval tasks (kind 2): the display program's parameter
// file and one of its sixteen retrieval jobs, whose names the display program keeps in
// "LumiVAR.INI" of its folder. "Bearbeiten..." starts the job configuration program
// "LV_AK.EXE" on the chosen job; the log button shows the newest result log with
// "LV_Erg.EXE". Translated with the text base 6500.
class TForm_DatenAbrufEinstellungen
    : public TKrForm<TForm_DatenAbrufEinstellungen, TDV_TaskDialog, Ui::TForm_DatenAbrufEinstellungen> {
    Q_OBJECT
public:
    // The first form created becomes Form_DatenAbrufEinstellungen.
    explicit TForm_DatenAbrufEinstellungen(QWidget *parent = nullptr);
    ~TForm_DatenAbrufEinstellungen() override;

    // The display program's folder (with a separator; empty without a display program),
    // the job names read last and the log that the log button shows.
    [[nodiscard]] const QString &AnzeigeVerzeichnis() const { return m_anzeigeVerzeichnis; }
    [[nodiscard]] const t_JobNamen &JobNamen() const { return m_jobNamen; }
    [[nodiscard]] const QString &ErgebnisProtokoll() const { return m_ergebnisProtokoll; }

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    // The parameter file and ": Datenabruf"; the free comment does not follow it.
    [[nodiscard]] t_Standardkommentar StandardkommentarBilden() override;
    // None: every handler of this dialog stays bound.
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &) override {}

private:
    void FormCreate();
    void JobNamenLesen();
    void ProtokollSuchen();
    [[nodiscard]] bool ProgrammVorhanden(const QString &name) const;

    void ParameterDatei_AuswahlKnopfClick();
    void AbrufKonfig_UpDownClick();
    void Bearbeiten_KnopfClick();
    void DateiAusgabe_KnopfClick();
    void Ausfuehren_SchalterClick();

    t_JobNamen m_jobNamen;
    QString m_anzeigeVerzeichnis;
    QString m_ergebnisProtokoll;
};

// The program's data retrieval task dialog (null while there is none).
extern TForm_DatenAbrufEinstellungen *Form_DatenAbrufEinstellungen;
