#pragma once

#include <QByteArray>

// Sets an environment variable for its lifetime and restores the previous state after.
class EnvGuard {
public:
    EnvGuard(const char *name, const QByteArray &value);
    ~EnvGuard();
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    QByteArray m_name;
    QByteArray m_old;
    bool m_hadValue;
};
