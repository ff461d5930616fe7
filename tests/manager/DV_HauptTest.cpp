// The main window's life cycle: first show, program INI, title suffix, help file and the
// close questions.

#include "HauptTestHilfe.h"

#include "DV_ListenLauf.h"
#include "DV_Signale.h"
#include "EinstellungenGesperrt.h"
#include "EnvGuard.h"
#include "Environment.h"
#include "Execute.h"
#include "GitterTabelle.h"
#include "IniFile.h"
#include "KonfigVerwaltung.h"
#include "Modal.h"
#include "ProtokollZeilen.h"
#include "SprachModulFixture.h"
#include "StartHelferAusgabe.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

#include <unistd.h>

namespace {

void IniSchreiben(const TestOrdner &ordner, const QByteArray &inhalt)
{
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), inhalt);
}

} // namespace

TEST_F(HauptTest, TheFirstShowRunsOnceAndStartsTheTimer)
{
    Erzeugen();
    EXPECT_FALSE(fenster->Angezeigt);
    EXPECT_EQ(fenster->findChild<QAction *>(QStringLiteral("Anhaengen_MI4")), nullptr);
    Zeigen();
    EXPECT_TRUE(fenster->Angezeigt);
    EXPECT_EQ(TaskArtNamen[ta_Datenabruf], QStringLiteral("Datenabruf"));
    EXPECT_EQ(Zeile(0), (QStringList{QStringLiteral("Programm"), QStringLiteral("Kommentar"), QStringLiteral("A")}));
    EXPECT_EQ(fenster->StatusText(2), QStringLiteral("Automatikstart: inaktiv"));
    EXPECT_TRUE(fenster->Lauf().TimerEingeschaltet());
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("DorVANT: STANDARD.TLI"));

    // A second show creates no second set of menu items.
    fenster->hide();
    fenster->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->findChildren<QAction *>(QStringLiteral("Anhaengen_MI4")).size(), 1);
    EXPECT_EQ(Teil<QMenu>("PopupMenu_Hinzu")->actions().size(), 7);
}

TEST_F(HauptTest, NachholIsAtLeastOneMinute)
{
    const struct {
        QByteArray ini;
        int minuten;
        double fenster;
    } kFaelle[] = {
        {"", 1, 0.00069445601851851853},
        {"[Einstellungen]\nNachhol=0\n", 1, 0.00069445601851851853},
        {"[Einstellungen]\nNachhol=-5\n", 1, 0.00069445601851851853},
        {"[Einstellungen]\nNachhol=240\n", 240, 0.16666667824074074},
    };
    for (const auto &fall : kFaelle) {
        IniSchreiben(ordner, fall.ini);
        Zeigen();
        EXPECT_EQ(Konfiguration->NachholMinuten, fall.minuten) << fall.ini.constData();
        EXPECT_NEAR(fenster->NachholFenster, fall.fenster, 1e-15) << fall.ini.constData();
        fenster.reset();
    }
}

TEST_F(HauptTest, HPosBelowTwentyIsReadAsTwentyAndTheListLayoutSets107)
{
    IniSchreiben(ordner, "[Einstellungen]\nhPos=5\n");
    Zeigen();
    auto *log = Teil<QTableWidget>("Anz_StringGrid");
    EXPECT_EQ(log->height(), 107); // the task list is shown by default
    fenster->ProgrammIniLesen();
    EXPECT_EQ(log->maximumHeight(), 20);
}

TEST_F(HauptTest, CloseWritesTheProgramIni)
{
    Zeigen();
    fenster->close();
    const IniFile ini(platform::programIniPath());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Einstellungen"), QStringLiteral("hPos"), 0), 107);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Einstellungen"), QStringLiteral("Nachhol"), 0), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("EMAIL"), QStringLiteral("PORT"), 0), 25);
}

