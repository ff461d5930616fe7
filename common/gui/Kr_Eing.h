#pragma once

#include "KrForm.h"

#include "PfadAuswahl.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TDateiPfadMaske;
}

// The file dialogs of both programs on a file request record (TPfadAuswahl) and the
// kinds of file of DateiArten.h. The form itself is never shown: its hidden labels carry
// the translatable words (text base 20200), "öffnen" and "speichern" that end the dialog
// titles and the words that replace the placeholders of the kind tables.
//
// Both dialogs set Bestaetigt false, replace Pfad by a usable folder (VerzeichnisPruefen),
// show Qt's own (non-native) file dialog with the kind's title and filters and, when the
// operator accepts a file, set Pfad to its folder (with a trailing separator), Dateiname
// to its name, both whole and as the file system spells them (PfadAuswahlSetzen),
// FilterIndex to the 0-based filter in use, and Bestaetigt true. A cancelled dialog
// changes nothing else. A DateiArt above 6 raises EFehler before anything is shown.
class TDateiPfadMaske : public TKrForm<TDateiPfadMaske, QDialog, Ui::TDateiPfadMaske> {
    Q_OBJECT
public:
    // The first form created becomes DateiPfadMaske.
    explicit TDateiPfadMaske(QWidget *parent = nullptr);
    ~TDateiPfadMaske() override;

    // The save dialog. Changing the filter changes a typed name's extension
    // (DateiTypGewechselt). A file whose folder or name the record cannot hold
    // (PfadAuswahlPasst) is refused with a message; choosing a file that exists asks
    // question 51 of the message catalogue. Either ends the dialog without a file.
    void DateiSpeichernDialog(TPfadAuswahl &auswahl);
    // The open dialog. A Dateiname without a name before its extension opens in the
    // current folder with "*." and the extension as the name, which lists those files.
    void DateiOeffnenDialog(TPfadAuswahl &auswahl);
    // The 0-based filter index of the kind for the name's extension (DateiArtFilterIndex).
    void FilterIndexErmitteln(quint8 art, const QString &dateiname, quint8 &filterIndex) const;
    // Replaces the placeholders of the kind tables with the labels' words, once per form;
    // both dialogs call it first, after the form has been translated.
    void PlatzhalterUebersetzen();

private:
    enum class Art { Oeffnen, Speichern };
    void FormCreate();
    void Dialog(TPfadAuswahl &auswahl, Art art);

    bool m_platzhalterOffen = false;
};

// The program's file dialog form (null while there is none).
extern TDateiPfadMaske *DateiPfadMaske;
