#pragma once

#include "Dienst.h"

#include <QString>

#include <optional>

// The logged-on user, the computer's name, and the two changes of the system that the
// user and computer name component may ask for. Tests install a recording machine, so
// that no test renames or restarts the computer. The standard machine is the running
// system (SystemMachine).
class Machine : public Dienst<Machine> {
public:
    virtual ~Machine() = default;

    // The name of the user the program runs as; nullopt when the system cannot tell.
    [[nodiscard]] virtual std::optional<QString> userName() const = 0;
    // The computer's network name; nullopt when the system cannot tell.
    [[nodiscard]] virtual std::optional<QString> hostName() const = 0;
    // Sets the name the computer takes at its next start. False when the name is not a
    // valid host name or the system refused.
    virtual bool setHostName(const QString &name) = 0;
    // Asks the system to restart; false when it refused.
    virtual bool restart() = 0;
};

template <>
Machine &Dienst<Machine>::Standard();

// The running Linux system: the user from the password database, the host name of the
// kernel; a new name goes into the static host name file that the system reads when it
// starts, and a restart is asked of systemd.
class SystemMachine final : public Machine {
public:
    explicit SystemMachine(QString hostNameFile = QStringLiteral("/etc/hostname"));

    [[nodiscard]] std::optional<QString> userName() const override;
    [[nodiscard]] std::optional<QString> hostName() const override;
    // Only letters a to z and A to Z, digits and inner hyphens are taken; the name goes
    // alone on the file's one line.
    bool setHostName(const QString &name) override;
    bool restart() override;

private:
    QString m_hostNameFile;
};
