#include "EndeSignale.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::array kSignale = {SIGTERM, SIGINT, SIGHUP};

// The pipe from the handler to the event loop: [0] is read, [1] written.
int g_pipe[2] = {-1, -1};

// The reaction of the object that lives, for zustellen().
std::function<void(int)> *g_reaktion = nullptr;

void maskeSetzen(int wie)
{
    sigset_t signale;
    sigemptyset(&signale);
    for (const int signal : kSignale)
        sigaddset(&signale, signal);
    ::pthread_sigmask(wie, &signale, nullptr);
}

// Reads the signals waiting in the pipe and calls the reaction with each.
void lesen(const std::function<void(int)> &reaktion)
{
    unsigned char nummer = 0;
    while (::read(g_pipe[0], &nummer, 1) == 1)
        reaktion(nummer);
}

extern "C" void handler(int signal)
{
    // Only async-signal-safe calls: one byte into the pipe, errno kept for the code the
    // signal interrupted. A full pipe loses the byte; the reaction has enough by then.
    const int gerettet = errno;
    const unsigned char nummer = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &nummer, 1);
    errno = gerettet;
}

} // namespace

struct EndeSignale::Daten {
    std::function<void(int)> reaktion;
    std::array<struct sigaction, kSignale.size()> vorher{};
    std::unique_ptr<QSocketNotifier> melder;
};

EndeSignale::EndeSignale(std::function<void(int signal)> reaktion) : m_daten(std::make_unique<Daten>())
{
    Q_ASSERT(g_pipe[0] < 0);
    m_daten->reaktion = std::move(reaktion);
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        maskeSetzen(SIG_UNBLOCK);
        return; // the signals keep their standard handling
    }
    m_daten->melder = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_daten->melder.get(), &QSocketNotifier::activated,
                     [daten = m_daten.get()] { lesen(daten->reaktion); });
    struct sigaction neu { };
    neu.sa_handler = handler;
    sigemptyset(&neu.sa_mask);
    neu.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignale.size(); ++i)
        ::sigaction(kSignale[i], &neu, &m_daten->vorher[i]);
    g_reaktion = &m_daten->reaktion;
    // A signal held back since zurueckhalten() reaches the handler now.
    maskeSetzen(SIG_UNBLOCK);
}

EndeSignale::~EndeSignale()
{
    if (g_pipe[0] < 0)
        return;
    g_reaktion = nullptr;
    for (std::size_t i = 0; i < kSignale.size(); ++i)
        ::sigaction(kSignale[i], &m_daten->vorher[i], nullptr);
    m_daten->melder.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void EndeSignale::zurueckhalten()
{
    maskeSetzen(SIG_BLOCK);
}

void EndeSignale::zustellen()
{
    if (g_reaktion)
        lesen(*g_reaktion);
}

QString EndeSignale::name(int signal)
{
    switch (signal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("Signal %1").arg(signal);
    }
}

} // namespace platform
