/*
 * Holds the dialog for the automatic program start. Ausfuehren fills the fields from a
 * t_AutoStartSatz and the global configuration, runs the dialog modally and writes the fields back
 * only when it is accepted. Dates are shown in a mask that follows the short-date format, either
 * dd.mm.yyyy or mm/dd/yyyy, but are stored as dd.mm.yyyy, and the helper methods convert between
 * the two and the locale's short text. The mode drives which groups are visible and the window
 * height. OK checks the Win1252 fields and then the schedule fields; an event filter limits
 * interval keys and checks time and date when those fields lose focus.
 */
#include "DV_astart.h"

#include "ui_DV_astart.h"

#include "AutoStart.h"
#include "Bediener.h"
#include "Clock.h"
#include "BrowseForFolder.h"
#include "Fehler.h"
#include "KR_Datum.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "KalenderForm.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "KurzDatum.h"
#include "ProgrammPfade.h"
#include "SelectFile.h"
#include "Win1252Felder.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

TFrmAutomatischerProgrammstart *FrmAutomatischerProgrammstart = nullptr;

namespace {

// This is the format of the stored StartDatum, whatever mask is shown.
constexpr QStringView kDatumFormat = u"dd.mm.yyyy";
constexpr QStringView kZeitMaske = u"hh:mm:ss";

// The fields' input masks. The positions that the operator may leave open are the first
// digits of day, month and hour; blanks read as blanks.
const QString kZeitEingabemaske = QStringLiteral("09:99:99;_");

// Seconds of a "hh:mm:ss" text within one day (00:00:00 to 23:59:59); -1 otherwise.
qint32 ZeitLesen(const QString &text)
{
    qint32 h = 0;
    qint32 m = 0;
    qint32 s = 0;
    // "07:30:15" gives 7·3600 + 30·60 + 15 = 27015; "24:00:00" is rejected.
    if (!ZeitTextInHMS(kZeitMaske, text, h, m, s) || h > 23 || m > 59 || s > 59)
        return -1;
    return h * 3600 + m * 60 + s;
}

void Warnen(const QString &text)
{
    t_Bediener::Instanz().Nachricht({text, {}, t_Symbol::Warnung, kn_Ok, kn_Ok});
}

} // namespace

// Only dialog, system menu, minimize and title hints are given.
TFrmAutomatischerProgrammstart::TFrmAutomatischerProgrammstart(QWidget *parent)
    : TKrForm(this, FrmAutomatischerProgrammstart, 6100, parent,
              Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint)
{
    // Both combo boxes run the same handler, so a unit change also re-runs the layout.
    connect(ui->AutoStart_Modus_Auswahl, &QComboBox::currentIndexChanged, this,
            &TFrmAutomatischerProgrammstart::AutoStart_Modus_AuswahlChange);
    connect(ui->ZeitEinheit_AuswahlFeld, &QComboBox::currentIndexChanged, this,
            &TFrmAutomatischerProgrammstart::AutoStart_Modus_AuswahlChange);
    connect(ui->StartDatumAuswahlKnopf, &QToolButton::clicked, this,
            &TFrmAutomatischerProgrammstart::StartDatumAuswahlKnopfClick);
    connect(ui->AutoKonfig_Schalter, &QCheckBox::clicked, this,
            &TFrmAutomatischerProgrammstart::AutoKonfig_SchalterClick);
    connect(ui->Tasklistei_AuswahlKnopf, &QToolButton::clicked, this,
            &TFrmAutomatischerProgrammstart::Tasklistei_AuswahlKnopfClick);
    connect(ui->BitBtn1, &QToolButton::clicked, this, &TFrmAutomatischerProgrammstart::BitBtn1Click);
    connect(ui->OkKnopf, &QPushButton::clicked, this, &TFrmAutomatischerProgrammstart::OkKnopfClick);
    connect(ui->AbbruchKnopf, &QPushButton::clicked, this, &QDialog::reject);
    ui->EdZeit->setInputMask(kZeitEingabemaske);
    ui->EdIntervall->installEventFilter(this);
    ui->EdZeit->installEventFilter(this);
    ui->EdDatum->installEventFilter(this);
    // The special list and the watched mask go into the configuration file.
    Win1252FelderBegrenzen(this);
}

TFrmAutomatischerProgrammstart::~TFrmAutomatischerProgrammstart() = default;

// --- dates in the mask ------------------------------------------------------------------