// The settings that the close writes cannot be stored (the program INI, the registry
// and the file in the temporary folder refuse the write, as a full disk would): each
// failed section leaves a ring log line and a message to the operator.
TEST_F(HauptTest, EveryFailedSettingsWriteOfTheCloseIsLoggedAndShown)
{
    ASSERT_NO_FATAL_FAILURE(EinstellungenSperren(ordner));
    Zeigen();
    fenster->close();
    fenster.reset();

    const QStringList abschnitte = {QStringLiteral("Einstellungen"), QStringLiteral("EMAIL"),
                                    QStringLiteral("UsrKonfig"), QStringLiteral("AutoKonfig"),
                                    QStringLiteral("Anwender")};
    QStringList zeilen;
    for (const QString &a : abschnitte)
        zeilen.append(QStringLiteral("Fehler beim Schreiben der Einstellungen [") + a
                      + QStringLiteral("] in Dorvant.INI aufgetreten."));
    EXPECT_EQ(ProtokollZeilen().filter(QStringLiteral("Fehler beim Schreiben")), zeilen);
    ASSERT_EQ(bediener.eintraege.size(), 5) << bediener.texte().join(u'\n').toStdString();
    for (const auto &e : bediener.eintraege)
        EXPECT_EQ(e.nachricht.symbol, t_Symbol::Fehler);
    const QString anfang = QStringLiteral("Fehler beim Schreiben der Einstellungen [%1] in ")
                           + platform::programIniPath() + QStringLiteral(" aufgetreten.");
    EXPECT_TRUE(bediener.eintraege[0].nachricht.text.startsWith(anfang.arg(QStringLiteral("Einstellungen"))));
    EXPECT_TRUE(bediener.eintraege[1].nachricht.text.startsWith(anfang.arg(QStringLiteral("EMAIL"))));
    EXPECT_EQ(bediener.eintraege[2].nachricht.text, anfang.arg(QStringLiteral("UsrKonfig")));
    EXPECT_TRUE(bediener.eintraege[3].nachricht.text.startsWith(anfang.arg(QStringLiteral("AutoKonfig"))));
    EXPECT_TRUE(bediener.eintraege[4].nachricht.text.startsWith(
        QStringLiteral("Die Verknüpfungen der Leiste konnten nicht gespeichert werden.")));
}

// A signal during a list run: the close waits for the run and completes when it has
// returned. Nobody watches that close either: each failed settings write is a ring log
// line, and no message reaches the operator.
TEST_F(HauptTest, ASignalDuringARunClosesWithoutAnOperatorWhenTheSettingsCannotBeWritten)
{
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    const EnvGuard schlaf("MARVIK_HELFER_SCHLAF_MS", "30000");
    ASSERT_NO_FATAL_FAILURE(EinstellungenSperren(ordner));
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("erster"), QStringLiteral("1")}});
    Erzeugen();
    Konfiguration->Taskliste->Geaendert = false;
    Zeigen();
    const qsizetype zeilenVorher = ProtokollZeilen().size();
    t_SignalEnde signalEnde;
    signalEnde.FensterSetzen(fenster.get());
    bool gesendet = false;
    QTimer::singleShot(0, fenster.get(), [&] {
        StartHelferAusgabe(ausgabe); // the program has started
        ::kill(::getpid(), SIGTERM);
        gesendet = true;
    });
    QElapsedTimer uhr;
    uhr.start();
    Ausloesen("Aktion_SofortAusfuehren");
    EXPECT_TRUE(gesendet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->isHidden(); }, 10000));
    EXPECT_LT(uhr.elapsed(), 10000); // the helper would sleep 30 s

    // The close writes the program INI's sections; the rest goes with the window.
    EXPECT_EQ(bediener.texte(), QStringList{});
    EXPECT_EQ(ProtokollZeilen().mid(zeilenVorher),
              (QStringList{
                  QStringLiteral("16.12.2026 12:00:00 Start der Taskliste TEST.TLI"),
                  QStringLiteral("Start: " START_HELFER " erster"),
                  QStringLiteral("Programm durch Signal SIGTERM beendet."),
                  QStringLiteral("Fehler beim Schreiben der Einstellungen [Einstellungen] in Dorvant.INI aufgetreten."),
                  QStringLiteral("Fehler beim Schreiben der Einstellungen [EMAIL] in Dorvant.INI aufgetreten."),
              }));
    fenster.reset();
    AnwendungEndetZuruecksetzen();
}

