/*
 * Runs the search dialog in one of two ways, chosen by whether Ausfuehren gets a callback.
 * Ausfuehren loads the record into the controls, packs the layout tight and then either runs the
 * dialog modally, reading the controls back through OptionenLesen only after an accept from the
 * search button, or shows it modelessly. In the modeless case each press of the search button
 * reads the controls into a fresh record and passes it to the stored callback with the stored
 * identifier. The callback's answer enables "Weitersuchen". m_ergebnis starts at 0 for each run
 * and only the search button sets it to 1.
 */
#include "KR_Suche.h"

#include "ui_KR_Suche.h"

TSuchen_Form *Suchen_Form = nullptr;

namespace {

// Room below the case check box: the dialog's lower margin.
constexpr int kUntenRand = 21;

} // namespace

// Hands TKrForm this form, the program-wide pointer and the text base 20700; the flags give a
// dialog with a title bar, system menu and close button.
TSuchen_Form::TSuchen_Form(QWidget *parent)
    : TKrForm(this, Suchen_Form, 20700, parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    connect(ui->Suchen_Knopf, &QPushButton::clicked, this, &TSuchen_Form::Suchen_KnopfClick);
    connect(ui->RueckwaertsSuchen_Schalter, &QRadioButton::toggled, this,
            &TSuchen_Form::RueckwaertsSuchen_SchalterClick);
    connect(ui->GlobaleSuche_Schalter, &QRadioButton::toggled, this, &TSuchen_Form::GlobaleSuche_SchalterClick);
    // A rejected exec leaves m_ergebnis at 0, so a modal run does not write the record.
    connect(ui->Abbrechen_Knopf, &QPushButton::clicked, this, &QDialog::reject);
}

TSuchen_Form::~TSuchen_Form() = default;

void TSuchen_Form::SuchDatenLoeschen(TSuchDaten &daten)
{
    // Options 0 mean forward, from the cursor and ignoring case; both texts become empty.
    daten = {};
}

quint8 TSuchen_Form::Ausfuehren(TSuchDaten &daten, qint32 kennung, const QString &titel, t_Ersetzen ersetzen,
                                TSuchEreignis rueckruf)
{
    // Whether a callback is stored decides modal or modeless, both here and in Suchen_KnopfClick.
    m_rueckruf = std::move(rueckruf);
    m_kennung = kennung;

    const bool mitErsetzen = ersetzen == t_Ersetzen::Ja;
    ui->Ersetzen_Label->setVisible(mitErsetzen);
    ui->Ersetzen_Edit->setVisible(mitErsetzen);
    ui->Ersetzen_Knopf->setVisible(mitErsetzen);

    // Only the first '&' goes: "&Suchen" becomes "Suchen".
    QString ueberschrift = titel.isEmpty() ? ui->Suchen_Knopf->text() : titel;
    const qsizetype und = ueberschrift.indexOf(u'&');
    if (und >= 0)
        ueberschrift.remove(und, 1);
    setWindowTitle(ueberschrift);

    // From top to bottom, the hidden replace row's space given up.
    ui->Texte_Box->resize(ui->Texte_Box->width(), ui->Suchen_Edit->y() + ui->Suchen_Edit->height() + 10);
    // Cancel moves up to the replace button's row.
    ui->Abbrechen_Knopf->move(ui->Abbrechen_Knopf->x(), ui->Ersetzen_Knopf->y());
    const int boxen = ui->Texte_Box->y() + ui->Texte_Box->height() + 3;
    ui->SuchBereich_Box->move(ui->SuchBereich_Box->x(), boxen);
    ui->SuchRichtung_Box->move(ui->SuchRichtung_Box->x(), boxen);
    const int schalter = boxen + ui->SuchBereich_Box->height() + 8;
    ui->SchreibeweiseBeachten_Schalter->move(ui->SchreibeweiseBeachten_Schalter->x(), schalter);
    ui->Konvertieren_Schalter->move(ui->Konvertieren_Schalter->x(), schalter);
    // The fixed size keeps the packed layout, ending kUntenRand below the check boxes.
    setFixedSize(width(), schalter + ui->SchreibeweiseBeachten_Schalter->height() + kUntenRand);

    // The toggled handlers also run on these calls. With both sd_AbAnfang and sd_Rueckwaerts set,
    // checking "Rückwärts" re-checks "AbCursor", so the dialog shows a backward search from the
    // cursor.
    ui->GlobaleSuche_Schalter->setChecked(daten.Optionen & sd_AbAnfang);
    ui->AbCursor_Schalter->setChecked(!(daten.Optionen & sd_AbAnfang));
    ui->RueckwaertsSuchen_Schalter->setChecked(daten.Optionen & sd_Rueckwaerts);
    ui->VorwaertsSuchen_Schalter->setChecked(!(daten.Optionen & sd_Rueckwaerts));
    ui->SchreibeweiseBeachten_Schalter->setChecked(daten.Optionen & sd_SchreibweiseBeachten);
    ui->Konvertieren_Schalter->setChecked(daten.Optionen & sd_Konvertieren);
    ui->Suchen_Edit->setText(daten.SuchText.left(kTextLaenge));
    ui->Ersetzen_Edit->setText(daten.ErsetzText.left(kTextLaenge));
    ui->Suchen_Edit->selectAll();
    ui->Suchen_Edit->setFocus();
    // A dialog closed any way other than by the search button reports 0.
    m_ergebnis = 0;

    if (!m_rueckruf) {
        setModal(true);
        if (exec() == QDialog::Accepted && m_ergebnis == 1)
            OptionenLesen(daten);
        return m_ergebnis;
    }
    setModal(false);
    show();
    nachVorne();
    // Lets the shown dialog paint before control returns to the caller.
    QCoreApplication::processEvents();
    return m_ergebnis;
}