void TFrmAutomatischerProgrammstart::DatumsmaskeSetzen()
{
    // A short-date format containing '.' gives dd.mm.yyyy; any other format gets mm/dd/yyyy.
    const bool punkt = KurzDatumFormat().contains(u'.');
    m_datumsmaske = punkt ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("mm/dd/yyyy");
    // The input mask follows the same choice, and the tooltip shows the expected order.
    ui->EdDatum->setInputMask(punkt ? QStringLiteral("09.09.9999;_") : QStringLiteral("09/09/9999;_"));
    ui->EdDatum->setToolTip(m_datumsmaske);
}

QString TFrmAutomatischerProgrammstart::DatumInMaske(const QString &text) const
{
    const t_TagNr tag = DatumTextInTagNr(kDatumFormat, text);
    // An unreadable stored date is shown unchanged rather than blanked.
    return tag == kTagNrUngueltig ? text : TagNrInDatumText(m_datumsmaske, tag);
}

QString TFrmAutomatischerProgrammstart::MaskeInDatum(const QString &text) const
{
    const t_TagNr tag = DatumTextInTagNr(m_datumsmaske, text);
    // An unreadable field is returned unchanged.
    return tag == kTagNrUngueltig ? text : TagNrInDatumText(kDatumFormat, tag);
}

QString TFrmAutomatischerProgrammstart::MaskeInLokal(const QString &text) const
{
    qint32 d = 0;
    qint32 m = 0;
    qint32 y = 0;
    // An invalid or unreadable date is returned as is, as is one the locale cannot format.
    if (!DatumTextInDatum(m_datumsmaske, text, d, m, y) || !DatumGueltig(d, m, y))
        return text;
    const QString lokal = KurzDatumText(QDate(y, m, d));
    return lokal.isEmpty() ? text : lokal;
}

QString TFrmAutomatischerProgrammstart::LokalInMaske(const QString &text) const
{
    // KurzDatumLesen may throw EFehler; the field then keeps the text unchanged.
    try {
        const QDate datum = KurzDatumLesen(text);
        if (!DatumGueltig(datum.day(), datum.month(), datum.year()))
            return text;
        return DatumInDatumText(m_datumsmaske, datum.day(), datum.month(), datum.year());
    } catch (const EFehler &) {
        return text;
    }
}

// The fields as shown, with the blanks of open positions as blanks, so that they read
// with the masks.
QString TFrmAutomatischerProgrammstart::DatumFeld() const
{
    // displayText holds '_' at open mask positions; turning them into blanks lets the date and
    // time readers parse the field.
    return ui->EdDatum->displayText().replace(u'_', u' ');
}

QString TFrmAutomatischerProgrammstart::ZeitFeld() const
{
    return ui->EdZeit->displayText().replace(u'_', u' ');
}

// --- the run of the dialog ------------------------------------------------------------------

