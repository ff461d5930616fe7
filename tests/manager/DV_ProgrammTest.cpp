// The built program dorvant as a user starts it: batch mode end to end, the partner lock
// that the viewer looks for, and the automatic mode against the real clock.

#include "AutoStart.h"
#include "AutomatikProgramm.h"
#include "Environment.h"
#include "IniFile.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "NamedMutex.h"
#include "ParameterListe.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"
#include "Prozesse.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace {

class ProgrammTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(ordner.programm() + QStringLiteral("/SPR"));
        QFile::copy(QStringLiteral(DV_DE_DLL), ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL"));
        m_umgebung = QProcessEnvironment::systemEnvironment();
        m_umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_umgebung.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        m_umgebung.insert(QStringLiteral("MARVIK_HELFER_AUSGABE"), ausgabe);
    }

    // A list of program tasks, each the start helper with its arguments, or a program
    // that does not exist.
    QString Liste(const QStringList &programme)
    {
        QList<t_Aufgabe> aufgaben;
        for (const QString &p : programme) {
            if (p.startsWith(u'/'))
                aufgaben.append({p, {}});
            else
                aufgaben.append({QStringLiteral(START_HELFER), p});
        }
        return Liste(aufgaben, ordner.wurzel() + QStringLiteral("/stapel"));
    }

    // NACHT.TLI in the folder with a program task for each of the programs.
    struct t_Aufgabe {
        QString programm;
        QString parameter;
    };
    static QString Liste(const QList<t_Aufgabe> &aufgaben, const QString &ordnerPfad)
    {
        t_ParameterListe liste;
        for (const t_Aufgabe &a : aufgaben) {
            EXPECT_TRUE(liste.TaskAnhaengen(ta_Programm));
            t_ParameterListe::TaskZeiger task;
            liste.TaskLesen(liste.TaskAnzahl(), task);
            task->Programmdatei = a.programm;
            task->Parameter = a.parameter;
        }
        const QString pfad = ordnerPfad + QStringLiteral("/NACHT.TLI");
        QDir().mkpath(ordnerPfad);
        EXPECT_TRUE(liste.ListeSchreiben(pfad));
        return pfad;
    }

    // A program that starts a sleeping child in the background, writes both process ids
    // to the file named by its argument and sleeps itself.
    QString MitKind() const
    {
        const QString programm = ordner.schreibe(QStringLiteral("bin/mit-kind"),
                                                 "#!/bin/sh\nsleep 300 &\necho $$ $! > \"$1\"\nexec sleep 300\n");
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return programm;
    }

    std::unique_ptr<QProcess> Starten(const QStringList &argumente)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_umgebung);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(DORVANT), argumente);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");

private:
    QProcessEnvironment m_umgebung;
};

