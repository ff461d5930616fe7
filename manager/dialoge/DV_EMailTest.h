#pragma once

#include "DV_Dialog.h"
#include "EmailSettings.h"
#include "KrForm.h"

#include <QString>

namespace Ui {
class TFoSendTestEMail;
}

// The test e-mail dialog: sends a fixed test message (subject text 11000, body text
// 11001) with the fixed attachment "TESTANHANG.TXT" of the program folder (text 11002)
// to the address the operator types, through the settings it was opened for, and shows
// the sending steps as a transfer log, one line per status text, each with date and time.
//
// It is the only place that gives a settings object a status callback: from its first
// show until it is destroyed the settings report to this dialog's LogStatus, whichever
// form the global FoSendTestEMail names. While a message is on its way the dialog waits
// (TDV_Dialog): it stays open and only the transfer log goes on. All texts are set by
// number when the form is created; it has no tags.
class TFoSendTestEMail : public TKrForm<TFoSendTestEMail, TDV_Dialog, Ui::TFoSendTestEMail> {
    Q_OBJECT
public:
    // The first form created becomes FoSendTestEMail.
    explicit TFoSendTestEMail(QWidget *parent = nullptr);
    ~TFoSendTestEMail() override;

    // The settings the dialog sends with (not owned; they must outlive the form). Set
    // before the form is shown.
    void SettingsSetzen(TEmailSettings *settings) { m_settings = settings; }

    // Appends a line to the transfer log: the current date and time (short date, long
    // time of the locale), ": " and the text, cut to 255 characters.
    void ProtokollZeile(const QString &text);

    // The status callback the dialog installs: appends the text to this dialog's log and
    // returns 0.
    qint32 LogStatus(const QString &text);

    // Shows the dialog modally until it is closed.
    void Zeigen() { ModalZeigen(); }

protected:
    void showEvent(QShowEvent *event) override;
    // Every way of closing (Schliesen, Escape, the close box) passes here; refused while a
    // message is on its way.
    void done(int ergebnis) override;

private:
    void FormCreate();
    void FormActivate();
    void Edit1Change();
    void Button1Click();
    void KnoepfeFreigeben();
    void FormClose();
    void FormDestroy();

    TEmailSettings *m_settings = nullptr;
    bool m_aktiviert = false;
};

// The open test e-mail dialog (null while there is none).
extern TFoSendTestEMail *FoSendTestEMail;

// Opens a new test e-mail dialog for the settings above the window that opens it (its
// parent), waits until it is closed and frees it. A valid recipient typed in it becomes
// the settings' TestAddress; the settings have no status callback afterwards.
void ShowSendTestEMail(TEmailSettings &settings, QWidget *eltern);
