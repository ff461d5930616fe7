// Measures what the automatic mode and the list run cost while nothing happens, as a
// share of one core (the goal is below 1 %):
//   1. the run object with Timer1 switched on and the automatic mode on (the next start
//      lies years ahead), idle for a number of seconds;
//   2. a list run of program tasks (each starts /bin/true) with the standard two-second
//      pause after every task: the CPU time of this process (not of the started
//      programs) over the run, and the pauses alone.
//
//   automatik_bench [idle seconds, default 60] [tasks, default 10]
//
// The run talks to a window that does nothing. With --dorvant the program itself is
// measured instead:
//   3. dorvant (offscreen) with the automatic mode on and a special list of one task
//      whose start lies the idle seconds + 10 s ahead: its CPU time over the idle seconds
//      (from its fifth second on), then whether the ring log shows the list's start at
//      the second it was due.
//
//   automatik_bench --dorvant <dorvant> [idle seconds, default 60]
//
// Every folder of the program is pointed into a temporary folder, which is removed at
// the end.

#include "BenchUmgebung.h"
#include "DV_ListenLauf.h"
#include "Environment.h"
#include "KR_Konf.h"
#include "KonfigVerwaltung.h"
#include "Protokoll.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double monotonSekunden()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// A window without anything to show.
class t_StillesFenster final : public t_LaufFenster {
public:
    int ticks = 0;
    [[nodiscard]] int GewaehlteZeile() const override { return 1; }
    void ZeileWaehlen(int) override {}
    void LaufKnoepfeSetzen(t_Laeuft) override {}
    void AnzeigeAktualisieren(t_ListeZeigen) override {}
    void DatumUhrzeitZeigen(const QString &, const QString &) override { ++ticks; }
    void StatusAktualisieren() override {}
    void ProtokollAnzeigen() override {}
    void Minimieren() override {}
    void Wiederherstellen() override {}
    t_AbfrageErgebnis AbfrageZeigen(t_TaskObjekt &) override { return {true, false}; }
    void AbfrageBestaetigen() override {}
    bool AutomatikDialogZeigen(t_AutoStartSatz &) override { return false; }
    [[nodiscard]] bool ModalerDialogOffen() const override { return false; }
};

struct t_Messung {
    double wand = 0;
    double cpu = 0;
};

template <typename F>
t_Messung messen(F &&arbeit)
{
    const double cpuVorher = cpuSekunden();
    const double wandVorher = monotonSekunden();
    arbeit();
    return {monotonSekunden() - wandVorher, cpuSekunden() - cpuVorher};
}

void ausgeben(const char *was, const t_Messung &m)
{
    std::printf("  %-44s %7.2f s wall, CPU %.4f s = %.3f %% of one core\n", was, m.wand, m.cpu,
                100.0 * m.cpu / m.wand);
}

