#include "DV_ListenLauf.h"

#include "FakeLaufFenster.h"

#include "BedienerAufzeichnung.h"
#include "EnvGuard.h"
#include "Environment.h"
#include "ExclusiveLock.h"
#include "Execute.h"
#include "FakeClock.h"
#include "Fehler.h"
#include "FolderLock.h"
#include "IniFile.h"
#include "KR_Konf.h"
#include "KonfigVerwaltung.h"
#include "LocaleGuard.h"
#include "MailTestHilfe.h"
#include "NamedMutex.h"
#include "ProtokollZeilen.h"
#include "Registry.h"
#include "StartHelferAusgabe.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kHelfer = QStringLiteral(START_HELFER);

QString StartZeile(const QString &parameter)
{
    return QStringLiteral("Start: ") + kHelfer + u' ' + parameter;
}

// The start due at 12:00 every minute (the list of one start helper "eins") run at
// 12:03:30, once for it and the three starts that fell due since.
const QStringList kLaufFuerDreiWeitere = {
    QStringLiteral("Automatischer Start 16.12.2026 12:00:00 schließt 3 weitere Termine ein (16.12.2026 12:01:00 bis "
                   "16.12.2026 12:03:00)."),
    QStringLiteral("16.12.2026 12:03:30 Start der Taskliste LISTE.TLI"), StartZeile(QStringLiteral("eins"))};
// The same start and the three after it given up for a schedule changed at 12:03:30.
const QString kGeaendertDreiWeitere = QStringLiteral(
    "Automatischer Start 16.12.2026 12:00:00 nicht ausgeführt: Einstellungen geändert (3 weitere Termine "
    "übersprungen).");

// Real child processes (the start helper), the real ring log, a fake clock at
// 16.12.2026 12:00 and a window that records what the run asks of it.
class ListenLaufTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        verwaltung = std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{});
        verwaltung->AktuelleListe.Dateiname = QStringLiteral("LISTE.TLI");
        lauf = std::make_unique<t_ListenLauf>(fenster, *verwaltung);
        lauf->PauseSetzen(50ms);
        KonfigGeaendert = false;
        protokollVorher = ProtokollZeilen().size();
    }
    void TearDown() override
    {
        lauf.reset();
        verwaltung.reset();
    }

    // Appends a task to the run's list and returns it.
    t_TaskObjekt &task(quint8 art, const QString &programm, const QString &parameter, bool ausfuehren = true)
    {
        t_ParameterListe &liste = *Konfiguration->Taskliste;
        EXPECT_TRUE(liste.TaskAnhaengen(art));
        t_ParameterListe::TaskZeiger t;
        EXPECT_TRUE(liste.TaskLesen(liste.TaskAnzahl(), t));
        t->Programmdatei = programm;
        t->Parameter = parameter;
        t->Flags = ausfuehren ? kFlagAusfuehren : 0;
        return *t;
    }
    t_TaskObjekt &programm(const QString &parameter, bool ausfuehren = true)
    {
        return task(ta_Programm, kHelfer, parameter, ausfuehren);
    }
    void schlafen(int ms) { schlaf = std::make_unique<EnvGuard>("MARVIK_HELFER_SCHLAF_MS", QByteArray::number(ms)); }

    // The program ends and starts again at the time given, with the list of the start
    // helper "eins"; what happens in between, while no copy runs, comes before the start.
    void Neustart(const QTime &zeit, const std::function<void()> &dazwischen = {})
    {
        lauf.reset();
        verwaltung.reset();
        if (dazwischen)
            dazwischen();
        verwaltung = std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{});
        verwaltung->AktuelleListe.Dateiname = QStringLiteral("LISTE.TLI");
        programm(QStringLiteral("eins"));
        uhr.set(QDate(2026, 12, 16), zeit);
        protokollVorher = ProtokollZeilen().size();
        lauf = std::make_unique<t_ListenLauf>(fenster, *verwaltung);
        lauf->PauseSetzen(50ms);
    }

    // The ring log lines written since the test began.
    [[nodiscard]] QStringList neueZeilen() const { return ProtokollZeilen().mid(protokollVorher); }

    // A due automatic start: mode 1, now, interval 1 hour.
    static void faellig(quint8 modus = 1)
    {
        t_AutoStartSatz &a = Konfiguration->AutoStart;
        a.Modus = modus;
        a.StartDatum = QStringLiteral("16.12.2026");
        a.StartZeit = QStringLiteral("12:00:00");
        a.Intervall = 1;
        a.Einheit = 1;
    }

    // A night in Berlin: mode 1 from the start on the day, repeated by the interval (the
    // catch-up window the default one minute, runs that log their start and nothing
    // else), the clock ticking once a minute of real time from vonUtc on for the minutes.
    void BerlinerNacht(const QString &startDatum, const char *startZeit, qint32 intervall, quint8 einheit,
                       const QDateTime &vonUtc, int minuten)
    {
        const QTimeZone berlin("Europe/Berlin");
        ASSERT_TRUE(berlin.isValid());
        faellig();
        t_AutoStartSatz &satz = Konfiguration->AutoStart;
        satz.StartDatum = startDatum;
        satz.StartZeit = QString::fromLatin1(startZeit);
        satz.Intervall = intervall;
        satz.Einheit = einheit;
        Konfiguration->NachholMinuten = 0;
        protokollVorher = ProtokollZeilen().size();
        for (int minute = 0; minute <= minuten; ++minute) {
            uhr.set(vonUtc.addSecs(qint64(minute) * 60).toTimeZone(berlin));
            lauf->Timer1Timer();
        }
    }

    // The automatic-start record as the configuration file holds it.
    [[nodiscard]] t_AutoStartSatz AutoStartInDatei() const
    {
        QByteArray block;
        t_KonfigSatz satz;
        EXPECT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
        EXPECT_TRUE(satz.Entpacken(block));
        return satz.AutoStart;
    }

    FakeClock uhr{QDateTime(QDate(2026, 12, 16), QTime(12, 0))};
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
    std::unique_ptr<EnvGuard> schlaf;
    t_BedienerAufzeichnung bediener;
    FakeLaufFenster fenster;
    std::unique_ptr<t_KonfigVerwaltung> verwaltung;
    std::unique_ptr<t_ListenLauf> lauf;
    qsizetype protokollVorher = 0;
};

qint64 CpuMillisekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (qint64(r.ru_utime.tv_sec) + r.ru_stime.tv_sec) * 1000 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000;
}

} // namespace

TEST_F(ListenLaufTest, RunsTheFlaggedTasksInOrderWithAPauseAfterEach)
{
    programm(QStringLiteral("eins"));
    programm(QStringLiteral("zwei"), /*ausfuehren=*/false);
    programm(QStringLiteral("drei"));
    Konfiguration->AutoStart.Modus = 1;
    Konfiguration->AutoStart.StartDatum = QStringLiteral("01.01.2027");
    Konfiguration->AutoStart.StartZeit = QStringLiteral("06:00:00");
    QList<int> modusWaehrend;
    fenster.beiZeile = [&](int) { modusWaehrend << Konfiguration->AutoStart.Modus; };
    lauf->PauseSetzen(300ms);

    QElapsedTimer zeit;
    zeit.start();
    lauf->TasklisteAusfuehren();

    EXPECT_GE(zeit.elapsed(), 600); // two pauses, the last task's too
    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins")), StartZeile(QStringLiteral("drei"))}));
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Knoepfe Ja", "Zeile 1", "Zeile 3", "Knoepfe Nein", "Status",
                                              "Protokoll"}));
    EXPECT_EQ(modusWaehrend, (QList<int>{0, 0}));
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
    EXPECT_EQ(Konfiguration->AutoStart.LetztesDatum, QStringLiteral("16.12.2026"));
    EXPECT_EQ(Konfiguration->AutoStart.LetzteZeit, QStringLiteral("12:00:00"));
    EXPECT_FALSE(lauf->Laeuft());
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(ListenLaufTest, AListWithoutFlaggedTasksLogsItsStartAndDoesNotPause)
{
    programm(QStringLiteral("eins"), /*ausfuehren=*/false);
    programm(QStringLiteral("zwei"), /*ausfuehren=*/false);
    lauf->PauseSetzen(5s);
    QElapsedTimer zeit;
    zeit.start();
    lauf->TasklisteAusfuehren();
    EXPECT_LT(zeit.elapsed(), 2000);
    EXPECT_EQ(neueZeilen(), QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI")});
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Knoepfe Ja", "Knoepfe Nein", "Status", "Protokoll"}));
}

TEST_F(ListenLaufTest, AnEmptyListIsShownByHandAndLoggedInBatchMode)
{
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Kein Eintrag vorhanden!")});
    EXPECT_EQ(neueZeilen().size(), 1);

    bediener.eintraege.clear();
    fenster.aufrufe.clear();
    protokollVorher = ProtokollZeilen().size();
    lauf->Stapellauf();
    EXPECT_TRUE(bediener.eintraege.isEmpty());
    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI"),
                                         QStringLiteral("Kein Eintrag vorhanden!")}));
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Minimieren", "Knoepfe Nein", "Status", "Protokoll"}));
}

TEST_F(ListenLaufTest, AFailingStartEndsTheRunWithoutPause)
{
    task(ta_Programm, ordner.wurzel() + QStringLiteral("/gibtsnicht"), QStringLiteral("eins"));
    programm(QStringLiteral("zwei"));
    lauf->PauseSetzen(5s);
    QElapsedTimer zeit;
    zeit.start();
    lauf->TasklisteAusfuehren();
    EXPECT_LT(zeit.elapsed(), 3000);
    const QStringList zeilen = neueZeilen();
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("Start: ") + ordner.wurzel()));
    EXPECT_FALSE(zeilen.contains(StartZeile(QStringLiteral("zwei"))));
    EXPECT_FALSE(zeilen.contains(QStringLiteral("Programmausführung vom Benutzer angehalten.")));
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Knoepfe Ja", "Zeile 1", "Knoepfe Nein", "Status", "Protokoll"}));
}

TEST_F(ListenLaufTest, StopWhileAProgramRunsEndsItAndTheRun)
{
    schlafen(60000);
    programm(QStringLiteral("eins"));
    programm(QStringLiteral("zwei"));
    lauf->PauseSetzen(10s);
    bool liefBeimStopp = false;
    QTimer::singleShot(300, [&] {
        liefBeimStopp = ProzessLaeuft();
        lauf->Stoppen();
    });
    QElapsedTimer zeit;
    zeit.start();
    lauf->TasklisteAusfuehren();
    EXPECT_LT(zeit.elapsed(), 5000);
    EXPECT_TRUE(liefBeimStopp);
    EXPECT_FALSE(ProzessLaeuft());
    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins")),
                                         QStringLiteral("Programmausführung vom Benutzer angehalten.")}));
    EXPECT_TRUE(lauf->StopAnforderung());
}

