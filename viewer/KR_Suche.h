#pragma once

#include "KrForm.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QPushButton;

namespace Ui {
class TSuchen_Form;
}

// The search record that the search dialog edits and its caller keeps.
struct TSuchDaten {
    quint8 Optionen = 0; // t_SuchDatenOption bits
    QString SuchText;    // at most 80 characters
    QString ErsetzText;  // at most 80 characters
};

enum t_SuchDatenOption : quint8 {
    sd_Rueckwaerts = 1,
    sd_SchreibweiseBeachten = 2,
    sd_AbAnfang = 4,
    sd_Konvertieren = 8, // read from a check box that stays hidden
};

// The search callback: (identifier, search record, mode; 1 = search) -> found.
using TSuchEreignis = std::function<bool(qint32 kennung, const TSuchDaten &daten, quint8 modus)>;

// The viewer's search dialog. It stays open beside the main window and hands the record to
// its caller's callback each time "&Suchen" is pressed; the answer switches the
// "Weitersuchen" button, which the caller connects to its own handler. Translated with the
// text base 20700.
class TSuchen_Form : public TKrForm<TSuchen_Form, QDialog, Ui::TSuchen_Form> {
    Q_OBJECT
public:
    static constexpr int kTextLaenge = 80;
    enum class t_Ersetzen { Nein, Ja };

    // The first form created becomes Suchen_Form.
    explicit TSuchen_Form(QWidget *parent = nullptr);
    ~TSuchen_Form() override;

    static void SuchDatenLoeschen(TSuchDaten &daten);

    // Loads the record into the controls and shows the dialog: with a callback modeless
    // (the result is 0 then), without one modal, filling the record when "&Suchen" closes
    // it (result 1). An empty caption becomes the search button's caption without "&".
    quint8 Ausfuehren(TSuchDaten &daten, qint32 kennung, const QString &titel, t_Ersetzen ersetzen,
                      TSuchEreignis rueckruf);

    // The record as the controls show it, the texts cut to 80 characters.
    void OptionenLesen(TSuchDaten &daten) const;

    // Enables or disables "Weitersuchen" and brings the dialog to the front.
    void WeiterSuchenFreigeben(bool freigeben);

    [[nodiscard]] QPushButton *WeiterSuchenKnopf() const;

private:
    void Suchen_KnopfClick();
    void RueckwaertsSuchen_SchalterClick(bool gewaehlt);
    void GlobaleSuche_SchalterClick(bool gewaehlt);
    void nachVorne();

    quint8 m_ergebnis = 0;
    TSuchEreignis m_rueckruf;
    qint32 m_kennung = 0;
};

// The program's search dialog (null while there is none).
extern TSuchen_Form *Suchen_Form;
