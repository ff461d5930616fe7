/*
 * Traces a forked child at each system call with ptrace and calls back into the test at every
 * stop, and records a folder's permission bits and sizes per entry across such stops. A
 * t_OrdnerRechte object can be the callback; Ergebnis() then sums up what its calls saw.
 */
#include "Systemaufrufe.h"

#include <QFile>

#include <csignal>
#include <dirent.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

t_Verfolgung BeiJedemSystemaufruf(const std::function<bool()> &arbeit, const std::function<void()> &beobachten)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        // Exit code 77 marks a child that could not ask to be traced; it is turned back into
        // NichtMoeglich after the loop.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(77);
        ::raise(SIGSTOP);
        ::_exit(arbeit() ? 0 : 1);
    }
    int status = 0;
    // The child stops itself with SIGSTOP after TRACEME, so the first wait must report a stop
    // before the options can be set.
    if (kind < 0 || ::waitpid(kind, &status, 0) != kind || !WIFSTOPPED(status))
        return t_Verfolgung::NichtMoeglich;
    ::ptrace(PTRACE_SETOPTIONS, kind, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, kind, nullptr, reinterpret_cast<void *>(static_cast<long>(signal)));
        // Ends when the child exits or is killed; the last status then decides the result.
        if (::waitpid(kind, &status, 0) != kind || !WIFSTOPPED(status))
            break;
        // A stop at a system call passes no signal on; any other stop passes its own.
        signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
        beobachten();
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        return t_Verfolgung::NichtMoeglich;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t_Verfolgung::Fertig : t_Verfolgung::Fehlgeschlagen;
}

void t_OrdnerRechte::operator()()
{
    const QByteArray ordner = QFile::encodeName(m_ordner);
    DIR *dir = ::opendir(ordner.constData());
    if (!dir)
        return;
    while (const dirent *eintrag = ::readdir(dir)) {
        const QByteArray name(eintrag->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info { };
        if (::lstat((ordner + '/' + name).constData(), &info) == 0)
            m_staende[QFile::decodeName(name)].push_back({int(info.st_mode & 07777), qint64(info.st_size)});
    }
    ::closedir(dir);
}

std::map<QString, t_EintragRechte> t_OrdnerRechte::Ergebnis() const
{
    std::map<QString, t_EintragRechte> ergebnis;
    for (const auto &[name, staende] : m_staende) {
        t_EintragRechte &e = ergebnis[name];
        // Every name has at least one stand, so back() is defined. Sizes 0, 0, 100 with bits 0644,
        // 0644, 0600 give letzteGroesse 100 and rechteUnfertig 0644.
        e.letzteGroesse = staende.back().groesse;
        for (const t_Stand &s : staende) {
            e.rechte |= s.rechte;
            if (s.groesse < e.letzteGroesse)
                e.rechteUnfertig |= s.rechte;
        }
    }
    return ergebnis;
}
