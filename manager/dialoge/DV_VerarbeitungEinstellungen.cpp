/*
 * Edits key=value lines of a task's parameter text. TaskLaden splits the text into ParameterListe
 * and fills the switches, the interval and its unit from it. BearbeiteteZeilen copies those lines
 * and overwrites the dialog's keys. EingabenPruefen checks that result, and EinstellungenSpeichern
 * joins it with CRLF and stores it with the common fields. TaskVerlassen drops the lines, and the
 * log button passes LOGFILE to LV_Erg.EXE in the display program's folder.
 */
#include "DV_VerarbeitungEinstellungen.h"

#include "ui_DV_TaskDialogTeile.h"
#include "ui_DV_VerarbeitungEinstellungen.h"

#include "Bediener.h"
#include "DV_ProgrammStart.h"
#include "KR_Text.h"
#include "TaskObjekt.h"
#include "TextDatei.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

TForm_VerarbeitungEinstellungen *Form_VerarbeitungEinstellungen = nullptr;

namespace {

// Upper limit for the joined parameter text, with the CRLF of every line counted.
constexpr int kKapazitaet = 255;
// The keys are upper case because ZeilenIndex compares them with the upper-cased part before the
// '='.
const QString kTyp = QStringLiteral("PROCTYPE");
const QString kIntervall = QStringLiteral("PROC_OF");
const QString kNurNeue = QStringLiteral("PROCONLYUNPROCESSED");
const QString kProtokoll = QStringLiteral("LOGFILE");
// The unit letters in the order of the unit list.
const QString kEinheiten = QStringLiteral("HDM");
// Digits the operator types into the interval; a longer stored interval is shown whole.
constexpr int kIntervallStellen = 2;

// The index of the first line that holds the key, or -1.
qsizetype ZeilenIndex(const QStringList &zeilen, const QString &schluessel)
{
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Only the first '=' ends the key, so a value may contain further '=' signs; lines without
        // '=' never match.
        const qsizetype gleich = zeilen[i].indexOf(u'=');
        // "proc_of=2H" therefore matches kIntervall.
        if (gleich >= 0 && GrossSchreiben(QStringView(zeilen[i]).first(gleich)) == schluessel)
            return i;
    }
    return -1;
}

bool GanzeZahl(const QString &text)
{
    // Empty text is rejected, and only ASCII digits count: "12" passes, "1.5" and "-3" fail.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void Hinweis(const QString &text)
{
    t_Bediener::Instanz().Nachricht({text, {}, t_Symbol::Warnung, kn_Ok, kn_Ok});
}

} // namespace

TForm_VerarbeitungEinstellungen::TForm_VerarbeitungEinstellungen(QWidget *parent)
    : TKrForm(this, Form_VerarbeitungEinstellungen, 6700, parent)
{
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
    // No "Bearbeiten..." here; its tag belongs to the log button of this form.
    teile->Bearbeiten_Knopf->hide();
    teile->Bearbeiten_Knopf->setProperty("tag", 0);
    ui->DateiAusgabe_Knopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The filter drops unwanted keys in the interval field; see eventFilter.
    ui->EdIntervall->installEventFilter(this);
    connect(ui->DateiAusgabe_Knopf, &QPushButton::clicked, this,
            &TForm_VerarbeitungEinstellungen::DateiAusgabe_KnopfClick);
}

TForm_VerarbeitungEinstellungen::~TForm_VerarbeitungEinstellungen() = default;

QString TForm_VerarbeitungEinstellungen::ZeilenWert(const QStringList &zeilen, const QString &schluessel)
{
    const qsizetype i = ZeilenIndex(zeilen, schluessel);
    // Everything after the first '=' is the value: "LogFile=a=b.txt" gives "a=b.txt".
    return i < 0 ? QString() : zeilen[i].mid(zeilen[i].indexOf(u'=') + 1);
}

void TForm_VerarbeitungEinstellungen::ZeilenWertSetzen(QStringList &zeilen, const QString &schluessel,
                                                       const QString &wert)
{
    // Only the first matching line is rewritten, with the key in the constant's spelling; later
    // lines with the same key stay as they are.
    const qsizetype i = ZeilenIndex(zeilen, schluessel);
    if (i < 0)
        zeilen.append(schluessel + u'=' + wert);
    else
        zeilen[i] = schluessel + u'=' + wert;
}

