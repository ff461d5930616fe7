/*
 * Creates the main window's task and settings dialogs, all parented to the given window, and
 * routes work to them: translation and help contexts for the whole group, editing of a task by its
 * kind, the options, the automatic start and the run's query. The members are QPointers, so a
 * dialog deleted elsewhere reads as null, and deleting it a second time does nothing. Every method
 * except AbfrageBestaetigen uses its dialogs without a null check, so those methods must be called
 * before Freigeben.
 */
#include "DV_Dialoge.h"

#include "DV_InternetEinstellungen.h"
#include "DV_Mail.h"
#include "DV_Opt.h"
#include "DV_ProgrammEinstellungen.h"
#include "DV_TransferEinstellungen.h"
#include "DV_VerarbeitungEinstellungen.h"
#include "DV_astart.h"
#include "DatenAbrufEinstellungen.h"
#include "KR_SPR_Auswerten.h"
#include "KonfigSatz.h"
#include "LumivarEinstellungen.h"

#include <QWidget>

t_DV_Dialoge::t_DV_Dialoge(QWidget *besitzer, TEmailSettings &einstellungen) : m_besitzer(besitzer)
{
    m_optionen = new TFoSettingsDV(besitzer);
    m_programm = new TForm_ProgrammEinstellungen(besitzer);
    m_anzeige = new TForm_LumivarEinstellungen(besitzer);
    m_abruf = new TForm_DatenAbrufEinstellungen(besitzer);
    m_internet = new TForm_InternetEinstellungen(besitzer);
    m_verarbeitung = new TForm_VerarbeitungEinstellungen(besitzer);
    m_email = new TForm_eMailEinstellungen(einstellungen, besitzer);
    m_automatik = new TFrmAutomatischerProgrammstart(besitzer);
    m_transfer = new TForm_TransferEinstellungen(besitzer);
    // Only the address is kept, so the settings object must outlive this one; OptionenBearbeiten
    // hands it on later.
    m_einstellungen = &einstellungen;
}

t_DV_Dialoge::~t_DV_Dialoge()
{
    // Freigeben runs first, then the e-mail dialog is deleted, because Freigeben leaves it alone.
    Freigeben();
    delete m_email.data();
}

void t_DV_Dialoge::Freigeben()
{
    delete m_automatik.data();
    delete m_anzeige.data();
    delete m_abruf.data();
    delete m_internet.data();
    delete m_verarbeitung.data();
    delete m_programm.data();
    delete m_transfer.data();
    delete m_optionen.data();
}

void t_DV_Dialoge::Uebersetzen(const t_KR_SPR_Auswerten &modul)
{
    m_automatik->Uebersetzen(modul);
    m_optionen->Uebersetzen(modul);
    m_programm->Uebersetzen(modul);
    m_anzeige->Uebersetzen(modul);
    m_abruf->Uebersetzen(modul);
    m_internet->Uebersetzen(modul);
    m_verarbeitung->Uebersetzen(modul);
    m_email->Uebersetzen(modul);
    m_transfer->Uebersetzen(modul);
}

void t_DV_Dialoge::HilfeKontexteSetzen()
{
    for (QWidget *dialog : std::initializer_list<QWidget *>{m_programm, m_anzeige, m_abruf, m_internet, m_verarbeitung})
        dialog->setProperty("HelpContext", 3);
    m_automatik->setProperty("HelpContext", 2);
    m_optionen->HilfeKontext = 5;
}

bool t_DV_Dialoge::TaskBearbeiten(t_TaskObjekt &task, t_Neu)
{
    // A kind without a case opens no dialog and returns false, just as a cancel would.
    switch (task.Art) {
    case ta_Programm:
        return m_programm->TaskBearbeiten(task);
    case ta_LumivarAlt:
    case ta_Lumivar:
    case ta_Abfrage:
        return m_anzeige->TaskBearbeiten(task);
    case ta_Datenabruf:
        return m_abruf->TaskBearbeiten(task);
    case ta_Internet:
        return m_internet->TaskBearbeiten(task);
    case ta_Verarbeitung:
        return m_verarbeitung->TaskBearbeiten(task);
    case ta_EMail:
        return m_email->TaskBearbeiten(task);
    default:
        return false;
    }
}

bool t_DV_Dialoge::OptionenBearbeiten()
{
    // Konfiguration must be set here, because the options dialog edits both the configuration and
    // the e-mail settings given at construction.
    return m_optionen->OptionenBearbeiten(*Konfiguration, *m_einstellungen);
}

bool t_DV_Dialoge::AutomatikBearbeiten(t_AutoStartSatz &satz)
{
    return m_automatik->Ausfuehren(satz);
}

t_LaufFenster::t_AbfrageErgebnis t_DV_Dialoge::Abfrage(t_TaskObjekt &task)
{
    // The run keeps the query's time-out and confirms through AbfrageBestaetigen.
    const TForm_LumivarEinstellungen::t_AbfrageAntwort antwort = m_anzeige->AbfrageBearbeiten(task, 0);
    // Only the answer's confirmation and its changed flag reach the run.
    t_LaufFenster::t_AbfrageErgebnis ergebnis;
    ergebnis.Bestaetigt = antwort.Bestaetigt;
    ergebnis.TaskGeaendert = antwort.TaskGeaendert;
    return ergebnis;
}

void t_DV_Dialoge::AbfrageBestaetigen()
{
    // The QPointer test covers a dialog that was already deleted. A hidden dialog means no query
    // is waiting, so nothing is confirmed.
    if (m_anzeige && m_anzeige->isVisible())
        m_anzeige->ZeitablaufBestaetigen();
}