bool TFrmAutomatischerProgrammstart::Ausfuehren(t_AutoStartSatz &satz)
{
    // 1. Hints.
    ui->AutoStart_Modus_Auswahl->setToolTip(ui->Start_Box->toolTip());
    ui->EdZeit->setToolTip(ui->Zeit_Label->toolTip());
    // The date mask must be known before step 3 writes the dates into the field.
    DatumsmaskeSetzen();

    // 2. The lists from their hidden lists; the mode.
    const auto fuellen = [](QComboBox *auswahl, QListWidget *liste) {
        // Blocking keeps clearing and refilling from firing AutoStart_Modus_AuswahlChange.
        const QSignalBlocker sperre(auswahl);
        auswahl->clear();
        for (int i = 0; i < liste->count(); ++i)
            auswahl->addItem(liste->item(i)->text());
    };
    fuellen(ui->AutoStart_Modus_Auswahl, ui->StartModusAuswahl_Liste);
    fuellen(ui->ZeitEinheit_AuswahlFeld, ui->ZeitEinheit_Liste);
    {
        const QSignalBlocker sperre(ui->AutoStart_Modus_Auswahl);
        // A stored mode beyond the list selects nothing; the handler is then run once by hand,
        // because its signal was blocked.
        ui->AutoStart_Modus_Auswahl->setCurrentIndex(satz.Modus < ui->AutoStart_Modus_Auswahl->count() ? satz.Modus : -1);
    }
    AutoStart_Modus_AuswahlChange();

    // 3. The start, or the next full ten minutes from now on first use.
    if (!satz.StartDatum.isEmpty()) {
        ui->EdZeit->setText(satz.StartZeit);
        ui->EdDatum->setText(DatumInMaske(satz.StartDatum));
    } else {
        // With no stored start, the suggestion comes from the current day and time.
        const t_Termin vorschlag = NaechsteZehnMinuten({HeuteTagNr(), JetztSekunden()});
        ui->EdZeit->setText(SekundenInZeitText(kZeitMaske, vorschlag.Sekunden));
        ui->EdDatum->setText(TagNrInDatumText(m_datumsmaske, vorschlag.Tag));
    }

    // 4. Interval and unit.
    ui->EdIntervall->setText(QString::number(satz.Intervall));
    {
        const QSignalBlocker sperre(ui->ZeitEinheit_AuswahlFeld);
        // A unit beyond ze_Monate selects nothing.
        ui->ZeitEinheit_AuswahlFeld->setCurrentIndex(satz.Einheit <= ze_Monate ? satz.Einheit : -1);
    }

    // 5. and 6. The special list and the watched mask.
    ui->AutoKonfig_Schalter->setChecked(Konfiguration->AutoKonfig.Aktiv);
    ui->Taskliste_Eingabe->setText(Konfiguration->AutoKonfig.Pfad + Konfiguration->AutoKonfig.Datei);
    // This applies the enabled state and fills a default list name when the box is checked but the
    // field is empty.
    AutoKonfig_SchalterClick();
    ui->Ueberwachung_Edit->setText(Konfiguration->UeberwachungsMaske);

    // 7. Modal; OK has checked the fields.
    if (exec() != QDialog::Accepted)
        return false;

    // 8. Mode, start moved past now, interval and unit.
    const int modus = ui->AutoStart_Modus_Auswahl->currentIndex();
    // With no mode selected, 0 is stored.
    satz.Modus = static_cast<quint8>(modus < 0 ? 0 : modus);
    bool ok = false;
    // ok is false for an empty or non-numeric interval.
    const qint32 intervall = ui->EdIntervall->text().toInt(&ok);
    // Mode 0 skips EingabenPruefen, so this repeats its checks before anything is stored.
    const bool termingueltig = ok && DatumTextInTagNr(m_datumsmaske, DatumFeld()) != kTagNrUngueltig
                               && ZeitLesen(ZeitFeld()) >= 0;
    // In mode 0 the fields are hidden and unchecked: what does not read is not stored.
    if (termingueltig) {
        // Monthly starts keep the day of the month entered; a start shown as stored
        // keeps the day it had (28.02. of a start on the 31st stays on the 31st).
        const QString eingegeben = MaskeInDatum(DatumFeld());
        // The day of the month is recomputed only when the date was changed or none was stored; an
        // unchanged date keeps a stored 31.
        if (eingegeben != satz.StartDatum || satz.Monatstag == 0) {
            qint32 tag = 0;
            qint32 monat = 0;
            qint32 jahr = 0;
            DatumAusTagNr(DatumTextInTagNr(kDatumFormat, eingegeben), tag, monat, jahr);
            satz.Monatstag = static_cast<quint8>(tag);
        }
        // This may rewrite the date and time fields, which is why they are read again afterwards.
        StartterminPruefen(satz.Monatstag);
        satz.StartDatum = MaskeInDatum(DatumFeld());
        satz.StartZeit = ZeitFeld();
        // The interval was read before the start check and is stored as read.
        satz.Intervall = intervall;
        const int einheit = ui->ZeitEinheit_AuswahlFeld->currentIndex();
        // With no unit selected, 0 is stored.
        satz.Einheit = static_cast<quint8>(einheit < 0 ? 0 : einheit);
        IntervallBegrenzen(satz.Intervall, satz.Einheit);
    }

    // 9. The newest watched file so far, with the mask as entered here.
    if (satz.Modus == 2)
        satz.Dateizeit = NeuesteDateizeit(ui->Ueberwachung_Edit->text());

    // 10. The special list and the watched mask.
    t_AutoKonfigSatz &auto_ = Konfiguration->AutoKonfig;
    const QString liste = ui->Taskliste_Eingabe->text();
    auto_.Aktiv = ui->AutoKonfig_Schalter->isChecked();
    // Without a folder part the path stays empty; otherwise it gets a trailing separator from
    // BackslashAnhaengen.
    auto_.Pfad = VerzeichnisTeil(liste).isEmpty() ? QString() : BackslashAnhaengen(VerzeichnisTeil(liste));
    auto_.Datei = DateinameTeil(liste);
    Konfiguration->UeberwachungsMaske = ui->Ueberwachung_Edit->text();
    return true;
}

