#include "DV_Opt.h"

#include "ui_DV_Opt.h"

#include "Bytes.h"
#include "DV_EMailTest.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "SelectFile.h"
#include "Win1252Felder.h"

#include <QButtonGroup>
#include <QPalette>
#include <QStyle>

TFoSettingsDV *FoSettingsDV = nullptr;

namespace {

constexpr int kKurzText = 255;

// Which mail edits each sending method lets the operator change, in the order of the
// mail edits (sender address, sender name, host, user, password).
constexpr std::array<std::array<bool, 5>, 3> kMailEditsAn = {{
    {false, false, false, false, false}, // 0 Outlook
    {true, true, true, true, true},      // 1 SMTP
    {false, false, true, true, true},    // 2 the local mail system
}};

// "On" is a writable edit in the window colour, "off" a read-only one in the colour of a
// button face; the text stays either way.
void EditSchalten(QLineEdit *edit, bool an)
{
    edit->setReadOnly(!an);
    QPalette p = edit->parentWidget()->palette();
    if (!an)
        p.setColor(QPalette::Base, p.color(QPalette::Button));
    edit->setPalette(p);
}

} // namespace

TFoSettingsDV::TFoSettingsDV(QWidget *parent)
    : TKrForm(this, FoSettingsDV, 6200, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    FormCreate();
}

TFoSettingsDV::~TFoSettingsDV() = default;