TEST_F(ListenLaufTest, TheNextRunClearsAnEarlierStop)
{
    lauf->Stoppen();
    programm(QStringLiteral("eins"));
    programm(QStringLiteral("zwei"));
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(neueZeilen().mid(1), (QStringList{StartZeile(QStringLiteral("eins")), StartZeile(QStringLiteral("zwei"))}));
}

TEST_F(ListenLaufTest, ThePauseWaitsInTheEventLoopAndEndsAtOnceOnAStop)
{
    lauf->PauseSetzen(600ms);
    QElapsedTimer zeit;
    zeit.start();
    const qint64 cpuVorher = CpuMillisekunden();
    EXPECT_FALSE(lauf->TaskPause());
    const qint64 cpu = CpuMillisekunden() - cpuVorher;
    EXPECT_GE(zeit.elapsed(), 600);
    EXPECT_LT(cpu, 150) << "the pause must not poll";

    lauf->PauseSetzen(10s);
    QTimer::singleShot(100, [&] { lauf->Stoppen(); });
    zeit.restart();
    EXPECT_TRUE(lauf->TaskPause());
    EXPECT_LT(zeit.elapsed(), 1000);
    // A requested stop makes the next pause return at once.
    zeit.restart();
    EXPECT_TRUE(lauf->TaskPause());
    EXPECT_LT(zeit.elapsed(), 100);
}

TEST_F(ListenLaufTest, AnExceptionOfATaskPassesOnAfterTheEndSteps)
{
    // A document that does not exist: the task run raises.
    task(ta_Programm, QString(), ordner.wurzel() + QStringLiteral("/fehlt.txt"));
    programm(QStringLiteral("zwei"));
    Konfiguration->AutoStart.Modus = 2;
    EXPECT_THROW(lauf->TasklisteAusfuehren(), EFehler);
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Knoepfe Ja", "Zeile 1", "Knoepfe Nein", "Status", "Protokoll"}));
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 2);
    EXPECT_FALSE(lauf->Laeuft());
    EXPECT_FALSE(neueZeilen().contains(StartZeile(QStringLiteral("zwei"))));
}

TEST_F(ListenLaufTest, ASendingThatFailsWhileTheProgramQuitsIsLogged)
{
    // The operator quits while the run's e-mail task waits for a server that never
    // answers: when the sending gives up, the window that would show the failure is gone.
    const t_FristGuard frist(1000ms);
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"),
                                  {{}, {}, {}, {}, t_SmtpTestServer::t_Schweigen::Immer});
    TEmailSettings einstellungen;
    einstellungen.SendVia = 1;
    einstellungen.Host = QStringLiteral("127.0.0.1");
    verwaltung->EMailEinstellungen = &einstellungen;
    task(ta_EMail, QStringLiteral("a@example.org"), QStringLiteral("Betreff"));
    QTimer::singleShot(200, [] { QCoreApplication::exit(0); });

    EXPECT_THROW(lauf->TasklisteAusfuehren(), EFehler);

    EXPECT_TRUE(
        neueZeilen().last().startsWith(QStringLiteral("Fehler bei der Programmausführung: Der SMTP-Server "
                                                      "\"127.0.0.1\" hat nicht innerhalb von 1 Sekunden geantwortet")))
        << neueZeilen().join(u'\n').toStdString();

    // The event loop and the starter as they were for the tests that follow.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    AnwendungEndetZuruecksetzen();
}

// A run that ends before its last task because the list lost its tasks under the run
// says so in the log.
TEST_F(ListenLaufTest, AListShortenedUnderTheRunEndsItWithALogLine)
{
    programm(QStringLiteral("eins"));
    programm(QStringLiteral("zwei"));
    programm(QStringLiteral("drei"));
    fenster.beiZeile = [](int zeile) {
        if (zeile == 1) {
            Konfiguration->Taskliste->TaskLoeschen(3);
            Konfiguration->Taskliste->TaskLoeschen(2);
        }
    };
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(neueZeilen().mid(1), (QStringList{StartZeile(QStringLiteral("eins")),
                                                QStringLiteral("Programmausführung beendet: Taskliste während der "
                                                               "Ausführung verkürzt.")}));
    EXPECT_FALSE(lauf->Laeuft());
}

TEST_F(ListenLaufTest, AnExceptionInAnAutomaticRunBecomesOneLogLine)
{
    task(ta_Programm, QString(), ordner.wurzel() + QStringLiteral("/fehlt.txt"));
    faellig();
    lauf->Timer1Timer();
    const QStringList zeilen = neueZeilen();
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen[1], QStringLiteral("Fehler bei der Programmausführung: Starterror 2"));
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(ListenLaufTest, ATimerTickShowsDateAndTimeAndRunsADueStartOnce)
{
    const LocaleGuard deutsch(QLocale(QLocale::German, QLocale::Germany));
    programm(QStringLiteral("eins"));
    faellig();
    uhr.set(QDate(2026, 12, 16), QTime(12, 0, 30));
    lauf->Timer1Timer();
    EXPECT_EQ(fenster.aufrufe.first(), QStringLiteral("Uhr 16.12.2026 12:00:30"));
    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:00:30 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins"))}));
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
    // The next tick finds the start ahead.
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().size(), 2);
}

TEST_F(ListenLaufTest, Timer1TicksEverySecondWhileSwitchedOn)
{
    // A loaded machine delays ticks but never brings them early (a coarse timer by 5 % at
    // most): two ticks take at least 1.9 s, however long they are waited for.
    const auto ticks = [this] { return fenster.aufrufe.filter(QStringLiteral("Uhr ")).size(); };
    QElapsedTimer zeit;
    zeit.start();
    lauf->TimerEinschalten();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks() >= 2; }, 20000));
    EXPECT_GE(zeit.elapsed(), 1900);
    lauf->TimerAusschalten();
    const qsizetype ausgeschaltet = ticks();
    QTest::qWait(1500);
    EXPECT_EQ(ticks(), ausgeschaltet);
}

TEST_F(ListenLaufTest, ATickDuringARunDoesNothingAndTheStartRunsAfterIt)
{
    programm(QStringLiteral("eins"));
    faellig();
    // Started by hand: the mode is 0 while it runs, a tick only shows the time.
    fenster.beiZeile = [&](int) { lauf->Timer1Timer(); };
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(neueZeilen().size(), 2);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("12:00:00"));
    EXPECT_EQ(fenster.aufrufe.filter(QStringLiteral("Uhr ")).size(), 1);

    // The first tick after the run decides the start that fell due.
    fenster.beiZeile = nullptr;
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().size(), 4);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
}

TEST_F(ListenLaufTest, ADueStartWaitsWhileADialogIsOpenOrAProgramIsWaitedFor)
{
    programm(QStringLiteral("eins"));
    faellig();
    fenster.modal = true;
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().size(), 0);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("12:00:00"));

    // A single task's program: the tick inside its wait does not start the list.
    fenster.modal = false;
    schlafen(30000);
    fenster.zeile = 1;
    bool gesperrt = false;
    QTimer::singleShot(0, [&] {
        StartHelferAusgabe(ausgabe); // the program runs and is waited for
        const qsizetype vorher = ProtokollZeilen().size();
        lauf->Timer1Timer();
        gesperrt = ProtokollZeilen().size() == vorher;
        ProzessBeenden();
    });
    lauf->EintragStarten();
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("12:00:00"));

    schlaf.reset();
    uhr.set(QDate(2026, 12, 16), QTime(12, 0, 40));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().last(), StartZeile(QStringLiteral("eins")));
    EXPECT_TRUE(neueZeilen().contains(QStringLiteral("16.12.2026 12:00:40 Start der Taskliste LISTE.TLI")));
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
}

TEST_F(ListenLaufTest, AModeChangedDuringARunSurvivesIt)
{
    programm(QStringLiteral("eins"));
    programm(QStringLiteral("zwei"));
    Konfiguration->AutoStart.Modus = 1;
    // The stop of the automatic mode, pressed while the first task runs.
    fenster.beiZeile = [&](int z) {
        if (z == 1)
            lauf->AutomatikAnhalten();
    };
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 0);
    EXPECT_TRUE(neueZeilen().contains(QStringLiteral("Automatische Ausführung vom Benutzer angehalten.")));

    // The dialog sees the mode the run would restore and sets another.
    Konfiguration->AutoStart.Modus = 1;
    quint8 gezeigt = 9;
    fenster.automatikDialog = [&](t_AutoStartSatz &satz) {
        gezeigt = satz.Modus;
        satz.Modus = 2;
        return true;
    };
    quint8 modusNachDialog = 9;
    fenster.beiZeile = [&](int z) {
        if (z == 1) {
            lauf->AutomatikEinstellen();
            modusNachDialog = Konfiguration->AutoStart.Modus;
        }
    };
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(modusNachDialog, 0);
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 2);

    // A dialog that is cancelled changes nothing.
    fenster.automatikDialog = [&](t_AutoStartSatz &satz) {
        satz.Modus = 0;
        return false;
    };
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 2);
}

TEST_F(ListenLaufTest, TheAutomaticDialogStoresAndStopsTheTimerMeanwhile)
{
    lauf->TimerEinschalten();
    qsizetype ticksWaehrend = -1;
    fenster.automatikDialog = [&](t_AutoStartSatz &satz) {
        // The operator takes his time: no tick comes meanwhile.
        QEventLoop schleife;
        QTimer::singleShot(1300, &schleife, &QEventLoop::quit);
        schleife.exec();
        ticksWaehrend = fenster.aufrufe.filter(QStringLiteral("Uhr ")).size();
        satz.Modus = 1;
        satz.StartZeit = QStringLiteral("18:00:00");
        return true;
    };
    lauf->AutomatikEinstellen();
    EXPECT_EQ(ticksWaehrend, 0);
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("18:00:00"));
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Automatikdialog", "Status"}));
    EXPECT_TRUE(lauf->TimerEingeschaltet());
    lauf->TimerAusschalten();
}

TEST_F(ListenLaufTest, ADamagedNextStartSwitchesTheModeOffOnce)
{
    programm(QStringLiteral("eins"));
    struct {
        const char *datum;
        quint8 einheit;
    } const kFaelle[] = {{"31.02.2026", 1}, {"", 1}, {"16.12.2026", 7}};
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.datum);
        faellig();
        Konfiguration->AutoStart.StartDatum = QString::fromLatin1(f.datum);
        Konfiguration->AutoStart.Einheit = f.einheit;
        KonfigGeaendert = false;
        fenster.aufrufe.clear();
        protokollVorher = ProtokollZeilen().size();
        lauf->Timer1Timer();
        lauf->Timer1Timer();
        EXPECT_EQ(Konfiguration->AutoStart.Modus, 0);
        // Written at once: a restart finds the mode off too.
        EXPECT_FALSE(KonfigGeaendert);
        EXPECT_EQ(AutoStartInDatei().Modus, 0);
        EXPECT_EQ(AutoStartInDatei().StartDatum, QString::fromLatin1(f.datum));
        const QStringList zeilen = neueZeilen();
        ASSERT_EQ(zeilen.size(), 1);
        EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Automatische Ausführung abgeschaltet")));
        EXPECT_EQ(fenster.ohneUhr(), QStringList{"Status"});
    }
}

