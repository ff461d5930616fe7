// The built program dorvant as a user starts it: batch mode end to end, the partner lock
// that the viewer looks for, the window's end on a signal. (The automatic mode against
// the real clock: AutomatikKopienTest.cpp, AutomatikNeustartTest.cpp.)

#include "EinstellungenGesperrt.h"
#include "Environment.h"
#include "IniFile.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "NamedMutex.h"
#include "ParameterListe.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"
#include "Prozesse.h"
#include "TestUmgebung.h"
#include "UmaskGuard.h"
#include "Warten.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // The environment of the programs the test starts from now on.
    QProcessEnvironment &Umgebung() { return m_umgebung; }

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

    // NACHT.TLI in the folder with a task for each entry: a program task unless the entry
    // names another kind (an e-mail task: recipients and subject).
    struct t_Aufgabe {
        QString programm;
        QString parameter;
        quint8 art = ta_Programm;
    };
    static QString Liste(const QList<t_Aufgabe> &aufgaben, const QString &ordnerPfad)
    {
        t_ParameterListe liste;
        for (const t_Aufgabe &a : aufgaben) {
            EXPECT_TRUE(liste.TaskAnhaengen(a.art));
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

    std::unique_ptr<QProcess> Starten(const QStringList &argumente,
                                      QProcess::ProcessChannelMode kanaele = QProcess::ForwardedErrorChannel)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_umgebung);
        p->setProcessChannelMode(kanaele);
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

// The viewer takes every argument as a part of the name of the file to show, one that
// begins with a dash as well, and Qt takes no option from them: the viewer is started on
// a text that the author of a task list chose. Asked for "-platform xcb ..." on a machine
// without a display, it shows that file on the platform its environment names instead of
// ending; "-qwindowtitle" takes no argument away from the name.
TEST_F(ProgrammTest, TheViewerTakesEveryArgumentForTheFileName)
{
    const QString ordnerPfad = ordner.wurzel() + QStringLiteral("/anzeige");
    const struct {
        QStringList argumente;
        const char *datei;
    } kFaelle[] = {
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("text.txt")}, "-platform xcb text.txt"},
        {{QStringLiteral("-qwindowtitle"), QStringLiteral("Boese")}, "-qwindowtitle Boese"},
    };
    platform::NamedMutex partner;
    ASSERT_TRUE(partner.create(QStringLiteral("LumiVARMutex")));
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.datei);
        const QString datei = ordner.schreibe(QStringLiteral("anzeige/") + QString::fromUtf8(f.datei), "Zeile 1\n");
        QProcess betrachter;
        QProcessEnvironment umgebung = Umgebung();
        umgebung.remove(QStringLiteral("DISPLAY"));
        umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
        betrachter.setProcessEnvironment(umgebung);
        betrachter.setWorkingDirectory(ordnerPfad);
        betrachter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        betrachter.start(QStringLiteral(VISTRANE), f.argumente);
        ASSERT_TRUE(betrachter.waitForStarted(10000));
        const qint64 pid = betrachter.processId();
        EXPECT_TRUE(WartenBis([&] { return HaeltOffen(pid, datei) || !Lebt(pid); }, 30000));
        EXPECT_TRUE(HaeltOffen(pid, datei));
        betrachter.terminate();
        if (!betrachter.waitForFinished(10000))
            betrachter.kill();
        betrachter.waitForFinished(10000);
    }
}

