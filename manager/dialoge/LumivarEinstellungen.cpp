/*
 * Runs the settings dialog of display and query tasks on top of the shared task dialog base.
 * TaskLaden first fills the lists, then lays out the dialog by task kind (m_art) and loads every
 * field. EinstellungenSpeichern converts both dates before it stores anything, records in
 * m_taskGeaendert whether the period, days, comments or time-out changed, and then writes the
 * task. AbfrageBearbeiten wraps the base's TaskBearbeiten for the query run: an optional one-shot
 * timer confirms the dialog, and a date error thrown by the store turns into a confirmed answer
 * that carries the message. ZeitraumCode holds the period choice across loading, handlers and
 * storing.
 */
#include "LumivarEinstellungen.h"

#include "ui_DV_TaskDialogTeile.h"
#include "ui_LumivarEinstellungen.h"

#include "AnzeigeDaten.h"
#include "Bediener.h"
#include "Bytes.h"
#include "Clock.h"
#include "DV_ProgrammStart.h"
#include "Fehler.h"
#include "KR_Text.h"
#include "KalenderForm.h"
#include "Kommandozeile.h"
#include "KonfigVerwaltung.h"
#include "KurzDatum.h"
#include "Protokoll.h"
#include "SelectFile.h"
#include "Verlassen.h"

#include <QButtonGroup>
#include <QDate>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <memory>

TForm_LumivarEinstellungen *Form_LumivarEinstellungen = nullptr;

TForm_LumivarEinstellungen::TForm_LumivarEinstellungen(QWidget *parent)
    : TKrForm(this, Form_LumivarEinstellungen, 6400, parent)
{
    FormCreate();
}

TForm_LumivarEinstellungen::~TForm_LumivarEinstellungen() = default;

void TForm_LumivarEinstellungen::FormCreate()
{
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
    teile->Bearbeiten_Knopf->setToolTip(QStringLiteral("Bearbeiten der ausgewählten Parameterdatei"));
    const QIcon oeffnen = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon kalender = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    ui->ParameterDatei_AuswahlKnopf->setIcon(oeffnen);
    ui->AusgabeDateiAuswahlKnopf->setIcon(oeffnen);
    ui->DateiAusgabe_Knopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->StartDatumAuswahlKnopf->setIcon(kalender);
    ui->EndDatumAuswahlKnopf->setIcon(kalender);
    ui->StartDatum_Edit->setInputMask(DatumsEingabeMaske());
    ui->EndDatum_Edit->setInputMask(DatumsEingabeMaske());

    // The handlers bound by the form itself; AenderungsbehandlerSetzen binds the others.
    connect(ui->ParameterDatei_AuswahlKnopf, &QToolButton::clicked, this,
            &TForm_LumivarEinstellungen::ParameterDatei_AuswahlKnopfClick);
    connect(ui->Zeitraum_AuswahlBox, &QComboBox::currentIndexChanged, this,
            &TForm_LumivarEinstellungen::Zeitraum_AuswahlBoxChange);
    connect(TVerlassenMelder::Von(ui->StartDatum_Edit), &TVerlassenMelder::verlassen, this,
            &TForm_LumivarEinstellungen::EdStartdatumExit);
    connect(TVerlassenMelder::Von(ui->EndDatum_Edit), &TVerlassenMelder::verlassen, this,
            &TForm_LumivarEinstellungen::EndDatum_EditExit);
    connect(ui->StartDatumAuswahlKnopf, &QToolButton::clicked, this,
            &TForm_LumivarEinstellungen::StartDatumAuswahlKnopfClick);
    connect(ui->EndDatumAuswahlKnopf, &QToolButton::clicked, this,
            &TForm_LumivarEinstellungen::EndDatumAuswahlKnopfClick);
    connect(ui->AusgabeDateiAuswahlKnopf, &QToolButton::clicked, this,
            &TForm_LumivarEinstellungen::AusgabeDateiAuswahlKnopfClick);
    connect(teile->Bearbeiten_Knopf, &QPushButton::clicked, this, &TForm_LumivarEinstellungen::Bearbeiten_KnopfClick);
    connect(ui->DateiAusgabe_Knopf, &QToolButton::clicked, this, &TForm_LumivarEinstellungen::DateiAusgabe_KnopfClick);
    connect(ui->ExportDatei_Eingabe, &QLineEdit::textChanged, this,
            &TForm_LumivarEinstellungen::ExportDatei_EingabeChange);
    connect(ui->TageAnz_Edit, &TNumEdit::OnExit, this, &TForm_LumivarEinstellungen::Standardkommentar_Erstellen);
}

