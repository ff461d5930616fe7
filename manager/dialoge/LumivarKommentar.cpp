// The display task dialog's period handling, parameter file head and default comment.

#include "LumivarEinstellungen.h"

#include "ui_DV_TaskDialogTeile.h"
#include "ui_LumivarEinstellungen.h"

#include "AnzeigeDaten.h"
#include "Bytes.h"
#include "DV_ProgrammStart.h"
#include "KR_Text.h"
#include "KonfigVerwaltung.h"
#include "ParameterDatei.h"

#include <QSignalBlocker>

namespace {

// Period codes as ZeitraumCode holds them; ZeitraumUebernehmen takes the period list's index as
// the code without mapping it.
constexpr t_ZeitraumCode kWieEingegeben = 0;
constexpr t_ZeitraumCode kWieGespeichert = 1;
constexpr t_ZeitraumCode kAktuellerTag = 2;
constexpr t_ZeitraumCode kTage = 4;
constexpr t_ZeitraumCode kAktuellerMonat = 8;

} // namespace

// Reacts to a new period choice. The date edits and their buttons take input only for the entered
// period, and are hidden with their labels for the saved one. The month switch shows only for the
// current month, and the day count only for the day period.
void TForm_LumivarEinstellungen::Zeitraum_AuswahlBoxChange()
{
    ZeitraumUebernehmen();
    const bool eingegeben = ZeitraumCode == kWieEingegeben;
    const bool sichtbar = ZeitraumCode != kWieGespeichert;
    for (QWidget *w :
         {static_cast<QWidget *>(ui->StartDatum_Edit), static_cast<QWidget *>(ui->EndDatum_Edit),
          static_cast<QWidget *>(ui->StartDatumAuswahlKnopf), static_cast<QWidget *>(ui->EndDatumAuswahlKnopf)}) {
        w->setEnabled(eingegeben);
        w->setVisible(sichtbar);
    }
    ui->StartDatumLabel->setVisible(sichtbar);
    ui->EndDatumLabel->setVisible(sichtbar);
    ui->VAME_Schalter->setVisible(ZeitraumCode == kAktuellerMonat);
    ui->TageAnz_Edit->setVisible(ZeitraumCode == kTage);
}

void TForm_LumivarEinstellungen::ZeitraumUebernehmen()
{
    const int index = ui->Zeitraum_AuswahlBox->currentIndex();
    // No choice, or the same code again, leaves the dates and the comment as they are, so a
    // repeated change signal does nothing.
    if (index < 0 || index == ZeitraumCode)
        return;
    ZeitraumCode = static_cast<t_ZeitraumCode>(index);
    t_TagNr von = 0;
    t_TagNr bis = 0;
    // When the period yields a date range, both edits are filled from it, and the end edit shows
    // the day before bis. Without a range, the comment is rebuilt only in the query layout.
    if (DatumsBereich(ZeitraumCode, von, bis)) {
        ui->StartDatum_Edit->setText(KurzDatumAusTagNr(von));
        ui->EndDatum_Edit->setText(KurzDatumAusTagNr(static_cast<t_TagNr>(bis - 1)));
        Standardkommentar_Erstellen();
    } else if (Abfragelayout()) {
        Standardkommentar_Erstellen();
    }
}

void TForm_LumivarEinstellungen::ParameterdateiKopfLesen()
{
    const QString text = ui->Parameterdatei_Eingabe->text();
    // Reads only a changed name with the extension VPA, compared regardless of case.
    if (text == LetzteParameterdatei || DateiEndung(text).compare(QStringLiteral("VPA"), Qt::CaseInsensitive) != 0)
        return;
    // Stored before the read, so a file that fails to read is not read again until the name
    // changes.
    LetzteParameterdatei = text;
    const int altInhalt = InhaltIndex();
    int inhalt = altInhalt;
    const int altRelevant = RelevantIndex();
    quint8 relevant = static_cast<quint8>(altRelevant);
    t_TagNr von = kTagNrUngueltig;
    t_TagNr bis = kTagNrUngueltig;
    QString pfad = text;
    if (KonfigVerwaltung)
        KonfigVerwaltung->PfadPlatzhalterErsetzen(pfad, kParameterKapazitaet);
    // A nonzero result leaves the content, the relevance and the dates untouched.
    if (LeseVisualisierungsparameter(pfad, inhalt, relevant, von, bis) != 0)
        return;
    if (inhalt != altInhalt) {
        // Blocks the list's signals so that setting the index does not start its change handling.
        // An index past the list's end clears the choice (-1). The relevance is set only when the
        // content changed.
        const QSignalBlocker b(ui->Inhalt_Auswahl);
        ui->Inhalt_Auswahl->setCurrentIndex(inhalt < ui->Inhalt_Auswahl->count() ? inhalt : -1);
        RelevantSetzen(relevant);
    }
    // The file's dates fill the edits only for the saved period.
    if (ZeitraumCode == kWieGespeichert) {
        ui->StartDatum_Edit->setText(KurzDatumAusTagNr(von));
        ui->EndDatum_Edit->setText(KurzDatumAusTagNr(bis));
    }
}