// Ends what a failed test left running.
void AufraeumenWennUebrig(const QList<qint64> &pids)
{
    for (const qint64 pid : pids) {
        if (Lebt(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
}

bool Warten(const std::function<bool()> &bedingung, int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

TEST_F(ProgrammTest, BatchModeRunsTheListAndEndsWithoutSavingTheConfiguration)
{
    // A configuration from an earlier interactive start.
    auto erst = Starten({});
    ASSERT_TRUE(Warten([&] { return QFile::exists(ordner.programm() + QStringLiteral("/Dorvant.KNF")); }, 20000));
    erst->terminate();
    ASSERT_TRUE(erst->waitForFinished(20000));
    const QByteArray knf = DateiInhalt(ordner.programm() + QStringLiteral("/Dorvant.KNF"));
    const QString ini = platform::programIniPath();

    const QString liste = Liste({QStringLiteral("erster"), QStringLiteral("zweiter")});
    QElapsedTimer uhr;
    uhr.start();
    auto stapel = Starten({liste});
    ASSERT_TRUE(stapel->waitForFinished(60000));
    EXPECT_EQ(stapel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(stapel->exitCode(), 0);

    ProtokollNameSetzen(QStringLiteral("MARVIK")); // the task manager's ring log
    const QStringList zeilen = ProtokollZeilen();
    EXPECT_EQ(zeilen.filter(QStringLiteral(" Start der Taskliste NACHT.TLI")).size(), 1) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral("Start: ")).size(), 2);
    EXPECT_EQ(DateiInhalt(ausgabe).split('\n').value(1), QByteArray("zweiter"));
    EXPECT_EQ(DateiInhalt(ordner.programm() + QStringLiteral("/Dorvant.KNF")), knf);
    const IniFile gelesen(ini);
    EXPECT_FALSE(gelesen.readString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), {}).contains(QStringLiteral("stapel")));
    // The program INI's own section is written.
    EXPECT_EQ(gelesen.readInteger(QStringLiteral("Einstellungen"), QStringLiteral("Nachhol"), 0), 1);
}

TEST_F(ProgrammTest, BatchModeEndsWithOneWhenATaskCannotStart)
{
    const QString liste = Liste({ordner.wurzel() + QStringLiteral("/fehlt/programm"), QStringLiteral("danach")});
    auto stapel = Starten({liste});
    ASSERT_TRUE(stapel->waitForFinished(60000));
    EXPECT_EQ(stapel->exitCode(), 1);
    EXPECT_FALSE(QFile::exists(ausgabe)); // the second task did not run
}

TEST_F(ProgrammTest, BatchModeEndsWithOneWhenTheListCannotBeRead)
{
    auto stapel = Starten({ordner.wurzel() + QStringLiteral("/fehlt/LISTE.TLI")});
    ASSERT_TRUE(stapel->waitForFinished(60000));
    EXPECT_EQ(stapel->exitCode(), 1);
}

// A ring log whose counters do not fit (a count beyond its capacity) is kept beside as it
// is, and the batch run's failure reaches a new log, after its first line about the copy.
TEST_F(ProgrammTest, ABatchFailureReachesANewRingLogWhenTheOldOneIsDamaged)
{
    QByteArray kaputt(81 + 6, '\0');
    kaputt[81] = 2; // capacity 2
    kaputt[83] = 9; // 9 lines
    const QString ptk = ordner.schreibe(QStringLiteral("windows/MARVIK.PTK"), kaputt);
    const QString liste = ordner.wurzel() + QStringLiteral("/fehlt/LISTE.TLI");
    auto stapel = Starten({liste});
    ASSERT_TRUE(stapel->waitForFinished(60000));
    EXPECT_EQ(stapel->exitCode(), 1);
    EXPECT_EQ(DateiInhalt(ptk + QStringLiteral(".defekt")), kaputt);
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    const QStringList zeilen = ProtokollZeilen();
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_EQ(zeilen.first(), QStringLiteral("Protokolldatei MARVIK.PTK beschädigt, als MARVIK.PTK.defekt gesichert; "
                                             "neu angelegt."));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Parameterdatei ") + liste + QStringLiteral(" nicht gefunden.")))
        << zeilen.join(u'\n').toStdString();
}

TEST_F(ProgrammTest, BatchModeRunsListsInFoldersOfAnyDepth)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK")); // the task manager's ring log
    for (const int tiefe : {250, 256, 300}) {
        SCOPED_TRACE(tiefe);
        // A folder path of exactly that many characters, in folders of at most 100.
        QString ordnerPfad = ordner.wurzel() + QStringLiteral("/tief");
        while (ordnerPfad.size() < tiefe) {
            qsizetype teil = std::min<qsizetype>(100, tiefe - ordnerPfad.size() - 1);
            if (tiefe - (ordnerPfad.size() + 1 + teil) == 1)
                --teil; // room for "/" and one character
            ordnerPfad += u'/' + QString(teil, u'o');
        }
        ASSERT_EQ(ordnerPfad.size(), tiefe);
        const QString liste = Liste({{QStringLiteral(START_HELFER), QStringLiteral("tief%1").arg(tiefe)}}, ordnerPfad);
        QFile::remove(ausgabe);

        auto stapel = Starten({liste});
        ASSERT_TRUE(stapel->waitForFinished(30000)) << "the window waits instead of running the list";
        EXPECT_EQ(stapel->exitCode(), 0);
        EXPECT_EQ(DateiInhalt(ausgabe).split('\n').value(1), QStringLiteral("tief%1").arg(tiefe).toUtf8());
    }
    EXPECT_EQ(ProtokollZeilen().filter(QStringLiteral(" Start der Taskliste NACHT.TLI")).size(), 3);
}