// User and system CPU seconds of another process (from /proc); -1 when unreadable.
double prozessCpuSekunden(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The fields after the command name, which is in brackets: utime and stime are the
    // 12th and 13th of them.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (felder.size() < 13)
        return -1;
    return double(felder[11].toLongLong() + felder[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The program itself, idle with the automatic mode on, then its automatic run.
int DorvantMessen(const QString &dorvant, int leerlauf)
{
    const QString programm = platform::programFolder() + u'/';
    QDir().mkpath(programm + QStringLiteral("SPR"));
    QFile::copy(QFileInfo(dorvant).path() + QStringLiteral("/SPR/DV_DE.DLL"), programm + QStringLiteral("SPR/DV_DE.DLL"));

    const QDateTime faellig = QDateTime::currentDateTime().addSecs(leerlauf + 10);
    {
        t_KonfigVerwaltung verwaltung(nullptr, {});
        t_ParameterListe liste;
        liste.TaskAnhaengen(ta_Programm);
        t_ParameterListe::TaskZeiger task;
        liste.TaskLesen(1, task);
        task->Programmdatei = QStringLiteral("/bin/true");
        liste.ListeSchreiben(programm + QStringLiteral("AUTO.TLI"));
        t_ParameterListe leer;
        leer.ListeSchreiben(programm + QStringLiteral("STANDARD.TLI"));
        Konfiguration->ListenPfad = programm;
        Konfiguration->ListenName = QStringLiteral("STANDARD");
        Konfiguration->AutoKonfig = {programm, QStringLiteral("AUTO.TLI"), true};
        t_AutoStartSatz &satz = Konfiguration->AutoStart;
        satz.Modus = 1;
        satz.StartDatum = faellig.toString(QStringLiteral("dd.MM.yyyy"));
        satz.StartZeit = faellig.toString(QStringLiteral("HH:mm:ss"));
        satz.Intervall = 1;
        satz.Einheit = 1;
        KonfigGeaendert = true;
        verwaltung.KonfigurationSpeichern();
        verwaltung.AutoKonfigSchreiben();
    }

    QProcess prozess;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    prozess.setProcessEnvironment(umgebung);
    prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    prozess.start(dorvant, {});
    if (!prozess.waitForStarted(10000)) {
        std::printf("  %s does not start\n", qPrintable(dorvant));
        return 1;
    }
    QThread::sleep(5);
    const double cpuVorher = prozessCpuSekunden(prozess.processId());
    const double wandVorher = monotonSekunden();
    QThread::sleep(leerlauf);
    const double cpu = prozessCpuSekunden(prozess.processId()) - cpuVorher;
    const double wand = monotonSekunden() - wandVorher;
    std::printf("  %-44s %7.2f s wall, CPU %.4f s = %.3f %% of one core\n", "dorvant idle, automatic mode on", wand, cpu,
                100.0 * cpu / wand);

    // The run, due some seconds after the idle time.
    while (QDateTime::currentDateTime() < faellig.addSecs(5))
        QThread::msleep(200);
    prozess.terminate();
    prozess.waitForFinished(5000);

    const QString erwartet = faellig.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                             + QStringLiteral(" Start der Taskliste AUTO.TLI");
    ProtokollModus(true);
    bool gefunden = false;
    QString zeile;
    for (quint16 i = 1; i <= ProtokollAnzahl() && ProtokollLesen(i, zeile); ++i) {
        if (zeile.contains(QStringLiteral("Start der Taskliste")))
            std::printf("  ring log: %s\n", qPrintable(zeile));
        gefunden = gefunden || zeile == erwartet;
    }
    ProtokollSchliessen();
    std::printf("  the automatic start due at %s %s\n", qPrintable(faellig.toString(QStringLiteral("HH:mm:ss"))),
                gefunden ? "ran on time" : "did NOT run on time");
    return gefunden ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir wurzel;
    if (!wurzel.isValid())
        return 1;
    BenchUmgebungEinrichten(wurzel);

    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--dorvant") == 0) {
        std::printf("Dorvant with the automatic mode on\n");
        return DorvantMessen(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 60);
    }
    const int leerlauf = argc > 1 ? std::atoi(argv[1]) : 60;
    const int tasks = argc > 2 ? std::atoi(argv[2]) : 10;

    t_KonfigVerwaltung verwaltung(nullptr, {});
    t_StillesFenster fenster;
    t_ListenLauf lauf(fenster, verwaltung);
    std::printf("Automatic mode and list run (pause %lld ms)\n", static_cast<long long>(lauf.Pause().count()));

    // 1. Idle with the automatic mode on.
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    satz.Modus = 1;
    satz.StartDatum = QStringLiteral("01.01.2030");
    satz.StartZeit = QStringLiteral("06:00:00");
    satz.Intervall = 1;
    satz.Einheit = 2;
    lauf.TimerEinschalten();
    const t_Messung idle = messen([&] {
        QEventLoop schleife;
        QTimer::singleShot(leerlauf * 1000, &schleife, &QEventLoop::quit);
        schleife.exec();
    });
    lauf.TimerAusschalten();
    ausgeben(qPrintable(QStringLiteral("idle, automatic mode on (%1 ticks)").arg(fenster.ticks)), idle);

    // 2. A list run and its pauses.
    satz.Modus = 0;
    t_ParameterListe &liste = *Konfiguration->Taskliste;
    for (int i = 1; i <= tasks; ++i) {
        liste.TaskAnhaengen(ta_Programm);
        t_ParameterListe::TaskZeiger task;
        liste.TaskLesen(i, task);
        task->Programmdatei = QStringLiteral("/bin/true");
        task->Flags = kFlagAusfuehren;
    }
    const t_Messung lauf1 = messen([&] { lauf.TasklisteAusfuehren(); });
    ausgeben(qPrintable(QStringLiteral("list run of %1 tasks with their pauses").arg(tasks)), lauf1);
    const t_Messung pausen = messen([&] {
        for (int i = 0; i < tasks; ++i)
            (void)lauf.TaskPause();
    });
    ausgeben(qPrintable(QStringLiteral("%1 pauses alone").arg(tasks)), pausen);
    return 0;
}