TEST_F(ListenLaufTest, ModeTwoRunsOnlyOnNewerData)
{
    programm(QStringLiteral("eins"));
    faellig(2);
    Konfiguration->UeberwachungsMaske = ordner.wurzel() + QStringLiteral("/daten/*.AGR");
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen(), QStringList{QStringLiteral(
                                "Automatischer Start 16.12.2026 12:00:00 nicht ausgeführt: keine neuen Daten.")});
    EXPECT_EQ(fenster.ohneUhr(), QStringList{"Status"});
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));

    // The mask finds names without regard to case.
    ordner.schreibe(QStringLiteral("daten/a.agr"), "x");
    uhr.set(QDate(2026, 12, 16), QTime(13, 0, 5));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().mid(1), (QStringList{QStringLiteral("16.12.2026 13:00:05 Start der Taskliste LISTE.TLI"),
                                                StartZeile(QStringLiteral("eins"))}));
    EXPECT_GT(Konfiguration->AutoStart.Dateizeit, 0);
    EXPECT_FALSE(lauf->NeueDatenVorhanden());
}

TEST_F(ListenLaufTest, TheSpecialListRunsAndTheOperatorsUnsavedListSurvives)
{
    // The special list: one task, in its own file.
    {
        t_ParameterListe spezial;
        ASSERT_TRUE(spezial.TaskAnhaengen(ta_Programm));
        t_ParameterListe::TaskZeiger t;
        ASSERT_TRUE(spezial.TaskLesen(1, t));
        t->Programmdatei = kHelfer;
        t->Parameter = QStringLiteral("spezial");
        ASSERT_TRUE(spezial.ListeSchreiben(ordner.wurzel() + QStringLiteral("/AUTO.TLI")));
    }
    Konfiguration->AutoKonfig = {ordner.wurzel() + u'/', QStringLiteral("AUTO.TLI"), true};
    // The operator's list, changed and not saved.
    programm(QStringLiteral("eins"));
    programm(QStringLiteral("zwei"));
    t_ParameterListe *benutzer = Konfiguration->Taskliste;
    benutzer->Geaendert = true;
    faellig();
    bool spezialWaehrend = false;
    bool geaendertWaehrend = true;
    fenster.beiZeile = [&](int) {
        spezialWaehrend = verwaltung->SpezialListeGeladen();
        geaendertWaehrend = Konfiguration->Taskliste->Geaendert;
    };

    lauf->Timer1Timer();

    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste AUTO.TLI"),
                                         StartZeile(QStringLiteral("spezial"))}));
    EXPECT_TRUE(spezialWaehrend);
    EXPECT_FALSE(geaendertWaehrend);
    EXPECT_FALSE(verwaltung->SpezialListeGeladen());
    EXPECT_EQ(Konfiguration->Taskliste, benutzer);
    EXPECT_EQ(benutzer->TaskAnzahl(), 2);
    EXPECT_TRUE(benutzer->Geaendert);
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Anzeige", "Knoepfe Ja", "Zeile 1", "Knoepfe Nein", "Status",
                                              "Protokoll", "Anzeige"}));
}

TEST_F(ListenLaufTest, TheQueryTimeOutConfirmsTheDialog)
{
    Konfiguration->AbfrageZeitraum = {3, QStringLiteral("01.12.2026"), QStringLiteral("15.12.2026")};
    t_TaskObjekt &abfrage = task(ta_Abfrage, QString(), QString());
    abfrage.Timeout = 1;
    abfrage.Zeitraum = {5, QStringLiteral("01.01.2026"), QStringLiteral("31.01.2026")};
    abfrage.Ausgabe.Schalter = 3;
    abfrage.TageAnzahl = 9;
    programm(QStringLiteral("danach"));

    QElapsedTimer zeit;
    zeit.start();
    lauf->TasklisteAusfuehren();
    EXPECT_GE(zeit.elapsed(), 1000);
    EXPECT_LT(zeit.elapsed(), 4000);
    EXPECT_EQ(fenster.bestaetigungen, 1);
    EXPECT_EQ(neueZeilen().last(), StartZeile(QStringLiteral("danach")));
    // The confirmed period, with the dates of the last query.
    EXPECT_EQ(Konfiguration->AbfrageZeitraum.Code, 5);
    EXPECT_EQ(Konfiguration->AbfrageZeitraum.Von, QStringLiteral("01.12.2026"));
    EXPECT_EQ(Konfiguration->AbfrageZeitraum.Bis, QStringLiteral("15.12.2026"));
    EXPECT_EQ(Konfiguration->AbfrageOptionen, 3);
    EXPECT_EQ(Konfiguration->AbfrageTage, 9);
    EXPECT_TRUE(QFile::exists(ordner.programm() + QStringLiteral("/Dorvant.KNF")));
    // The dialog did not change the task: the list's task keeps its own dates.
    EXPECT_EQ(abfrage.Zeitraum.Von, QStringLiteral("01.01.2026"));
}

// A run that nobody watches shows no dialog that waits: a query task, with a time-out or
// without one, is confirmed at once with its own values (the dates of the last query in
// place of its own, as its dialog takes them); the ring log says so, the confirmed
// period is kept and the run goes on.
TEST_F(ListenLaufTest, ARunNobodyWatchesConfirmsAQueryWithItsValuesWithoutTheDialog)
{
    const struct {
        const char *name;
        quint16 timeout;
        std::function<void()> laufen;
    } kFaelle[] = {
        {"batch, no time-out", 0, [&] { lauf->Stapellauf(); }},
        {"automatic, no time-out", 0,
         [&] {
             faellig();
             lauf->Timer1Timer();
         }},
        {"automatic, time-out 30 s", 30,
         [&] {
             faellig();
             lauf->Timer1Timer();
         }},
    };
    int gezeigt = 0;
    fenster.abfrage = [&](t_TaskObjekt &) {
        ++gezeigt;
        return t_LaufFenster::t_AbfrageErgebnis{false, false};
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        while (Konfiguration->Taskliste->TaskAnzahl() > 0)
            Konfiguration->Taskliste->TaskLoeschen(1);
        Konfiguration->AbfrageZeitraum = {3, QStringLiteral("01.12.2026"), QStringLiteral("15.12.2026")};
        Konfiguration->AbfrageOptionen = 0;
        Konfiguration->AbfrageTage = 0;
        t_TaskObjekt &abfrage = task(ta_Abfrage, QString(), QString());
        abfrage.Timeout = f.timeout;
        abfrage.Zeitraum = {0, QStringLiteral("01.01.2026"), QStringLiteral("31.01.2026")};
        abfrage.Ausgabe.Schalter = 3;
        abfrage.TageAnzahl = 9;
        programm(QStringLiteral("danach"));
        Konfiguration->Taskliste->Geaendert = false;
        protokollVorher = ProtokollZeilen().size();

        QElapsedTimer zeit;
        zeit.start();
        f.laufen();

        EXPECT_LT(zeit.elapsed(), 5000);
        EXPECT_EQ(gezeigt, 0);
        EXPECT_TRUE(bediener.eintraege.isEmpty());
        const QStringList zeilen = neueZeilen();
        ASSERT_EQ(zeilen.size(), 3) << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(zeilen.mid(1), (QStringList{QStringLiteral("Abfrage ohne Bediener mit den Werten der Task bestätigt: "
                                                             "Zeitraum 01.12.2026 15.12.2026"),
                                              StartZeile(QStringLiteral("danach"))}));
        EXPECT_EQ(Konfiguration->AbfrageZeitraum.Code, 0);
        EXPECT_EQ(Konfiguration->AbfrageZeitraum.Von, QStringLiteral("01.12.2026"));
        EXPECT_EQ(Konfiguration->AbfrageZeitraum.Bis, QStringLiteral("15.12.2026"));
        EXPECT_EQ(Konfiguration->AbfrageOptionen, 3);
        EXPECT_EQ(Konfiguration->AbfrageTage, 9);
        // The task itself stays as it was.
        EXPECT_EQ(abfrage.Zeitraum.Von, QStringLiteral("01.01.2026"));
        EXPECT_FALSE(Konfiguration->Taskliste->Geaendert);
    }
}

TEST_F(ListenLaufTest, AQueryClosedEarlierLeavesNoTimerAndACancelStopsTheRun)
{
    t_TaskObjekt &abfrage = task(ta_Abfrage, QString(), QString());
    abfrage.Timeout = 1;
    programm(QStringLiteral("danach"));
    fenster.abfrage = [](t_TaskObjekt &) {
        QEventLoop schleife;
        QTimer::singleShot(100, &schleife, &QEventLoop::quit);
        schleife.exec();
        return t_LaufFenster::t_AbfrageErgebnis{false, false};
    };
    lauf->PauseSetzen(5s);
    QElapsedTimer zeit;
    zeit.start();
    lauf->TasklisteAusfuehren();
    EXPECT_LT(zeit.elapsed(), 1000);
    EXPECT_EQ(neueZeilen().last(), QStringLiteral("Programmausführung vom Benutzer angehalten."));
    EXPECT_FALSE(neueZeilen().contains(StartZeile(QStringLiteral("danach"))));

    // Long after the time-out nothing confirms anything.
    QEventLoop schleife;
    QTimer::singleShot(1500, &schleife, &QEventLoop::quit);
    schleife.exec();
    EXPECT_EQ(fenster.bestaetigungen, 0);
}

TEST_F(ListenLaufTest, AChangedQueryIsWrittenBackAtItsRow)
{
    programm(QStringLiteral("eins"), /*ausfuehren=*/false);
    task(ta_Abfrage, QString(), QString());
    fenster.abfrage = [](t_TaskObjekt &t) {
        t.Zeitraum = {7, QStringLiteral("01.02.2026"), QStringLiteral("28.02.2026")};
        return t_LaufFenster::t_AbfrageErgebnis{true, true};
    };
    lauf->TasklisteAusfuehren();
    t_ParameterListe::TaskZeiger t;
    ASSERT_TRUE(Konfiguration->Taskliste->TaskLesen(2, t));
    EXPECT_EQ(t->Zeitraum.Code, 7);
    EXPECT_EQ(t->Zeitraum.Von, QStringLiteral("01.02.2026"));
    EXPECT_TRUE(Konfiguration->Taskliste->Geaendert);
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Knoepfe Ja", "Zeile 2", "Abfrage", "Anzeige", "Knoepfe Nein", "Status",
                                              "Protokoll"}));
}