// --- entry ---------------------------------------------------------------------------

TForm_LumivarEinstellungen::t_AbfrageAntwort TForm_LumivarEinstellungen::AbfrageBearbeiten(t_TaskObjekt &task,
                                                                                           int timeoutSekunden)
{
    // Starts as not confirmed and unchanged, which is what a cancelled dialog returns.
    t_AbfrageAntwort antwort;
    // A local object, destroyed on return, so its timeout cannot reach a later dialog.
    QTimer zeitablauf;
    zeitablauf.setSingleShot(true);
    connect(&zeitablauf, &QTimer::timeout, this, &TForm_LumivarEinstellungen::ZeitablaufBestaetigen);
    // The timer starts with the event loop of the modal show and goes with this call.
    if (timeoutSekunden > 0)
        zeitablauf.start(timeoutSekunden * 1000);
    try {
        antwort.Bestaetigt = TaskBearbeiten(task);
        // A change only counts when the dialog was confirmed; TaskLaden resets the flag at each
        // entry.
        antwort.TaskGeaendert = antwort.Bestaetigt && m_taskGeaendert;
    } catch (const EFehler &e) {
        // Only the time-out confirms a dialog whose dates do not convert. The store has
        // not touched the task, and the run goes on with the period it had.
        antwort.Bestaetigt = true;
        antwort.Fehler = e.text();
        // The log records that the time-out confirmed the dialog with the period unchanged, along
        // with the date message.
        ProtokollZeile(QStringLiteral("Abfrage nach Timeout bestätigt, Zeitraum unverändert: ") + antwort.Fehler);
    }
    return antwort;
}

void TForm_LumivarEinstellungen::ZeitablaufBestaetigen()
{
    // A timer that fires after the dialog has closed does nothing.
    if (isVisible())
        BeendenNachWarten(QDialog::Accepted);
}

bool TForm_LumivarEinstellungen::EingabenPruefen()
{
    QString fehler;
    if (DatenPruefen(fehler))
        return true;
    // The message is shown and false is returned, which keeps the dialog open.
    t_Bediener::Instanz().Fehlermeldung(fehler);
    return false;
}