void TSuchen_Form::OptionenLesen(TSuchDaten &daten) const
{
    // Rebuilt from zero, so only the four bits that have controls survive.
    daten.Optionen = 0;
    if (ui->RueckwaertsSuchen_Schalter->isChecked())
        daten.Optionen |= sd_Rueckwaerts;
    if (ui->SchreibeweiseBeachten_Schalter->isChecked())
        daten.Optionen |= sd_SchreibweiseBeachten;
    if (ui->GlobaleSuche_Schalter->isChecked())
        daten.Optionen |= sd_AbAnfang;
    if (ui->Konvertieren_Schalter->isChecked())
        daten.Optionen |= sd_Konvertieren;
    daten.SuchText = ui->Suchen_Edit->text().left(kTextLaenge);
    daten.ErsetzText = ui->Ersetzen_Edit->text().left(kTextLaenge);
}

void TSuchen_Form::WeiterSuchenFreigeben(bool freigeben)
{
    ui->WeiterSuchen_Knopf->setEnabled(freigeben);
    nachVorne();
}

QPushButton *TSuchen_Form::WeiterSuchenKnopf() const
{
    return ui->WeiterSuchen_Knopf;
}

void TSuchen_Form::Suchen_KnopfClick()
{
    // Set before accept so that the modal Ausfuehren sees 1 after exec.
    m_ergebnis = 1;
    if (!m_rueckruf) {
        accept();
        return;
    }
    // A local record, so the record given to Ausfuehren is never written in the modeless case.
    TSuchDaten daten;
    OptionenLesen(daten);
    ui->WeiterSuchen_Knopf->setEnabled(m_rueckruf(m_kennung, daten, 1));
    nachVorne();
}

// Backward searches start at the cursor; searches from the start run forward.
void TSuchen_Form::RueckwaertsSuchen_SchalterClick(bool gewaehlt)
{
    if (gewaehlt)
        ui->AbCursor_Schalter->setChecked(true);
}

void TSuchen_Form::GlobaleSuche_SchalterClick(bool gewaehlt)
{
    if (gewaehlt)
        ui->VorwaertsSuchen_Schalter->setChecked(true);
}

// Raising a hidden dialog would show nothing; WeiterSuchenFreigeben may call this while it is
// closed.
void TSuchen_Form::nachVorne()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
}