TEST_F(ProgrammTest, ARunningDorvantHoldsThePartnerLockAndASecondCopyStarts)
{
    EXPECT_FALSE(platform::NamedMutex::exists(QStringLiteral("DorVANTMutex")));
    auto erste = Starten({});
    ASSERT_TRUE(Warten([] { return platform::NamedMutex::exists(QStringLiteral("DorVANTMutex")); }, 20000));
    auto zweite = Starten({});
    QThread::msleep(1500);
    EXPECT_EQ(zweite->state(), QProcess::Running);
    EXPECT_EQ(erste->state(), QProcess::Running);
    for (auto *p : {erste.get(), zweite.get()}) {
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(20000));
    }
    EXPECT_FALSE(platform::NamedMutex::exists(QStringLiteral("DorVANTMutex")));
}

namespace {

// True when the process holds the file open (Linux: a link in /proc/<pid>/fd).
bool HaeltOffen(qint64 pid, const QString &datei)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == datei)
            return true;
    return false;
}

} // namespace

// The viewer shows a file (holds it open) only while a dorvant runs, without any lock held
// by hand.
TEST_F(ProgrammTest, TheViewerShowsAFileWhileDorvantRuns)
{
    const QString datei = ordner.schreibe(QStringLiteral("anzeige/text.txt"), "Zeile 1\nZeile 2\n");
    auto betrachter = [&] {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(umgebung);
        p->start(QStringLiteral(VISTRANE), {datei});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    auto ohne = betrachter();
    QThread::msleep(1500);
    EXPECT_FALSE(HaeltOffen(ohne->processId(), datei)); // it only says what it is for
    ohne->kill();
    ohne->waitForFinished(10000);

    auto dorvant = Starten({});
    ASSERT_TRUE(Warten([] { return platform::NamedMutex::exists(QStringLiteral("DorVANTMutex")); }, 20000));
    auto mit = betrachter();
    EXPECT_TRUE(Warten([&] { return HaeltOffen(mit->processId(), datei); }, 20000));
    for (auto *p : {mit.get(), dorvant.get()}) {
        p->terminate();
        if (!p->waitForFinished(10000))
            p->kill();
    }
}

TEST_F(ProgrammTest, ASignalEndsABatchRunInOrder)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    const QString programm = MitKind();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const QString name = signal == SIGTERM  ? QStringLiteral("SIGTERM")
                             : signal == SIGINT ? QStringLiteral("SIGINT")
                                                : QStringLiteral("SIGHUP");
        SCOPED_TRACE(name.toStdString());
        const QString prozesse = ordner.wurzel() + QStringLiteral("/prozesse-") + name;
        const QString liste = Liste({{programm, prozesse}, {QStringLiteral(START_HELFER), QStringLiteral("danach")}},
                                    ordner.wurzel() + QStringLiteral("/stapel"));
        QFile::remove(ausgabe);
        QFile::remove(platform::programIniPath());
        const qsizetype zeilenVorher = ProtokollZeilen().size();

        auto stapel = Starten({liste});
        const QList<qint64> pids = ProzessNummernLesen(prozesse, 60000);
        ASSERT_EQ(pids.size(), 2);
        ASSERT_EQ(::kill(pid_t(stapel->processId()), signal), 0);

        ASSERT_TRUE(stapel->waitForFinished(30000));
        EXPECT_EQ(stapel->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(stapel->exitCode(), 1);
        // The program and its background child ended, and the list ran no further.
        EXPECT_EQ(LebendeNachEnde(pids), QList<qint64>{});
        EXPECT_FALSE(QFile::exists(ausgabe));
        // One line for the end, and no other for the stopped run.
        const QStringList zeilen = ProtokollZeilen().mid(zeilenVorher);
        EXPECT_EQ(zeilen.filter(QStringLiteral(" Start der Taskliste NACHT.TLI")).size(), 1)
            << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(zeilen.last(), QStringLiteral("Programm durch Signal ") + name + QStringLiteral(" beendet."));
        EXPECT_EQ(zeilen.filter(QStringLiteral("angehalten")), QStringList{});
        // As at every end of a batch run: the program INI is written.
        EXPECT_EQ(IniFile(platform::programIniPath())
                      .readInteger(QStringLiteral("Einstellungen"), QStringLiteral("Nachhol"), 0),
                  1);
        AufraeumenWennUebrig(pids);
    }
}