// A save never follows a symbolic link that another user put into a folder that several
// users share, here the processing program's temporary folder, sticky and writable by
// all as the system's temporary folder is. The batch run refuses the parameter file with a
// ring log line that names the link, starts nothing and leaves the file that the link
// leads to as it was. A link of the folder's owner is followed as before (the user's own
// links are the platform tests'). The other user is nobody, who plants his link with a
// process of his own.
TEST_F(ProgrammTest, ALinkThatAnotherUserPlantedNeverRedirectsAWrite)
{
    if (!istRoot())
        GTEST_SKIP() << "a second user's process needs root";
    constexpr uid_t kNiemand = 65534;
    // The shared folders lie where everybody may reach them, as on a shared machine: the
    // test's own folders are closed to others.
    const QTemporaryDir gemeinsam(QStringLiteral("/tmp/marvik-geteilt-XXXXXX"));
    ASSERT_TRUE(gemeinsam.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(gemeinsam.path()).constData(), 0755), 0);
    const QString quessa = ordner.wurzel() + QStringLiteral("/quessa/");
    ASSERT_TRUE(QDir().mkpath(quessa));
    ASSERT_TRUE(QFile::copy(QStringLiteral(START_HELFER), quessa + QStringLiteral("Mirtonel.EXE")));
    ASSERT_TRUE(QFile::setPermissions(quessa + QStringLiteral("Mirtonel.EXE"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const struct {
        const char *fall;
        uid_t ordnerBesitzer;
        bool gefolgt;
    } kFaelle[] = {
        {"another user's link", 0, false},
        {"a link of the folder's owner", kNiemand, true},
    };
    int nummer = 0;
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        ++nummer;
        const QString geteilt = gemeinsam.path() + QStringLiteral("/geteilt-%1").arg(nummer);
        ASSERT_TRUE(QDir().mkpath(geteilt));
        ASSERT_EQ(::chown(QFile::encodeName(geteilt).constData(), f.ordnerBesitzer, f.ordnerBesitzer), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), 01777), 0);
        ordner.schreibe(QStringLiteral("windows/Quessa.ini"),
                        "[PATH]\r\nPROGPATH=" + quessa.toUtf8() + "\r\nTEMPPATH=" + geteilt.toUtf8()
                            + "/\r\nLOGPATH=" + ordner.wurzel().toUtf8() + "/log/\r\n");
        const QString opfer = ordner.schreibe(QStringLiteral("opfer/wichtig-%1.txt").arg(nummer), "wichtig\n");
        const QString link = geteilt + QStringLiteral("/MIRTONEL.PRM");
        QProcess anderer;
        anderer.setProcessChannelMode(QProcess::ForwardedChannels);
        anderer.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=%1").arg(kNiemand), QStringLiteral("--regid=%1").arg(kNiemand),
                       QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral("ln"),
                       QStringLiteral("-s"), opfer, link});
        ASSERT_TRUE(anderer.waitForFinished(20000));
        ASSERT_EQ(anderer.exitCode(), 0);
        struct stat gepflanzt { };
        ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &gepflanzt), 0);
        ASSERT_EQ(gepflanzt.st_uid, kNiemand);
        QFile::remove(ausgabe);

        const QString liste = Liste({{{}, QStringLiteral("EINGABE=messwerte.dat"), ta_Verarbeitung}},
                                    ordner.wurzel() + QStringLiteral("/stapel-%1").arg(nummer));
        auto stapel = Starten({liste});
        ASSERT_TRUE(stapel->waitForFinished(60000));
        EXPECT_EQ(stapel->exitCode(), f.gefolgt ? 0 : 1);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        ProtokollNameSetzen(QStringLiteral("MARVIK"));
        const QStringList abgelehnt =
            ProtokollZeilen().filter(QStringLiteral("Fremde Verknüpfung \"") + QFileInfo(geteilt).canonicalFilePath()
                                     + QStringLiteral("/MIRTONEL.PRM\""));
        if (f.gefolgt) {
            EXPECT_EQ(DateiInhalt(opfer),
                      "EINGABE=messwerte.dat\r\nLOGFILE=" + ordner.wurzel().toUtf8() + "/log/MIRTONEL.LOG\r\n");
            EXPECT_TRUE(abgelehnt.isEmpty());
            EXPECT_TRUE(DateiInhalt(ausgabe).contains("-infile\nMIRTONEL.PRM")) << DateiInhalt(ausgabe).toStdString();
        } else {
            EXPECT_EQ(DateiInhalt(opfer), QByteArray("wichtig\n"));
            EXPECT_EQ(abgelehnt.size(), 1) << ProtokollZeilen().join(u'\n').toStdString();
            EXPECT_FALSE(QFile::exists(ausgabe)) << "the processing program was started";
        }
    }
}

