#pragma once

#include "DV_LaufFenster.h"
#include "KrForm.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;
class TEmailSettings;
class TFormPosition;
class t_AnwenderLink;
class t_DV_Dialoge;
class t_KR_SPR_Auswerten;
class t_ListenLauf;

namespace Ui {
class TDV_HauptFormular;
}

// The task manager's main window: the open task list in a grid, the log grid below it, the
// bar of sibling programs and operator links on the left, the tool bar, the menus and the
// status bar. It creates the configuration manager (which opens the task list), the shared
// forms and the task dialogs, hosts the list run and the automatic mode through
// t_LaufFenster, and in batch mode (a task list on the command line) runs the list once
// and closes.
//
// The work is split over three files: DV_Haupt.cpp the life cycle (creation, first show,
// close questions, destruction, program INI, title suffix, help file), DV_Gitter.cpp the
// grid, the menus and the dispatcher of all actions, DV_Ansicht.cpp the view switches, the
// caption and the status bar. The task dialogs are joined in DV_Dialoge.cpp; the list run
// and the automatic mode (with the once-a-second timer) are t_ListenLauf.
class TDV_HauptFormular : public TKrForm<TDV_HauptFormular, QMainWindow, Ui::TDV_HauptFormular>,
                          public t_LaufFenster {
    Q_OBJECT
public:
    // Whether a task being edited was just added (its dialog's cancel removes it).
    enum class t_Neu { Nein, Ja };

    // The creation (FormCreate). argumente: the command line without the program itself.
    explicit TDV_HauptFormular(const QStringList &argumente, QWidget *parent = nullptr);
    // The destruction (FormDestroy): dialogs, configuration manager, link bar.
    ~TDV_HauptFormular() override;

    // --- life cycle ------------------------------------------------------------------
    // The work of the first show, once; later shows do nothing.
    void FormShow();
    void FormResize();
    // The close questions; true when the window may close.
    bool FormCloseQuery();
    // Closes the window as the operator's close does, without its questions: a run or a
    // started program on the stack is stopped, and the close completes when it has
    // returned. Nobody watches that close: a settings write that fails is a ring log
    // line, and a question is answered as in a run without an operator. True when the
    // window is closed (also when it was before).
    bool OhneFragenSchliessen();
    void FormClose();
    void ProgrammIniLesen();
    void ProgrammIniSchreiben();
    void TitelZusatzLesen();
    void HilfeDateiSetzen();
    // True when closing may go on as far as the automatic mode is concerned.
    bool AutomatikBeendenFragen();
    void BatchSchliessen();

    // The exit code of the program: in batch mode 0 when the list was loaded and no task
    // failed, else 1; 0 otherwise.
    [[nodiscard]] int ProgrammErgebnis() const;
    [[nodiscard]] const QString &HilfeDatei() const { return m_hilfeDatei; }

    // --- grid, menus and actions -------------------------------------------------
    void GitterFuellen(t_ListeZeigen zeigen);
    void AnzeigeAktualisieren(t_ListeZeigen zeigen) override;
    // The texts of the grid's header row, columns 0 to 2.
    void KopfzeileSetzen(const QStringList &texte);
    void AktionenAktualisieren(int zeile);
    void LaufKnoepfeSetzen(t_Laeuft laeuft) override;
    void EintragBearbeiten(t_Neu neu);
    void EintragAnhaengen(quint8 art);
    void EintragEinfuegen(quint8 art);
    void EintragDuplizieren();
    void Eintrag_NachUnten();
    void Eintrag_NachOben();
    void PopProgrammloeschenClick();
    void NebenprogrammStarten(const QString &programm, const QString &parameter);
    // The dispatcher of every action.
    void ActionList1Execute(QAction *aktion);
    // Files dropped onto the left panel (folders stand for the files below them).
    void DateiAblage1Abgelegt(const QStringList &dateien);

    // --- view, caption, status bar ---------------------------------------------------
    // Stores the seven view flags (tool bar, main menu, task list, log, status bar,
    // descriptions, stay in front) into the configuration and lays the window out.
    void AnsichtSetzen(const std::array<bool, 7> &flags);
    void TitelSetzen();
    void StatusAktualisieren() override;
    void ProtokollAnzeigen() override;
    // The text of status bar panel 0 to 3.
    [[nodiscard]] QString StatusText(int panel) const;

    // --- t_LaufFenster ------------------------------------------------------------------
    [[nodiscard]] int GewaehlteZeile() const override;
    void ZeileWaehlen(int zeile) override;
    void DatumUhrzeitZeigen(const QString &datum, const QString &uhrzeit) override;
    void Minimieren() override;
    void Wiederherstellen() override;
    t_AbfrageErgebnis AbfrageZeigen(t_TaskObjekt &task) override;
    void AbfrageBestaetigen() override;
    [[nodiscard]] bool ModalerDialogOffen() const override;
    bool AutomatikDialogZeigen(t_AutoStartSatz &satz) override;

    // True while one of the window's dialogs or message boxes is shown, or a dialog's
    // modal show is still on the stack beneath an event loop that runs now (a dialog
    // waiting for its program). The one guard of the operator's entries: the window
    // takes none meanwhile (actions and their shortcuts, menus, double click, Return,
    // drops, label clicks, the close), and no automatic run starts.
    [[nodiscard]] bool DialogOffen() const;

    // --- own fields ---------------------------------------------------------------------
    bool Angezeigt = false;
    // The catch-up window of the automatic start in days: Nachhol minutes / 1440 + 1 ms.
    double NachholFenster = 0;
    // The per-kind add and insert items (main menu, grid popup, tool bar popup), made at
    // the first show; kind 1 has none.
    std::array<QAction *, 8> AnhaengenMenue{};
    std::array<QAction *, 8> AnhaengenPopup{};
    std::array<QAction *, 8> AnhaengenGitterPopup{};
    std::array<QAction *, 8> EinfuegenMenue{};
    std::array<QAction *, 8> EinfuegenPopup{};
    std::array<QAction *, 8> EinfuegenGitterPopup{};
    // Empty or " - " and the text of the sibling programs' INI files.
    QString TitelZusatz;
    // The program's e-mail settings, which e-mail tasks send with.
    std::unique_ptr<TEmailSettings> EMailEinstellungen;
    TFormPosition *FormPosition1 = nullptr;

    // The list run, the automatic mode and their timer Timer1.
    [[nodiscard]] t_ListenLauf &Lauf() const { return *m_lauf; }

    // The catch-up window of a number of minutes.
    [[nodiscard]] static double NachholTage(int minuten);
    // The colour in which the grid draws a cell's text again: grey for columns 0 and 1 of
    // an inactive task's row (column 2 "N"), none (invalid) otherwise.
    [[nodiscard]] static QColor StrGridStapelDrawCell(const QTableWidget &gitter, int spalte, int zeile);

protected:
    void showEvent(QShowEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    friend class t_LaufWaechter;

    // DV_Haupt.cpp
    void FormCreate(const QStringList &argumente);
    void ErsteAnzeige();
    void AnwenderLinkEinrichten();
    void SchliessenNachLauf();

    // DV_Gitter.cpp
    // Runs an entry of the operator's: refused with a beep while a dialog is open
    // (DialogOffen); else with the operator at the screen installed (also while an
    // automatic or batch run, whose operator answers every question Yes, waits for a
    // program), and an exception of the action shown to that operator.
    void AlsAnwender(const std::function<void()> &aktion);
    void AktionAusfuehren(QAction *aktion);
    void GitterEinrichten();
    void AktionenVerbinden();
    void MenueEintraegeErzeugen();
    void MenueEintragGewaehlt(QAction *eintrag);
    void PopupUnterKnopf(QMenu *menue, QToolButton *knopf);
    void NebenprogrammTabelle(QObject *quelle);
    void StrGridStapelSelectCell(int zeile);
    void StrGridPopupZeigen(const QPoint &ort);
    void Binden(QAction *eintrag, QAction *aktion);
    void StoppTasteVerteilen();
    void LumivarEintragSetzen();
    void HilfeZeigen();
    void OptionenGeaendert();
    void Ruecksetzen();
    void Trenner_Ziehen(int dy);

    // DV_Ansicht.cpp
    void AnsichtSchalten(int index);
    [[nodiscard]] std::array<bool, 7> Ansicht() const;
    void StatusLeisteEinrichten();
    // Aktion_AutomatischAusfuehren with tasks in the list, Aktion_Anhalten also with the
    // mode on; neither while another copy runs the automatic schedule.
    void AutomatikAktionenSetzen();
    void FensterStilSetzen(bool vordergrund, bool mitPosition);
    // Grows the window to the size its parts need (client area), within the screen, and
    // moves its frame back onto the screen where it reaches beyond.
    void GroesseUndOrtAnpassen(const QSize &noetig);

    bool m_resizeAktiv = false;
    bool m_knoepfeLaufen = false;
    bool m_schliessenNachLauf = false;
    // The close was asked for without questions (OhneFragenSchliessen): nobody watches it.
    bool m_schliessenOhneAnwender = false;
    int m_laufTiefe = 0; // runs and started programs on the stack
    bool m_programmFehler = false;
    QString m_hilfeDatei;
    std::array<QLabel *, 4> m_panels{};
    std::array<QLabel *, 6> m_geschwisterLabels{};
    std::array<QToolButton *, 6> m_geschwisterKnoepfe{};
    QToolButton *m_knopfAusfuehren = nullptr;
    std::unique_ptr<t_ListenLauf> m_lauf;
    std::unique_ptr<t_DV_Dialoge> m_dialoge;
    std::unique_ptr<t_KR_SPR_Auswerten> m_sprachModul;
    int m_trennerStart = 0;
};

// Held while a list run or a program started by the window is on the stack: Ctrl+B then
// stops, and a close requested meanwhile completes when the last one has returned.
class t_LaufWaechter {
public:
    explicit t_LaufWaechter(TDV_HauptFormular &fenster) : m_fenster(fenster)
    {
        ++m_fenster.m_laufTiefe;
        m_fenster.StoppTasteVerteilen();
    }
    ~t_LaufWaechter()
    {
        --m_fenster.m_laufTiefe;
        m_fenster.StoppTasteVerteilen();
        m_fenster.SchliessenNachLauf();
    }
    t_LaufWaechter(const t_LaufWaechter &) = delete;
    t_LaufWaechter &operator=(const t_LaufWaechter &) = delete;

private:
    TDV_HauptFormular &m_fenster;
};

// The program's one main window (null before it is created and after it is destroyed).
extern TDV_HauptFormular *DV_HauptFormular;
// The operator's link bar of the main window.
extern t_AnwenderLink *AnwenderLink;