void TForm_VerarbeitungEinstellungen::TaskLaden(const t_TaskObjekt &task)
{
    // The translated unit names; an interval of the task before is no value for this one.
    ui->ZeitEinheit_AuswahlFeld->clear();
    // The unit list is rebuilt on each load from the hidden list.
    for (int i = 0; i < ui->ZeitEinheit_Liste->count(); ++i)
        ui->ZeitEinheit_AuswahlFeld->addItem(ui->ZeitEinheit_Liste->item(i)->text());
    // No unit is selected until the task names one.
    ui->ZeitEinheit_AuswahlFeld->setCurrentIndex(-1);
    ui->EdIntervall->clear();
    // The length is reset before a longer stored interval can widen it.
    ui->EdIntervall->setMaxLength(kIntervallStellen);

    ParameterListe = TextZeilen(task.Parameter);
    AnzeigeVerzeichnis = AnzeigeProgrammOrdner();
    ErgebnisProtokoll = ZeilenWert(ParameterListe, kProtokoll);
    // The log button shows only when the folder is known, LV_Erg.EXE exists there and the log file
    // exists.
    ui->DateiAusgabe_Knopf->setVisible(!AnzeigeVerzeichnis.isEmpty()
                                       && QFileInfo(AnzeigeVerzeichnis + QStringLiteral("LV_Erg.EXE")).isFile()
                                       && QFileInfo(ErgebnisProtokoll).isFile());

    // Radio buttons that exclude each other cannot both be off; the task may say so.
    const QString typ = ZeilenWert(ParameterListe, kTyp);
    // With auto-exclusion off both switches can end up unchecked when PROCTYPE is neither "A" nor
    // "T"; it is switched back on afterwards.
    ui->Archive_Schalter->setAutoExclusive(false);
    ui->Temp_Schalter->setAutoExclusive(false);
    ui->Archive_Schalter->setChecked(typ == u"A");
    ui->Temp_Schalter->setChecked(typ == u"T");
    ui->Archive_Schalter->setAutoExclusive(true);
    ui->Temp_Schalter->setAutoExclusive(true);
    // Only exactly "1" checks the box.
    ui->NurNeue_Schalter->setChecked(ZeilenWert(ParameterListe, kNurNeue) == u"1");

    const QString intervall = ZeilenWert(ParameterListe, kIntervall);
    if (!intervall.isEmpty()) {
        // The last character, upper-cased, picks the unit: "12h" gives 'H', index 0; "12x" selects
        // no unit but still shows "12".
        const qsizetype einheit = kEinheiten.indexOf(intervall.back().toUpper());
        if (einheit >= 0)
            ui->ZeitEinheit_AuswahlFeld->setCurrentIndex(static_cast<int>(einheit));
        // A field cut to its typing length would store an interval of "120h" back as "12".
        const QString anzahl = intervall.chopped(1);
        // "120H" gives count "120", so the field takes 3 characters.
        ui->EdIntervall->setMaxLength(std::max(kIntervallStellen, static_cast<int>(anzahl.size())));
        ui->EdIntervall->setText(anzahl);
    }
}

