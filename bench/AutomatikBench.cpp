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
// The run talks to a window that does nothing. Every folder of the program is pointed
// into a temporary folder, which is removed at the end.

#include "DV_ListenLauf.h"

#include "KonfigVerwaltung.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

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
    void GitterFuellen(t_ListeZeigen) override {}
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

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir wurzel;
    if (!wurzel.isValid())
        return 1;
    const QByteArray w = QFile::encodeName(wurzel.path());
    qputenv("MARVIK_PROGRAMM_DIR", w + "/programm");
    qputenv("MARVIK_WINDOWS_DIR", w + "/windows");
    qputenv("MARVIK_ETC_DIR", w + "/etc");
    qputenv("XDG_CONFIG_HOME", w + "/config");
    qputenv("XDG_DATA_HOME", w + "/data");
    for (const char *ordner : {"/programm", "/windows", "/etc", "/config", "/data"})
        QDir().mkpath(wurzel.path() + QLatin1String(ordner));

    QCoreApplication app(argc, argv);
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