bool TFrmAutomatischerProgrammstart::EingabenPruefen()
{
    // With mode 0 or no mode selected, nothing is checked.
    if (ui->AutoStart_Modus_Auswahl->currentIndex() <= 0)
        return true;
    bool ok = false;
    const QString intervall = ui->EdIntervall->text();
    (void)intervall.toInt(&ok);
    if (intervall.isEmpty() || !ok) {
        Warnen(QStringLiteral("Bitte geben Sie als Intervall eine ganze Zahl ein."));
        ui->EdIntervall->setFocus();
        return false;
    }
    // The date is read with the mask currently shown.
    if (DatumTextInTagNr(m_datumsmaske, DatumFeld()) == kTagNrUngueltig) {
        Warnen(QStringLiteral("Bitte geben Sie ein gültiges Datum ein (") + m_datumsmaske + u')');
        ui->EdDatum->setFocus();
        return false;
    }
    if (ZeitLesen(ZeitFeld()) < 0) {
        Warnen(QStringLiteral("Bitte geben Sie eine gültige Zeit ein (hh:mm:ss)."));
        ui->EdZeit->setFocus();
        return false;
    }
    return true;
}

void TFrmAutomatischerProgrammstart::OkKnopfClick()
{
    // The dialog closes only when both checks pass; otherwise it stays open.
    if (Win1252FelderPruefen(this) && EingabenPruefen())
        accept();
}

void TFrmAutomatischerProgrammstart::StartterminPruefen(quint8 monatstag)
{
    // Both fields have already passed EingabenPruefen when this runs from Ausfuehren.
    const t_Termin start{DatumTextInTagNr(m_datumsmaske, DatumFeld()), ZeitLesen(ZeitFeld())};
    const qint32 n = ui->EdIntervall->text().toInt();
    const int einheit = ui->ZeitEinheit_AuswahlFeld->currentIndex();
    // With no unit selected, unit 0 is used.
    const auto neu = ::StartterminPruefen(start, n, static_cast<quint8>(einheit < 0 ? 0 : einheit),
                                          {HeuteTagNr(), JetztSekunden()}, monatstag);
    // An empty result leaves the fields as they are.
    if (!neu)
        return;
    ui->EdDatum->setText(TagNrInDatumText(m_datumsmaske, neu->Tag));
    ui->EdZeit->setText(SekundenInZeitText(kZeitMaske, neu->Sekunden));
}

// --- handlers ---------------------------------------------------------------------------

void TFrmAutomatischerProgrammstart::AutoStart_Modus_AuswahlChange()
{
    const int modus = ui->AutoStart_Modus_Auswahl->currentIndex();
    // On the first switch to mode 2 while the settings are hidden, an interval of "0" becomes 2
    // minutes.
    if (ui->GrBoxEinstellungen->isHidden() && modus == 2 && ui->EdIntervall->text() == u"0") {
        ui->EdIntervall->setText(QStringLiteral("2"));
        // Blocking the unit box keeps this handler from running again from inside itself.
        const QSignalBlocker sperre(ui->ZeitEinheit_AuswahlFeld);
        ui->ZeitEinheit_AuswahlFeld->setCurrentIndex(ze_Minuten);
    }
    ui->GrBoxEinstellungen->setVisible(modus > 0);
    ui->Taskliste_Box->setVisible(modus > 0);
    ui->GroupBox1->setVisible(modus == 2);

    // The task list group stands in the height as tall as the mode group.
    int hoehe = ui->Start_Box->maximumHeight() + ui->Auswertung_Box->maximumHeight() + 28;
    if (!ui->Taskliste_Box->isHidden()) {
        hoehe += ui->GrBoxEinstellungen->maximumHeight() + ui->Start_Box->maximumHeight();
        if (!ui->GroupBox1->isHidden())
            hoehe += ui->GroupBox1->maximumHeight();
    }
    setFixedHeight(hoehe);
}

bool TFrmAutomatischerProgrammstart::EdIntervallKeyPress(const QString &zeichen) const
{
    // Digits pass; every other character is dropped. Keys without a character (Enter,
    // backspace, the arrows) are not characters here.
    if (zeichen.size() != 1 || !zeichen[0].isPrint())
        return true;
    return zeichen[0] >= u'0' && zeichen[0] <= u'9';
}