TEST_F(ProgrammTest, ASignalEndsTheWindowWithoutQuestionsAndStoresItsSettings)
{
    // An automatic start that is due runs a program with a background child; the
    // automatic mode stays on, which a close by hand would ask about.
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    const QString listenOrdner = ordner.wurzel() + QStringLiteral("/listen");
    const QString prozesse = ordner.wurzel() + QStringLiteral("/prozesse");
    Liste({{MitKind(), prozesse}}, listenOrdner);
    t_KonfigSatz satz;
    satz.ListenPfad = listenOrdner + u'/';
    satz.ListenName = QStringLiteral("NACHT");
    satz.Ansicht = {true, true, true, false, true, false, false};
    const QDateTime faellig = QDateTime::currentDateTime().addSecs(-2);
    satz.AutoStart.Modus = 1;
    satz.AutoStart.StartDatum = faellig.toString(QStringLiteral("dd.MM.yyyy"));
    satz.AutoStart.StartZeit = faellig.toString(QStringLiteral("hh:mm:ss"));
    satz.AutoStart.Intervall = 1;
    satz.AutoStart.Einheit = 2;
    KonfigGeaendert = true;
    SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(), satz.Packen());

    auto dorvant = Starten({});
    const QList<qint64> pids = ProzessNummernLesen(prozesse, 60000);
    ASSERT_EQ(pids.size(), 2);
    ASSERT_EQ(::kill(pid_t(dorvant->processId()), SIGTERM), 0);

    ASSERT_TRUE(dorvant->waitForFinished(30000)) << "a question waits for an operator";
    EXPECT_EQ(dorvant->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dorvant->exitCode(), 0);
    EXPECT_EQ(LebendeNachEnde(pids), QList<qint64>{});
    const QStringList zeilen = ProtokollZeilen();
    EXPECT_EQ(zeilen.filter(QStringLiteral(" Start der Taskliste NACHT.TLI")).size(), 1)
        << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral("Programm durch Signal SIGTERM beendet.")).size(), 1);
    // Stored as at a close: the configuration with the run's start and the mode, the
    // folder of the list.
    QByteArray gelesen;
    ASSERT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), gelesen, t_KonfigSatz::Groesse), 0);
    t_KonfigSatz gespeichert;
    ASSERT_TRUE(gespeichert.Entpacken(gelesen));
    EXPECT_EQ(gespeichert.AutoStart.Modus, 1);
    EXPECT_EQ(gespeichert.AutoStart.LetztesDatum, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(IniFile(platform::programIniPath()).readString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), {}),
              listenOrdner + u'/');
    AufraeumenWennUebrig(pids);
}