TEST_F(HauptTest, TitleSuffixFromTheSiblingIniFiles)
{
    const struct {
        QByteArray schedule; // empty: no file
        QByteArray stamm;
        QString zusatz;
    } kFaelle[] = {
        {"", "", QString()},
        {"[COMMON]\nQXTIT=Zentrale\n", "[Einstellungen]\nSlot=3\n[Slot_3]\nSetDesc=Werk Nord\n", QStringLiteral(" - Zentrale")},
        {"[COMMON]\nANDERES=1\n", "[Einstellungen]\nSlot=3\n[Slot_3]\nSetDesc=Werk Nord\n", QStringLiteral(" - Werk Nord")},
        {"", "[Einstellungen]\nSlot=3\n[Slot_4]\nSetDesc=Werk Süd\n", QString()},
        {"", "[Einstellungen]\n[Slot_]\nSetDesc=leer\n", QString()},
    };
    for (const auto &fall : kFaelle) {
        QFile::remove(ordner.programm() + QStringLiteral("/Schedule.INI"));
        QFile::remove(ordner.programm() + QStringLiteral("/LV_Stamm.INI"));
        if (!fall.schedule.isEmpty())
            ordner.schreibe(QStringLiteral("programm/Schedule.INI"), fall.schedule);
        if (!fall.stamm.isEmpty())
            ordner.schreibe(QStringLiteral("programm/LV_Stamm.INI"), fall.stamm);
        Zeigen();
        EXPECT_EQ(fenster->TitelZusatz, fall.zusatz) << fall.schedule.constData() << fall.stamm.constData();
        EXPECT_EQ(fenster->windowTitle(), QStringLiteral("DorVANT") + fall.zusatz + QStringLiteral(": STANDARD.TLI"));
        fenster.reset();
    }
}

TEST_F(HauptTest, HelpFileOfTheLanguageModuleOrDorvant)
{
    const QString prog = ordner.programm() + u'/';
    Zeigen();
    EXPECT_EQ(fenster->HilfeDatei(), prog + QStringLiteral("DorVANT.HLP"));
    fenster.reset();

    SprachModulEinrichten(ordner, QStringLiteral("EN"), {{13, QStringLiteral("changed|Manager")}});
    Zeigen();
    EXPECT_EQ(fenster->HilfeDatei(), prog + QStringLiteral("DorVANT.HLP")); // Manager.HLP is missing
    fenster.reset();

    ordner.schreibe(QStringLiteral("programm/Manager.HLP"), "x");
    Zeigen();
    EXPECT_EQ(fenster->HilfeDatei(), prog + QStringLiteral("Manager.HLP"));
}

TEST_F(HauptTest, HelpWithoutItsFileShowsTheStartError)
{
    Zeigen();
    Ausloesen("Aktion_HilfeInhalt");
    ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
    EXPECT_TRUE(bediener.texte().first().contains(QStringLiteral("DorVANT.HLP"))) << bediener.texte().first().toStdString();
}

TEST_F(HauptTest, CloseQuestionOfTheAutomaticMode)
{
    const struct {
        t_Knopf antwort;
        bool geschlossen;
    } kFaelle[] = {{kn_Nein, false}, {kn_Ja, true}};
    for (const auto &fall : kFaelle) {
        Zeigen();
        Konfiguration->AutoStart.Modus = 1;
        Konfiguration->Taskliste->Geaendert = true; // would be asked about next
        bediener.eintraege.clear();
        bediener.antworten = {fall.antwort, kn_Nein};
        EXPECT_EQ(fenster->close(), fall.geschlossen);
        EXPECT_EQ(fenster->isVisible(), !fall.geschlossen);
        const QStringList texte = bediener.texte();
        ASSERT_FALSE(texte.isEmpty());
        EXPECT_EQ(texte.first(),
                  QStringLiteral("Der Automatikmodus ist noch aktiv. Wollen Sie das Programm denoch beenden?"));
        EXPECT_EQ(bediener.eintraege.first().nachricht.titel, QStringLiteral("Warnung"));
        // Refused: the list's question is not asked; allowed: it is.
        EXPECT_EQ(texte.size(), fall.geschlossen ? 2 : 1);
        EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
        fenster.reset();
    }
}