// The changed query goes back into the query task itself, wherever it stands when its
// dialog has closed; the task that took its row meanwhile keeps its own data.
TEST_F(ListenLaufTest, AChangedQueryIsWrittenBackIntoItsTaskAfterTheListChanged)
{
    programm(QStringLiteral("eins"), /*ausfuehren=*/false);
    t_TaskObjekt &abfrage = task(ta_Abfrage, QString(), QString());
    programm(QStringLiteral("drei"), /*ausfuehren=*/false);
    fenster.abfrage = [](t_TaskObjekt &t) {
        Konfiguration->Taskliste->TaskLoeschen(1);
        t.Zeitraum = {7, QStringLiteral("01.02.2026"), QStringLiteral("28.02.2026")};
        return t_LaufFenster::t_AbfrageErgebnis{true, true};
    };
    lauf->TasklisteAusfuehren();
    ASSERT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 2);
    t_ParameterListe::TaskZeiger erste;
    ASSERT_TRUE(Konfiguration->Taskliste->TaskLesen(1, erste));
    EXPECT_EQ(erste.get(), &abfrage);
    EXPECT_EQ(abfrage.Zeitraum.Code, 7);
    EXPECT_EQ(abfrage.Zeitraum.Von, QStringLiteral("01.02.2026"));
    t_ParameterListe::TaskZeiger drei;
    ASSERT_TRUE(Konfiguration->Taskliste->TaskLesen(2, drei));
    EXPECT_EQ(drei->Art, ta_Programm);
    EXPECT_EQ(drei->Parameter, QStringLiteral("drei"));
}

TEST_F(ListenLaufTest, EintragStartenRunsTheSelectedTaskOnce)
{
    programm(QStringLiteral("eins"));
    programm(QStringLiteral("zwei"), /*ausfuehren=*/false);
    fenster.zeile = 2;
    lauf->EintragStarten();
    EXPECT_EQ(neueZeilen(), QStringList{StartZeile(QStringLiteral("zwei"))});
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Minimieren", "Protokoll", "Wiederherstellen"}));
    EXPECT_TRUE(Konfiguration->AutoStart.LetztesDatum.isEmpty());

    fenster.aufrufe.clear();
    fenster.zeile = 3;
    lauf->EintragStarten();
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Kein Eintrag vorhanden!")});
    EXPECT_TRUE(fenster.ohneUhr().isEmpty());

    // A start that fails beeps; the window comes back also after an exception.
    task(ta_Programm, ordner.wurzel() + QStringLiteral("/gibtsnicht"), QString());
    task(ta_Programm, QString(), ordner.wurzel() + QStringLiteral("/fehlt.txt"));
    fenster.aufrufe.clear();
    fenster.zeile = 3;
    lauf->EintragStarten();
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Minimieren", "Wiederherstellen"}));
    fenster.aufrufe.clear();
    fenster.zeile = 4;
    EXPECT_THROW(lauf->EintragStarten(), EFehler);
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Minimieren", "Wiederherstellen"}));
}

TEST_F(ListenLaufTest, NoRunStartsByHandWhileAProgramIsWaitedFor)
{
    programm(QStringLiteral("eins"));
    schlafen(30000);
    bool laeuftDanach = true;
    QTimer::singleShot(0, [&] {
        StartHelferAusgabe(ausgabe); // the program runs and is waited for
        lauf->TasklisteAusfuehren();
        laeuftDanach = lauf->Laeuft();
        ProzessBeenden();
    });
    lauf->EintragStarten();
    EXPECT_FALSE(laeuftDanach);
    EXPECT_EQ(neueZeilen(), QStringList{StartZeile(QStringLiteral("eins"))});
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
}

TEST_F(ListenLaufTest, AnAutomaticRunAnswersNoQuestionAndShowsNothing)
{
    // A special list that does not exist: the question whether to create it counts as
    // answered Yes, as in the log mode, which the log says; the empty list is a log line.
    Konfiguration->AutoKonfig = {ordner.wurzel() + u'/', QStringLiteral("FEHLT.TLI"), true};
    faellig();
    lauf->Timer1Timer();
    EXPECT_TRUE(bediener.eintraege.isEmpty());
    const QStringList zeilen = neueZeilen();
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Frage mit Ja beantwortet: "))) << zeilen[0].toStdString();
    EXPECT_EQ(zeilen.mid(1), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste FEHLT.TLI"),
                                          QStringLiteral("Kein Eintrag vorhanden!")}));
    EXPECT_TRUE(QFile::exists(ordner.wurzel() + QStringLiteral("/FEHLT.TLI")));
    EXPECT_FALSE(verwaltung->SpezialListeGeladen());
}

TEST_F(ListenLaufTest, ARunNobodyWatchesAnswersNoWhereYesWouldChangeAFile)
{
    // The questions of a task (here its sender's) reach the run's operator.
    QList<t_Knopf> antworten;
    verwaltung->EMailSenden = [&](TEmailSettings &, const QString &, const QString &, const QString &, QStringList *) {
        const t_Nachricht ueberschreiben{
            QStringLiteral("Die Datei wurde inzwischen geändert: /x/A.TLI\nÜberschreiben?"),
            {},
            t_Symbol::Warnung,
            kn_Ja | kn_Nein,
            kn_Nein,
            t_JaFolge::DateiAendern};
        const t_Nachricht weiter{QStringLiteral("Weiter?"), {}, t_Symbol::Frage, kn_Ja | kn_Nein};
        antworten << t_Bediener::Instanz().Nachricht(ueberschreiben) << t_Bediener::Instanz().Nachricht(weiter);
        return 0;
    };
    task(ta_EMail, QStringLiteral("a@example.org"), QStringLiteral("Betreff"));

    EXPECT_NO_THROW(lauf->Stapellauf());

    EXPECT_EQ(antworten, (QList<t_Knopf>{kn_Nein, kn_Ja}));
    EXPECT_TRUE(bediener.eintraege.isEmpty());
    // Every answer is logged, the answer first.
    EXPECT_EQ(neueZeilen().filter(QStringLiteral(" beantwortet: ")),
              (QStringList{QStringLiteral("Frage mit Nein beantwortet: Die Datei wurde inzwischen geändert: /x/A.TLI "
                                          "Überschreiben?"),
                           QStringLiteral("Frage mit Ja beantwortet: Weiter?")}));
}

// A special list that is there but does not read: the question whether to create it
// anew would replace it with an empty list. Nobody at the screen, it is answered No and
// the file stays as it was; the run runs the empty list.
TEST_F(ListenLaufTest, AnAutomaticRunAnswersNoWhenYesWouldReplaceAFile)
{
    const QString datei = ordner.wurzel() + QStringLiteral("/AUTO.TLI");
    {
        t_ParameterListe spezial;
        ASSERT_TRUE(spezial.TaskAnhaengen(ta_Programm));
        ASSERT_TRUE(spezial.ListeSchreiben(datei));
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x", 1); // one byte too long
    f.close();
    const QByteArray beschaedigt = DateiInhalt(datei);
    Konfiguration->AutoKonfig = {ordner.wurzel() + u'/', QStringLiteral("AUTO.TLI"), true};
    faellig();

    lauf->Timer1Timer();

    EXPECT_EQ(DateiInhalt(datei), beschaedigt);
    EXPECT_TRUE(bediener.eintraege.isEmpty());
    const QStringList zeilen = neueZeilen();
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Frage mit Nein beantwortet: "))) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("AUTO.TLI")));
    EXPECT_EQ(zeilen.mid(1), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste AUTO.TLI"),
                                          QStringLiteral("Kein Eintrag vorhanden!")}));
}

// The bookkeeping of an automatic start meets a setting that this copy changed (not
// saved yet) and another copy saved meanwhile to another value: nobody is at the screen,
// so the question whether to overwrite it is answered No and logged. The other copy's
// value stays, and the start's bookkeeping is written all the same.
TEST_F(ListenLaufTest, AnAutomaticStartKeepsASettingThatAnotherCopyChangedToo)
{
    Konfiguration->LumivarProgramm = QStringLiteral("/opt/hier/Lumivar.EXE");
    {
        QByteArray block;
        ASSERT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
        t_KonfigSatz andere;
        ASSERT_TRUE(andere.Entpacken(block));
        andere.LumivarProgramm = QStringLiteral("/opt/dort/Lumivar.EXE");
        KonfigGeaendert = true;
        SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(),
                              andere.Packen());
    }
    faellig();
    programm(QStringLiteral("eins"));

    lauf->Timer1Timer();

    EXPECT_TRUE(bediener.eintraege.isEmpty());
    const QStringList fragen = neueZeilen().filter(QStringLiteral(" beantwortet: "));
    ASSERT_EQ(fragen.size(), 1) << neueZeilen().join(u'\n').toStdString();
    EXPECT_TRUE(fragen[0].startsWith(
        QStringLiteral("Frage mit Nein beantwortet: Die Konfigurationsdatei wurde inzwischen von einem anderen")))
        << fragen[0].toStdString();
    QByteArray block;
    ASSERT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
    t_KonfigSatz datei;
    ASSERT_TRUE(datei.Entpacken(block));
    EXPECT_EQ(datei.LumivarProgramm, QStringLiteral("/opt/dort/Lumivar.EXE"));
    EXPECT_EQ(datei.AutoStart.LetztesDatum, QStringLiteral("16.12.2026"));
    EXPECT_EQ(datei.AutoStart.StartZeit, QStringLiteral("13:00:00"));
}

TEST_F(ListenLaufTest, ABatchRunLogsAnExceptionInsteadOfShowingIt)
{
    task(ta_Programm, QString(), ordner.wurzel() + QStringLiteral("/fehlt.txt"));
    EXPECT_NO_THROW(lauf->Stapellauf());
    EXPECT_TRUE(bediener.eintraege.isEmpty());
    EXPECT_EQ(neueZeilen().last(), QStringLiteral("Fehler bei der Programmausführung: Starterror 2"));
    EXPECT_EQ(fenster.ohneUhr(), (QStringList{"Minimieren", "Knoepfe Ja", "Zeile 1", "Knoepfe Nein", "Status",
                                              "Protokoll"}));
}