// The base has loaded the run switch and the comment; the time-out follows.
void TForm_LumivarEinstellungen::TaskLaden(const t_TaskObjekt &task)
{
    // Hints and items from the translated labels and lists.
    ui->Inhalt_Auswahl->setToolTip(ui->Inhalt_Box->toolTip());
    ui->Zeitraum_AuswahlBox->setToolTip(ui->ZeitraumEingabe_Box->toolTip());
    {
        // Blocked so that clearing and refilling the lists does not run Zeitraum_AuswahlBoxChange
        // before the task's own code is set.
        const QSignalBlocker z(ui->Zeitraum_AuswahlBox);
        const QSignalBlocker i(ui->Inhalt_Auswahl);
        ui->Zeitraum_AuswahlBox->clear();
        ui->Inhalt_Auswahl->clear();
        for (int n = 0; n < ui->Zeitraum_Liste->count(); ++n)
            ui->Zeitraum_AuswahlBox->addItem(ui->Zeitraum_Liste->item(n)->text());
        for (int n = 0; n < ui->Inhalt_Liste->count(); ++n)
            ui->Inhalt_Auswahl->addItem(ui->Inhalt_Liste->item(n)->text());
    }
    // The printers installed now.
    ui->Ausgabegeraet_Auswahl->clear();
    // Filled before DruckerIndex below, which checks the stored printer against the current count.
    ui->Ausgabegeraet_Auswahl->addItems(DruckerListe());

    // Runs before the fields are loaded, and sets m_art, which Abfragelayout reads.
    LayoutAnpassen(task.Art);
    ui->Parameterdatei_Eingabe->setText(task.Parameter);
    LetzteParameterdatei = task.Parameter;

    // A day count of 0 counts as 2; the task itself changes only when it is stored.
    ui->TageAnz_Edit->SetValue(task.TageAnzahl == 0 ? 2 : task.TageAnzahl);

    // The period; with an unchanged code the change handler only lays out the group.
    ZeitraumCode = task.Zeitraum.Code;
    {
        const QSignalBlocker z(ui->Zeitraum_AuswahlBox);
        // A code beyond the list selects nothing. For example, code 7 with 5 items gives -1. No
        // signal fires, so the handler runs once, explicitly, below.
        ui->Zeitraum_AuswahlBox->setCurrentIndex(ZeitraumCode < ui->Zeitraum_AuswahlBox->count() ? ZeitraumCode : -1);
    }
    Zeitraum_AuswahlBoxChange();

    // The stored dates, or yesterday and today.
    QString von = KurzDatumAusGespeichert(task.Zeitraum.Von);
    QString bis = KurzDatumAusGespeichert(task.Zeitraum.Bis);
    // If either date is missing, both are replaced, so a stored start is never paired with today
    // as its end.
    if (von.isEmpty() || bis.isEmpty()) {
        const QDate heute = Clock::Instanz().today();
        von = KurzDatumText(heute.addDays(-1));
        bis = KurzDatumText(heute);
    }
    ui->StartDatum_Edit->setText(von);
    ui->EndDatum_Edit->setText(bis);

    // Content, relevant data, output, printer and export file.
    ui->Inhalt_Auswahl->setCurrentIndex(task.Inhalt < ui->Inhalt_Auswahl->count() ? task.Inhalt : -1);
    // task.Nummer is used as a position in the button group; an index outside it leaves every
    // button unchecked.
    RelevantSetzen(task.Nummer);
    AusgabeSetzen(task.Ausgabe.Typ);
    // Each switch reflects its own bit of the stored flags.
    ui->WertePruefung_Schalter->setChecked(task.Ausgabe.Schalter & kSchalterWertePruefung);
    ui->GereateAbfrage_Schalter->setChecked(task.Ausgabe.Schalter & kSchalterGeraeteAbfrage);
    ui->Ausgabegeraet_Auswahl->setCurrentIndex(DruckerIndex(task.Ausgabe.Drucker, ui->Ausgabegeraet_Auswahl->count()));
    // The text is set only when it differs, so an equal text emits no change signal; the call
    // below then sets the button state in either case.
    ExportDateiSetzen(task.Ausgabe.Ausgabedatei);
    ExportDatei_EingabeChange();

    ui->Abfrage_Schalter->setChecked(task.AbfrageBeruecksichtigen);
    ui->VAME_Schalter->setChecked(task.VormonatAmErsten);
    // Reset after loading, so that field changes made while loading do not count.
    m_taskGeaendert = false;
    // The base then builds the first comment and attaches the change handlers.
}

void TForm_LumivarEinstellungen::AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler)
{
    // These three fields report when focus leaves them, not on every keystroke.
    for (QWidget *w :
         {static_cast<QWidget *>(ui->Parameterdatei_Eingabe), static_cast<QWidget *>(ui->Ausgabegeraet_Auswahl),
          static_cast<QWidget *>(ui->ExportDatei_Eingabe)})
        Verbinden(TVerlassenMelder::Von(w), &TVerlassenMelder::verlassen, behandler);
    Verbinden(ui->Inhalt_Auswahl, &QComboBox::editTextChanged, behandler);
    for (QRadioButton *r : {ui->Bildschirm_Schalter, ui->Drucker_Schalter, ui->Export_Schalter, ui->Bericht_Schalter,
                            ui->Formular_Schalter, ui->Formulardruck_Schalter})
        Verbinden(r, &QRadioButton::clicked, behandler);
}

void TForm_LumivarEinstellungen::LayoutAnpassen(quint8 art)
{
    m_art = art;
    // Only the query kind hides the file, relevant data and content parts, and only it shows the
    // device query.
    const bool dateien = art != ta_Abfrage;
    ui->GrBoxDateien->setVisible(dateien);
    ui->relevanteDaten_Schalter->setVisible(dateien);
    ui->Inhalt_Box->setVisible(dateien);
    ui->GereateAbfrage_Box->setVisible(!dateien);
    // The layout stacks, from the bottom up, the buttons row, the comment group and (in
    // the display layout) the output group; hidden groups take no room, so the query
    // layout puts the period group at the top left with the device group beside it.
    ui->Ausgabe_Box->setVisible(dateien);
    // Shrinks the dialog to the parts still visible.
    adjustSize();
}

