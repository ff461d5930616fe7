#include "DV_TaskDialog.h"

#include "ui_DV_TaskDialogTeile.h"

#include "KonfigVerwaltung.h"
#include "TaskObjekt.h"
#include "Verlassen.h"
#include "Win1252Felder.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kKapazitaet = 255;

// The time-out choices in the order of t_KonfigVerwaltung::TimeoutSekunden; combo boxes
// are not translated, so these are the texts in every language.
const char *const kTimeoutTexte[] = {
    "----",       "2 Sekunden", "5 Sekunden", "10 Sekunden", "20 Sekunden", "30 Sekunden", "45 Sekunden",
    "1 Minute",   "2 Minuten",  "5 Minuten",  "10 Minuten",  "20 Minuten",  "30 Minuten",  "45 Minuten",
    "1 Stunde",   "1, 5 Stunden", "2 Stunden", "5 Stunden", "10 Stunden",
};
constexpr int kTimeoutAuswahlen = static_cast<int>(std::size(kTimeoutTexte));
// The listed choices and the two empty items; an extra item for an unlisted time-out
// follows them.
constexpr int kTimeoutFesteEintraege = kTimeoutAuswahlen + 2;

} // namespace

TDV_TaskDialog::TDV_TaskDialog(QWidget *parent, Qt::WindowFlags flags)
    : TDV_Dialog(parent, flags), teile(std::make_unique<Ui::TDV_TaskDialogTeile>())
{
}

TDV_TaskDialog::~TDV_TaskDialog()
{
    // The dialog's own part is gone by now, while its widgets live on until QWidget's
    // destructor: a focus change there would run the change handlers, and with them the
    // dialog's virtuals, on a half-destroyed form. The same holds for every handler of a
    // control's leaving (TVerlassenMelder), whoever connected it.
    AenderungsbehandlerSetzen({});
    TVerlassenMelder::AlleEntfernen(this);
    if (teile && teile->Timeout_Auswahl)
        teile->Timeout_Auswahl->disconnect(this);
}

void TDV_TaskDialog::TaskDialogEinrichten(QWidget *platz)
{
    Q_ASSERT(platz && !platz->layout());
    auto *inhalt = new QWidget(platz);
    teile->setupUi(inhalt);
    auto *rahmen = new QVBoxLayout(platz);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(inhalt);

    for (const char *text : kTimeoutTexte)
        teile->Timeout_Auswahl->addItem(QString::fromUtf8(text));
    teile->Timeout_Auswahl->addItem(QString());
    teile->Timeout_Auswahl->addItem(QString());
    teile->Timeout_Auswahl->setMaxVisibleItems(kTimeoutFesteEintraege + 1);

    teile->OkKnopf->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    teile->AbbruchKnopf->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(teile->OkKnopf, &QPushButton::clicked, this, &QDialog::accept);
    connect(teile->AbbruchKnopf, &QPushButton::clicked, this, &QDialog::reject);
    // Bound for good: only a choice changes the index, a load is blocked (TimeoutLaden).
    connect(teile->Timeout_Auswahl, &QComboBox::currentIndexChanged, this,
            &TDV_TaskDialog::Standardkommentar_Erstellen);
    // Every text of a task dialog goes into the task list file or the e-mail files.
    Win1252FelderBegrenzen(this);
}

bool TDV_TaskDialog::TaskBearbeiten(t_TaskObjekt &task)
{
    if (!ZeigenErlaubt())
        return false;
    teile->Timeout_Auswahl->setToolTip(teile->Timeout_Label->toolTip());
    AenderungsbehandlerSetzen({});

    teile->Ausfuehren_Schalter->setChecked((task.Flags & kFlagAusfuehren) != 0);
    teile->StandardKommentar_Schalter->setChecked(!task.Beschreibung.Freitext);
    teile->FreitextKommentar_Schalter->setChecked(task.Beschreibung.Freitext);
    teile->StandardKommentar_Eingabe->setText(task.Beschreibung.Standardkommentar);
    teile->FreitextKommentar_Eingabe->setText(task.Beschreibung.Freitextkommentar);
    TaskLaden(task);
    TimeoutLaden(task.Timeout);

    Standardkommentar_Erstellen();
    AenderungsbehandlerSetzen([this] { Standardkommentar_Erstellen(); });

    ErstesFeldFokussieren();
    bool gespeichert = false;
    if (ModalZeigen() == QDialog::Accepted) {
        t_TaskObjekt neu = task;
        EinstellungenSpeichern(neu);
        task = neu;
        gespeichert = true;
    }
    TaskVerlassen();
    return gespeichert;
}

