#include "DatenAbrufEinstellungen.h"

#include "ui_DatenAbrufEinstellungen.h"

#include "DialogStart.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "KR_Text.h"
#include "SelectFile.h"
#include "Verlassen.h"
#include "Zeitauswahl.h"

#include <QFileInfo>
#include <QStyle>

TForm_DatenAbrufEinstellungen *Form_DatenAbrufEinstellungen = nullptr;

namespace {

const QString kKonfigProgramm = QStringLiteral("LV_AK.EXE");
const QString kErgebnisProgramm = QStringLiteral("LV_Erg.EXE");

} // namespace

TForm_DatenAbrufEinstellungen::TForm_DatenAbrufEinstellungen(QWidget *parent)
    : TKrForm(this, Form_DatenAbrufEinstellungen, 6500, parent)
{
    FormCreate();
}

TForm_DatenAbrufEinstellungen::~TForm_DatenAbrufEinstellungen() = default;

void TForm_DatenAbrufEinstellungen::FormCreate()
{
    ui->ParameterDatei_AuswahlKnopf->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui->DateiAusgabe_Knopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->OkKnopf->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->AbbruchKnopf->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(TVerlassenMelder::Von(ui->Parameterdatei_Eingabe), &TVerlassenMelder::verlassen, this,
            &TForm_DatenAbrufEinstellungen::Standardkommentar_Erstellen);
    connect(ui->ParameterDatei_AuswahlKnopf, &QToolButton::clicked, this,
            &TForm_DatenAbrufEinstellungen::ParameterDatei_AuswahlKnopfClick);
    connect(ui->AbrufKonfig_UpDown, &QSpinBox::valueChanged, this,
            &TForm_DatenAbrufEinstellungen::AbrufKonfig_UpDownClick);
    connect(ui->Bearbeiten_Knopf, &QPushButton::clicked, this, &TForm_DatenAbrufEinstellungen::Bearbeiten_KnopfClick);
    connect(ui->DateiAusgabe_Knopf, &QToolButton::clicked, this, &TForm_DatenAbrufEinstellungen::DateiAusgabe_KnopfClick);
    connect(ui->Timeout_Auswahl, &QComboBox::currentIndexChanged, this,
            &TForm_DatenAbrufEinstellungen::Standardkommentar_Erstellen);
    // Clicks only: loading the switch does not count.
    connect(ui->Ausfuehren_Schalter, &QCheckBox::clicked, this, &TForm_DatenAbrufEinstellungen::Ausfuehren_SchalterClick);
    connect(ui->OkKnopf, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->AbbruchKnopf, &QPushButton::clicked, this, &QDialog::reject);
}

bool TForm_DatenAbrufEinstellungen::TaskBearbeiten(t_TaskObjekt &task)
{
    ui->Timeout_Auswahl->setToolTip(ui->Timeout_Label->toolTip());
    JobNamenLesen();
    ui->Ausfuehren_Schalter->setChecked(task.Flags & kFlagAusfuehren);
    ui->Parameterdatei_Eingabe->setText(task.Parameter);
    ProtokollSuchen();
    ui->StandardKommentar_Schalter->setChecked(!task.Beschreibung.Freitext);
    ui->FreitextKommentar_Schalter->setChecked(task.Beschreibung.Freitext);
    ui->StandardKommentar_Eingabe->setText(task.Beschreibung.Standardkommentar);
    ui->FreitextKommentar_Eingabe->setText(task.Beschreibung.Freitextkommentar);
    ui->AbrufKonfig_UpDown->setValue(task.AbrufNummer);
    AbrufKonfig_UpDownClick();
    Standardkommentar_Erstellen();
    ZeitauswahlFuellen(*ui->Timeout_Auswahl, task.Timeout);
    ui->Bearbeiten_Knopf->setEnabled(!task.Parameter.isEmpty() && ProgrammVorhanden(kKonfigProgramm));
    if (exec() == QDialog::Rejected)
        return false;
    EinstellungenSpeichern(task);
    return true;
}