// A signal ends the window while none of its settings can be written (the program INI,
// the registry and the temporary folder refuse them, as a full disk would): nobody
// watches, so each failed section is a ring log line and nothing waits for an operator.
TEST_F(ProgrammTest, ASignalEndsTheWindowWithoutWaitingWhenItsSettingsCannotBeWritten)
{
    const QString ini = ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), "[Anwender]\nwahr=/bin/true\n");
    const QString registry = ordner.schreibe(QStringLiteral("config/Marvik/registry.ini"), {});
    const QString temp = platform::privateTempFolder() + QStringLiteral("/Dorvant.INI");
    ASSERT_TRUE(IniFile(temp).writeString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), QStringLiteral("/")));
    for (const QString &datei : {ini, registry, temp})
        ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner));

    auto dorvant = Starten({});
    ASSERT_TRUE(Warten([] { return platform::NamedMutex::exists(QStringLiteral("DorVANTMutex")); }, 20000));
    QThread::msleep(2000); // the signal handler is set up right after the lock
    ASSERT_EQ(::kill(pid_t(dorvant->processId()), SIGTERM), 0);
    ASSERT_TRUE(dorvant->waitForFinished(30000)) << "a message waits for an operator";
    EXPECT_EQ(dorvant->exitCode(), 0);
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    QStringList zeilen;
    for (const char *abschnitt : {"Einstellungen", "EMAIL", "UsrKonfig", "AutoKonfig", "Anwender"})
        zeilen.append(QStringLiteral("Fehler beim Schreiben der Einstellungen [%1] in Dorvant.INI aufgetreten.")
                          .arg(QLatin1String(abschnitt)));
    EXPECT_EQ(ProtokollZeilen().filter(QStringLiteral("Fehler beim Schreiben")), zeilen)
        << ProtokollZeilen().join(u'\n').toStdString();
}

namespace {

// The automatic mode of the real program against the real clock: the list STANDARD.TLI
// of the program folder (one start helper) every minute from a start some seconds ahead.
class AutomatikProgrammTest : public ProgrammTest {
protected:
    // The list and the configuration: every minute; returns the first start.
    QDateTime Einrichten(int sekundenVoraus) const
    {
        return AutomatikEinrichten(ordner.programm(), sekundenVoraus, 1, ze_Minuten);
    }

    // How many runs began in the minute of the slot (slot to slot + 59 s).
    static int LaeufeIm(const QDateTime &slot)
    {
        int n = 0;
        for (const QDateTime &t : ListenLaeufe())
            n += t >= slot && t < slot.addSecs(60) ? 1 : 0;
        return n;
    }
    // Waits for a run in the slot's minute; then a little longer, for a second one that
    // must not come.
    bool LaufAbwarten(const QDateTime &slot)
    {
        const qint64 frist = QDateTime::currentDateTime().msecsTo(slot) + 60000;
        if (!Warten([&] { return LaeufeIm(slot) > 0; }, int(std::max<qint64>(frist, 30000))))
            return false;
        QThread::msleep(3000);
        return true;
    }
    void NeustartNachSignal(int signal);
    static void Beenden(QProcess &p)
    {
        p.terminate();
        if (!p.waitForFinished(20000))
            p.kill();
        p.waitForFinished(20000);
    }
};

} // namespace

// Ended right after an automatic start and started again within seconds: the slot runs
// once, the mode stays on, and the next slot runs on time.
void AutomatikProgrammTest::NeustartNachSignal(int signal)
{
    const QDateTime slot = Einrichten(8);
    auto programm = Starten({});
    ASSERT_TRUE(Warten([&] { return LaeufeIm(slot) > 0; }, int(QDateTime::currentDateTime().msecsTo(slot) + 60000)));
    ::kill(pid_t(programm->processId()), signal);
    ASSERT_TRUE(programm->waitForFinished(20000));
    programm = Starten({});
    // The next slot shows that the restarted copy runs the schedule; this one stays at
    // one run.
    ASSERT_TRUE(LaufAbwarten(slot.addSecs(60))) << ProtokollZeilen().join(u'\n').toStdString();
    Beenden(*programm);
    EXPECT_EQ(LaeufeIm(slot), 1) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(LaeufeIm(slot.addSecs(60)), 1) << ProtokollZeilen().join(u'\n').toStdString();
}

// kill -TERM, which today allows no orderly end.
TEST_F(AutomatikProgrammTest, ATermRightAfterAnAutomaticStartAndARestartRunTheSlotOnce)
{
    NeustartNachSignal(SIGTERM);
}

// A crash: nothing of the program runs after the signal.
TEST_F(AutomatikProgrammTest, AKillRightAfterAnAutomaticStartAndARestartRunTheSlotOnce)
{
    NeustartNachSignal(SIGKILL);
}