// A start that falls due while the guard holds it back (a modal dialog, a run by hand,
// the automatic-start dialog) was not missed: it runs when the guard is free, half an
// hour later, outside the catch-up window of one minute; the next start is then set past
// now.
TEST_F(ListenLaufTest, AStartHeldBackRunsWhenTheGuardIsFreeWhateverTheWindow)
{
    const struct {
        const char *fall;
        std::function<void()> zurueckhalten; // from 11:59 to 12:30, the start at 12:00
    } kFaelle[] = {
        {"a modal dialog",
         [&] {
             fenster.modal = true;
             uhr.set(QDate(2026, 12, 16), QTime(12, 0, 0, 500));
             lauf->Timer1Timer();
             uhr.set(QDate(2026, 12, 16), QTime(12, 30));
             lauf->Timer1Timer();
             fenster.modal = false;
         }},
        {"a run by hand",
         [&] {
             fenster.beiZeile = [&](int) {
                 uhr.set(QDate(2026, 12, 16), QTime(12, 0, 1));
                 lauf->Timer1Timer();
                 uhr.set(QDate(2026, 12, 16), QTime(12, 30));
             };
             lauf->TasklisteAusfuehren();
             fenster.beiZeile = nullptr;
         }},
        {"the automatic-start dialog, cancelled",
         [&] {
             fenster.automatikDialog = [&](t_AutoStartSatz &) {
                 uhr.set(QDate(2026, 12, 16), QTime(12, 30));
                 return false;
             };
             lauf->AutomatikEinstellen();
         }},
    };
    programm(QStringLiteral("eins"));
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        faellig();
        uhr.set(QDate(2026, 12, 16), QTime(11, 59));
        f.zurueckhalten();
        protokollVorher = ProtokollZeilen().size();
        lauf->Timer1Timer();
        EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:30:00 Start der Taskliste LISTE.TLI"),
                                             StartZeile(QStringLiteral("eins"))}));
        EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
        // Once: the next tick finds the next start ahead.
        lauf->Timer1Timer();
        EXPECT_EQ(neueZeilen().size(), 2);
    }
}

// A start that runs after further starts have fallen due (held back by the guard, or found
// late inside a wide catch-up window) runs once for all of them, and one line before its
// run names the others: how many and which.
TEST_F(ListenLaufTest, AStartRunForFurtherStartsNamesThemInOneLine)
{
    const auto um = [&](const QTime &zeit) { uhr.set(QDate(2026, 12, 16), zeit); };
    const struct {
        const char *fall;
        const char *startDatum;
        quint8 einheit;
        std::function<void()> zurueckhalten; // from the start's time on
        QStringList zeilen;
        const char *naechsterStart;
    } kFaelle[] = {
        {"a modal dialog from 12:00 to 12:03:30",
         "16.12.2026",
         ze_Minuten,
         [&] {
             fenster.modal = true;
             lauf->Timer1Timer();
             um(QTime(12, 3, 30));
             lauf->Timer1Timer();
             fenster.modal = false;
         },
         kLaufFuerDreiWeitere,
         "16.12.2026 12:04:00"},
        {"a run by hand to 12:03:30",
         "16.12.2026",
         ze_Minuten,
         [&] {
             fenster.beiZeile = [&](int) {
                 lauf->Timer1Timer();
                 um(QTime(12, 3, 30));
             };
             lauf->TasklisteAusfuehren();
             fenster.beiZeile = nullptr;
             protokollVorher = ProtokollZeilen().size();
         },
         kLaufFuerDreiWeitere,
         "16.12.2026 12:04:00"},
        {"the program started at 12:03:30, catch-up window 10 minutes",
         "16.12.2026",
         ze_Minuten,
         [&] {
             Konfiguration->NachholMinuten = 10;
             um(QTime(12, 3, 30));
         },
         kLaufFuerDreiWeitere,
         "16.12.2026 12:04:00"},
        {"monthly, a modal dialog from 31.10. to 16.12.",
         "31.10.2026",
         ze_Monate,
         [&] {
             fenster.modal = true;
             uhr.set(QDate(2026, 10, 31), QTime(12, 0));
             lauf->Timer1Timer();
             um(QTime(12, 0, 30));
             lauf->Timer1Timer();
             fenster.modal = false;
         },
         {QStringLiteral("Automatischer Start 31.10.2026 12:00:00 schließt 1 weiteren Termin ein (30.11.2026 "
                         "12:00:00)."),
          QStringLiteral("16.12.2026 12:00:30 Start der Taskliste LISTE.TLI"), StartZeile(QStringLiteral("eins"))},
         "30.12.2026 12:00:00"},
    };
    programm(QStringLiteral("eins"));
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        faellig();
        Konfiguration->AutoStart.StartDatum = QString::fromLatin1(f.startDatum);
        Konfiguration->AutoStart.Einheit = f.einheit;
        Konfiguration->NachholMinuten = 1;
        um(QTime(12, 0));
        protokollVorher = ProtokollZeilen().size();
        f.zurueckhalten();
        lauf->Timer1Timer();
        lauf->Timer1Timer();
        EXPECT_EQ(neueZeilen(), f.zeilen);
        EXPECT_EQ(Konfiguration->AutoStart.StartDatum + u' ' + Konfiguration->AutoStart.StartZeit,
                  QString::fromLatin1(f.naechsterStart));
    }
}

// The automatic-start dialog stays open while starts fall due (no tick comes meanwhile).
// Confirmed as it stood, the dialog has moved the start past now, and the start is held
// back as after a cancel: it runs once at the next tick, naming the others. Confirmed
// with another schedule, the starts of the one before do not run, and one line says so.
TEST_F(ListenLaufTest, TheAutomaticDialogConfirmedAcrossDueStartsLeavesEveryStartInTheLog)
{
    const struct {
        const char *fall;
        std::function<void(t_AutoStartSatz &)> bestaetigen; // at 12:03:30, as the dialog stores
        QStringList zeilen;
        const char *naechsterStart;
    } kFaelle[] = {
        {"as it stood",
         [](t_AutoStartSatz &satz) { satz.StartZeit = QStringLiteral("12:04:00"); },
         kLaufFuerDreiWeitere,
         "16.12.2026 12:04:00"},
        {"every 5 minutes",
         [](t_AutoStartSatz &satz) {
             satz.Intervall = 5;
             satz.StartZeit = QStringLiteral("12:05:00");
         },
         {kGeaendertDreiWeitere},
         "16.12.2026 12:05:00"},
        {"switched off",
         [](t_AutoStartSatz &satz) {
             satz.Modus = 0;
             satz.StartZeit = QStringLiteral("12:04:00");
         },
         {kGeaendertDreiWeitere},
         "16.12.2026 12:04:00"},
    };
    programm(QStringLiteral("eins"));
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        faellig();
        Konfiguration->AutoStart.Einheit = ze_Minuten;
        uhr.set(QDate(2026, 12, 16), QTime(11, 59, 50));
        protokollVorher = ProtokollZeilen().size();
        fenster.automatikDialog = [&](t_AutoStartSatz &satz) {
            uhr.set(QDate(2026, 12, 16), QTime(12, 3, 30));
            f.bestaetigen(satz);
            return true;
        };
        lauf->AutomatikEinstellen();
        lauf->Timer1Timer();
        lauf->Timer1Timer();
        EXPECT_EQ(neueZeilen(), f.zeilen);
        EXPECT_EQ(Konfiguration->AutoStart.StartDatum + u' ' + Konfiguration->AutoStart.StartZeit,
                  QString::fromLatin1(f.naechsterStart));
        EXPECT_EQ(AutoStartInDatei().StartZeit, Konfiguration->AutoStart.StartZeit);
    }
}

namespace {

// A clock that moves on by a step at every reading once it is told to: the time that
// passes while the code reads the clock one time after another.
class LaufendeUhr final : public Clock {
public:
    explicit LaufendeUhr(FakeClock &basis) : m_basis(basis) { }
    LaufendeUhr(const LaufendeUhr &) = delete;
    LaufendeUhr &operator=(const LaufendeUhr &) = delete;

    [[nodiscard]] QDateTime now() const override
    {
        m_basis.advanceMs(m_schrittMs);
        return m_basis.now();
    }
    [[nodiscard]] qint64 tickCount() const override { return m_basis.tickCount(); }
    // From now on every reading is that many milliseconds later than the one before.
    void Laufen(qint64 schrittMs) { m_schrittMs = schrittMs; }

private:
    FakeClock &m_basis;
    qint64 m_schrittMs = 0;
    DienstGuard<Clock> m_installiert{*this};
};

} // namespace

// The automatic-start dialog confirmed as it stood in the second of a start: it has moved
// the due start to that one (12:04:00 at 12:04:00, the current second stays). The next
// second begins while the confirmation is decided; the schedule is still the one it was,
// and the due start is held back and runs, naming the others.
TEST_F(ListenLaufTest, TheAutomaticDialogConfirmedAsItStoodAsASecondEndsKeepsTheDueStart)
{
    programm(QStringLiteral("eins"));
    faellig();
    Konfiguration->AutoStart.Einheit = ze_Minuten;
    uhr.set(QDate(2026, 12, 16), QTime(11, 59, 50));
    LaufendeUhr laufend(uhr);
    fenster.automatikDialog = [&](t_AutoStartSatz &satz) {
        uhr.set(QDate(2026, 12, 16), QTime(12, 4, 0, 700));
        satz.StartZeit = QStringLiteral("12:04:00");
        laufend.Laufen(200);
        return true;
    };
    lauf->AutomatikEinstellen();
    laufend.Laufen(0);
    uhr.set(QDate(2026, 12, 16), QTime(12, 4, 30));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen(),
              (QStringList{QStringLiteral("Automatischer Start 16.12.2026 12:00:00 schließt 4 weitere Termine ein "
                                          "(16.12.2026 12:01:00 bis 16.12.2026 12:04:00)."),
                           QStringLiteral("16.12.2026 12:04:30 Start der Taskliste LISTE.TLI"),
                           StartZeile(QStringLiteral("eins"))}));
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("12:05:00"));
}

