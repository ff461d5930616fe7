#pragma once

#include "DV_Dialog.h"
#include "EmailSettings.h"
#include "KrForm.h"

#include <array>

class QLineEdit;
struct t_KonfigSatz;

namespace Ui {
class TFoSettingsDV;
}

// The options dialog, text base 6200. The page "Dateien" edits the sibling programs'
// paths, the resolution of dropped shortcuts and the catch-up minutes of the automatic
// start (all in the configuration record); the page "eMail" edits the sending method and
// the account of the program's e-mail settings, with a test that sends with the values on
// the page before they are stored. Every opening loads all controls anew, so a cancelled
// edit leaves no trace, except the test address that a test remembered. While its test
// dialog is open the dialog waits for it (TDV_Dialog) and cannot be closed.
class TFoSettingsDV : public TKrForm<TFoSettingsDV, TDV_Dialog, Ui::TFoSettingsDV> {
    Q_OBJECT
public:
    // The first form created becomes FoSettingsDV.
    explicit TFoSettingsDV(QWidget *parent = nullptr);
    ~TFoSettingsDV() override;

    // Loads the pages from the record and the settings and shows the dialog modally. On
    // OK the page is stored back into both and the result is true, whatever the automatic
    // mode, so that the caller applies the new options at once; on Abbruch nothing is
    // stored and the result is false. The task list folder shown is never stored. The
    // catch-up minutes change only to a whole number of at least 1. A sending method
    // outside 0 to 2 shows no choice and stays as it was unless the operator picks one.
    // While the dialog is shown already it is neither loaded nor shown again: a beep and
    // false.
    bool OptionenBearbeiten(t_KonfigSatz &konfiguration, TEmailSettings &settings);

    // The help context that the help button asks for.
    int HilfeKontext = 0;

    // OK: refused while the test dialog is open; else closes the dialog unless a field
    // holds characters that Windows-1252 has not (Win1252Felder.h).
    void accept() override;

signals:
    // The help button asks the application's help for this form's context.
    void HilfeAngefordert(int kontext);

private:
    void FormCreate();
    void Laden(const t_KonfigSatz &konfiguration, const TEmailSettings &settings);
    void Speichern(t_KonfigSatz &konfiguration, TEmailSettings &settings) const;
    // The chosen sending method, -1 while none is chosen.
    [[nodiscard]] int GewaehltesVerfahren() const;
    void VerfahrenSetzen(int sendVia);
    void Pfad_Auswahl();
    void rgSendViaClick();
    void btHelpClick();
    void btTestClick();

    // edLumivarPath, edCorbaltPath, edQuessaPath, edMirtonelPath, edKonfigPath.
    std::array<QLineEdit *, 5> m_pfadEdits{};
    // edFromAddr, edFromName, edHost, edUser, edPassword.
    std::array<QLineEdit *, 5> m_mailEdits{};
    // The settings being edited, while OptionenBearbeiten runs.
    TEmailSettings *m_settings = nullptr;
};

// The program's options form (null while there is none).
extern TFoSettingsDV *FoSettingsDV;
