#include "Kr_Eing.h"

#include "ui_Kr_Eing.h"

#include "Bediener.h"
#include "DateiArten.h"
#include "DialogEltern.h"
#include "Fehler.h"
#include "KR_Text.h"
#include "Meldung.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

TDateiPfadMaske *DateiPfadMaske = nullptr;

namespace {

constexpr quint8 kFrageUeberschreiben = 51;

// Applies the filter-change rule to the save dialog's file name. Qt's own dialog
// changes the name's extension to the new filter's when a filter is chosen, before it
// reports the choice; when the choice changed the filter, this puts the name from before
// back and applies the rule to it instead, so that only the five table extensions are
// exchanged. (Choosing the filter already in use keeps Qt's change.)
class FilterWechsel : public QObject {
public:
    FilterWechsel(QFileDialog &dialog, const QStringList &filter)
        : QObject(&dialog), m_filter(filter)
    {
        m_name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *typen = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (!m_name || !typen)
            return;
        // The combo box reports the new index before it reports the activation that makes
        // the dialog change the name.
        connect(typen, &QComboBox::currentIndexChanged, this, [this] {
            m_vorher = m_name->text();
            m_gemerkt = true;
        });
        connect(&dialog, &QFileDialog::filterSelected, this, &FilterWechsel::gewechselt);
    }

private:
    void gewechselt(const QString &filter)
    {
        const QString name = m_gemerkt ? m_vorher : m_name->text();
        m_gemerkt = false;
        m_name->setText(DateiTypGewechselt(name, int(m_filter.indexOf(filter)) + 1));
    }

    QStringList m_filter;
    QLineEdit *m_name = nullptr;
    QString m_vorher;
    bool m_gemerkt = false;
};

} // namespace

TDateiPfadMaske::TDateiPfadMaske(QWidget *parent)
    : TKrForm(this, DateiPfadMaske, 20200, parent)
{
    FormCreate();
}

TDateiPfadMaske::~TDateiPfadMaske() = default;

void TDateiPfadMaske::FormCreate()
{
    m_platzhalterOffen = true;
}

void TDateiPfadMaske::PlatzhalterUebersetzen()
{
    if (!m_platzhalterOffen)
        return;
    m_platzhalterOffen = false;
    t_PlatzhalterWorte worte;
    worte.dateien = ui->Dateien_Label->text();
    worte.daten = ui->Daten_Label->text();
    worte.visualisierungsparameter = ui->Visualisierungsparameter_Label->text();
    DateiArtPlatzhalterErsetzen(worte);
}

void TDateiPfadMaske::FilterIndexErmitteln(quint8 art, const QString &dateiname, quint8 &filterIndex) const
{
    DateiArtFilterIndex(art, dateiname, filterIndex);
}

void TDateiPfadMaske::DateiSpeichernDialog(TPfadAuswahl &auswahl)
{
    Dialog(auswahl, Art::Speichern);
}

void TDateiPfadMaske::DateiOeffnenDialog(TPfadAuswahl &auswahl)
{
    Dialog(auswahl, Art::Oeffnen);
}

void TDateiPfadMaske::Dialog(TPfadAuswahl &auswahl, Art art)
{
    if (auswahl.DateiArt >= kDateiArten)
        throw EFehler(QStringLiteral("Fehler bei Bereichsprüfung"));
    PlatzhalterUebersetzen();
    auswahl.Bestaetigt = false;
    const bool speichern = art == Art::Speichern;

    // Above the window that asks, not above this hidden form.
    QFileDialog dialog(DialogEltern());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    const QLabel *abfrage = speichern ? ui->Abfrage_Label_2 : ui->Abfrage_Label_1;
    dialog.setWindowTitle((DateiArtTitel[auswahl.DateiArt] + u' ').left(kTitelKapazitaet + 1) + abfrage->text());
    // The filter comes before the name: choosing a filter changes the name's extension.
    const QStringList filter = DialogFilter(DateiArtFilter[auswahl.DateiArt]);
    dialog.setNameFilters(filter);
    if (auswahl.FilterIndex < filter.size())
        dialog.selectNameFilter(filter[auswahl.FilterIndex]);
    auswahl.Pfad = VerzeichnisPruefen(auswahl.Pfad);
    if (!speichern && DateinameOhneEndung(auswahl.Dateiname).isEmpty()) {
        dialog.selectFile(QStringLiteral("*.") + DateiEndung(auswahl.Dateiname));
    } else {
        dialog.setDirectory(auswahl.Pfad);
        dialog.selectFile(auswahl.Dateiname);
    }

    dialog.setDefaultSuffix(DateiEndung(auswahl.Dateiname));
    if (speichern)
        new FilterWechsel(dialog, filter);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString datei = dialog.selectedFiles().constFirst();
    TPfadAuswahl gewaehlt = auswahl;
    // What is saved is saved under the very name chosen, which the record must hold; the
    // open dialog takes any file.
    if (speichern) {
        if (!PfadAuswahlUebernehmen(gewaehlt, datei)
            || (QFileInfo::exists(datei) && !Meldung(datei, kFrageUeberschreiben)))
            return;
    } else {
        PfadAuswahlSetzen(gewaehlt, datei);
    }
    auswahl.Pfad = gewaehlt.Pfad;
    auswahl.Dateiname = gewaehlt.Dateiname;
    auswahl.FilterIndex = quint8(std::max<qsizetype>(filter.indexOf(dialog.selectedNameFilter()), 0));
    auswahl.Bestaetigt = true;
}