// Another user never reads the e-mail password: the program INI is owner-only, and every
// write of it (a batch run writes the program's own section) creates its new version
// owner-only at the first system call and never opens it to others afterwards, also
// under a umask that lets everybody read and write. The program runs under strace, which
// records every file it creates and every mode it sets.
TEST_F(ProgrammTest, TheProgramIniIsNeverOpenToOthersWhileItIsWritten)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    ASSERT_FALSE(strace.isEmpty()) << "scripts/install installs strace";
    const QString ini =
        ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), "[EMAIL]\r\nSMT=1\r\nUSR=anna\r\nPWD=geheim\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0600), 0);
    const QString spur = ordner.wurzel() + QStringLiteral("/spur.txt");
    const QString liste = Liste({QStringLiteral("eins")});

    const UmaskGuard umask(0);
    QProcess lauf;
    lauf.setProcessEnvironment(Umgebung());
    lauf.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lauf.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-e"),
                        QStringLiteral("trace=open,openat,creat,chmod,fchmod,fchmodat"), QStringLiteral("-o"), spur,
                        QStringLiteral(DORVANT), liste});
    ASSERT_TRUE(lauf.waitForFinished(120000));
    ASSERT_EQ(lauf.exitCode(), 0);

    // openat(AT_FDCWD, "<program folder>/Dorvant.INI.tmp1a2b", O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC, 0600) = 8
    // fchmod(8</<program folder>/Dorvant.INI.tmp1a2b>, 0600) = 0
    const QString name = QRegularExpression::escape(ini + QStringLiteral(".tmp"));
    const QRegularExpression erzeugt(u'"' + name + QString::fromUtf16(uR"re([^"]*".*O_CREAT.*, (0[0-7]*)\) = \d)re"));
    const QRegularExpression gesetzt(QStringLiteral("chmod(?:at)?\\(.*") + name
                                     + QString::fromUtf16(uR"re([^>"]*[>"].*, (0[0-7]*)\) = 0)re"));
    int neueVersionen = 0;
    for (const QString &zeile : QString::fromUtf8(DateiInhalt(spur)).split(u'\n')) {
        for (const QRegularExpression *muster : {&erzeugt, &gesetzt}) {
            const QRegularExpressionMatch treffer = muster->match(zeile);
            if (!treffer.hasMatch())
                continue;
            if (muster == &erzeugt)
                ++neueVersionen;
            EXPECT_EQ(treffer.captured(1).toInt(nullptr, 8) & 077, 0) << zeile.toStdString();
        }
    }
    EXPECT_GE(neueVersionen, 1) << "the run wrote no new version of the program INI";
    EXPECT_EQ(QFile::permissions(ini) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              0);
    EXPECT_TRUE(DateiInhalt(ini).contains("PWD=geheim"));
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

// The signal mask of a process's main thread as /proc shows it: "SigBlk" (held back) or
// "SigCgt" (caught by a handler); 0 when the process is gone.
quint64 SignalMaske(qint64 pid, const QByteArray &feld)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &zeile : status.readAll().split('\n')) {
        if (zeile.startsWith(feld + ':'))
            return zeile.mid(feld.size() + 1).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

// A SIGTERM that comes while the batch program sets itself up, or after its handler is in
// place but before the run has started its first task: the program ends as at every
// signal (exit code 1, its log line), and no task starts after the signal. Sent at the
// first moment the program holds the signal back, and then at growing delays after its
// handler is in place, until the list's task has started before the signal.
TEST_F(ProgrammTest, ASignalWhileTheBatchRunBeginsStartsNoTask)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    const QString liste = Liste({QStringLiteral("gestartet")});
    const quint64 sigterm = quint64(1) << (SIGTERM - 1);
    // Sends the signal once the program's state is seen (the signal held back and not yet
    // caught, or caught), after the delay.
    enum class t_Stand { Zurueckgehalten, Gefangen };
    const auto einLauf = [&](t_Stand stand, int verzoegerungMs) {
        QFile::remove(ausgabe);
        const qsizetype zeilenVorher = ProtokollZeilen().size();
        auto stapel = Starten({liste});
        const qint64 pid = stapel->processId();
        const auto gesehen = [&] {
            const bool gefangen = (SignalMaske(pid, "SigCgt") & sigterm) != 0;
            if (stand == t_Stand::Gefangen)
                return gefangen;
            return !gefangen && (SignalMaske(pid, "SigBlk") & sigterm) != 0;
        };
        QElapsedTimer uhr;
        uhr.start();
        bool da = false;
        while (!(da = gesehen()) && uhr.elapsed() < 20000 && Lebt(pid))
            ;
        EXPECT_TRUE(da) << "the program's state was never seen";
        QThread::msleep(verzoegerungMs);
        const bool schonGestartet = QFile::exists(ausgabe);
        EXPECT_EQ(::kill(pid_t(pid), SIGTERM), 0);
        EXPECT_TRUE(stapel->waitForFinished(30000));
        EXPECT_EQ(stapel->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(stapel->exitCode(), 1);
        if (!schonGestartet) {
            EXPECT_FALSE(QFile::exists(ausgabe)) << "a task started after the signal";
        }
        const QStringList zeilen = ProtokollZeilen().mid(zeilenVorher);
        EXPECT_EQ(zeilen.value(zeilen.size() - 1), QStringLiteral("Programm durch Signal SIGTERM beendet."))
            << zeilen.join(u'\n').toStdString();
        return schonGestartet;
    };
    {
        SCOPED_TRACE("held back while the program sets itself up");
        einLauf(t_Stand::Zurueckgehalten, 0);
    }
    for (int verzoegerungMs = 0; verzoegerungMs <= 2000; verzoegerungMs = verzoegerungMs * 2 + 5) {
        SCOPED_TRACE(QStringLiteral("%1 ms after the handler is in place").arg(verzoegerungMs).toStdString());
        if (einLauf(t_Stand::Gefangen, verzoegerungMs) || HasFailure())
            break;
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
    ASSERT_NO_FATAL_FAILURE(EinstellungenSperren(ordner));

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

// A server on port 25 of a loopback address of its own that takes connections and never
// says a word: the program sends to port 25 only, and the address of its own keeps it
// clear of anything else on that port. Binding the port needs root (as the tests run in
// CI); elsewhere the server is not ready.
class t_StummerServer {
public:
    t_StummerServer()
    {
        QRandomGenerator *zufall = QRandomGenerator::global();
        m_adresse = QStringLiteral("127.%1.%2.%3")
                        .arg(zufall->bounded(1, 255))
                        .arg(zufall->bounded(1, 255))
                        .arg(zufall->bounded(1, 255));
        sockaddr_in ort{};
        ort.sin_family = AF_INET;
        ort.sin_port = htons(25);
        ::inet_pton(AF_INET, m_adresse.toLatin1().constData(), &ort.sin_addr);
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<const sockaddr *>(&ort), sizeof ort) != 0
            || ::listen(m_socket, 4) != 0) {
            m_fehler = QString::fromLocal8Bit(std::strerror(errno));
            Schliessen();
        }
    }
    ~t_StummerServer() { Schliessen(); }
    t_StummerServer(const t_StummerServer &) = delete;
    t_StummerServer &operator=(const t_StummerServer &) = delete;

    // Empty when the server listens, else why not.
    [[nodiscard]] const QString &Fehler() const { return m_fehler; }
    [[nodiscard]] const QString &Adresse() const { return m_adresse; }

    // Waits up to `ms` milliseconds for a client to connect.
    [[nodiscard]] bool VerbindungAbwarten(int ms) const
    {
        pollfd p{m_socket, POLLIN, 0};
        return ::poll(&p, 1, ms) == 1;
    }
    // The connection that came: true when its client has closed it.
    [[nodiscard]] bool VerbindungGeschlossen() const
    {
        const int verbindung = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (verbindung < 0)
            return false;
        pollfd p{verbindung, POLLIN, 0};
        char zeichen = 0;
        const bool geschlossen = ::poll(&p, 1, 2000) == 1 && ::recv(verbindung, &zeichen, 1, 0) <= 0;
        ::close(verbindung);
        return geschlossen;
    }

private:
    void Schliessen()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    int m_socket = -1;
    QString m_adresse;
    QString m_fehler;
};

} // namespace

