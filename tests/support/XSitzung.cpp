/*
 * Starts Xvfb through posix_spawn, reads its display number from a pipe handed over as descriptor
 * 3, then starts openbox on that display and asks xprop until the window manager has claimed the
 * root window. Children end with SIGTERM and, after two seconds, SIGKILL; the constructor ends
 * both when either start fails, and the destructor does so in every case. Each start wait is
 * bounded by kStartFristMs.
 */
#include "XSitzung.h"

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// Bound in milliseconds, measured separately for the server's display number and for the window
// manager becoming ready.
constexpr int kStartFristMs = 15000;

// The environment of this process with DISPLAY set to the session's display.
std::vector<QByteArray> UmgebungMitAnzeige(const QByteArray &anzeige)
{
    std::vector<QByteArray> umgebung;
    // Drops an inherited DISPLAY entry, so the one appended below is the only one.
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            umgebung.emplace_back(*e);
    umgebung.push_back("DISPLAY=" + anzeige);
    return umgebung;
}

// Starts a program found in PATH with the arguments; standard input and output go to
// /dev/null, standard output to ausgabeFd when it is not -1, and the descriptor
// weitergabeFd (when not -1) becomes descriptor 3 of the child.
pid_t Starten(const std::vector<QByteArray> &argumente, const std::vector<QByteArray> *umgebung,
              int ausgabeFd = -1, int weitergabeFd = -1)
{
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // Standard input always reads /dev/null; standard error always goes there too.
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    if (ausgabeFd != -1)
        posix_spawn_file_actions_adddup2(&aktionen, ausgabeFd, 1);
    else
        posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    if (weitergabeFd != -1)
        posix_spawn_file_actions_adddup2(&aktionen, weitergabeFd, 3);

    std::vector<char *> argv;
    for (const QByteArray &a : argumente)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    // With no list given, the child gets environ as it is.
    if (umgebung) {
        for (const QByteArray &e : *umgebung)
            envp.push_back(const_cast<char *>(e.constData()));
        envp.push_back(nullptr);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), umgebung ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&aktionen);
    // posix_spawnp returns an error number rather than setting errno; any failure becomes -1.
    return rc == 0 ? pid : -1;
}

// Ends a child: SIGTERM, and SIGKILL when it has not ended after two seconds.
void Beenden(pid_t &pid)
{
    // Zero or below means no child, so a second call, or one after a failed start, does nothing.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    QElapsedTimer uhr;
    uhr.start();
    // WNOHANG gives 0 while the child still runs; any other result (reaped or an error) ends the
    // wait.
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (uhr.elapsed() > 2000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            break;
        }
        QThread::msleep(10);
    }
    // Reset, so the destructor's call after a failed constructor does not signal the same number
    // again.
    pid = -1;
}

bool NochDa(pid_t pid)
{
    // This also reaps a child that has ended, so a false result can mean it was reaped just now.
    return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0;
}

} // namespace

t_XSitzung::t_XSitzung(QSize bildschirm)
    : m_bildschirm(bildschirm)
{
    // The window manager starts only after the server has reported its display.
    m_laeuft = ServerStarten() && FensterverwalterStarten();
    if (!m_laeuft) {
        Beenden(m_verwalter);
        Beenden(m_server);
    }
}

t_XSitzung::~t_XSitzung()
{
    Beenden(m_verwalter);
    Beenden(m_server);
}

bool t_XSitzung::ServerStarten()
{
    int rohr[2];
    // The write end goes to Xvfb as descriptor 3, matching -displayfd 3.
    if (::pipe2(rohr, O_CLOEXEC) != 0) {
        m_fehler = "pipe: " + QByteArray(std::strerror(errno));
        return false;
    }
    // For the default size the argument becomes "1600x1000x24": width, height and a depth of 24.
    const QByteArray groesse =
        QByteArray::number(m_bildschirm.width()) + 'x' + QByteArray::number(m_bildschirm.height()) + "x24";
    m_server = Starten({"Xvfb", "-displayfd", "3", "-screen", "0", groesse, "-nolisten", "tcp", "-noreset"}, nullptr,
                       -1, rohr[1]);
    ::close(rohr[1]);
    if (m_server <= 0) {
        ::close(rohr[0]);
        m_fehler = "Xvfb cannot be started (scripts/install installs it)";
        return false;
    }
    // The server writes its display number and a line break once it takes connections.
    QByteArray nummer;
    QElapsedTimer uhr;
    uhr.start();
    // The parent's write end is closed before this loop, so once Xvfb exits, read returns 0
    // instead of blocking.
    while (!nummer.endsWith('\n') && uhr.elapsed() < kStartFristMs) {
        pollfd p{rohr[0], POLLIN, 0};
        // A 100 ms poll lets the loop check the deadline even while the server writes nothing.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c;
        // End of file or a read error stops reading; the check below then reports no display
        // number.
        if (::read(rohr[0], &c, 1) != 1)
            break;
        nummer.append(c);
    }
    ::close(rohr[0]);
    if (!nummer.endsWith('\n')) {
        m_fehler = "Xvfb gave no display number";
        return false;
    }
    // A reply of "5\n" gives the display ":5".
    m_anzeige = ':' + nummer.trimmed();
    return true;
}

bool t_XSitzung::FensterverwalterStarten()
{
    const std::vector<QByteArray> umgebung = UmgebungMitAnzeige(m_anzeige);
    // openbox gets the list with the new DISPLAY; Xvfb above got nullptr and so inherited environ.
    m_verwalter = Starten({"openbox", "--sm-disable"}, &umgebung);
    if (m_verwalter <= 0) {
        m_fehler = "openbox cannot be started (scripts/install installs it)";
        return false;
    }
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < kStartFristMs) {
        // A window manager that has already exited is noticed here, not only once the deadline
        // passes.
        if (!NochDa(m_verwalter)) {
            m_verwalter = -1;
            m_fehler = "openbox ended at its start";
            return false;
        }
        if (FensterverwalterBereit())
            return true;
        // The manager is asked every 50 ms.
        QThread::msleep(50);
    }
    m_fehler = "openbox did not take the screen";
    return false;
}

// A window manager that follows the freedesktop hints names its check window on the root
// window once it manages the screen.
bool t_XSitzung::FensterverwalterBereit() const
{
    int rohr[2];
    // A pipe failure counts as not ready; the loop in FensterverwalterStarten asks again.
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return false;
    const std::vector<QByteArray> umgebung = UmgebungMitAnzeige(m_anzeige);
    pid_t pid = Starten({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &umgebung, rohr[1]);
    ::close(rohr[1]);
    QByteArray ausgabe;
    char puffer[256];
    ssize_t n;
    // Reads until every holder of the write end has closed it, that is until xprop exits; the
    // parent's copy was closed just before.
    while ((n = ::read(rohr[0], puffer, sizeof puffer)) > 0)
        ausgabe.append(puffer, n);
    ::close(rohr[0]);
    // Reaps xprop so it does not stay a zombie.
    if (pid > 0)
        ::waitpid(pid, nullptr, 0);
    // xprop prints "window id" only when the root property holds a window; any other output counts
    // as not ready.
    return ausgabe.contains("window id");
}