void TForm_DatenAbrufEinstellungen::EinstellungenSpeichern(t_TaskObjekt &task)
{
    BeschreibungSetzen(task, ui->Ausfuehren_Schalter->isChecked(), ui->Parameterdatei_Eingabe->text(),
                       ui->FreitextKommentar_Schalter->isChecked(), ui->StandardKommentar_Eingabe->text(),
                       ui->FreitextKommentar_Eingabe->text());
    AbrufNummerSetzen(task, static_cast<quint8>(ui->AbrufKonfig_UpDown->value()));
    task.Timeout = ZeitauswahlSekunden(*ui->Timeout_Auswahl);
}

void TForm_DatenAbrufEinstellungen::JobNamenLesen()
{
    m_anzeigeVerzeichnis.clear();
    if (Konfiguration && !Konfiguration->LumivarProgramm.isEmpty())
        m_anzeigeVerzeichnis = BackslashAnhaengen(VerzeichnisTeil(Konfiguration->LumivarProgramm));
    const bool ini = !m_anzeigeVerzeichnis.isEmpty()
                     && JobNamenAusIni(m_anzeigeVerzeichnis + QStringLiteral("LumiVAR.INI"), m_jobNamen);
    // Without names the frame surrounds the number alone.
    ui->AbrufKonfig_Edit->setVisible(ini);
}

void TForm_DatenAbrufEinstellungen::ProtokollSuchen()
{
    ui->DateiAusgabe_Knopf->setVisible(false);
    m_ergebnisProtokoll.clear();
    if (!ProgrammVorhanden(kErgebnisProgramm))
        return;
    const QString logOrdner = Konfiguration ? Konfiguration->ProgrammPfade.LOGPATH : QString();
    // The name is that of the file itself, also when the text names its folder by a
    // placeholder.
    QString parameterdatei = ui->Parameterdatei_Eingabe->text();
    if (KonfigVerwaltung)
        KonfigVerwaltung->PfadPlatzhalterErsetzen(parameterdatei, kParameterKapazitaet);
    m_ergebnisProtokoll = ErgebnisProtokollSuchen(logOrdner, parameterdatei);
    ui->DateiAusgabe_Knopf->setVisible(!m_ergebnisProtokoll.isEmpty());
}

bool TForm_DatenAbrufEinstellungen::ProgrammVorhanden(const QString &name) const
{
    return !m_anzeigeVerzeichnis.isEmpty() && QFileInfo(m_anzeigeVerzeichnis + name).isFile();
}

void TForm_DatenAbrufEinstellungen::Standardkommentar_Erstellen()
{
    // The suffix is the same in every language.
    ui->StandardKommentar_Eingabe->setText(ui->Parameterdatei_Eingabe->text() + QStringLiteral(": Datenabruf"));
}

void TForm_DatenAbrufEinstellungen::ParameterDatei_AuswahlKnopfClick()
{
    if (SelectFileToEdit(21030, 21031, *ui->Parameterdatei_Eingabe, /*quote=*/false))
        Standardkommentar_Erstellen();
}

void TForm_DatenAbrufEinstellungen::AbrufKonfig_UpDownClick()
{
    const int nummer = ui->AbrufKonfig_UpDown->value();
    ui->KonfigNr_Edit->setText(AbrufNummerText(nummer));
    ui->AbrufKonfig_Edit->setText(m_jobNamen.at(static_cast<size_t>(nummer - 1)));
}

void TForm_DatenAbrufEinstellungen::Bearbeiten_KnopfClick()
{
    // A start that fails is logged by the starter; the dialog says nothing.
    if (!DialogProgrammStarten(m_anzeigeVerzeichnis + kKonfigProgramm,
                               {QString::number(ui->AbrufKonfig_UpDown->value())}, m_anzeigeVerzeichnis))
        return;
    // The configuration program may have renamed jobs.
    JobNamenLesen();
    AbrufKonfig_UpDownClick();
}

void TForm_DatenAbrufEinstellungen::DateiAusgabe_KnopfClick()
{
    const QString programm = m_anzeigeVerzeichnis + kErgebnisProgramm;
    if (!DialogProgrammStarten(programm, {m_ergebnisProtokoll}, m_anzeigeVerzeichnis))
        KonfigVerwaltung->StartFehlerMelden(programm, {});
}

void TForm_DatenAbrufEinstellungen::Ausfuehren_SchalterClick()
{
    ui->Bearbeiten_Knopf->setToolTip(QStringLiteral("Start: ") + m_anzeigeVerzeichnis + kKonfigProgramm);
}