// A batch run that nobody watches ends on its own, within seconds: a query task without
// time-out is confirmed with its values, a language module that cannot be loaded (named
// by the INI, or by a damaged one) is a ring log line and the run goes on in German.
// Such a run, which ends well, prints nothing: cron would mail every line.
TEST_F(ProgrammTest, BatchRunsNobodyWatchesEndOnTheirOwnAndPrintNothing)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    const QString programm = ordner.programm();
    const struct {
        const char *name;
        QByteArray ini;
        QList<t_Aufgabe> aufgaben;
        QString zeile; // the ring log line the run leaves, up to its variable end
    } kFaelle[] = {
        {"a query task without time-out",
         {},
         {{{}, {}, ta_Abfrage}, {QStringLiteral(START_HELFER), QStringLiteral("danach")}},
         QStringLiteral("Abfrage ohne Bediener mit den Werten der Task bestätigt: Zeitraum ")},
        {"a language module that cannot be loaded",
         "[COMMON]\r\nLANGUAGE=EN\r\n",
         {{QStringLiteral(START_HELFER), QStringLiteral("danach")}},
         QStringLiteral("file: ") + programm + QStringLiteral("/SPR/DV_EN.DLL not found.")},
        {"a damaged INI, cut off in its last line",
         QByteArray(64, '\0')
             + "[Einstellungen]\r\nhPos=\xff\xfe\r\nNachhol=-\r\n[EMAIL]\r\nPORT=99999999999\r\nSMT=\x07\r\n"
               "[COMMON]\r\nLANGUAGE=D",
         {{QStringLiteral(START_HELFER), QStringLiteral("danach")}},
         QStringLiteral("file: ") + programm + QStringLiteral("/SPR/DV_D.DLL not found.")},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(ausgabe);
        QFile::remove(platform::programIniPath());
        if (!f.ini.isEmpty())
            ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), f.ini);
        const QString liste = Liste(f.aufgaben, ordner.wurzel() + QStringLiteral("/stapel"));
        const qsizetype zeilenVorher = ProtokollZeilen().size();

        auto stapel = Starten({liste}, QProcess::SeparateChannels);
        const bool beendet = stapel->waitForFinished(20000);
        if (!beendet)
            stapel->kill();
        ASSERT_TRUE(beendet) << "the run waits for an operator";
        EXPECT_EQ(stapel->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(stapel->exitCode(), 0);
        EXPECT_EQ(QString::fromLocal8Bit(stapel->readAllStandardError()), QString());
        const QStringList zeilen = ProtokollZeilen().mid(zeilenVorher);
        EXPECT_EQ(zeilen.filter(f.zeile).size(), 1) << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(DateiInhalt(ausgabe).split('\n').value(1), QByteArray("danach"));
    }
}

