#pragma once

#include "KrForm.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class tKalenderForm;
}

// The date picker of the date fields: a month calendar with buttons that step a month
// or a year, OK and Abbruch. The caption shows the chosen date in the short date format
// (KurzDatum.h). Translated with the text base 20500.
class tKalenderForm : public TKrForm<tKalenderForm, QDialog, Ui::tKalenderForm> {
    Q_OBJECT
public:
    // The first form created becomes KalenderForm.
    explicit tKalenderForm(QWidget *parent = nullptr);
    ~tKalenderForm() override;

    // Shows the calendar on the date of the text (short date format) and waits. True when
    // the operator chose a date with OK: the text then holds it in the short date format,
    // cut to the capacity. On Abbruch or the close box the text stays and the result is
    // false. Throws EFehler before anything is shown when the text is no date.
    bool ZeigeKalender(QString &datumText, int kapazitaet = 255);

    void SetDatum(const QDate &datum);
    [[nodiscard]] QDate Datum() const;

private:
    void FormCreate();
    void Kalender1Change();
    void IncMonat_KnopfClick();
    void DecMonat_KnopfClick();
    void IncJahr_KnopfClick();
    void DecJahr_KnopfClick();

};

// The program's calendar form (null while there is none).
extern tKalenderForm *KalenderForm;
