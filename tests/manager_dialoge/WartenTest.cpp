// A dialog that waits stays in charge of its task: while a handler of a dialog waits for
// a program it started or for a message being sent, the event loop runs on, and the
// dialog must neither close, nor be shown a second time, nor let a time-out end it.

#include "DV_InternetEinstellungen.h"
#include "DV_Mail.h"
#include "DV_ProgrammEinstellungen.h"
#include "DV_TransferEinstellungen.h"
#include "DV_VerarbeitungEinstellungen.h"
#include "DatenAbrufEinstellungen.h"
#include "LumivarEinstellungen.h"

#include "DialogTestHilfe.h"
#include "EmailSettings.h"
#include "EnvGuard.h"
#include "Execute.h"
#include "KonfigSatz.h"
#include "LocaleGuard.h"
#include "MailTestHilfe.h"
#include "Modal.h"
#include "TaskObjekt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WartenTest : public DialogTest {
protected:
    // The dates of the display dialog.
    const LocaleGuard locale{QLocale(QLocale::German, QLocale::Germany)};
    // The programs the dialogs start sleep until the test ends them (ProzessBeenden).
    const EnvGuard schlaf{"MARVIK_HELFER_SCHLAF_MS", "30000"};
    TEmailSettings einstellungen;
};

// Every button of a task dialog that waits: until its program has ended, or its message
// has been sent, the dialog stays open with its controls disabled under a busy cursor;
// OK and Abbruch cannot be pressed, Escape beeps, a close is refused. Afterwards the
// dialog is as before and OK stores the task.
TEST_F(WartenTest, EveryWaitingButtonKeepsTheDialogOpenUntilItsWaitHasEnded)
{
    const QString lumivar = ordner.wurzel() + QStringLiteral("/lumivar/");
    const QString parameterDatei = ordner.schreibe(QStringLiteral("lumivar/para/NORD.VPA"), "x");
    const QString logDatei = ordner.schreibe(QStringLiteral("quessa/log/lauf.log"), "x");
    std::unique_ptr<t_SmtpTestServer> stummerServer;
    std::unique_ptr<t_FristGuard> frist;
    const struct {
        const char *name;
        std::function<TDV_TaskDialog *()> dialog; // a new one
        // Puts the program the button starts in place and returns the task.
        std::function<t_TaskObjekt()> vorbereiten;
        const char *knopf;
        bool senden;           // waits for a sending, which the time limit ends
        bool speichert = true; // OK stores the comment (the transfer dialog has no task)
    } kFaelle[] = {
        {"program: Bearbeiten", [] { return new TForm_ProgrammEinstellungen; },
         [&] {
             t_TaskObjekt t;
             TaskNachArtVorbelegen(t, ta_Programm, {});
             ProgrammdateiSetzen(t, helferKopie(ordner.wurzel() + QStringLiteral("/prog/helfer")));
             t.Parameter = QStringLiteral("eins");
             return t;
         },
         "Bearbeiten_Knopf", false},
        {"program: file display", [] { return new TForm_ProgrammEinstellungen; },
         [&] {
             helferKopie(programmOrdner() + QStringLiteral("vistrane"));
             t_TaskObjekt t;
             TaskNachArtVorbelegen(t, ta_Programm, {});
             t.Parameter = parameterDatei;
             return t;
         },
         "DateiAusgabe_Knopf", false},
        {"display: Bearbeiten", [] { return new TForm_LumivarEinstellungen; },
         [&] {
             helferKopie(Konfiguration->LumivarProgramm);
             t_TaskObjekt t;
             AnzeigeTaskInitialisieren(t);
             t.Parameter = parameterDatei;
             t.Zeitraum = {9, QStringLiteral("01.11.2026"), QStringLiteral("30.11.2026")};
             t.Ausgabe.Drucker = -1;
             return t;
         },
         "Bearbeiten_Knopf", false},
        {"data retrieval: Bearbeiten", [] { return new TForm_DatenAbrufEinstellungen; },
         [&] {
             helferKopie(lumivar + QStringLiteral("LV_AK.EXE"));
             t_TaskObjekt t;
             AbrufTaskInitialisieren(t);
             t.AbrufNummer = 5;
             return t;
         },
         "Bearbeiten_Knopf", false},
        {"internet output: Bearbeiten", [] { return new TForm_InternetEinstellungen; },
         [&] {
             helferKopie(Konfiguration->LumivarProgramm);
             t_TaskObjekt t;
             InternetTaskInitialisieren(t);
             t.Parameter = parameterDatei;
             return t;
         },
         "Bearbeiten_Knopf", false},
        {"processing: log display", [] { return new TForm_VerarbeitungEinstellungen; },
         [&] {
             helferKopie(lumivar + QStringLiteral("LV_Erg.EXE"));
             t_TaskObjekt t;
             TaskNachArtVorbelegen(t, ta_Verarbeitung, {});
             t.Parameter = QStringLiteral("PROCTYPE=A\r\nLOGFILE=") + logDatei + QStringLiteral("\r\n");
             return t;
         },
         "DateiAusgabe_Knopf", false},
        {"transfer: Bearbeiten", [] { return new TForm_TransferEinstellungen; },
         [&] {
             helferKopie(lumivar + QStringLiteral("LV_Trans.EXE"));
             t_TaskObjekt t;
             TaskNachArtVorbelegen(t, ta_Programm, {});
             return t;
         },
         "Bearbeiten_Knopf", false, false},
        {"e-mail: Test", [this] { return new TForm_eMailEinstellungen(einstellungen); },
         [&] {
             t_SmtpTestServer::Optionen stumm;
             stumm.schweigen = t_SmtpTestServer::t_Schweigen::Immer;
             stummerServer = std::make_unique<t_SmtpTestServer>(ordner.wurzel() + QStringLiteral("/smtp"), stumm);
             frist = std::make_unique<t_FristGuard>(std::chrono::milliseconds(1500));
             einstellungen.SendVia = 1;
             einstellungen.Host = QStringLiteral("127.0.0.1");
             einstellungen.FromAddress = QStringLiteral("dorvant@example.org");
             t_TaskObjekt t;
             EMailTaskInitialisieren(t);
             t.Nummer = 7;
             t.Programmdatei = QStringLiteral("anna@example.org");
             t.Parameter = QStringLiteral("Bericht");
             return t;
         },
         "Test_Knopf", true},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        TDV_TaskDialog *form = f.dialog();
        const std::unique_ptr<QDialog> besitz(form);
        t_TaskObjekt task = f.vorbereiten();
        bediener.eintraege.clear();
        bool offenWaehrend = false;
        bool gesperrtWaehrend = false;
        bool beschaeftigtWaehrend = false;
        bool freiNachher = false;
        ImModalenDialog([&](QWidget *d) {
            auto *knopf = Kind<QPushButton>(d, f.knopf);
            Sobald([&f, knopf] { return f.senden ? !knopf->isEnabled() : ProzessLaeuft(); },
                   [&, d] {
                       gesperrtWaehrend = !Kind<QLineEdit>(d, "FreitextKommentar_Eingabe")->isEnabled();
                       beschaeftigtWaehrend = d->cursor().shape() == Qt::BusyCursor;
                       Klick(d, "OkKnopf");
                       Klick(d, "AbbruchKnopf");
                       QTest::keyClick(d, Qt::Key_Escape);
                       d->close();
                       offenWaehrend = d->isVisible();
                       if (!f.senden)
                           ProzessBeenden();
                   });
            ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
            QTest::mouseClick(knopf, Qt::LeftButton);
            freiNachher = d->isVisible() && Kind<QLineEdit>(d, "FreitextKommentar_Eingabe")->isEnabled()
                          && Kind<QPushButton>(d, "OkKnopf")->isEnabled() && d->cursor().shape() != Qt::BusyCursor;
            Kind<QRadioButton>(d, "FreitextKommentar_Schalter")->setChecked(true);
            Kind<QLineEdit>(d, "FreitextKommentar_Eingabe")->setText(QStringLiteral("nach dem Warten"));
            Klick(d, "OkKnopf");
        });
        EXPECT_TRUE(form->TaskBearbeiten(task));
        EXPECT_TRUE(offenWaehrend);
        EXPECT_TRUE(gesperrtWaehrend);
        EXPECT_TRUE(beschaeftigtWaehrend);
        // Escape; OK and Abbruch were disabled, and a close that is not the operator's
        // is refused without a beep.
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
        EXPECT_TRUE(freiNachher);
        EXPECT_EQ(task.Beschreibung.Freitextkommentar, f.speichert ? QStringLiteral("nach dem Warten") : QString());
        EXPECT_FALSE(ProzessLaeuft());
        // A case that failed leaves nothing behind for the next one.
        ModaleDialogeVergessen();
    }
}