void TFoSettingsDV::FormCreate()
{
    m_pfadEdits = {ui->edLumivarPath, ui->edCorbaltPath, ui->edQuessaPath, ui->edMirtonelPath, ui->edKonfigPath};
    m_mailEdits = {ui->edFromAddr, ui->edFromName, ui->edHost, ui->edUser, ui->edPassword};
    ui->PageControl1->setCurrentIndex(0);
    ui->rgSendVia->setTitle(LadeText(6240));
    ui->SendViaGruppe->setId(ui->rbOutlook, 0);
    ui->SendViaGruppe->setId(ui->rbSmtp, 1);
    ui->SendViaGruppe->setId(ui->rbMapi, 2);
    ui->rbOutlook->setText(LadeText(6241));
    ui->rbSmtp->setText(LadeText(6242));
    ui->rbMapi->setText(LadeText(6243));
    ui->GroupBox1->setTitle(LadeText(6244));
    ui->GroupBox3->setTitle(LadeText(6247));

    // The selection buttons show a picture: the translation gives tool buttons only a hint.
    const QIcon ordnerBild = style()->standardIcon(QStyle::SP_DirOpenIcon);
    ui->DatenPfad_Knopf->setIcon(ordnerBild);
    for (QToolButton *knopf : {ui->Lumivar_AuswahlKnopf, ui->Corbalt_AuswahlKnopf, ui->QuesSA_AuswahlKnopf,
                               ui->Mirtonel_AuswahlKnopf, ui->Konfig_AuswahlKnopf}) {
        knopf->setIcon(ordnerBild);
        connect(knopf, &QToolButton::clicked, this, &TFoSettingsDV::Pfad_Auswahl);
    }
    connect(ui->SendViaGruppe, &QButtonGroup::idClicked, this, &TFoSettingsDV::rgSendViaClick);
    connect(ui->btHelp, &QPushButton::clicked, this, &TFoSettingsDV::btHelpClick);
    connect(ui->btTest, &QPushButton::clicked, this, &TFoSettingsDV::btTestClick);
    connect(ui->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The paths go into the configuration file, the mail settings into the program INI.
    Win1252FelderBegrenzen(this);
}

void TFoSettingsDV::accept()
{
    // While its test dialog is open OK is refused before anything is checked (TDV_Dialog).
    if (Wartet() || Win1252FelderPruefen(this))
        TDV_Dialog::accept();
}

bool TFoSettingsDV::OptionenBearbeiten(t_KonfigSatz &konfiguration, TEmailSettings &settings)
{
    if (!ZeigenErlaubt())
        return false;
    m_settings = &settings;
    Laden(konfiguration, settings);
    const bool bestaetigt = ModalZeigen() == QDialog::Accepted;
    m_settings = nullptr;
    if (!bestaetigt)
        return false;
    Speichern(konfiguration, settings);
    return true;
}

void TFoSettingsDV::Laden(const t_KonfigSatz &konfiguration, const TEmailSettings &settings)
{
    ui->ParaPfadName_EditFeld->setText(konfiguration.ListenPfad);
    const QString pfade[] = {konfiguration.LumivarProgramm, konfiguration.CorbaltProgramm,
                             konfiguration.QuessaProgramm, konfiguration.MirtonelProgramm};
    for (size_t i = 0; i < std::size(pfade); ++i)
        m_pfadEdits[i]->setText(pfade[i]);
    ui->Konfig_Label->hide();
    ui->edKonfigPath->hide();
    ui->Konfig_AuswahlKnopf->hide();
    ui->LinksAufloesen_Schalter->setChecked(konfiguration.LinksAufloesen);
    ui->Nachhol_Edit->setText(QString::number(konfiguration.NachholMinuten));

    VerfahrenSetzen(settings.SendVia);
    rgSendViaClick();
    ui->edFromAddr->setText(LeerzeichenEntfernen(settings.FromAddress));
    ui->edFromName->setText(settings.SenderAddress);
    ui->edHost->setText(settings.Host);
    ui->edUser->setText(settings.UserName);
    ui->edPassword->setText(settings.Password);
}

void TFoSettingsDV::Speichern(t_KonfigSatz &konfiguration, TEmailSettings &settings) const
{
    QString *pfade[] = {&konfiguration.LumivarProgramm, &konfiguration.CorbaltProgramm,
                        &konfiguration.QuessaProgramm, &konfiguration.MirtonelProgramm};
    for (size_t i = 0; i < std::size(pfade); ++i)
        *pfade[i] = shortstr::cut(m_pfadEdits[i]->text(), kKurzText);
    konfiguration.LinksAufloesen = ui->LinksAufloesen_Schalter->isChecked();
    // The catch-up window is at least a minute: anything else keeps the minutes stored.
    bool zahl = false;
    const int minuten = ui->Nachhol_Edit->text().trimmed().toInt(&zahl);
    if (zahl && minuten >= 1)
        konfiguration.NachholMinuten = minuten;

    if (const int verfahren = GewaehltesVerfahren(); verfahren >= 0)
        settings.SendVia = verfahren;
    settings.FromAddress = shortstr::cut(ui->edFromAddr->text(), kKurzText);
    settings.SenderAddress = shortstr::cut(ui->edFromName->text(), kKurzText);
    settings.Host = shortstr::cut(ui->edHost->text(), kKurzText);
    settings.UserName = shortstr::cut(ui->edUser->text(), kKurzText);
    settings.Password = shortstr::cut(ui->edPassword->text(), kKurzText);
}

int TFoSettingsDV::GewaehltesVerfahren() const
{
    return ui->SendViaGruppe->checkedId();
}

// A method outside 0 to 2 leaves every choice unchecked.
void TFoSettingsDV::VerfahrenSetzen(int sendVia)
{
    QAbstractButton *knopf = ui->SendViaGruppe->button(sendVia);
    if (knopf) {
        knopf->setChecked(true);
        return;
    }
    ui->SendViaGruppe->setExclusive(false);
    for (QAbstractButton *k : ui->SendViaGruppe->buttons())
        k->setChecked(false);
    ui->SendViaGruppe->setExclusive(true);
}

// Without a known method chosen every mail edit stays writable.
void TFoSettingsDV::rgSendViaClick()
{
    const int verfahren = GewaehltesVerfahren();
    for (size_t i = 0; i < m_mailEdits.size(); ++i)
        EditSchalten(m_mailEdits[i], verfahren < 0 || kMailEditsAn[size_t(verfahren)][i]);
}

// The button's tag picks the edit: 8 display, 9 administration, 10 evaluation, 11
// processing program.
void TFoSettingsDV::Pfad_Auswahl()
{
    const auto *knopf = qobject_cast<QWidget *>(sender());
    const int index = knopf ? knopf->property("tag").toInt() - 8 : -1;
    if (index < 0 || index > 3)
        return;
    (void)SelectFileToEdit(21000, 21001, *m_pfadEdits[size_t(index)], /*quote=*/false, AktuellePlatzhalterWerte());
}

void TFoSettingsDV::btHelpClick()
{
    emit HilfeAngefordert(HilfeKontext);
}

// The test sends with the page as it stands; of the test only the remembered test
// address reaches the program's settings.
void TFoSettingsDV::btTestClick()
{
    // The settings of this show; the test dialog's wait keeps the show open until it
    // has returned.
    TEmailSettings *const settings = m_settings;
    if (!settings)
        return;
    const t_Warten warten(*this);
    TEmailSettings test;
    const int verfahren = GewaehltesVerfahren();
    test.SendVia = verfahren >= 0 ? verfahren : settings->SendVia;
    test.FromAddress = ui->edFromAddr->text();
    test.SenderAddress = ui->edFromName->text();
    test.Host = ui->edHost->text();
    test.UserName = ui->edUser->text();
    test.Password = ui->edPassword->text();
    test.TestAddress = settings->TestAddress;
    ShowSendTestEMail(test, this);
    settings->TestAddress = test.TestAddress;
}