void TFrmAutomatischerProgrammstart::EdIntervallClick()
{
    // Runs deferred from the event filter, after the release has placed the cursor, so the
    // selection is not undone.
    ui->EdIntervall->selectAll();
}

void TFrmAutomatischerProgrammstart::EdZeitExit()
{
    if (ZeitLesen(ZeitFeld()) >= 0)
        return;
    t_Bediener::Instanz().Piepen();
    // Focus is put back only after the current focus change finishes, and the beep marks the bad
    // time.
    QTimer::singleShot(0, ui->EdZeit, [this] { ui->EdZeit->setFocus(); });
}

void TFrmAutomatischerProgrammstart::EdDatumExit()
{
    if (DatumTextInTagNr(m_datumsmaske, DatumFeld()) != kTagNrUngueltig)
        return;
    t_Bediener::Instanz().Piepen();
    QTimer::singleShot(0, ui->EdDatum, [this] { ui->EdDatum->setFocus(); });
}

bool TFrmAutomatischerProgrammstart::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == ui->EdIntervall) {
        if (ereignis->type() == QEvent::KeyPress
            && !EdIntervallKeyPress(static_cast<QKeyEvent *>(ereignis)->text()))
            return true;
        if (ereignis->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, [this] { EdIntervallClick(); });
    } else if (ereignis->type() == QEvent::FocusOut && isVisible()) {
        const auto grund = static_cast<QFocusEvent *>(ereignis)->reason();
        // Leaving the window or opening a popup is no leaving of the field.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            if (objekt == ui->EdZeit)
                EdZeitExit();
            else if (objekt == ui->EdDatum)
                EdDatumExit();
        }
    }
    return TKrForm::eventFilter(objekt, ereignis);
}

void TFrmAutomatischerProgrammstart::StartDatumAuswahlKnopfClick()
{
    // A field that holds no date offers today.
    QString datum = DatumTextInTagNr(m_datumsmaske, DatumFeld()) == kTagNrUngueltig
                        ? KurzDatumText(Clock::Instanz().today())
                        : MaskeInLokal(DatumFeld());
    tKalenderForm eigener(this);
    // The shared calendar form is used when it exists; otherwise a local one lives for this call.
    tKalenderForm *kalender = KalenderForm ? KalenderForm : &eigener;
    // When this returns true, datum holds the chosen date as locale short text.
    if (kalender->ZeigeKalender(datum, 20))
        ui->EdDatum->setText(LokalInMaske(datum));
}

void TFrmAutomatischerProgrammstart::AutoKonfig_SchalterClick()
{
    const bool an = ui->AutoKonfig_Schalter->isChecked();
    ui->Taskliste_Eingabe->setEnabled(an);
    ui->Tasklistei_AuswahlKnopf->setEnabled(an);
    // Switching the box on with an empty field fills in the configuration's list path and name
    // with ".TLI".
    if (an && ui->Taskliste_Eingabe->text().isEmpty())
        ui->Taskliste_Eingabe->setText(Konfiguration->ListenPfad + Konfiguration->ListenName + QStringLiteral(".TLI"));
}

void TFrmAutomatischerProgrammstart::Tasklistei_AuswahlKnopfClick()
{
    (void)SelectFileToEdit(21020, 21021, *ui->Taskliste_Eingabe, /*quote=*/false, AktuellePlatzhalterWerte());
}

void TFrmAutomatischerProgrammstart::BitBtn1Click()
{
    const QString maske = ui->Ueberwachung_Edit->text();
    QString ordner = VerzeichnisTeil(maske);
    // A trailing '/' is dropped unless the folder is just "/".
    if (ordner.size() > 1 && ordner.endsWith(u'/'))
        ordner.chop(1);
    QString gewaehlt;
    BrowseForFolder(LadeText(21040), ordner, gewaehlt);
    // An empty choice leaves the mask unchanged.
    if (gewaehlt.isEmpty())
        return;
    // The new folder is combined with the file-name part of the old mask.
    const QString neu = BackslashAnhaengen(gewaehlt) + DateinameTeil(maske);
    // The edit would cut a longer mask without a word.
    if (neu.size() > ui->Ueberwachung_Edit->maxLength()) {
        Warnen(QStringLiteral("Die Überwachungsmaske ist mit diesem Verzeichnis länger als %1 Zeichen: ")
                   .arg(ui->Ueberwachung_Edit->maxLength())
               + neu);
        return;
    }
    ui->Ueberwachung_Edit->setText(neu);
}
