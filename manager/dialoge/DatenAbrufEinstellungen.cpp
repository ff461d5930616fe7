/*
 * Runs the settings dialog of data retrieval tasks on top of the shared task dialog base. The
 * constructor binds the handlers, TaskLaden fills the fields from a task, and
 * EinstellungenSpeichern writes the parameter file and the job number back. m_anzeigeVerzeichnis,
 * set by JobNamenLesen, is the state the other steps read: ProgrammVorhanden, the log search and
 * both program buttons build their paths from it, so JobNamenLesen has to run before them.
 * m_jobNamen supplies the name shown beside the job number, and m_ergebnisProtokoll is the file
 * the log button opens.
 */
#include "DatenAbrufEinstellungen.h"

#include "ui_DV_TaskDialogTeile.h"
#include "ui_DatenAbrufEinstellungen.h"

#include "DV_ProgrammStart.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "KR_Text.h"
#include "SelectFile.h"
#include "Verlassen.h"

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
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
    teile->Ausfuehren_Schalter->setToolTip(QStringLiteral("Ausführung innerhalb der Taskliste?"));
    teile->Bearbeiten_Knopf->setToolTip(QStringLiteral("Bearbeiten der ausgewählten Abrufkonfiguration"));
    ui->ParameterDatei_AuswahlKnopf->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui->DateiAusgabe_Knopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(TVerlassenMelder::Von(ui->Parameterdatei_Eingabe), &TVerlassenMelder::verlassen, this,
            &TForm_DatenAbrufEinstellungen::Standardkommentar_Erstellen);
    connect(ui->ParameterDatei_AuswahlKnopf, &QToolButton::clicked, this,
            &TForm_DatenAbrufEinstellungen::ParameterDatei_AuswahlKnopfClick);
    connect(ui->AbrufKonfig_UpDown, &QSpinBox::valueChanged, this,
            &TForm_DatenAbrufEinstellungen::AbrufKonfig_UpDownClick);
    connect(teile->Bearbeiten_Knopf, &QPushButton::clicked, this,
            &TForm_DatenAbrufEinstellungen::Bearbeiten_KnopfClick);
    connect(ui->DateiAusgabe_Knopf, &QToolButton::clicked, this,
            &TForm_DatenAbrufEinstellungen::DateiAusgabe_KnopfClick);
    // Clicks only: loading the switch does not count.
    connect(teile->Ausfuehren_Schalter, &QCheckBox::clicked, this,
            &TForm_DatenAbrufEinstellungen::Ausfuehren_SchalterClick);
}

// The base has loaded the run switch and the comment; the time-out and the first
// default comment follow.
void TForm_DatenAbrufEinstellungen::TaskLaden(const t_TaskObjekt &task)
{
    // First, because ProtokollSuchen and the enabling of the edit button below test for programs
    // in the folder this call sets.
    JobNamenLesen();
    ui->Parameterdatei_Eingabe->setText(task.Parameter);
    // After setText, because the search takes its file name from the parameter field.
    ProtokollSuchen();
    ui->AbrufKonfig_UpDown->setValue(task.AbrufNummer);
    // setValue emits no change signal when the value is already the same, so the number text and
    // the job name are filled here in every case.
    AbrufKonfig_UpDownClick();
    // Editing needs both a named parameter file and the configuration program in the display
    // folder.
    teile->Bearbeiten_Knopf->setEnabled(!task.Parameter.isEmpty() && ProgrammVorhanden(kKonfigProgramm));
}

void TForm_DatenAbrufEinstellungen::EinstellungenSpeichern(t_TaskObjekt &task)
{
    // The parameter field goes through the shared store. The spin box value is narrowed to a byte
    // for the job number.
    GemeinsameFelderSpeichern(task, ui->Parameterdatei_Eingabe->text());
    AbrufNummerSetzen(task, static_cast<quint8>(ui->AbrufKonfig_UpDown->value()));
}