QStringList TForm_VerarbeitungEinstellungen::BearbeiteteZeilen() const
{
    // A copy is edited, so ParameterListe keeps the loaded lines.
    QStringList zeilen = ParameterListe;
    // With neither switch checked, an existing PROCTYPE line is kept unchanged.
    if (ui->Archive_Schalter->isChecked())
        ZeilenWertSetzen(zeilen, kTyp, QStringLiteral("A"));
    else if (ui->Temp_Schalter->isChecked())
        ZeilenWertSetzen(zeilen, kTyp, QStringLiteral("T"));
    const int einheit = ui->ZeitEinheit_AuswahlFeld->currentIndex();
    // Interval "5" with unit index 1 writes "PROC_OF=5D"; without both, an existing line stays.
    if (!ui->EdIntervall->text().isEmpty() && einheit >= 0 && einheit < kEinheiten.size())
        ZeilenWertSetzen(zeilen, kIntervall, ui->EdIntervall->text() + kEinheiten[einheit]);
    // This key is always written, so a task without it gains "PROCONLYUNPROCESSED=0".
    ZeilenWertSetzen(zeilen, kNurNeue, ui->NurNeue_Schalter->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return zeilen;
}

QString TForm_VerarbeitungEinstellungen::ParameterText(const QStringList &zeilen)
{
    QString text;
    // Every line, the last included, ends with CRLF: "A=1" and "B=2" give 10 characters.
    for (const QString &zeile : zeilen)
        text += zeile + QStringLiteral("\r\n");
    return text;
}

bool TForm_VerarbeitungEinstellungen::EingabenPruefen()
{
    const QString intervall = ui->EdIntervall->text();
    // An empty interval passes and is simply not stored.
    if (!intervall.isEmpty() && !GanzeZahl(intervall)) {
        Hinweis(QStringLiteral("Das Intervall muss eine ganze Zahl sein."));
        ui->EdIntervall->setFocus();
        return false;
    }
    // This checks the same text that EinstellungenSpeichern will store.
    if (ParameterText(BearbeiteteZeilen()).size() > kKapazitaet) {
        Hinweis(QStringLiteral("Die Parameterzeilen sind zusammen länger als %1 Zeichen.").arg(kKapazitaet));
        return false;
    }
    return true;
}

void TForm_VerarbeitungEinstellungen::EinstellungenSpeichern(t_TaskObjekt &task)
{
    GemeinsameFelderSpeichern(task, ParameterText(BearbeiteteZeilen()));
}

void TForm_VerarbeitungEinstellungen::TaskVerlassen()
{
    ParameterListe.clear();
}

TDV_TaskDialog::t_Standardkommentar TForm_VerarbeitungEinstellungen::StandardkommentarBilden()
{
    QString art;
    // The kind part is built from the optional "new" label plus the checked switch's text, and
    // becomes the second member of the pair.
    if (ui->NurNeue_Schalter->isChecked())
        art = ui->Neue_Label->text() + u' ';
    if (ui->Archive_Schalter->isChecked())
        art += ui->Archive_Schalter->text();
    else if (ui->Temp_Schalter->isChecked())
        art += ui->Temp_Schalter->text();
    // The whole comment reads "<kind> <Der label> <interval> <unit name>", e.g. "<kind> <Der> 5
    // <unit>".
    const QString kommentar = art + u' ' + ui->Der_Label->text() + u' ' + ui->EdIntervall->text() + u' '
                              + ui->ZeitEinheit_AuswahlFeld->currentText();
    return {kommentar, art};
}

void TForm_VerarbeitungEinstellungen::AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler)
{
    // The switches rebuild the comment on click, the interval only once editing finishes.
    Verbinden(ui->NurNeue_Schalter, &QCheckBox::clicked, behandler);
    Verbinden(ui->Temp_Schalter, &QRadioButton::clicked, behandler);
    Verbinden(ui->Archive_Schalter, &QRadioButton::clicked, behandler);
    Verbinden(ui->EdIntervall, &QLineEdit::editingFinished, behandler);
}

// EdIntervallKeyPress: only digits, '.' and backspace are typed into the interval, and
// Enter is dropped (it does not confirm the dialog); other keys that type nothing (the
// arrows) go on as usual.
bool TForm_VerarbeitungEinstellungen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == ui->EdIntervall && ereignis->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        // Enter is swallowed here so it does not reach the dialog.
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter)
            return true;
        const QString text = taste->text();
        // Any single printable character other than a digit or '.' is dropped; keys with no text
        // or with longer text pass through.
        if (text.size() == 1 && text[0].isPrint() && !(text[0] >= u'0' && text[0] <= u'9') && text[0] != u'.')
            return true;
    }
    // Every other event goes to the base filter.
    return TKrForm::eventFilter(objekt, ereignis);
}

void TForm_VerarbeitungEinstellungen::DateiAusgabe_KnopfClick()
{
    const t_Warten warten(*this);
    // The log file's path is handed to the result program as its file.
    ProgrammMitDateiStarten(AnzeigeVerzeichnis + QStringLiteral("LV_Erg.EXE"), ErgebnisProtokoll);
}