// A sibling program (the start helper) runs and is waited for while the window is asked
// to close.
TEST_F(HauptTest, CloseQuestionOfARunningProgram)
{
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    const EnvGuard schlaf("MARVIK_HELFER_SCHLAF_MS", "30000");
    const struct {
        t_Knopf antwort;
        bool geschlossen;
    } kFaelle[] = {{kn_Abbrechen, false}, {kn_Nein, false}, {kn_Ja, true}};
    for (const auto &fall : kFaelle) {
        QFile::remove(ausgabe);
        Zeigen();
        Konfiguration->LumivarProgramm = QStringLiteral(START_HELFER);
        bediener.eintraege.clear();
        bediener.antworten = {fall.antwort};
        bool gefragt = false;
        bool liefDanach = false;
        QTimer::singleShot(0, fenster.get(), [&] {
            StartHelferAusgabe(ausgabe); // the program has started
            fenster->close();
            gefragt = true;
            if (!fall.geschlossen) {
                liefDanach = ProzessLaeuft();
                ProzessBeenden(); // the test ends the program that the window kept
            }
        });
        QElapsedTimer uhr;
        uhr.start();
        Ausloesen("Aktion_Lumivar");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(gefragt);
        EXPECT_LT(uhr.elapsed(), 10000); // the helper would sleep 30 s
        ASSERT_EQ(bediener.texte().size(), 1);
        EXPECT_EQ(bediener.eintraege.first().nachricht.titel, QStringLiteral("Programm beenden"));
        EXPECT_EQ(bediener.eintraege.first().nachricht.knoepfe, unsigned(kn_Ja | kn_Nein | kn_Abbrechen));
        EXPECT_EQ(liefDanach, !fall.geschlossen);
        EXPECT_EQ(fenster->isVisible(), !fall.geschlossen);
        EXPECT_FALSE(ProzessLaeuft());
        fenster.reset();
    }
}

// The sibling labels share their tags with the sibling actions: the labels take the
// module's texts, the actions keep their own German ones; other actions are translated.
TEST_F(HauptTest, TranslationKeepsTheSiblingActionsOwnTexts)
{
    SprachModulEinrichten(ordner, QStringLiteral("EN"),
                          {{1, QStringLiteral("Output")}, {5, QStringLiteral("Processing")},
                           {101, QStringLiteral("&New|New task list")}, {50, QStringLiteral("x")},
                           {51, QStringLiteral("Program")}, {30000, QStringLiteral("TaskMan")}});
    Zeigen();
    EXPECT_EQ(Teil<QLabel>("Lumivar_Label")->text(), QStringLiteral("Output"));
    EXPECT_EQ(Teil<QLabel>("Mirtonel_Label")->text(), QStringLiteral("Processing"));
    EXPECT_EQ(Teil("Aktion_Lumivar")->text(), QStringLiteral("LumiVAR"));
    EXPECT_EQ(Teil("Aktion_Lumivar")->toolTip(), QStringLiteral("LumiVAR starten (Daten-Anzeige und -Ausgabe)"));
    EXPECT_EQ(Teil("Aktion_Mirtonel")->text(), QStringLiteral("Mirtonel"));
    EXPECT_EQ(Teil("Aktion_Neu")->text(), QStringLiteral("&New"));
    EXPECT_EQ(Teil("Aktion_Neu")->toolTip(), QStringLiteral("New task list"));
    EXPECT_EQ(TaskArtNamen[ta_Programm], QStringLiteral("Program"));
    EXPECT_EQ(Teil<QMenu>("PopupMenu_Hinzu")->actions().first()->text(), QStringLiteral("Program..."));
}

// Closing while the list runs: the close waits for the run, which stops at once.
TEST_F(HauptTest, CloseDuringAListRunStopsTheRunAndCompletesAfterIt)
{
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    const EnvGuard schlaf("MARVIK_HELFER_SCHLAF_MS", "30000");
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("erster"), QStringLiteral("1")},
                {ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("zweiter"), QStringLiteral("2")}});
    Erzeugen();
    Konfiguration->Taskliste->Geaendert = false;
    Zeigen();
    bediener.antworten = {kn_Ja}; // end the running program
    bool gefragt = false;
    QTimer::singleShot(0, fenster.get(), [&] {
        StartHelferAusgabe(ausgabe);
        fenster->close();
        gefragt = true;
        EXPECT_TRUE(fenster->isVisible()); // not while the run is on the stack
    });
    QElapsedTimer uhr;
    uhr.start();
    Ausloesen("Aktion_SofortAusfuehren");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(gefragt);
    EXPECT_LT(uhr.elapsed(), 10000);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(StartHelferAusgabe(ausgabe).value(1), QStringLiteral("erster")); // the second never started
    EXPECT_EQ(bediener.texte().size(), 1);
}