int TForm_LumivarEinstellungen::InhaltIndex() const
{
    // A typed text that names no content is no choice.
    return ui->Inhalt_Auswahl->findText(ui->Inhalt_Auswahl->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int TForm_LumivarEinstellungen::RelevantIndex() const
{
    const QList<QAbstractButton *> knoepfe = ui->relevanteDaten_Gruppe->buttons();
    for (int i = 0; i < knoepfe.size(); ++i) {
        if (knoepfe.at(i)->isChecked())
            return i;
    }
    // None checked gives -1; otherwise the result is the checked button's position in buttons()
    // order.
    return -1;
}

void TForm_LumivarEinstellungen::RelevantSetzen(int index)
{
    QButtonGroup *gruppe = ui->relevanteDaten_Gruppe;
    const QList<QAbstractButton *> knoepfe = gruppe->buttons();
    // An exclusive group does not let its checked button be switched off, so index -1, or moving
    // the check, needs exclusivity off for the loop.
    gruppe->setExclusive(false);
    for (int i = 0; i < knoepfe.size(); ++i)
        knoepfe.at(i)->setChecked(i == index);
    gruppe->setExclusive(true);
}

void TForm_LumivarEinstellungen::AusgabeSetzen(quint8 typ)
{
    // Maps each switch to the output kinds it stands for: report, form and form print each cover
    // two kinds, and the sub-switches below tell them apart.
    const struct {
        QRadioButton *schalter;
        std::initializer_list<quint8> typen;
    } kSchalter[] = {
        {ui->Bildschirm_Schalter, {aa_Bildschirm}},
        {ui->Drucker_Schalter, {aa_Drucker}},
        {ui->Export_Schalter, {aa_ExportDatei}},
        {ui->Bericht_Schalter, {aa_Bericht, aa_BerichtOG}},
        {ui->Formular_Schalter, {aa_Formular, aa_Formeinzeln}},
        {ui->Formulardruck_Schalter, {aa_Formdruck, aa_Formdruckeinzeln}},
    };
    for (const auto &s : kSchalter) {
        // A kind found in no row leaves every switch off.
        const bool an = std::find(s.typen.begin(), s.typen.end(), typ) != s.typen.end();
        // A radio button switched off by program must not be exclusive for a moment, or
        // it stays on.
        s.schalter->setAutoExclusive(false);
        s.schalter->setChecked(an);
        s.schalter->setAutoExclusive(true);
    }
    ui->Einzeln_Schalter->setChecked(typ == aa_Formeinzeln || typ == aa_Formdruckeinzeln);
    // aa_BerichtOG, the other report kind, leaves the graphic switch off.
    ui->MitGrafik_Schalter->setChecked(typ == aa_Bericht);
}

void TForm_LumivarEinstellungen::ExportDateiSetzen(const QString &text)
{
    // Skipping an equal text avoids a change signal and keeps the cursor in place.
    if (ui->ExportDatei_Eingabe->text() != text)
        ui->ExportDatei_Eingabe->setText(text);
}

t_AusgabeArt TForm_LumivarEinstellungen::AusgabeArtErmitteln() const
{
    // Checked in a fixed order, form print first; when no switch is on, the result is the screen.
    const bool einzeln = ui->Einzeln_Schalter->isChecked();
    if (ui->Formulardruck_Schalter->isChecked())
        return einzeln ? aa_Formdruckeinzeln : aa_Formdruck;
    if (ui->Formular_Schalter->isChecked())
        return einzeln ? aa_Formeinzeln : aa_Formular;
    if (ui->Bericht_Schalter->isChecked())
        return ui->MitGrafik_Schalter->isChecked() ? aa_Bericht : aa_BerichtOG;
    if (ui->Export_Schalter->isChecked())
        return aa_ExportDatei;
    if (ui->Drucker_Schalter->isChecked())
        return aa_Drucker;
    return aa_Bildschirm;
}

// --- store -------------------------------------------------------------------------

bool TForm_LumivarEinstellungen::DatenPruefen(QString &fehler) const
{
    // One variable serves both calls because only validity matters; on failure fehler holds the
    // message of the first bad date.
    t_TagNr tag = 0;
    return TagNrAusKurzDatum(ui->StartDatum_Edit->text(), tag, fehler)
           && TagNrAusKurzDatum(ui->EndDatum_Edit->text(), tag, fehler);
}

void TForm_LumivarEinstellungen::EinstellungenSpeichern(t_TaskObjekt &task)
{
    // Both dates first, so that a date that does not convert changes nothing.
    t_TagNr von = 0;
    t_TagNr bis = 0;
    QString fehler;
    // Both dates are converted before the first write, so the throw leaves the task untouched.
    if (!TagNrAusKurzDatum(ui->StartDatum_Edit->text(), von, fehler)
        || !TagNrAusKurzDatum(ui->EndDatum_Edit->text(), bis, fehler))
        throw EFehler(fehler);
    // The stored text always uses dd.mm.yyyy, whatever the display format, cut to the date
    // capacity.
    const QString vonText = shortstr::cut(TagNrInDatumText(u"dd.mm.yyyy", von), kDatumKapazitaet);
    const QString bisText = shortstr::cut(TagNrInDatumText(u"dd.mm.yyyy", bis), kDatumKapazitaet);

    // The day count, or the old one when the text is no count.
    bool zahl = false;
    const int eingabe = ui->TageAnz_Edit->text().toInt(&zahl);
    // Text that is not a count, or lies outside 0..65535, keeps the old count: "abc", "-3" and
    // "70000" all keep task.TageAnzahl.
    const quint16 tage = zahl && eingabe >= 0 && eingabe <= 65535 ? static_cast<quint16>(eingabe) : task.TageAnzahl;

    // Compared with the task as the dialog showed it (a day count of 0 showed as 2).
    const bool freitext = teile->FreitextKommentar_Schalter->isChecked();
    const QString standard = shortstr::cut(teile->StandardKommentar_Eingabe->text(), kParameterKapazitaet);
    const QString frei = shortstr::cut(teile->FreitextKommentar_Eingabe->text(), kParameterKapazitaet);
    // A stored 0 was shown as 2, so an untouched field reading 2 counts as unchanged. The count is
    // then stored as 2.
    const quint16 alteTage = task.TageAnzahl == 0 ? 2 : task.TageAnzahl;
    // Must run before the stores below overwrite these fields. Content, output and printer are not
    // part of the comparison.
    m_taskGeaendert = !(ZeitraumCode == task.Zeitraum.Code && vonText == task.Zeitraum.Von
                        && bisText == task.Zeitraum.Bis && tage == alteTage && freitext == task.Beschreibung.Freitext
                        && standard == task.Beschreibung.Standardkommentar
                        && frei == task.Beschreibung.Freitextkommentar && TimeoutAuswahlSekunden() == task.Timeout);

    GemeinsameFelderSpeichern(task, ui->Parameterdatei_Eingabe->text());
    quint8 schalter = 0;
    if (ui->WertePruefung_Schalter->isChecked())
        schalter |= kSchalterWertePruefung;
    if (ui->GereateAbfrage_Schalter->isChecked())
        schalter |= kSchalterGeraeteAbfrage;
    // A content of -1 is stored as 255. The relevant index -1 is passed as it is.
    AnzeigeTaskSetzen(task, ZeitraumCode, vonText, bisText, static_cast<quint8>(InhaltIndex() & 0xFF), RelevantIndex(),
                      AusgabeArtErmitteln(), schalter, DruckerNummer(ui->Ausgabegeraet_Auswahl->currentIndex()),
                      ui->ExportDatei_Eingabe->text());
    task.AbfrageBeruecksichtigen = ui->Abfrage_Schalter->isChecked();
    task.VormonatAmErsten = ui->VAME_Schalter->isChecked();
    task.TageAnzahl = tage;
}

// --- controls and buttons ------------------------------------------------------------

void TForm_LumivarEinstellungen::ParameterDatei_AuswahlKnopfClick()
{
    // Taken before the choice, so that a free comment still equal to the old name follows the new
    // file. A free comment typed by hand stays as it is.
    const QString alterName = DateinameOhneEndung(ui->Parameterdatei_Eingabe->text());
    if (!SelectFileToEdit(21030, 21031, *ui->Parameterdatei_Eingabe, /*quote=*/false, AktuellePlatzhalterWerte()))
        return;
    Standardkommentar_Erstellen();
    const QString frei = teile->FreitextKommentar_Eingabe->text();
    if (frei.isEmpty() || frei == alterName)
        teile->FreitextKommentar_Eingabe->setText(DateinameOhneEndung(ui->Parameterdatei_Eingabe->text()));
}

void TForm_LumivarEinstellungen::AusgabeDateiAuswahlKnopfClick()
{
    const bool bericht = ui->Bericht_Schalter->isChecked();
    // The file dialog's texts depend on whether the report output is chosen.
    if (SelectFileToEdit(bericht ? 21050 : 21060, bericht ? 21051 : 21061, *ui->ExportDatei_Eingabe, /*quote=*/false, AktuellePlatzhalterWerte()))
        Standardkommentar_Erstellen();
}

void TForm_LumivarEinstellungen::DatumExit(const QString &text)
{
    t_TagNr tag = 0;
    QString fehler;
    // Invalid text is left alone; only OK or the store report it.
    if (TagNrAusKurzDatum(text, tag, fehler))
        Standardkommentar_Erstellen();
}

void TForm_LumivarEinstellungen::EdStartdatumExit()
{
    DatumExit(ui->StartDatum_Edit->text());
}

void TForm_LumivarEinstellungen::EndDatum_EditExit()
{
    DatumExit(ui->EndDatum_Edit->text());
}

void TForm_LumivarEinstellungen::KalenderWahl(QLineEdit *feld)
{
    std::unique_ptr<tKalenderForm> eigener;
    tKalenderForm *kalender = KalenderForm;
    // Uses the program's calendar form when one exists; otherwise it makes one of its own, freed
    // on return.
    if (!kalender) {
        eigener = std::make_unique<tKalenderForm>(this);
        kalender = eigener.get();
    }
    QString text = feld->text().left(kDatumKapazitaet);
    try {
        // False means the calendar was cancelled, and the field stays as it was.
        if (!kalender->ZeigeKalender(text, kDatumKapazitaet))
            return;
    } catch (const EFehler &e) {
        // The field holds no date the calendar could start on.
        t_Bediener::Instanz().Fehlermeldung(e.text());
        return;
    }
    t_TagNr tag = 0;
    QString fehler;
    // The picked text is checked again before it goes into the field.
    if (!TagNrAusKurzDatum(text, tag, fehler))
        return;
    feld->setText(text);
    {
        const QSignalBlocker b(ui->Zeitraum_AuswahlBox);
        // A picked date switches the period choice to its first item, with the change handler
        // blocked.
        ui->Zeitraum_AuswahlBox->setCurrentIndex(0);
    }
    Standardkommentar_Erstellen();
}

void TForm_LumivarEinstellungen::StartDatumAuswahlKnopfClick()
{
    KalenderWahl(ui->StartDatum_Edit);
}

void TForm_LumivarEinstellungen::EndDatumAuswahlKnopfClick()
{
    KalenderWahl(ui->EndDatum_Edit);
}

void TForm_LumivarEinstellungen::ExportDatei_EingabeChange()
{
    // Showing the file needs an export name.
    ui->DateiAusgabe_Knopf->setEnabled(!ui->ExportDatei_Eingabe->text().isEmpty());
}

void TForm_LumivarEinstellungen::Bearbeiten_KnopfClick()
{
    const t_Warten warten(*this);
    // The display program gets the dialog's settings as a display task would.
    t_TaskObjekt probe;
    // A separate task receives the dialog's settings, so the edited task stays untouched until OK.
    AnzeigeTaskInitialisieren(probe);
    try {
        EinstellungenSpeichern(probe);
    } catch (const EFehler &e) {
        t_Bediener::Instanz().Fehlermeldung(e.text());
        return;
    }
    QString programm;
    ProgrammpfadErmitteln(probe, programm);
    const QString parameter = QStringLiteral("PARA ") + ParameterdateiKodieren(probe) + u' '
                              + QString::number(probe.Inhalt + 1) + u' ' + QString::number(probe.Nummer + 1);
    ProgrammMitParameternStarten(programm, parameter);
}

void TForm_LumivarEinstellungen::DateiAusgabe_KnopfClick()
{
    const t_Warten warten(*this);
    // The export file is one file name, whatever blanks it holds.
    ProgrammMitDateiStarten(KonfigVerwaltung->ProgrammPfad + QStringLiteral("vistrane"),
                            PlatzhalterErsetzt(ui->ExportDatei_Eingabe->text(), t_Datumsplatzhalter::Ersetzen));
}
