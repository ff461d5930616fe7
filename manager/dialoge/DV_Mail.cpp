#include "DV_Mail.h"

#include "ui_DV_Mail.h"
#include "ui_DV_TaskDialogTeile.h"

#include "AtomicFile.h"
#include "Bediener.h"
#include "Bytes.h"
#include "DV_SendMail.h"
#include "Environment.h"
#include "Fehler.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "KrAnwendung.h"
#include "Kommandozeile.h"
#include "KonfigVerwaltung.h"
#include "Meldung.h"
#include "TaskObjekt.h"
#include "TextDatei.h"

#include <QPlainTextEdit>

TForm_eMailEinstellungen *Form_eMailEinstellungen = nullptr;

namespace {

constexpr int kKurzText = 255;
// The catalogue's message "Fehler beim Schreiben der Datei ... aufgetreten."
constexpr quint8 kSchreibfehler = 45;

QString eMailDatei(qint32 nummer, QChar endung)
{
    return platform::programFolder() + u'/' + QString::number(nummer) + QStringLiteral(".EM") + endung;
}

QStringList Zeilen(const QPlainTextEdit *memo)
{
    return TextZeilen(memo->toPlainText());
}

} // namespace

QString eMailTextDatei(qint32 nummer)
{
    return eMailDatei(nummer, u'I');
}

QString eMailAnhangDatei(qint32 nummer)
{
    return eMailDatei(nummer, u'A');
}

TForm_eMailEinstellungen::TForm_eMailEinstellungen(TEmailSettings &einstellungen, QWidget *parent)
    : TKrForm(this, Form_eMailEinstellungen, 6800, parent), m_einstellungen(einstellungen)
{
    TaskDialogEinrichten(ui->Gemeinsam_Platz);
    // The shared row's second button is this dialog's test button; the time-out label
    // carries this dialog's own tag.
    teile->Bearbeiten_Knopf->setObjectName(QStringLiteral("Test_Knopf"));
    teile->Bearbeiten_Knopf->setText(QStringLiteral("Test"));
    teile->Bearbeiten_Knopf->setToolTip(QString());
    teile->Timeout_Label->setProperty("tag", 16);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm_eMailEinstellungen::Neu_KnopfClick);
    connect(ui->Weitere_Knopf, &QPushButton::clicked, this, &TForm_eMailEinstellungen::Weitere_KnopfClick);
    connect(teile->Bearbeiten_Knopf, &QPushButton::clicked, this, &TForm_eMailEinstellungen::Test_KnopfClick);
}

TForm_eMailEinstellungen::~TForm_eMailEinstellungen() = default;

void TForm_eMailEinstellungen::TaskLaden(const t_TaskObjekt &task)
{
    ui->Programmdatei_Eingabe->setText(task.Programmdatei);
    Programmdatei_EingabeChange();
    ui->Parameter_Eingabe->setText(task.Parameter);
    m_nummer = task.Nummer;
    const QString name = QString::number(m_nummer) + QStringLiteral(".EM");
    DateiLaden(eMailTextDatei(m_nummer), name + u'I', ui->Inh_Box, ui->Memo1);
    DateiLaden(eMailAnhangDatei(m_nummer), name + u'A', ui->Anh_Box, ui->Anhang_Liste);
    WeitereZeigen();
}

void TForm_eMailEinstellungen::DateiLaden(const QString &pfad, const QString &name, QWidget *box,
                                          QPlainTextEdit *memo)
{
    QStringList zeilen;
    if (TextZeilenLesen(pfad, zeilen)) {
        memo->setPlainText(zeilen.join(u'\n'));
        box->setToolTip(QStringLiteral("Edit: ") + name);
    } else {
        memo->clear();
        box->setToolTip(QString());
    }
}

// Decided once, when the task is loaded: the time-out choice shows for a task with
// recipients.
void TForm_eMailEinstellungen::Programmdatei_EingabeChange()
{
    const bool sichtbar = !ui->Programmdatei_Eingabe->text().isEmpty();
    teile->Timeout_Auswahl->setVisible(sichtbar);
    teile->Timeout_Label->setVisible(sichtbar);
}

void TForm_eMailEinstellungen::WeitereZeigen()
{
    ui->Weitere_Knopf->setVisible(!Zeilen(ui->Anhang_Liste).isEmpty());
}

TDV_TaskDialog::t_Standardkommentar TForm_eMailEinstellungen::StandardkommentarBilden()
{
    return {ui->Programmdatei_Eingabe->text() + QStringLiteral(" - ") + ui->Parameter_Eingabe->text(), std::nullopt};
}

void TForm_eMailEinstellungen::AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler)
{
    Verbinden(ui->Programmdatei_Eingabe, &QLineEdit::textChanged, behandler);
    Verbinden(ui->Parameter_Eingabe, &QLineEdit::textChanged, behandler);
}