// A list run that lasts longer than the interval (150 s every minute): every start that
// falls due is either run or named in a log line, none twice.
TEST_F(ListenLaufTest, ARunLongerThanTheIntervalLeavesEveryStartInTheLog)
{
    programm(QStringLiteral("eins"));
    faellig();
    Konfiguration->AutoStart.Einheit = ze_Minuten;
    fenster.beiZeile = [&](int) { uhr.advanceMs(150000); };
    while (uhr.now().time() < QTime(12, 10)) {
        lauf->Timer1Timer();
        uhr.advanceMs(1000);
    }
    lauf->Timer1Timer();

    // Every start from 12:00 to 12:10 fell due and was decided: five runs, each 150 s
    // after the one before and a second later (the tick after the run), and one line
    // before each late run for the starts it runs for.
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("12:11:00"));
    const QString eins = StartZeile(QStringLiteral("eins"));
    EXPECT_EQ(neueZeilen(),
              (QStringList{
                  QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI"),
                  eins,
                  QStringLiteral("Automatischer Start 16.12.2026 12:01:00 schließt 1 weiteren Termin ein (16.12.2026 "
                                 "12:02:00)."),
                  QStringLiteral("16.12.2026 12:02:31 Start der Taskliste LISTE.TLI"),
                  eins,
                  QStringLiteral("Automatischer Start 16.12.2026 12:03:00 schließt 2 weitere Termine ein (16.12.2026 "
                                 "12:04:00 bis 16.12.2026 12:05:00)."),
                  QStringLiteral("16.12.2026 12:05:02 Start der Taskliste LISTE.TLI"),
                  eins,
                  QStringLiteral("Automatischer Start 16.12.2026 12:06:00 schließt 1 weiteren Termin ein (16.12.2026 "
                                 "12:07:00)."),
                  QStringLiteral("16.12.2026 12:07:33 Start der Taskliste LISTE.TLI"),
                  eins,
                  QStringLiteral("Automatischer Start 16.12.2026 12:08:00 schließt 2 weitere Termine ein (16.12.2026 "
                                 "12:09:00 bis 16.12.2026 12:10:00)."),
                  QStringLiteral("16.12.2026 12:10:04 Start der Taskliste LISTE.TLI"),
                  eins,
              }));
    // Counted over the lines: each of the eleven starts is run or named, none twice.
    const int gefallen = 11;
    static const QRegularExpression zusammengefasst(
        QStringLiteral("^Automatischer Start .* schließt (\\d+) weiteren? Termine? ein "));
    int laeufe = 0;
    int genannt = 0;
    for (const QString &zeile : neueZeilen()) {
        laeufe += zeile.contains(QStringLiteral(" Start der Taskliste ")) ? 1 : 0;
        const QRegularExpressionMatch m = zusammengefasst.match(zeile);
        genannt += m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    EXPECT_GT(genannt, 0);
    EXPECT_EQ(laeufe + genannt, gefallen) << neueZeilen().join(u'\n').toStdString();
    EXPECT_TRUE(neueZeilen().filter(QStringLiteral("nicht ausgeführt")).isEmpty());
}

// A start found while the guard holds that was missed already (the program did not run
// when it fell due) is not held back: the window decides it as usual.
TEST_F(ListenLaufTest, AStartMissedBeforeIsNotHeldBackByALaterGuard)
{
    programm(QStringLiteral("eins"));
    faellig();
    Konfiguration->AutoStart.StartZeit = QStringLiteral("11:00:00");
    fenster.modal = true;
    lauf->Timer1Timer(); // 12:00: an hour late, found while a dialog is open
    fenster.modal = false;
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen(), QStringList{QStringLiteral(
                                "Automatischer Start 16.12.2026 11:00:00 nicht ausgeführt: Nachholzeit überschritten "
                                "(1 weiterer Termin übersprungen).")});
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
}

// An automatic run that lasts past the next start: that start fell due while the run
// held it back, and runs once after it.
TEST_F(ListenLaufTest, AStartFallingDueDuringAnAutomaticRunRunsAfterIt)
{
    programm(QStringLiteral("eins"));
    faellig();
    fenster.beiZeile = [&](int) { uhr.set(QDate(2026, 12, 16), QTime(13, 30)); };
    lauf->Timer1Timer();
    fenster.beiZeile = nullptr;
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins")),
                                         QStringLiteral("16.12.2026 13:30:00 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins"))}));
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("14:00:00"));
}

// Every due start that does not run is one ring log line that names it and says why;
// the mode never switches itself off without a line that says so.
TEST_F(ListenLaufTest, EveryStartNotRunIsOneLogLine)
{
    const struct {
        const char *fall;
        quint8 modus;
        qint32 intervall;
        const char *startDatum;
        const char *startZeit;
        QDateTime jetzt;
        QStringList zeilen;
        quint8 modusNach;
    } kFaelle[] = {
        {"window passed",
         1,
         1,
         "16.12.2026",
         "06:00:00",
         QDateTime(QDate(2026, 12, 16), QTime(12, 0, 30)),
         {"Automatischer Start 16.12.2026 06:00:00 nicht ausgeführt: Nachholzeit überschritten (6 weitere Termine "
          "übersprungen)."},
         1},
        {"no new data in mode 2",
         2,
         1,
         "16.12.2026",
         "12:00:00",
         QDateTime(QDate(2026, 12, 16), QTime(12, 0, 30)),
         {"Automatischer Start 16.12.2026 12:00:00 nicht ausgeführt: keine neuen Daten."},
         2},
        {"interval 0 used up in mode 2",
         2,
         0,
         "16.12.2026",
         "12:00:00",
         QDateTime(QDate(2026, 12, 16), QTime(12, 0, 30)),
         {"Automatischer Start 16.12.2026 12:00:00 nicht ausgeführt: keine neuen Daten.",
          "Automatische Ausführung abgeschaltet nach dem einmaligen Start 16.12.2026 12:00:00."},
         0},
        {"interval 0 used up, window passed",
         1,
         0,
         "16.12.2026",
         "06:00:00",
         QDateTime(QDate(2026, 12, 16), QTime(12, 0, 30)),
         {"Automatischer Start 16.12.2026 06:00:00 nicht ausgeführt: Nachholzeit überschritten.",
          "Automatische Ausführung abgeschaltet nach dem einmaligen Start 16.12.2026 06:00:00."},
         0},
        {"beyond the calendar's end",
         1,
         2,
         "31.12.2078",
         "23:00:00",
         QDateTime(QDate(2078, 12, 31), QTime(23, 30)),
         {"Automatischer Start 31.12.2078 23:00:00 nicht ausgeführt: Kalenderende erreicht; automatische Ausführung "
          "abgeschaltet."},
         0},
        {"interval 0, run once",
         1,
         0,
         "16.12.2026",
         "12:00:00",
         QDateTime(QDate(2026, 12, 16), QTime(12, 0, 30)),
         {"Automatische Ausführung abgeschaltet nach dem einmaligen Start 16.12.2026 12:00:00.",
          "16.12.2026 12:00:30 Start der Taskliste LISTE.TLI", StartZeile(QStringLiteral("eins"))},
         0},
    };
    programm(QStringLiteral("eins"));
    Konfiguration->UeberwachungsMaske = ordner.wurzel() + QStringLiteral("/daten/*.AGR");
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        faellig(f.modus);
        Konfiguration->AutoStart.Intervall = f.intervall;
        Konfiguration->AutoStart.StartDatum = QString::fromLatin1(f.startDatum);
        Konfiguration->AutoStart.StartZeit = QString::fromLatin1(f.startZeit);
        uhr.set(f.jetzt);
        protokollVorher = ProtokollZeilen().size();
        lauf->Timer1Timer();
        lauf->Timer1Timer();
        EXPECT_EQ(neueZeilen(), f.zeilen);
        EXPECT_EQ(Konfiguration->AutoStart.Modus, f.modusNach);
        EXPECT_EQ(AutoStartInDatei().Modus, f.modusNach);
    }
}

// The configuration file follows every change of the automatic settings and every
// start's bookkeeping at once, so that a kill or a crash neither repeats a start nor
// finds the mode off; during a run it holds the mode the run restores, not the 0 of the
// record.
TEST_F(ListenLaufTest, TheConfigurationIsWrittenWhenTheAutomaticSettingsChangeAndAfterEachStart)
{
    programm(QStringLiteral("eins"));
    const QString knf = ordner.programm() + QStringLiteral("/Dorvant.KNF");
    const QString ini = platform::programIniPath();

    // An automatic start: the file knows of it before its task runs.
    faellig();
    t_AutoStartSatz waehrend;
    fenster.beiZeile = [&](int) { waehrend = AutoStartInDatei(); };
    lauf->Timer1Timer();
    fenster.beiZeile = nullptr;
    EXPECT_EQ(waehrend.Modus, 1);
    EXPECT_EQ(waehrend.StartZeit, QStringLiteral("13:00:00"));
    EXPECT_EQ(waehrend.LetztesDatum, QStringLiteral("16.12.2026"));
    EXPECT_EQ(waehrend.LetzteZeit, QStringLiteral("12:00:00"));

    // A start that does not run moves on in the file too.
    Konfiguration->UeberwachungsMaske = ordner.wurzel() + QStringLiteral("/daten/*.AGR");
    Konfiguration->AutoStart.Modus = 2;
    uhr.set(QDate(2026, 12, 16), QTime(13, 0, 5));
    lauf->Timer1Timer();
    EXPECT_EQ(AutoStartInDatei().StartZeit, QStringLiteral("14:00:00"));
    EXPECT_EQ(AutoStartInDatei().Modus, 2);

    // The dialog's OK, with the special list of the program INI.
    QFile::remove(knf);
    fenster.automatikDialog = [&](t_AutoStartSatz &satz) {
        satz.Modus = 1;
        satz.StartZeit = QStringLiteral("18:00:00");
        Konfiguration->AutoKonfig = {ordner.wurzel() + u'/', QStringLiteral("NACHT.TLI"), true};
        return true;
    };
    lauf->AutomatikEinstellen();
    EXPECT_EQ(AutoStartInDatei().StartZeit, QStringLiteral("18:00:00"));
    EXPECT_EQ(IniFile(ini).readString(QStringLiteral("AutoKonfig"), QStringLiteral("Datei"), {}),
              QStringLiteral("NACHT.TLI"));

    // The stop.
    lauf->AutomatikAnhalten();
    EXPECT_EQ(AutoStartInDatei().Modus, 0);

    // The standard values.
    Konfiguration->AutoStart.Modus = 1;
    verwaltung->StandardwerteSetzen();
    lauf->ModusUebernehmen();
    EXPECT_EQ(AutoStartInDatei().Modus, 0);
    EXPECT_EQ(AutoStartInDatei().StartDatum, QString());

    // A query during a run writes the configuration with the mode the run restores.
    faellig();
    Konfiguration->AutoStart.StartDatum = QStringLiteral("17.12.2026");
    task(ta_Abfrage, QString(), QString());
    fenster.abfrage = [](t_TaskObjekt &) { return t_LaufFenster::t_AbfrageErgebnis{true, false}; };
    lauf->TasklisteAusfuehren();
    EXPECT_EQ(AutoStartInDatei().Modus, 1);
}

