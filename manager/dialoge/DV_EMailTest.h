#pragma once

#include "EmailSettings.h"
#include "KrForm.h"

#include <QDialog>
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
// show until it is destroyed the settings report to LogStatus, which writes into the
// dialog that the global FoSendTestEMail names. All texts are set by number when the
// form is created; it has no tags.
class TFoSendTestEMail : public TKrForm<TFoSendTestEMail, QDialog, Ui::TFoSendTestEMail> {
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

protected:
    void showEvent(QShowEvent *event) override;
    // Every way of closing (Schliesen, Escape, the close box) passes here.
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

// Opens a new test e-mail dialog for the settings, waits until it is closed and frees
// it. A valid recipient typed in it becomes the settings' TestAddress; the settings have
// no status callback afterwards.
void ShowSendTestEMail(TEmailSettings &settings);

// The status callback the dialog installs: appends the text to the open dialog's log
// (nothing when none is open) and returns 0.
qint32 LogStatus(const QString &text);