void TForm_DatenAbrufEinstellungen::JobNamenLesen()
{
    // Read again on every call, so a removed display program leaves an empty folder, and every
    // later ProgrammVorhanden check then fails.
    m_anzeigeVerzeichnis = AnzeigeProgrammOrdner();
    const bool ini = !m_anzeigeVerzeichnis.isEmpty()
                     && JobNamenAusIni(m_anzeigeVerzeichnis + QStringLiteral("LumiVAR.INI"), m_jobNamen);
    // Without names the frame surrounds the number alone.
    ui->AbrufKonfig_Edit->setVisible(ini);
    // The frame widens only when the name field beside the number is shown.
    ui->Bevel1->setSizePolicy(ini ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TForm_DatenAbrufEinstellungen::ProtokollSuchen()
{
    // Hidden and cleared first, so each early return leaves no log from an earlier parameter file.
    ui->DateiAusgabe_Knopf->setVisible(false);
    m_ergebnisProtokoll.clear();
    if (!ProgrammVorhanden(kErgebnisProgramm))
        return;
    // Without a configuration record the log folder is empty.
    const QString logOrdner = Konfiguration ? Konfiguration->ProgrammPfade.LOGPATH : QString();
    // The name is that of the file itself, also when the text names its folder by a
    // placeholder.
    QString parameterdatei = ui->Parameterdatei_Eingabe->text();
    // Without KonfigVerwaltung the text is searched as typed, placeholders included.
    if (KonfigVerwaltung)
        KonfigVerwaltung->PfadPlatzhalterErsetzen(parameterdatei, kParameterKapazitaet);
    m_ergebnisProtokoll = ErgebnisProtokollSuchen(logOrdner, parameterdatei);
    // The button appears only when a log was found.
    ui->DateiAusgabe_Knopf->setVisible(!m_ergebnisProtokoll.isEmpty());
}

bool TForm_DatenAbrufEinstellungen::ProgrammVorhanden(const QString &name) const
{
    // The folder carries its own separator, so the name is simply appended; a folder or a missing
    // path is not a program.
    return !m_anzeigeVerzeichnis.isEmpty() && QFileInfo(m_anzeigeVerzeichnis + name).isFile();
}

TDV_TaskDialog::t_Standardkommentar TForm_DatenAbrufEinstellungen::StandardkommentarBilden()
{
    // The suffix is the same in every language.
    return {ui->Parameterdatei_Eingabe->text() + QStringLiteral(": Datenabruf"), std::nullopt};
}

void TForm_DatenAbrufEinstellungen::ParameterDatei_AuswahlKnopfClick()
{
    // The default comment is rebuilt only when a file was actually chosen.
    if (SelectFileToEdit(21030, 21031, *ui->Parameterdatei_Eingabe, /*quote=*/false, AktuellePlatzhalterWerte()))
        Standardkommentar_Erstellen();
}

void TForm_DatenAbrufEinstellungen::AbrufKonfig_UpDownClick()
{
    const int nummer = ui->AbrufKonfig_UpDown->value();
    ui->KonfigNr_Edit->setText(AbrufNummerText(nummer));
    // Spin value n reads entry n - 1; for example, job 1 shows the name at index 0.
    ui->AbrufKonfig_Edit->setText(m_jobNamen.at(static_cast<size_t>(nummer - 1)));
}

void TForm_DatenAbrufEinstellungen::Bearbeiten_KnopfClick()
{
    // Held for the whole handler, which includes the wait for the started program.
    const t_Warten warten(*this);
    // A start that fails is logged by the starter; the dialog says nothing.
    const QStringList nummer{QString::number(ui->AbrufKonfig_UpDown->value())};
    // The job number is the program's only argument. A timeout of 0 is passed, and after a failed
    // start the names are not read again.
    if (!KonfigVerwaltung->ProgrammStarten(m_anzeigeVerzeichnis + kKonfigProgramm, nummer, /*timeout=*/0))
        return;
    // The configuration program may have renamed jobs.
    JobNamenLesen();
    AbrufKonfig_UpDownClick();
}

void TForm_DatenAbrufEinstellungen::DateiAusgabe_KnopfClick()
{
    const t_Warten warten(*this);
    // The result program is given the log that ProtokollSuchen found last.
    ProgrammMitDateiStarten(m_anzeigeVerzeichnis + kErgebnisProgramm, m_ergebnisProtokoll);
}

void TForm_DatenAbrufEinstellungen::Ausfuehren_SchalterClick()
{
    // The hint names the exact path that the edit button starts.
    teile->Bearbeiten_Knopf->setToolTip(QStringLiteral("Start: ") + m_anzeigeVerzeichnis + kKonfigProgramm);
}