TDV_TaskDialog::t_Standardkommentar TForm_LumivarEinstellungen::StandardkommentarBilden()
{
    // The head is read first, so the content and dates used below come from the current parameter
    // file.
    ParameterdateiKopfLesen();

    // The export file follows the output: a report is a PDF file.
    const bool bericht = ui->Bericht_Schalter->isChecked();
    ExportDateiSetzen(ExportDateiAnpassen(ui->ExportDatei_Eingabe->text(), bericht ? t_Bericht::Ja : t_Bericht::Nein));

    // The output part.
    const t_AusgabeArt art = AusgabeArtErmitteln();
    QString ausgabe;
    switch (art) {
    case aa_Bildschirm: ausgabe = ui->Bildschirm_Schalter->toolTip(); break;
    case aa_Drucker: ausgabe = ui->Drucker_Schalter->toolTip() + u' ' + ui->Ausgabegeraet_Auswahl->currentText(); break;
    case aa_ExportDatei:
        ausgabe = ui->Export_Schalter->toolTip() + QStringLiteral(": ") + ui->ExportDatei_Eingabe->text();
        break;
    case aa_Bericht:
    case aa_BerichtOG:
        ausgabe = ui->Bericht_Schalter->toolTip() + QStringLiteral(": ") + ui->ExportDatei_Eingabe->text();
        break;
    default: ausgabe = ui->Formular_Schalter->toolTip(); break;
    }
    // The file edit and its two buttons show for the export and both report kinds; the device list
    // shows only for the printer.
    const bool datei = art == aa_ExportDatei || art == aa_Bericht || art == aa_BerichtOG;
    ui->Ausgabegeraet_Auswahl->setVisible(art == aa_Drucker);
    ui->ExportDatei_Eingabe->setVisible(datei);
    ui->AusgabeDateiAuswahlKnopf->setVisible(datei);
    ui->DateiAusgabe_Knopf->setVisible(datei);

    // The period part, and the dates of the current day or the period again.
    QString zeitraum = ui->Zeitraum_AuswahlBox->currentText();
    // For the day period the count goes before the list text: count "3" gives "3 " plus the whole
    // text, while a count of "1" first drops the text's last character.
    if (ZeitraumCode == kTage) {
        const QString tage = ui->TageAnz_Edit->text();
        if (tage == QStringLiteral("1"))
            zeitraum.chop(1);
        zeitraum = tage + u' ' + zeitraum;
    }
    QString daten;
    if (ZeitraumCode == kAktuellerTag) {
        t_TagNr von = 0;
        t_TagNr bis = 0;
        QString fehler;
        // The dates are swapped only when both parse and the start lies after the end, so the
        // comment names them in order.
        if (TagNrAusKurzDatum(ui->StartDatum_Edit->text(), von, fehler)
            && TagNrAusKurzDatum(ui->EndDatum_Edit->text(), bis, fehler) && von > bis) {
            const QString t = ui->StartDatum_Edit->text();
            ui->StartDatum_Edit->setText(ui->EndDatum_Edit->text());
            ui->EndDatum_Edit->setText(t);
        }
        daten = u' ' + ui->StartDatumLabel->toolTip() + u' ' + ui->StartDatum_Edit->text() + u' '
                + ui->EndDatumLabel->toolTip() + u' ' + ui->EndDatum_Edit->text();
    } else {
        daten = QStringLiteral("; ") + zeitraum;
    }

    // Editing is offered only when the parameter file exists, with the date placeholders in its
    // name left as they are.
    teile->Bearbeiten_Knopf->setEnabled(
        DateiVorhanden(ui->Parameterdatei_Eingabe->text(), t_Datumsplatzhalter::Bleiben));

    QString kommentar;
    // The query layout names only the period. Otherwise file, content, dates or period, and output
    // are joined.
    if (Abfragelayout())
        kommentar = ui->ZeitraumEingabe_Box->title() + QStringLiteral(": ") + zeitraum;
    else
        kommentar = ui->Parameterdatei_Eingabe->text() + QStringLiteral(": ") + ui->Inhalt_Auswahl->currentText()
                    + daten + QStringLiteral("; ") + ausgabe;
    ui->MitGrafik_Schalter->setVisible(bericht);
    // The comment is cut to kParameterKapazitaet; the second element stays empty.
    return {shortstr::cut(kommentar, kParameterKapazitaet), std::nullopt};
}