// Two copies on one program folder: one run per slot, by the copy that holds the
// schedule.
TEST_F(AutomatikProgrammTest, TwoCopiesOnOneFolderRunEachSlotOnce)
{
    const QDateTime slot = Einrichten(15);
    auto erste = Starten({});
    ASSERT_TRUE(Warten([] { return platform::NamedMutex::exists(QStringLiteral("DorVANTMutex")); }, 20000));
    auto zweite = Starten({});
    ASSERT_TRUE(LaufAbwarten(slot)) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(zweite->state(), QProcess::Running);
    ASSERT_TRUE(LaufAbwarten(slot.addSecs(60))) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(LaeufeIm(slot), 1) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(LaeufeIm(slot.addSecs(60)), 1) << ProtokollZeilen().join(u'\n').toStdString();
    for (auto *p : {erste.get(), zweite.get()})
        Beenden(*p);
}

// The copy that runs the schedule and a second copy on the program folder: the second
// sets the display program's path (as its options dialog does) and ends before the next
// start. The scheduling copy writes the bookkeeping of that start, and its own end, into
// the file as it is then: the second copy's path stays.
TEST_F(AutomatikProgrammTest, TheSchedulingCopyKeepsWhatASecondCopySavedMeanwhile)
{
    const QDateTime slot = Einrichten(12);
    const QString ini = ordner.programm() + QStringLiteral("/Dorvant.INI");
    auto programm = Starten({});
    // The program INI appears when the program looks for the list folder stored there,
    // right after it read the configuration.
    ASSERT_TRUE(Warten([&] { return QFile::exists(ini); }, 30000));
    {
        const WertGuard<bool> geaendert{KonfigGeaendert};
        t_KonfigVerwaltung zweite(nullptr, {});
        Konfiguration->LumivarProgramm = QStringLiteral("/usr/bin/true");
        KonfigGeaendert = true;
    } // ends: saves
    const auto gespeichert = [&] {
        QByteArray block;
        EXPECT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
        t_KonfigSatz satz;
        EXPECT_TRUE(satz.Entpacken(block));
        return satz;
    };
    ASSERT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/usr/bin/true"));

    ASSERT_TRUE(LaufAbwarten(slot)) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(gespeichert().AutoStart.LetztesDatum, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    Beenden(*programm);
    EXPECT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(gespeichert().AutoStart.Modus, 1);
}

// A special list of automatic runs that does not read (one byte too long): the
// automatic run does not replace it with an empty list; the ring log says which question
// it answered No.
TEST_F(AutomatikProgrammTest, ADamagedSpecialListIsLeftAsItIsByAnAutomaticRun)
{
    const QDateTime slot = Einrichten(5);
    const QString spezial = ordner.programm() + QStringLiteral("/AUTO.TLI");
    QFile::copy(ordner.programm() + QStringLiteral("/STANDARD.TLI"), spezial);
    {
        QFile f(spezial);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x", 1);
    }
    const QByteArray vorher = DateiInhalt(spezial);
    IniFile ini(platform::programIniPath());
    ASSERT_TRUE(ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Pfad"), ordner.programm() + u'/'));
    ASSERT_TRUE(ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Datei"), QStringLiteral("AUTO.TLI")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Aktiv"), QStringLiteral("1")));

    auto programm = Starten({});
    ASSERT_TRUE(Warten([&] { return LaeufeIm(slot) > 0; }, int(QDateTime::currentDateTime().msecsTo(slot) + 60000)));
    ASSERT_TRUE(
        Warten([] { return !ProtokollZeilen().filter(QStringLiteral("Kein Eintrag vorhanden!")).isEmpty(); }, 20000));
    Beenden(*programm);
    EXPECT_EQ(DateiInhalt(spezial), vorher);
    const QStringList zeilen = ProtokollZeilen();
    EXPECT_EQ(zeilen.filter(QStringLiteral("Frage mit Nein beantwortet: ")).size(), 1)
        << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral(" Start der Taskliste AUTO.TLI")).size(), 1);
    EXPECT_FALSE(QFile::exists(ausgabe)); // the damaged list ran nothing
}
