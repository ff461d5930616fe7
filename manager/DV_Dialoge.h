#pragma once

#include "DV_LaufFenster.h"

#include <QPointer>

class QWidget;
class TEmailSettings;
class TFoSettingsDV;
class TForm_DatenAbrufEinstellungen;
class TForm_InternetEinstellungen;
class TForm_LumivarEinstellungen;
class TForm_ProgrammEinstellungen;
class TForm_TransferEinstellungen;
class TForm_VerarbeitungEinstellungen;
class TForm_eMailEinstellungen;
class TFrmAutomatischerProgrammstart;
class t_KR_SPR_Auswerten;
struct t_AutoStartSatz;

// The main window's task and settings dialogs in one place: their creation (owned by the
// window), their translation with their text bases, their help contexts, the choice of
// the dialog for a task's kind and their freeing in the window's order.
class t_DV_Dialoge {
public:
    enum class t_Neu { Nein, Ja };

    // Creates the dialogs, each owned by the window: options, program, display, data
    // retrieval, internet output, processing, e-mail, automatic start, transfer.
    // The e-mail dialog and the options work on the program's e-mail settings.
    t_DV_Dialoge(QWidget *besitzer, TEmailSettings &einstellungen);
    // The e-mail dialog goes last, with the window.
    ~t_DV_Dialoge();
    // Frees the others: automatic start, display, data retrieval, internet output,
    // processing, program, transfer, options.
    void Freigeben();
    t_DV_Dialoge(const t_DV_Dialoge &) = delete;
    t_DV_Dialoge &operator=(const t_DV_Dialoge &) = delete;

    void Uebersetzen(const t_KR_SPR_Auswerten &modul);
    void HilfeKontexteSetzen();

    // The dialog of the task's kind on the task: 0 program; 1, 4 and 7 display; 2 data
    // retrieval; 3 internet output; 5 processing; 6 e-mail. True when it stored anything;
    // any other kind counts as cancelled.
    bool TaskBearbeiten(t_TaskObjekt &task, t_Neu neu);
    // The options dialog; true when it was confirmed.
    bool OptionenBearbeiten();
    // The automatic-start dialog on the record; true when it stored anything.
    bool AutomatikBearbeiten(t_AutoStartSatz &satz);
    // The display dialog in its query layout, modally.
    t_LaufFenster::t_AbfrageErgebnis Abfrage(t_TaskObjekt &task);
    // Closes an open query dialog as if OK were pressed.
    void AbfrageBestaetigen();

private:
    QWidget *m_besitzer;
    TEmailSettings *m_einstellungen = nullptr;
    QPointer<TFoSettingsDV> m_optionen;
    QPointer<TForm_ProgrammEinstellungen> m_programm;
    QPointer<TForm_LumivarEinstellungen> m_anzeige;
    QPointer<TForm_DatenAbrufEinstellungen> m_abruf;
    QPointer<TForm_InternetEinstellungen> m_internet;
    QPointer<TForm_VerarbeitungEinstellungen> m_verarbeitung;
    QPointer<TForm_eMailEinstellungen> m_email;
    QPointer<TFrmAutomatischerProgrammstart> m_automatik;
    QPointer<TForm_TransferEinstellungen> m_transfer;
};