// A dialog is never shown a second time while it is shown: the second entry neither loads
// its task into the controls nor counts as confirmed, and the first task is stored with
// its own fields.
TEST_F(WartenTest, ADialogShownAlreadyIsNeitherLoadedNorShownAgain)
{
    TForm_ProgrammEinstellungen form;
    t_TaskObjekt erste;
    TaskNachArtVorbelegen(erste, ta_Programm, {});
    ProgrammdateiSetzen(erste, QStringLiteral("/opt/erste/prog"));
    erste.Parameter = QStringLiteral("eins");
    t_TaskObjekt zweite = erste;
    ProgrammdateiSetzen(zweite, QStringLiteral("/opt/zweite/prog"));
    zweite.Parameter = QStringLiteral("zwei");
    const QByteArray zweiteVorher = TaskBytes(zweite);
    bool zweiteBestaetigt = true;
    QString programmDanach;
    ImModalenDialog([&](QWidget *d) {
        zweiteBestaetigt = form.TaskBearbeiten(zweite);
        programmDanach = Kind<QLineEdit>(d, "Programmdatei_Eingabe")->text();
        Klick(d, "OkKnopf");
    });
    EXPECT_TRUE(form.TaskBearbeiten(erste));
    EXPECT_FALSE(zweiteBestaetigt);
    EXPECT_EQ(programmDanach, QStringLiteral("/opt/erste/prog"));
    EXPECT_EQ(erste.Programmdatei, QStringLiteral("/opt/erste/prog"));
    EXPECT_EQ(erste.Parameter, QStringLiteral("eins"));
    EXPECT_EQ(TaskBytes(zweite), zweiteVorher);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
}