namespace {

// The automatic mode "nach Zeit": hourly from 12:00 of the day.
void StuendlichAb(const QString &datum)
{
    t_AutoStartSatz &a = Konfiguration->AutoStart;
    a.Modus = 1;
    a.StartDatum = datum;
    a.StartZeit = QStringLiteral("12:00:00");
    a.Intervall = 1;
    a.Einheit = 1;
}

// The window with a due automatic start of a list of two start helpers that sleep 30 s
// (and further tasks when given).
// The automatic run starts and, while it waits for its first program, does what the
// operator does; a question answered Yes on the operator's behalf would open the save
// dialog, which the watchdog closes and notes, so that such a fault fails at once.
class AutomatikLaufTest : public HauptTest {
protected:
    void AutomatikLaufen(const std::function<void()> &operatorTut, const QList<t_TestTask> &weitere = {})
    {
        QFile::remove(ausgabe);
        StartListe(QList<t_TestTask>{{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("erster"), QStringLiteral("1")},
                                     {ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("zweiter"), QStringLiteral("2")}}
                   + weitere);
        Erzeugen();
        Zeigen();
        Konfiguration->Taskliste->Geaendert = true;
        StuendlichAb(QStringLiteral("16.12.2026")); // the clock's day: due now
        bediener.eintraege.clear();
        dialogGeoeffnet = false;
        QTimer waechter;
        QObject::connect(&waechter, &QTimer::timeout, [this] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                dialogGeoeffnet = true;
                dialog->close();
            }
        });
        waechter.start(200);
        QTimer::singleShot(0, fenster.get(), [&] {
            StartHelferAusgabe(ausgabe);
            operatorTut();
        });
        fenster->Lauf().Timer1Timer();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
    const EnvGuard schlaf{"MARVIK_HELFER_SCHLAF_MS", "30000"};
    bool dialogGeoeffnet = false;
};

} // namespace

// An automatic run answers its own questions Yes and logs its messages; the operator's
// close while it waits for a program is the operator's and asks the operator: the
// automatic mode (which the run restores), the changed list and the running program.
TEST_F(AutomatikLaufTest, CloseDuringAnAutomaticRunAsksTheOperator)
{
    const struct {
        QList<t_Knopf> antworten;
        int fragen;
        bool geschlossen;
    } kFaelle[] = {
        {{kn_Nein}, 1, false},                // the automatic mode stays: the window too
        {{kn_Ja, kn_Nein, kn_Nein}, 3, false}, // the program is not ended
        {{kn_Ja, kn_Nein, kn_Ja}, 3, true},
    };
    for (const auto &fall : kFaelle) {
        bediener.antworten = fall.antworten;
        bool liefDanach = false;
        AutomatikLaufen([&] {
            fenster->close();
            if (!fall.geschlossen) {
                liefDanach = ProzessLaeuft();
                fenster->Lauf().Stoppen(); // the test ends the run that the window kept
            }
        });
        const QStringList texte = bediener.texte();
        ASSERT_EQ(texte.size(), fall.fragen) << texte.join(u'\n').toStdString();
        EXPECT_EQ(texte.first(),
                  QStringLiteral("Der Automatikmodus ist noch aktiv. Wollen Sie das Programm denoch beenden?"));
        if (fall.fragen == 3) {
            EXPECT_EQ(bediener.eintraege.last().nachricht.titel, QStringLiteral("Programm beenden"));
        }
        EXPECT_FALSE(dialogGeoeffnet);
        EXPECT_EQ(liefDanach, !fall.geschlossen);
        EXPECT_FALSE(ProzessLaeuft());
        EXPECT_EQ(fenster->isVisible(), !fall.geschlossen);
        EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
        fenster.reset();
    }
}

// The same for an action: deleting the ring log during an automatic run asks the
// operator, whose No leaves the log as it is.
TEST_F(AutomatikLaufTest, AnActionDuringAnAutomaticRunAsksTheOperator)
{
    bediener.antworten = {kn_Nein};
    QStringList zeilen;
    AutomatikLaufen([&] {
        Ausloesen("Aktion_PtkLoeschen");
        zeilen = ProtokollZeilen();
        fenster->Lauf().Stoppen();
    });
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
    EXPECT_FALSE(dialogGeoeffnet);
    EXPECT_EQ(zeilen.filter(QStringLiteral("Start der Taskliste")).size(), 1) << zeilen.join(u'\n').toStdString();
    EXPECT_FALSE(ProzessLaeuft());
}

