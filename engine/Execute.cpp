#include "Execute.h"

#include "Clock.h"
#include "CommandLine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The program of the innermost wait (LaufenderProzess); none outside a wait.
struct t_Registrierung {
    QProcess *prozess = nullptr;
    qint64 prozessId = 0;
};

t_Registrierung g_laufend;
quint32 g_fehlerCode = 0;
// Set once the application is quitting; no program starts from then on.
bool g_anwendungEndet = false;

// How often a wait looks at its deadline; events are processed as they come.
constexpr int kTaktMs = 250;
constexpr int kMaxKommandozeile = 1023;

bool Laeuft(const QProcess *p)
{
    return p && p->state() != QProcess::NotRunning;
}

// Ends the process group that a started program leads (its id is the program's).
void GruppeBeenden(qint64 prozessId)
{
    if (prozessId > 0)
        ::kill(-static_cast<pid_t>(prozessId), SIGKILL);
}

// The end of the program: a program still being waited for does not outlive the task
// manager. Only the process id is used here; Qt may be gone already.
struct t_Finalisierung {
    ~t_Finalisierung() { GruppeBeenden(g_laufend.prozessId); }
} g_finalisierung;

// aboutToQuit marks the application as quitting (connected once, at the first start).
void EndeBeobachten()
{
    static bool verbunden = false;
    if (verbunden || !QCoreApplication::instance())
        return;
    verbunden = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { g_anwendungEndet = true; });
}

bool Fehlschlag(quint32 code)
{
    g_fehlerCode = code;
    return false;
}

} // namespace

quint32 ProzessFehlerCode()
{
    return g_fehlerCode;
}

bool ProzessStarten(const QString &kommandozeile, t_ProzessInfo &info)
{
    QStringList argumente = platform::splitCommandLine(QStringView(kommandozeile).left(kMaxKommandozeile));
    if (argumente.isEmpty())
        return Fehlschlag(platform::kErrorFileNotFound);
    const QString programm = argumente.takeFirst();
    return ProzessStarten(programm, argumente, info);
}

bool ProzessStarten(const QString &programm, const QStringList &argumente, t_ProzessInfo &info)
{
    EndeBeobachten();
    if (g_anwendungEndet)
        return Fehlschlag(platform::kErrorGeneral);
    const QString pfad = platform::findProgram(programm);
    if (pfad.isEmpty())
        return Fehlschlag(platform::kErrorFileNotFound);
    const QFileInfo datei(pfad);
    if (!datei.isFile() || !datei.isExecutable())
        return Fehlschlag(platform::kErrorAccessDenied);

    auto prozess = std::make_shared<QProcess>();
    prozess->setProgram(pfad);
    prozess->setArguments(argumente);
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    prozess->setStandardInputFile(QProcess::nullDevice());
    // The program leads a process group of its own, so that a time-out or a stop reaches
    // every process it starts. Only async-signal-safe calls are allowed here.
    prozess->setChildProcessModifier([] { ::setpgid(0, 0); });
    prozess->start();
    if (!prozess->waitForStarted(-1))
        return Fehlschlag(platform::kErrorGeneral);
    info.prozess = std::move(prozess);
    info.prozessId = info.prozess->processId();
    return true;
}

void ProzessAbwarten(t_ProzessInfo &info, quint32 timeoutSekunden)
{
    QProcess *prozess = info.prozess.get();
    if (!prozess)
        return;
    const t_Registrierung aussen = g_laufend;
    g_laufend = {prozess, info.prozessId};

    const qint64 frist = timeoutSekunden == 0 ? -1 : Clock::Instanz().tickCount() + qint64(timeoutSekunden) * 1000;
    const auto fristVorbei = [&] { return frist >= 0 && Clock::Instanz().tickCount() >= frist; };
    bool abgelaufen = false;
    while (Laeuft(prozess) && !abgelaufen) {
        if (!g_anwendungEndet) {
            // The event loop ends for one of the two reasons of its own (the program's
            // end, the deadline), or because the application quits.
            QEventLoop schleife;
            bool eigenesEnde = false;
            QObject::connect(prozess, &QProcess::finished, &schleife, [&] {
                eigenesEnde = true;
                schleife.quit();
            });
            QTimer takt;
            takt.setInterval(kTaktMs);
            QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
                if (fristVorbei() || !Laeuft(prozess)) {
                    eigenesEnde = true;
                    schleife.quit();
                }
            });
            takt.start();
            // The program may have ended while a nested wait processed events.
            if (Laeuft(prozess) && !fristVorbei()) {
                schleife.exec();
                if (!eigenesEnde)
                    g_anwendungEndet = true; // a quitting application ended the loop
            }
        } else {
            // The event loop no longer runs: events are processed between short waits.
            QCoreApplication::processEvents();
            prozess->waitForFinished(kTaktMs);
        }
        abgelaufen = Laeuft(prozess) && fristVorbei();
    }
    if (abgelaufen) {
        GruppeBeenden(info.prozessId);
        prozess->waitForFinished(-1);
    }
    info.prozess.reset();
    info.prozessId = 0;
    // The wait around this one waits on, for its program if that still runs.
    g_laufend = Laeuft(aussen.prozess) ? aussen : t_Registrierung{};
}

bool ProzessLaeuft()
{
    return g_laufend.prozess != nullptr;
}

void ProzessBeenden()
{
    if (Laeuft(g_laufend.prozess))
        GruppeBeenden(g_laufend.prozessId);
}

bool AnwendungEndet()
{
    return g_anwendungEndet;
}

void AnwendungEndetSetzen()
{
    g_anwendungEndet = true;
}

void AnwendungEndetZuruecksetzen()
{
    g_anwendungEndet = false;
}