// The query run's time-out that falls into a wait of the query dialog ends it only when
// the wait has ended, as confirmed.
TEST_F(WartenTest, TheQueryTimeOutDuringAWaitConfirmsTheDialogAfterIt)
{
    TForm_LumivarEinstellungen form;
    helferKopie(Konfiguration->LumivarProgramm);
    t_TaskObjekt task;
    AbfrageTaskInitialisieren(task);
    task.Parameter = ordner.schreibe(QStringLiteral("lumivar/para/NORD.VPA"), "x");
    task.Zeitraum = {9, QStringLiteral("01.11.2026"), QStringLiteral("30.11.2026")};
    task.Ausgabe.Drucker = -1;
    bool offenNachZeitablauf = false;
    bool offenNachWarten = false;
    ImModalenDialog([&](QWidget *d) {
        Sobald([] { return ProzessLaeuft(); },
               [&] {
                   form.ZeitablaufBestaetigen();
                   QTest::qWait(100);
                   offenNachZeitablauf = d->isVisible();
                   ProzessBeenden();
               });
        auto *knopf = Kind<QPushButton>(d, "Bearbeiten_Knopf");
        ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        offenNachWarten = d->isVisible();
    });
    const TForm_LumivarEinstellungen::t_AbfrageAntwort antwort = form.AbfrageBearbeiten(task);
    EXPECT_TRUE(offenNachZeitablauf);
    EXPECT_TRUE(offenNachWarten);
    EXPECT_TRUE(antwort.Bestaetigt);
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

} // namespace