// An exception of the operator's action during an automatic run is shown to the operator,
// not written to the ring log by the run's operator: starting a task whose document has
// no program.
TEST_F(AutomatikLaufTest, AnExceptionOfAnActionDuringAnAutomaticRunIsShown)
{
    const QString dokument = ordner.wurzel() + QStringLiteral("/fehlt.txt");
    AutomatikLaufen(
        [&] {
            const auto stoppen = qScopeGuard([&] { fenster->Lauf().Stoppen(); });
            fenster->ZeileWaehlen(3);
            Ausloesen("Aktion_Starten");
        },
        {{ta_Programm, QString(), dokument, QStringLiteral("3")}});
    const QStringList texte = bediener.texte();
    ASSERT_EQ(texte.size(), 1) << texte.join(u'\n').toStdString();
    EXPECT_EQ(texte.first(), QStringLiteral("Starterror 2"));
    EXPECT_FALSE(dialogGeoeffnet);
    EXPECT_FALSE(ProzessLaeuft());
}

// Resetting to the standard values would open the last list in place of the running one:
// during a run it is refused with a beep and asks nothing, and the settings stay, the
// automatic mode that the run's end restores among them.
TEST_F(HauptTest, ResetDuringARunIsRefused)
{
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("erster"), QStringLiteral("1")}});
    Erzeugen();
    Zeigen();
    StuendlichAb(QStringLiteral("17.12.2026"));
    Konfiguration->LumivarProgramm = QStringLiteral("/eigenes/lumivar");
    fenster->StatusAktualisieren();
    const QString status = fenster->StatusText(2);
    bediener.antworten = {kn_Ja};
    QTimer::singleShot(0, fenster.get(), [&] {
        Ausloesen("Aktion_Ruecksetzen");
        fenster->Lauf().Stoppen();
    });
    Ausloesen("Aktion_SofortAusfuehren");
    EXPECT_FALSE(fenster->Lauf().Laeuft());
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 0);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    EXPECT_EQ(Konfiguration->LumivarProgramm, QStringLiteral("/eigenes/lumivar"));
    EXPECT_EQ(Konfiguration->AutoStart.StartDatum, QStringLiteral("17.12.2026"));
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
    EXPECT_EQ(fenster->StatusText(2), status);
    EXPECT_NE(status, QStringLiteral("Automatikstart: inaktiv"));
}

// The automatic mode set in its dialog during a run: the record holds 0 until the run
// ends, but the status bar shows the start set and the stop of the mode is offered.
TEST_F(HauptTest, TheModeSetDuringARunIsShownAndCanBeStopped)
{
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("erster"), QStringLiteral("1")}});
    Erzeugen();
    Zeigen();
    Konfiguration->AutoStart.Modus = 0;
    fenster->StatusAktualisieren();
    QString statusWaehrend;
    bool anhaltenWaehrend = false;
    QTimer::singleShot(0, fenster.get(), [&] {
        ImModalenDialog([](QWidget *dialog) {
            Kind<QComboBox>(dialog, "AutoStart_Modus_Auswahl")->setCurrentIndex(1);
            Kind<QLineEdit>(dialog, "EdIntervall")->setText(QStringLiteral("1"));
            QTest::mouseClick(Kind<QPushButton>(dialog, "OkKnopf"), Qt::LeftButton);
        });
        Ausloesen("Aktion_AutomatischAusfuehren");
        statusWaehrend = fenster->StatusText(2);
        anhaltenWaehrend = Teil("Aktion_Anhalten")->isEnabled();
        fenster->Lauf().Stoppen();
    });
    Ausloesen("Aktion_SofortAusfuehren");
    EXPECT_NE(statusWaehrend, QStringLiteral("Automatikstart: inaktiv"));
    EXPECT_TRUE(statusWaehrend.startsWith(QStringLiteral("Automatikstart: "))) << statusWaehrend.toStdString();
    EXPECT_TRUE(anhaltenWaehrend);
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
    EXPECT_EQ(fenster->StatusText(2), statusWaehrend);
}
