#include "DV_EMailTest.h"

#include "ui_DV_EMailTest.h"

#include "Bytes.h"
#include "Clock.h"
#include "DV_SendMail.h"
#include "Environment.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "KrAnwendung.h"
#include "KurzDatum.h"
#include "Win1252Felder.h"

#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>

TFoSendTestEMail *FoSendTestEMail = nullptr;

namespace {

constexpr int kKurzText = 255;

// The locale's long time format as Windows has it: hours, minutes and seconds, without
// the time zone that Qt's long format adds.
QString LangeZeitFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return format.trimmed();
}

// A read-only edit in the colour of a button face, as a field the operator cannot change.
void Knopfflaeche(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    w->setPalette(p);
}

} // namespace

TFoSendTestEMail::TFoSendTestEMail(QWidget *parent)
    : TKrForm(this, FoSendTestEMail, 0, parent)
{
    FormCreate();
}

TFoSendTestEMail::~TFoSendTestEMail()
{
    FormDestroy();
}

void TFoSendTestEMail::FormCreate()
{
    m_settings = nullptr;
    setWindowTitle(LadeText(11100));
    ui->Label2->setText(LadeText(11101));
    ui->Label1->setText(LadeText(11104));
    ui->Edit2->setText(LadeText(11000));
    Knopfflaeche(ui->Edit2);
    ui->GroupBox5->setTitle(LadeText(11105));
    ui->GroupBox6->setTitle(LadeText(11106));
    ui->GroupBox2->setTitle(LadeText(11107));
    ui->Button1->setText(LadeText(11102));
    ui->Button2->setText(LadeText(11103));
    ui->Button1->setEnabled(false);
    ui->Button2->setEnabled(true);
    ui->Button2->setDefault(true);
    ui->Memo2->setPlainText(LadeText(11001));
    ui->Memo3->setPlainText(LadeText(11002));
    ui->Memo1->clear();

    // The log goes on while a message is on its way.
    WaehrendWartenOffen(ui->GroupBox2);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFoSendTestEMail::Edit1Change);
    connect(ui->Button1, &QPushButton::clicked, this, &TFoSendTestEMail::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::accept);
    // The recipient is remembered in the program INI.
    Win1252FelderBegrenzen(this);
}

void TFoSendTestEMail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each test opens a new form, shown once: the settings are taken at that show.
    if (!m_aktiviert) {
        m_aktiviert = true;
        FormActivate();
    }
}

void TFoSendTestEMail::FormActivate()
{
    if (!m_settings)
        return;
    ui->Edit1->setText(m_settings->TestAddress);
    Edit1Change();
    m_settings->OnStatus = [this](const QString &text) { return LogStatus(text); };
}

// Senden is enabled exactly when the recipient has at least one character before its
// first "@" and at least one after it, and no message is on its way.
void TFoSendTestEMail::Edit1Change()
{
    QString rest = shortstr::cut(ui->Edit1->text(), kKurzText);
    QString vorAt;
    TrenneToken(rest, kKurzText, u'@', vorAt);
    ui->Button1->setEnabled(!Wartet() && !vorAt.isEmpty() && !rest.isEmpty());
}

void TFoSendTestEMail::Button1Click()
{
    if (!m_settings || Wartet())
        return;
    ui->Memo1->clear();
    ui->Button1->setEnabled(false);
    ui->Button2->setEnabled(false);
    // The result is not looked at: the log shows how the sending went. A failure outside
    // the reported steps (Outlook cannot be had) is shown by the application's error
    // display after the wait, once the buttons are enabled again.
    try {
        const t_Warten warten(*this);
        QStringList anhaenge{platform::programFolder() + u'/' + LadeText(11002)};
        (void)SendMail(*m_settings, shortstr::cut(ui->Edit1->text(), kKurzText), LadeText(11000), LadeText(11001),
                       &anhaenge);
    } catch (...) {
        KnoepfeFreigeben();
        TKrAnwendung::AusnahmeAnzeigen();
        return;
    }
    KnoepfeFreigeben();
}

// Senden follows the recipient rule again.
void TFoSendTestEMail::KnoepfeFreigeben()
{
    ui->Button2->setEnabled(true);
    Edit1Change();
}

void TFoSendTestEMail::done(int ergebnis)
{
    // A close refused during a sending remembers nothing.
    if (!Wartet())
        FormClose();
    TDV_Dialog::done(ergebnis);
}

// Only a valid address is remembered.
void TFoSendTestEMail::FormClose()
{
    if (ui->Button1->isEnabled() && m_settings)
        m_settings->TestAddress = shortstr::cut(ui->Edit1->text(), kKurzText);
}

void TFoSendTestEMail::FormDestroy()
{
    if (m_settings)
        m_settings->OnStatus = nullptr;
}

void TFoSendTestEMail::ProtokollZeile(const QString &text)
{
    const QDateTime jetzt = Clock::Instanz().now();
    const QString zeile = KurzDatumText(jetzt.date()) + u' ' + QLocale().toString(jetzt.time(), LangeZeitFormat())
                          + QStringLiteral(": ") + text;
    // A server's answer is shown with its control characters escaped, as the ring log
    // holds them: a CR or an ESC of the peer neither breaks nor hides a line.
    ui->Memo1->appendPlainText(SteuerzeichenMaskiert(zeile, kKurzText));
}

qint32 TFoSendTestEMail::LogStatus(const QString &text)
{
    ProtokollZeile(text);
    return 0;
}

void ShowSendTestEMail(TEmailSettings &settings, QWidget *eltern)
{
    TFoSendTestEMail form(eltern);
    form.SettingsSetzen(&settings);
    form.Zeigen();
}