// Only one process at a time runs the automatic schedule of a program folder. A copy
// that finds the schedule's lock held shows the mode, says so, leaves the settings alone
// and keeps them when it writes the configuration; it takes the schedule over, with the
// bookkeeping of the copy before it, when that one has ended.
TEST_F(ListenLaufTest, OnlyTheCopyHoldingTheLockRunsTheSchedule)
{
    programm(QStringLiteral("eins"));
    lauf.reset();
    // The lock lies on the program folder, seen by copies of every session.
    auto andere = std::make_unique<platform::FolderLock>();
    ASSERT_EQ(andere->tryHold(ordner.programm()), platform::FolderLock::Result::Held);
    const QString andereLaufzeit = ordner.wurzel() + QStringLiteral("/run-andere");
    QDir().mkpath(andereLaufzeit);
    const EnvGuard andereSitzung{"XDG_RUNTIME_DIR", QFile::encodeName(andereLaufzeit)};
    lauf = std::make_unique<t_ListenLauf>(fenster, *verwaltung);
    lauf->PauseSetzen(50ms);
    EXPECT_TRUE(lauf->AutomatikFremd());

    // The other copy's settings as in the file: due now.
    faellig();
    KonfigGeaendert = true;
    SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(),
                          Konfiguration->Packen());
    fenster.aufrufe.clear();
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen(), QStringList());
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("12:00:00"));
    EXPECT_EQ(fenster.ohneUhr(), QStringList{"Status"});

    // Its own changes do not reach the file's automatic settings.
    Konfiguration->AutoStart.Modus = 0;
    Konfiguration->AbfrageTage = 7;
    KonfigGeaendert = true;
    verwaltung->KonfigurationSpeichern();
    EXPECT_EQ(AutoStartInDatei().Modus, 1);
    lauf->AutomatikAnhalten();
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    EXPECT_EQ(AutoStartInDatei().Modus, 1);

    // The other copy runs the start and writes its bookkeeping, then ends.
    t_KonfigSatz datei;
    {
        QByteArray block;
        ASSERT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
        ASSERT_TRUE(datei.Entpacken(block));
    }
    datei.AutoStart.StartZeit = QStringLiteral("13:00:00");
    KonfigGeaendert = true;
    SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(), datei.Packen());
    andere.reset();

    uhr.set(QDate(2026, 12, 16), QTime(12, 0, 20));
    fenster.aufrufe.clear();
    lauf->Timer1Timer();
    EXPECT_FALSE(lauf->AutomatikFremd());
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 1);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
    EXPECT_EQ(neueZeilen(), QStringList()); // the slot the other copy ran does not run again
    EXPECT_EQ(fenster.ohneUhr(), QStringList{"Status"});
    uhr.set(QDate(2026, 12, 16), QTime(13, 0));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 13:00:00 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins"))}));

    // Now the other way round: a copy starting now does not get the schedule.
    EXPECT_EQ(platform::FolderLock().tryHold(ordner.programm()), platform::FolderLock::Result::HeldElsewhere);
}

// Copies of earlier versions know only the lock file in the program folder: the copy
// running the schedule holds it besides, so that they leave the schedule to it, and gives
// way to one of them that holds it. What stands at the file's name (a folder here, as a
// user of the folder may put there) keeps no copy of this version from the schedule, and
// none falls back to its session's lock.
TEST_F(ListenLaufTest, CopiesOfEarlierVersionsLeaveTheScheduleToTheCopyHoldingTheFolder)
{
    using platform::ExclusiveLock;
    using platform::FolderLock;
    programm(QStringLiteral("eins"));
    const QString datei = t_ListenLauf::AutomatikSperrDatei();
    EXPECT_EQ(datei, ordner.programm() + QStringLiteral("/Dorvant-Automatik.lock"));
    EXPECT_EQ(ExclusiveLock().tryHold(datei), ExclusiveLock::Result::HeldElsewhere);

    ASSERT_TRUE(QFile::remove(datei));
    ASSERT_TRUE(QDir().mkpath(datei));
    faellig();
    lauf->Timer1Timer();
    lauf->Timer1Timer();
    EXPECT_FALSE(lauf->AutomatikFremd());
    EXPECT_FALSE(lauf->AutomatikNurSitzung());
    EXPECT_EQ(neueZeilen(), (QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins"))}));
    EXPECT_EQ(FolderLock().tryHold(ordner.programm()), FolderLock::Result::HeldElsewhere);

    // A copy of an earlier version holds the file: this one gives way and lets the
    // folder's lock go.
    lauf.reset();
    ASSERT_TRUE(QDir(datei).removeRecursively());
    ExclusiveLock frueher;
    ASSERT_EQ(frueher.tryHold(datei), ExclusiveLock::Result::Held);
    lauf = std::make_unique<t_ListenLauf>(fenster, *verwaltung);
    EXPECT_TRUE(lauf->AutomatikFremd());
    {
        FolderLock frei;
        EXPECT_EQ(frei.tryHold(ordner.programm()), FolderLock::Result::Held);
    }
    frueher.release();
    lauf->Timer1Timer();
    EXPECT_FALSE(lauf->AutomatikFremd());
    EXPECT_EQ(ExclusiveLock().tryHold(datei), ExclusiveLock::Result::HeldElsewhere);
    EXPECT_EQ(FolderLock().tryHold(ordner.programm()), FolderLock::Result::HeldElsewhere);
}

namespace {

// The seconds since 01.01.1900 of 16.12.2026 at the time given (day 46370), as the copy
// running the schedule shows how far it has come.
qint64 Am16Dezember(int stunde, int minute = 0, int sekunde = 0)
{
    return 46370LL * 86400 + stunde * 3600 + minute * 60 + sekunde;
}

// What the user's registry stand-in keeps for this program folder's schedule.
QString Bewahrt()
{
    const auto schluessel =
        platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, t_ListenLauf::AutomatikStandSchluessel(),
                                    platform::RegistryKey::Access::Read);
    return schluessel ? schluessel->readString(t_ListenLauf::AutomatikStandName()) : QString();
}

} // namespace

// Another copy runs the schedule and cannot write the configuration (the file keeps the
// start 12:00, hourly); it shows how far it has come on the folder's lock. This copy
// waits, keeps what it saw in the user's store while the file lags behind, and when the
// other one has ended takes the schedule over from there: a start the other copy ran is
// neither run again nor logged as not run, and the file catches up.
TEST_F(ListenLaufTest, ACopyTakingTheScheduleOverGoesOnFromWhereTheOtherShowedItHadCome)
{
    const struct {
        const char *fall;
        qint32 intervall;
        qint64 gezeigt;   // by the other copy, seconds since 1900
        QTime uebernahme; // the first tick after the other copy ended
        bool bewahrt;     // the file lags behind what the other copy showed
        QStringList zeilen;
        quint8 modus; // after the take-over
        const char *naechsterStart;
    } kFaelle[] = {
        {"it ran 12:00", 1, Am16Dezember(13), QTime(12, 0, 20), true, {}, 1, "13:00:00"},
        {"it ran 12:00 and 13:00, the first long before",
         1,
         Am16Dezember(14),
         QTime(13, 0, 30),
         true,
         {},
         1,
         "14:00:00"},
        {"it used up the start without interval", 0, Am16Dezember(12, 0, 1), QTime(12, 0, 20), true, {}, 0, "12:00:00"},
        {"it ended before it decided 12:00",
         1,
         Am16Dezember(12),
         QTime(12, 0, 20),
         false,
         {QStringLiteral("16.12.2026 12:00:20 Start der Taskliste LISTE.TLI"), StartZeile(QStringLiteral("eins"))},
         1,
         "13:00:00"},
    };
    programm(QStringLiteral("eins"));
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        lauf.reset();
        uhr.set(QDate(2026, 12, 16), QTime(11, 59, 50));
        platform::FolderLock andere;
        ASSERT_EQ(andere.tryHold(ordner.programm()), platform::FolderLock::Result::Held);
        faellig();
        Konfiguration->AutoStart.Intervall = f.intervall;
        KonfigGeaendert = true;
        SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(),
                              Konfiguration->Packen());
        lauf = std::make_unique<t_ListenLauf>(fenster, *verwaltung);
        lauf->PauseSetzen(50ms);
        ASSERT_TRUE(lauf->AutomatikFremd());
        protokollVorher = ProtokollZeilen().size();

        ASSERT_TRUE(andere.show(f.gezeigt));
        lauf->Timer1Timer();
        EXPECT_EQ(!Bewahrt().isEmpty(), f.bewahrt);
        andere.release();
        uhr.set(QDate(2026, 12, 16), f.uebernahme);
        lauf->Timer1Timer();
        EXPECT_FALSE(lauf->AutomatikFremd());
        EXPECT_EQ(neueZeilen(), f.zeilen);
        EXPECT_EQ(lauf->AutomatikModus(), f.modus);
        EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QString::fromLatin1(f.naechsterStart));
        EXPECT_EQ(AutoStartInDatei().StartZeit, QString::fromLatin1(f.naechsterStart));
        EXPECT_EQ(AutoStartInDatei().Modus, f.modus);
        EXPECT_EQ(Bewahrt(), QString()); // the file holds it now
    }
    // The schedule goes on: the next start runs.
    protokollVorher = ProtokollZeilen().size();
    uhr.set(QDate(2026, 12, 16), QTime(13, 0));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().filter(QStringLiteral("Start der Taskliste")),
              QStringList{QStringLiteral("16.12.2026 13:00:00 Start der Taskliste LISTE.TLI")});
}

// The copy running the schedule cannot write the configuration (a file of another user,
// a read-only folder): it shows how far it has come on the folder's lock and keeps it in
// its user's store. Started again, it goes on from there and runs the start it ran
// before not again; once it can write the file, the file holds it and the store keeps
// nothing.
TEST_F(ListenLaufTest, ACopyThatCannotWriteTheConfigurationKeepsHowFarItCameForTheNextOne)
{
    programm(QStringLiteral("eins"));
    faellig();
    KonfigGeaendert = true;
    SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(),
                          Konfiguration->Packen());
    const QString knf = ordner.programm() + QStringLiteral("/Dorvant.KNF");
    ASSERT_TRUE(QFile::setPermissions(knf, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().filter(QStringLiteral("Start der Taskliste")),
              QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI")});
    EXPECT_EQ(AutoStartInDatei().StartZeit, QStringLiteral("12:00:00"));
    EXPECT_EQ(Bewahrt(), QStringLiteral("16.12.2026 13:00:00;16.12.2026 12:00:00"));
    EXPECT_EQ(platform::FolderLock::shown(ordner.programm()), Am16Dezember(13));

    // Ended and started again within the catch-up window.
    Neustart(QTime(12, 0, 30));
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("13:00:00"));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().filter(QStringLiteral("Start der Taskliste")), QStringList());

    ASSERT_TRUE(QFile::setPermissions(knf, QFile::ReadOwner | QFile::WriteOwner));
    uhr.set(QDate(2026, 12, 16), QTime(13, 0));
    lauf->Timer1Timer();
    EXPECT_EQ(neueZeilen().filter(QStringLiteral("Start der Taskliste")),
              QStringList{QStringLiteral("16.12.2026 13:00:00 Start der Taskliste LISTE.TLI")});
    EXPECT_EQ(AutoStartInDatei().StartZeit, QStringLiteral("14:00:00"));
    EXPECT_EQ(Bewahrt(), QString());
}

