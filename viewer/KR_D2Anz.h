#pragma once

#include "KR_Suche.h"
#include "KrForm.h"
#include "SichtTypen.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QLabel;
class TDateiSicht;

namespace Ui {
class TDateiAnzeiger_Form;
}

// The viewer's main window: a tool bar, the display filling the window and a status
// header with the caret's position and the file's size. The tool bar opens another file,
// switches between text and hex display, searches, goes to a line, selects all, copies,
// prints, sets up the printer and changes the tab width and the font. Its texts come from
// the hidden labels of the tool bar, which the language module translates with the text
// base 20600.
class TDateiAnzeiger_Form : public TKrForm<TDateiAnzeiger_Form, QMainWindow, Ui::TDateiAnzeiger_Form> {
    Q_OBJECT
public:
    explicit TDateiAnzeiger_Form(QWidget *parent = nullptr);
    ~TDateiAnzeiger_Form() override;

    // Shows the file when it exists; otherwise says so, beeps and shows an empty display
    // titled with the name. Errors of opening pass out as EFehler.
    bool DateiLaden(const QString &name);
    // Asks for a file with the open dialog, starting at the name, and shows it.
    bool DateiAuswaehlen(const QString &name);

    [[nodiscard]] TDateiSicht &Sicht() const;
    [[nodiscard]] const TSuchDaten &SuchDaten() const { return m_suchDaten; }

    // The open line count as the go-to-line box shows it.
    static constexpr t_Zeile kOffeneAnzahl = 2147483647;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void FormClose();
    void DateiOeffnen_KnopfClick();
    void Drucker_KnopfClick();
    void Drucken_KnopfClick();
    void AllesMarkieren_KnopfClick();
    void ZwischenAblage_KnopfClick();
    void Suchen_KnopfClick();
    void SucheWeiter_KnopfClick();
    void GeheZuZeile_KnopfClick();
    void AnzeigeModus_KnopfClick();
    void TabulatorEinstellen_KnopfClick();
    void SchrifKnopfClick();
    void Viewer1ShowStatus(t_Zeile zeile, int spalte);
    bool SuchenAusfuehren(qint32 kennung, const TSuchDaten &daten, quint8 modus);

    void TitelAktualisieren();
    void KnoepfeAktualisieren();
    void KopierKnopfAktualisieren();
    bool finde(const QString &text, quint8 optionen);
    void nichtGefunden(const QString &text);
    [[nodiscard]] QString eingabe(const QString &titel, const QString &frage, const QString &vorgabe, bool &ok);

    TSuchDaten m_suchDaten;
    bool m_schliessenNachWarten = false; // a close came while the display waited
};
