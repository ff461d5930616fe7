// Measures the task run's program start and wait:
//   1. the CPU time of this process while TaskAusfuehren waits for a sleeping child
//      (10 seconds unless told otherwise), as a share of one core;
//   2. the time from the call of TaskAusfuehren to the child's first instruction, beside a
//      plain fork and exec of the same child in the same run (median and best of 50
//      unless told otherwise).
//
//   task_start_bench [<seconds of the wait> [<runs>]]
//
// Every folder of the program (program folder, Windows folder, registry, temporary
// folder) is pointed into a temporary folder, which is removed at the end.

#include "BenchUmgebung.h"
#include "KonfigVerwaltung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kWarteSekunden = 10;
constexpr int kLaeufe = 50;

qint64 monotonNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

qint64 kindZeit(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().trimmed().toLongLong();
}

// Starts the child by fork and exec and waits for it; the time to its first instruction.
qint64 forkExec(const QByteArray &kind, const QByteArray &datei)
{
    const qint64 start = monotonNs();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(kind.constData(), kind.constData(), datei.constData(), "0", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return kindZeit(QString::fromLocal8Bit(datei)) - start;
}

void ausgeben(const char *was, std::vector<qint64> werte)
{
    std::sort(werte.begin(), werte.end());
    std::printf("  %-34s median %7.3f ms   best %7.3f ms\n", was, werte[werte.size() / 2] / 1e6, werte.front() / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir wurzel;
    if (!wurzel.isValid())
        return 1;
    BenchUmgebungEinrichten(wurzel);

    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    const int warteSekunden = argumente.size() > 1 ? argumente[1].toInt() : kWarteSekunden;
    const int laeufe = argumente.size() > 2 ? argumente[2].toInt() : kLaeufe;
    if (warteSekunden < 1 || laeufe < 1) {
        std::fprintf(stderr, "usage: task_start_bench [<seconds of the wait> [<runs>]]\n");
        return 2;
    }
    const QString kind = QCoreApplication::applicationDirPath() + QStringLiteral("/task_start_kind");
    const QString zeitDatei = wurzel.path() + QStringLiteral("/zeit.txt");
    t_KonfigVerwaltung verwaltung(nullptr, {});

    std::printf("Task start and wait (child: %s)\n", qPrintable(kind));

    // 1. CPU time while waiting.
    const double cpuVorher = cpuSekunden();
    const qint64 wandVorher = monotonNs();
    verwaltung.TaskAusfuehren(kind, zeitDatei + QStringLiteral(" %1").arg(warteSekunden * 1000), ta_Programm, 0, 0);
    const double cpu = cpuSekunden() - cpuVorher;
    const double wand = (monotonNs() - wandVorher) / 1e9;
    std::printf("  waiting %.2f s for a sleeping child: CPU %.3f s = %.2f %% of one core\n", wand, cpu,
                100.0 * cpu / wand);

    // 2. Time to the child's first instruction.
    std::vector<qint64> task;
    std::vector<qint64> plain;
    for (int i = 0; i < laeufe; ++i) {
        QFile::remove(zeitDatei);
        const qint64 start = monotonNs();
        verwaltung.TaskAusfuehren(kind, zeitDatei + QStringLiteral(" 0"), ta_Programm, 0, 0);
        task.push_back(kindZeit(zeitDatei) - start);
        QFile::remove(zeitDatei);
        plain.push_back(forkExec(QFile::encodeName(kind), QFile::encodeName(zeitDatei)));
    }
    std::printf("Time from the call to the child's first instruction (%d runs each):\n", laeufe);
    ausgeben("TaskAusfuehren", task);
    ausgeben("fork + exec", plain);
    return 0;
}
