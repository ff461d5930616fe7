#include "KalenderForm.h"

#include "ui_KalenderForm.h"

#include "Clock.h"
#include "DialogEltern.h"
#include "KurzDatum.h"

#include <QStyle>

tKalenderForm *KalenderForm = nullptr;

tKalenderForm::tKalenderForm(QWidget *parent)
    : TKrForm(this, KalenderForm, 20500, parent)
{
    FormCreate();
}

tKalenderForm::~tKalenderForm() = default;

void tKalenderForm::FormCreate()
{
    ui->BitBtn5->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn6->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(ui->Kalender1, &QCalendarWidget::selectionChanged, this, &tKalenderForm::Kalender1Change);
    connect(ui->IncMonat_Knopf, &QToolButton::clicked, this, &tKalenderForm::IncMonat_KnopfClick);
    connect(ui->DecMonat_Knopf, &QToolButton::clicked, this, &tKalenderForm::DecMonat_KnopfClick);
    connect(ui->IncJahr_Knopf, &QToolButton::clicked, this, &tKalenderForm::IncJahr_KnopfClick);
    connect(ui->DecJahr_Knopf, &QToolButton::clicked, this, &tKalenderForm::DecJahr_KnopfClick);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    ui->Kalender1->setSelectedDate(Clock::Instanz().today());
    Kalender1Change();
}

bool tKalenderForm::ZeigeKalender(QString &datumText, int kapazitaet)
{
    SetDatum(KurzDatumLesen(datumText));
    const t_UeberDemOeffner ueber(*this);
    if (exec() != QDialog::Accepted)
        return false;
    // The caption may have been replaced by a translation; the date is the calendar's.
    datumText = KurzDatumText(Datum()).left(kapazitaet);
    return true;
}

void tKalenderForm::SetDatum(const QDate &datum)
{
    ui->Kalender1->setSelectedDate(datum);
    ui->Kalender1->setCurrentPage(datum.year(), datum.month());
    // The calendar reports no change for the date it holds already, and a translation may
    // have replaced the caption since: the caption follows the date in any case.
    Kalender1Change();
}

QDate tKalenderForm::Datum() const
{
    return ui->Kalender1->selectedDate();
}

void tKalenderForm::Kalender1Change()
{
    setWindowTitle(KurzDatumText(Datum()));
}

// QDate keeps the day where the target month has it and otherwise takes the month's last
// day; a year step from 29 February lands on 28 February.
void tKalenderForm::IncMonat_KnopfClick()
{
    SetDatum(Datum().addMonths(1));
}

void tKalenderForm::DecMonat_KnopfClick()
{
    SetDatum(Datum().addMonths(-1));
}

void tKalenderForm::IncJahr_KnopfClick()
{
    SetDatum(Datum().addYears(1));
}

void tKalenderForm::DecJahr_KnopfClick()
{
    SetDatum(Datum().addYears(-1));
}
