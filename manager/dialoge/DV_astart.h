#pragma once

#include "KrForm.h"

#include <QDialog>
#include <QString>

struct t_AutoStartSatz;

namespace Ui {
class TFrmAutomatischerProgrammstart;
}

// The automatic-start dialog: when the task list runs by itself (not at all, at a start
// date and time repeated by an interval, or at those times only when a watched data file
// has changed), the watched file mask and the special task list of automatic runs. It
// edits the record it is given and, in the configuration record, the watched mask and the
// special list. Translated with the text base 6100.
//
// Dates are shown and read in Datumsmaske: "dd.mm.yyyy", or "mm/dd/yyyy" when the
// locale's short date format has no "."; the record always holds "dd.mm.yyyy".
class TFrmAutomatischerProgrammstart
    : public TKrForm<TFrmAutomatischerProgrammstart, QDialog, Ui::TFrmAutomatischerProgrammstart> {
    Q_OBJECT
public:
    explicit TFrmAutomatischerProgrammstart(QWidget *parent = nullptr);
    ~TFrmAutomatischerProgrammstart() override;

    // Shows the dialog on the record and waits. OK checks the interval, the date and the
    // time first: a value that does not read keeps the dialog open with a message. False
    // when cancelled; then nothing is stored.
    bool Ausfuehren(t_AutoStartSatz &satz);

    [[nodiscard]] const QString &Datumsmaske() const { return m_datumsmaske; }

    // The dialog's date conversions: a "dd.mm.yyyy" text into the mask and back, a mask
    // text into the locale's short date format and back. A text that does not convert
    // stays as it is.
    [[nodiscard]] QString DatumInMaske(const QString &text) const;
    [[nodiscard]] QString MaskeInDatum(const QString &text) const;
    [[nodiscard]] QString MaskeInLokal(const QString &text) const;
    [[nodiscard]] QString LokalInMaske(const QString &text) const;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void DatumsmaskeSetzen();
    // Moves the start of the date and time fields past now by the interval (fields valid);
    // month steps go to the day of the month monatstag (0: the start's own day).
    void StartterminPruefen(quint8 monatstag);
    // Checks interval, date and time before anything is stored; shows what is wrong.
    [[nodiscard]] bool EingabenPruefen();
    void OkKnopfClick();

    void AutoStart_Modus_AuswahlChange();
    [[nodiscard]] bool EdIntervallKeyPress(const QString &zeichen) const;
    void EdIntervallClick();
    void EdZeitExit();
    void EdDatumExit();
    void StartDatumAuswahlKnopfClick();
    void AutoKonfig_SchalterClick();
    void Tasklistei_AuswahlKnopfClick();
    void BitBtn1Click();

    [[nodiscard]] QString DatumFeld() const;
    [[nodiscard]] QString ZeitFeld() const;

    QString m_datumsmaske = QStringLiteral("dd.mm.yyyy");
};

// The program's automatic-start dialog (null while there is none).
extern TFrmAutomatischerProgrammstart *FrmAutomatischerProgrammstart;