// What the user's store keeps counts only for the file's version it was kept for: a copy
// that could write the file has gone on since, and the start the file holds is decided
// as usual (here inside the catch-up window: it runs).
TEST_F(ListenLaufTest, WhatTheUsersStoreKeepsCountsOnlyForTheFileItWasKeptFor)
{
    const struct {
        const char *fall;
        const char *bewahrt;
        bool laeuft;
    } kFaelle[] = {
        {"kept for the file as it is", "16.12.2026 13:00:00;16.12.2026 12:00:00", false},
        {"kept for an earlier file", "16.12.2026 12:00:00;16.12.2026 11:00:00", true},
        {"kept for a later file", "16.12.2026 13:00:00;16.12.2026 12:00:01", true},
        {"damaged", "16.12.2026 13:00;16.12.2026 12:00:00", true},
        {"nothing", "", true},
    };
    programm(QStringLiteral("eins"));
    faellig();
    KonfigGeaendert = true;
    SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(),
                          Konfiguration->Packen());
    const QByteArray datei = DateiInhalt(ordner.programm() + QStringLiteral("/Dorvant.KNF"));
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        Neustart(QTime(12, 0, 30), [&] {
            ordner.schreibe(QStringLiteral("programm/Dorvant.KNF"), datei);
            auto schluessel = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser,
                                                          t_ListenLauf::AutomatikStandSchluessel(),
                                                          platform::RegistryKey::Access::Write);
            ASSERT_TRUE(schluessel);
            ASSERT_TRUE(schluessel->writeString(t_ListenLauf::AutomatikStandName(), QString::fromLatin1(f.bewahrt)));
        });
        lauf->Timer1Timer();
        EXPECT_EQ(neueZeilen().filter(QStringLiteral("Start der Taskliste")).size(), f.laeuft ? 1 : 0);
        EXPECT_EQ(AutoStartInDatei().StartZeit, QStringLiteral("13:00:00"));
    }
}

// Where the program folder offers no lock (gone here, as when it was removed under the
// program; not readable by a user), the runtime folder's lock stands in: the ring log
// says so once, the status shows it, and the copies of one session still exclude each
// other. The folder's lock is tried at every tick: when another copy holds it, this one
// gives way; when it is free, this one takes it and lets the runtime folder's lock go.
TEST_F(ListenLaufTest, WhereTheProgramFolderOffersNoLockTheSessionsLockStandsIn)
{
    using platform::FolderLock;
    const QString hinweis =
        QStringLiteral("Programmordner nicht sperrbar: Kopien aus anderen Sitzungen werden nicht erkannt.");
    programm(QStringLiteral("eins"));
    lauf.reset();
    const QString weg = ordner.wurzel() + QStringLiteral("/weg");
    ASSERT_TRUE(QDir().rename(ordner.programm(), weg));
    fenster.aufrufe.clear();
    lauf = std::make_unique<t_ListenLauf>(fenster, *verwaltung);
    lauf->PauseSetzen(50ms);
    EXPECT_TRUE(lauf->AutomatikNurSitzung());
    EXPECT_FALSE(lauf->AutomatikFremd());
    EXPECT_EQ(fenster.ohneUhr(), QStringList{"Status"});
    faellig();
    for (int i = 0; i < 3; ++i)
        lauf->Timer1Timer();
    // The configuration cannot be written either.
    EXPECT_EQ(neueZeilen(), (QStringList{hinweis,
                                         QStringLiteral("Fehler beim Sichern der Konfigurationsdatei Dorvant.KNF "
                                                        "aufgetreten."),
                                         QStringLiteral("16.12.2026 12:00:00 Start der Taskliste LISTE.TLI"),
                                         StartZeile(QStringLiteral("eins"))}));
    platform::NamedMutex gleicheSitzung;
    EXPECT_FALSE(gleicheSitzung.tryCreateExclusive(t_ListenLauf::AutomatikSperrName()));

    // The folder is back, and another copy holds its lock: this one gives way.
    ASSERT_TRUE(QDir().rename(weg, ordner.programm()));
    FolderLock andere;
    ASSERT_EQ(andere.tryHold(ordner.programm()), FolderLock::Result::Held);
    lauf->Timer1Timer();
    EXPECT_TRUE(lauf->AutomatikFremd());
    EXPECT_FALSE(lauf->AutomatikNurSitzung());
    EXPECT_TRUE(gleicheSitzung.tryCreateExclusive(t_ListenLauf::AutomatikSperrName()));
    gleicheSitzung.release();

    // That copy has ended: this one takes the folder's lock.
    andere.release();
    lauf->Timer1Timer();
    EXPECT_FALSE(lauf->AutomatikFremd());
    EXPECT_EQ(FolderLock().tryHold(ordner.programm()), FolderLock::Result::HeldElsewhere);
    EXPECT_TRUE(gleicheSitzung.tryCreateExclusive(t_ListenLauf::AutomatikSperrName()));
    EXPECT_EQ(neueZeilen().count(hinweis), 1);
}

// The night the clocks go forward in Berlin (29.03.2026, 02:00 CET becomes 03:00 CEST),
// the clock ticking once a minute with the default catch-up window: a start whose time
// does not exist runs at 03:00, the first time after the gap (with the start of 03:00,
// when there is one: a line before that run names it), and no start that exists is
// skipped or logged as not run.
TEST_F(ListenLaufTest, TheSpringNightInBerlinLosesNoStart)
{
    const struct {
        const char *fall;
        const char *startZeit; // on 29.03.2026
        qint32 intervall;
        quint8 einheit;
        QStringList laeufe; // the wall times of the runs, 00:00 to 04:00
        const char *zusammengefasst; // the line before the run at 03:00
        const char *naechsterStart;
    } kFaelle[] = {
        {"daily 02:30", "02:30:00", 1, 2, {"03:00:00"}, nullptr, "30.03.2026 02:30:00"},
        {"hourly",
         "00:00:00",
         1,
         1,
         {"00:00:00", "01:00:00", "03:00:00", "04:00:00"},
         "Automatischer Start 29.03.2026 02:00:00 schließt 1 weiteren Termin ein (29.03.2026 03:00:00).",
         "29.03.2026 05:00:00"},
        {"every 10 minutes from 01:30",
         "01:30:00",
         10,
         0,
         {"01:30:00", "01:40:00", "01:50:00", "03:00:00", "03:10:00", "03:20:00", "03:30:00", "03:40:00", "03:50:00",
          "04:00:00"},
         "Automatischer Start 29.03.2026 02:00:00 schließt 6 weitere Termine ein (29.03.2026 02:10:00 bis 29.03.2026 "
         "03:00:00).",
         "29.03.2026 04:10:00"},
    };
    programm(QStringLiteral("eins"), false);
    const QDateTime mitternacht(QDate(2026, 3, 28), QTime(23, 0), Qt::UTC); // 00:00 CET
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        BerlinerNacht(QStringLiteral("29.03.2026"), f.startZeit, f.intervall, f.einheit, mitternacht,
                      3 * 60); // to 04:00 CEST
        const t_AutoStartSatz &satz = Konfiguration->AutoStart;
        QStringList erwartet;
        for (const QString &zeit : f.laeufe) {
            if (zeit == u"03:00:00" && f.zusammengefasst)
                erwartet << QString::fromUtf8(f.zusammengefasst);
            erwartet << QStringLiteral("29.03.2026 ") + zeit + QStringLiteral(" Start der Taskliste LISTE.TLI");
        }
        EXPECT_EQ(neueZeilen(), erwartet);
        EXPECT_EQ(satz.StartDatum + u' ' + satz.StartZeit, QString::fromLatin1(f.naechsterStart));
    }
}

// The night the clocks go back in Berlin (25.10.2026, 03:00 CEST becomes 02:00 CET, so
// that 02:00 to 03:00 shows twice), the clock ticking once a minute with the default
// catch-up window. A start set during the second showing of that hour runs at its time
// then, and so do the starts that follow it; a schedule that runs through the whole
// night keeps its wall-clock times and runs none of them twice. No start is logged as not
// run.
TEST_F(ListenLaufTest, TheAutumnNightInBerlinRunsTheStartsSetInTheRepeatedHour)
{
    const QDateTime mitternacht(QDate(2026, 10, 24), QTime(22, 0), Qt::UTC); // 00:00 CEST
    const QDateTime zweiteZwei(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC);   // 02:00 CET
    const struct {
        const char *fall;
        QDateTime vonUtc; // the first tick; the start is set at it
        int minuten;
        const char *startZeit; // on 25.10.2026
        qint32 intervall;
        quint8 einheit;
        QStringList laeufe; // the wall times of the runs
        const char *naechsterStart;
    } kFaelle[] = {
        {"set at 02:29 CET, daily",
         zweiteZwei.addSecs(29 * 60),
         120,
         "02:30:00",
         1,
         2,
         {"02:30:00"},
         "26.10.2026 02:30:00"},
        {"set at 02:29 CET, hourly",
         zweiteZwei.addSecs(29 * 60),
         120,
         "02:30:00",
         1,
         1,
         {"02:30:00", "03:30:00"},
         "25.10.2026 04:30:00"},
        {"set at 02:20 CET, every 10 minutes",
         zweiteZwei.addSecs(20 * 60),
         60,
         "02:30:00",
         10,
         0,
         {"02:30:00", "02:40:00", "02:50:00", "03:00:00", "03:10:00", "03:20:00"},
         "25.10.2026 03:30:00"},
        {"the whole night, hourly",
         mitternacht,
         5 * 60,
         "00:00:00",
         1,
         1,
         {"00:00:00", "01:00:00", "02:00:00", "03:00:00", "04:00:00"},
         "25.10.2026 05:00:00"},
        {"the whole night, daily 02:30", mitternacht, 5 * 60, "02:30:00", 1, 2, {"02:30:00"}, "26.10.2026 02:30:00"},
    };
    programm(QStringLiteral("eins"), false);
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        BerlinerNacht(QStringLiteral("25.10.2026"), f.startZeit, f.intervall, f.einheit, f.vonUtc, f.minuten);
        const t_AutoStartSatz &satz = Konfiguration->AutoStart;
        QStringList erwartet;
        for (const QString &zeit : f.laeufe)
            erwartet << QStringLiteral("25.10.2026 ") + zeit + QStringLiteral(" Start der Taskliste LISTE.TLI");
        EXPECT_EQ(neueZeilen(), erwartet);
        EXPECT_EQ(satz.StartDatum + u' ' + satz.StartZeit, QString::fromLatin1(f.naechsterStart));
    }
}