void TDV_TaskDialog::AenderungsbehandlerSetzen(const t_Aenderungsbehandler &behandler)
{
    for (const QMetaObject::Connection &verbindung : m_behandler)
        disconnect(verbindung);
    m_behandler.clear();
    if (behandler)
        AenderungsbehandlerVerbinden(behandler);
}

void TDV_TaskDialog::Standardkommentar_Erstellen()
{
    const QString alterStandard = teile->StandardKommentar_Eingabe->text();
    const t_Standardkommentar neu = StandardkommentarBilden();
    if (neu.Folgetext) {
        teile->FreitextKommentar_Eingabe->setText(
            FreitextFolgt(teile->FreitextKommentar_Eingabe->text(), alterStandard, *neu.Folgetext));
    }
    teile->StandardKommentar_Eingabe->setText(neu.Kommentar);
}

QString TDV_TaskDialog::FreitextFolgt(const QString &freitext, const QString &alterStandard,
                                     const QString &folgetext)
{
    if (freitext.isEmpty() || freitext == alterStandard.left(freitext.size()))
        return folgetext;
    return freitext;
}

quint16 TDV_TaskDialog::TimeoutAuswahlSekunden() const
{
    const int index = teile->Timeout_Auswahl->currentIndex();
    if (index >= kTimeoutFesteEintraege)
        return static_cast<quint16>(teile->Timeout_Auswahl->itemData(index).toUInt());
    return t_KonfigVerwaltung::TimeoutSekunden(index);
}

void TDV_TaskDialog::TimeoutLaden(quint16 sekunden)
{
    const QSignalBlocker sperre(teile->Timeout_Auswahl);
    // An extra item of the task before is no choice for this one.
    while (teile->Timeout_Auswahl->count() > kTimeoutFesteEintraege)
        teile->Timeout_Auswahl->removeItem(teile->Timeout_Auswahl->count() - 1);
    const int index = t_KonfigVerwaltung::TimeoutIndex(sekunden);
    if (sekunden != 0 && index == 0) {
        const QString text = sekunden == 1 ? QStringLiteral("1 Sekunde") : QStringLiteral("%1 Sekunden").arg(sekunden);
        teile->Timeout_Auswahl->addItem(text, QVariant(uint(sekunden)));
        teile->Timeout_Auswahl->setCurrentIndex(kTimeoutFesteEintraege);
        return;
    }
    teile->Timeout_Auswahl->setCurrentIndex(index);
}

void TDV_TaskDialog::GemeinsameFelderSpeichern(t_TaskObjekt &task, const QString &parameter) const
{
    BeschreibungSetzen(task, teile->Ausfuehren_Schalter->isChecked(), parameter.left(kKapazitaet),
                       teile->FreitextKommentar_Schalter->isChecked(),
                       teile->StandardKommentar_Eingabe->text().left(kKapazitaet),
                       teile->FreitextKommentar_Eingabe->text().left(kKapazitaet));
    task.Timeout = TimeoutAuswahlSekunden();
}

void TDV_TaskDialog::accept()
{
    // A dialog that waits refuses OK before anything is checked (TDV_Dialog).
    if (Wartet() || Win1252FelderPruefen(this))
        TDV_Dialog::accept();
}

void TDV_TaskDialog::ErstesFeldFokussieren()
{
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            // Given before the show, the window hands it on when it becomes active.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
