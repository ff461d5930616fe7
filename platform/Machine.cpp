/*
 * Implements the running system's machine. The user comes from the password entry of the effective
 * user ID and the host name from Qt's system info. A new name is written whole to the host name
 * file through replaceFile, and a restart runs systemctl by its full path, where only exit status
 * 0 counts as success.
 */
#include "Machine.h"

#include "AtomicFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

template <>
Machine &Dienst<Machine>::Standard()
{
    // Built once on first use and shared by every caller until the program ends.
    static SystemMachine system;
    return system;
}

SystemMachine::SystemMachine(QString hostNameFile)
    : m_hostNameFile(std::move(hostNameFile))
{
}

std::optional<QString> SystemMachine::userName() const
{
    const passwd *pw = ::getpwuid(::geteuid());
    if (!pw || !pw->pw_name)
        return std::nullopt;
    return QString::fromLocal8Bit(pw->pw_name);
}

std::optional<QString> SystemMachine::hostName() const
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

bool SystemMachine::setHostName(const QString &name)
{
    static const QRegularExpression gueltig(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?$"));
    // Example: "pc-01" passes, while "-pc", "pc-", "pc_01" or a 64-character name is refused
    // before the file is touched.
    if (name.size() > 63 || !gueltig.match(name).hasMatch())
        return false;
    return platform::replaceFile(m_hostNameFile, (name + u'\n').toLatin1());
}

bool SystemMachine::restart()
{
    // A program with its own path and an argument list: no shell, no search path.
    return QProcess::execute(QStringLiteral("/usr/bin/systemctl"), {QStringLiteral("reboot")}) == 0;
}