// Both files are written as the dialog shows them, an emptied memo as an empty file, so
// that the next run sends what the operator saw. Neither is written while one of them
// cannot be: the dialog stays open, and a Cancel after it must find both as they were.
bool TForm_eMailEinstellungen::EingabenPruefen()
{
    const struct {
        QString pfad;
        const QPlainTextEdit *memo;
    } kDateien[] = {
        {eMailTextDatei(m_nummer), ui->Memo1},
        {eMailAnhangDatei(m_nummer), ui->Anhang_Liste},
    };
    const auto schreibfehler = [](const QString &pfad) {
        QString teil1;
        QString teil2;
        MeldungsText(kSchreibfehler, teil1, teil2);
        t_Bediener::Instanz().Fehlermeldung(teil1 + u' ' + pfad + u' ' + teil2);
        return false;
    };
    for (const auto &datei : kDateien) {
        if (!platform::canReplaceFile(datei.pfad))
            return schreibfehler(datei.pfad);
    }
    for (const auto &datei : kDateien) {
        if (!TextZeilenSchreiben(datei.pfad, Zeilen(datei.memo)))
            return schreibfehler(datei.pfad);
    }
    return true;
}

void TForm_eMailEinstellungen::EinstellungenSpeichern(t_TaskObjekt &task)
{
    EmpfaengerSetzen(task, shortstr::cut(ui->Programmdatei_Eingabe->text(), kKurzText));
    GemeinsameFelderSpeichern(task, ui->Parameter_Eingabe->text());
}

namespace {

t_DateiAnfrage AnhangAnfrage()
{
    t_DateiAnfrage anfrage;
    anfrage.titel = LadeText(21080);
    anfrage.filter = DialogFilter(LadeText(21081));
    anfrage.filterIndex = 0;
    anfrage.wahl = t_Dateiwahl::Mehrere;
    return anfrage;
}

QStringList Gewaehlt(const t_DateiAntwort &antwort)
{
    if (!antwort.bestaetigt)
        return {};
    return antwort.pfade.isEmpty() ? QStringList{antwort.pfad} : antwort.pfade;
}

} // namespace

// The chosen files replace the whole list; choosing nothing leaves it as it was.
void TForm_eMailEinstellungen::Neu_KnopfClick()
{
    const QStringList dateien = Gewaehlt(t_Bediener::Instanz().DateiOeffnen(AnhangAnfrage()));
    if (!dateien.isEmpty())
        ui->Anhang_Liste->setPlainText(dateien.join(u'\n'));
    WeitereZeigen();
}

// Each chosen file is added unless the list holds it already, compared without regard to
// the case of a..z.
void TForm_eMailEinstellungen::Weitere_KnopfClick()
{
    const QStringList dateien = Gewaehlt(t_Bediener::Instanz().DateiOeffnen(AnhangAnfrage()));
    if (dateien.isEmpty())
        return;
    QStringList liste = Zeilen(ui->Anhang_Liste);
    QStringList gross;
    for (const QString &zeile : std::as_const(liste))
        gross.append(GrossSchreiben(zeile));
    for (const QString &datei : dateien) {
        const QString eintrag = shortstr::cut(datei, kKurzText);
        if (gross.contains(GrossSchreiben(eintrag)))
            continue;
        liste.append(eintrag);
        gross.append(GrossSchreiben(eintrag));
    }
    ui->Anhang_Liste->setPlainText(liste.join(u'\n'));
}

// Sends the message as the dialog shows it, with its placeholders replaced, through the
// program's settings. Success shows nothing; a failure is shown with its message.
void TForm_eMailEinstellungen::Test_KnopfClick()
{
    const t_Warten warten(*this);
    QPushButton *knopf = teile->Bearbeiten_Knopf;
    knopf->setEnabled(false);
    QStringList anhaenge;
    for (const QString &zeile : Zeilen(ui->Anhang_Liste)) {
        QString eintrag = shortstr::cut(zeile, kKurzText);
        if (KonfigVerwaltung)
            KonfigVerwaltung->PfadPlatzhalterErsetzen(eintrag, kKurzText);
        anhaenge.append(DatumPlatzhalterErsetzen(eintrag));
    }
    QString text;
    for (const QString &zeile : Zeilen(ui->Memo1))
        text += zeile + QStringLiteral("\r\n");
    try {
        (void)SendMail(m_einstellungen, shortstr::cut(ui->Programmdatei_Eingabe->text(), kKurzText),
                       shortstr::cut(ui->Parameter_Eingabe->text(), kKurzText), text, &anhaenge);
    } catch (const EFehler &fehler) {
        t_Bediener::Instanz().Nachricht({fehler.text(), LadeText(11003), t_Symbol::Fehler, kn_Ok, kn_Ok});
    } catch (...) {
        // Anything else goes to the application's error display, not through the event.
        knopf->setEnabled(true);
        TKrAnwendung::AusnahmeAnzeigen();
        return;
    }
    knopf->setEnabled(true);
}

void TForm_eMailEinstellungen::showEvent(QShowEvent *event)
{
    TDV_TaskDialog::showEvent(event);
    FormActivate();
}

// The caption names the sending method in force; a method outside 0 to 2 has no name.
void TForm_eMailEinstellungen::FormActivate()
{
    const qint32 verfahren = m_einstellungen.SendVia;
    if (verfahren < 0 || verfahren > 2) {
        setWindowTitle(LadeText(6820));
        return;
    }
    setWindowTitle(QStringLiteral("%1 [%2]").arg(LadeText(6820), LadeText(quint16(10200 + verfahren))));
}