// A signal during a batch run's sending ends it at once: the transfer to a server that
// never answers is cut off, a sendmail that hangs is ended with the child it started.
// The program ends within two seconds, as after any signal: one line for it, the program
// INI written, exit code 1; nothing of the sending is left.
TEST_F(ProgrammTest, ASignalEndsABatchRunsSendingAtOnce)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    const t_StummerServer server;
    const QString prozesse = ordner.wurzel() + QStringLiteral("/prozesse");
    const QString haengt = ordner.schreibe(
        QStringLiteral("bin/sendmail"),
        QStringLiteral("#!/bin/sh\nsleep 300 &\necho $$ $! > '%1'\nexec sleep 300\n").arg(prozesse).toUtf8());
    QFile::setPermissions(haengt, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Umgebung().insert(QStringLiteral("MARVIK_SENDMAIL"), haengt);
    const struct {
        const char *name;
        QByteArray ini;
    } kFaelle[] = {
        {"sendmail that hangs", "[EMAIL]\r\nSMT=2\r\n"},
        {"SMTP to a server that never answers",
         "[EMAIL]\r\nSMT=1\r\nSRV=" + server.Adresse().toLatin1() + "\r\nADR=dorvant@example.org\r\n"},
    };
    QString uebersprungen;
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        const bool smtp = f.ini.contains("SMT=1");
        if (smtp && !server.Fehler().isEmpty()) {
            uebersprungen =
                QStringLiteral("no server on port 25 of ") + server.Adresse() + QStringLiteral(": ") + server.Fehler();
            continue;
        }
        ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), f.ini);
        const QString liste = Liste({{QStringLiteral("anna@example.org"), QStringLiteral("Nacht"), ta_EMail}},
                                    ordner.wurzel() + QStringLiteral("/stapel"));
        const QStringList tempVorher = QDir(ordner.temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const qsizetype zeilenVorher = ProtokollZeilen().size();

        auto stapel = Starten({liste});
        QList<qint64> pids;
        const auto aufraeumen = qScopeGuard([&] { AufraeumenWennUebrig(pids); });
        if (smtp) {
            ASSERT_TRUE(server.VerbindungAbwarten(30000));
        } else {
            pids = ProzessNummernLesen(prozesse, 30000);
            ASSERT_EQ(pids.size(), 2);
        }
        QElapsedTimer uhr;
        uhr.start();
        ASSERT_EQ(::kill(pid_t(stapel->processId()), SIGTERM), 0);
        const bool beendet = stapel->waitForFinished(30000);
        const qint64 dauer = uhr.elapsed();
        if (!beendet)
            stapel->kill();
        ASSERT_TRUE(beendet);

        EXPECT_LT(dauer, 2000);
        EXPECT_EQ(stapel->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(stapel->exitCode(), 1);
        const QStringList zeilen = ProtokollZeilen().mid(zeilenVorher);
        EXPECT_EQ(zeilen.filter(QStringLiteral("Programm durch Signal SIGTERM beendet.")).size(), 1)
            << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(zeilen.last(), QStringLiteral("Fehler bei der Programmausführung: Der Versand wurde abgebrochen, "
                                                "das Programm wird beendet."));
        EXPECT_EQ(IniFile(platform::programIniPath())
                      .readInteger(QStringLiteral("Einstellungen"), QStringLiteral("Nachhol"), 0),
                  1);
        EXPECT_EQ(LebendeNachEnde(pids), QList<qint64>{});
        if (smtp) {
            EXPECT_TRUE(server.VerbindungGeschlossen());
        }
        EXPECT_EQ(QDir(ordner.temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), tempVorher);
    }
    if (!uebersprungen.isEmpty())
        GTEST_SKIP() << uebersprungen.toStdString();
}
