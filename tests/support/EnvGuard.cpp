/*
 * Records whether the variable existed, so the destructor can unset it rather than leave it set to
 * empty.
 */
#include "EnvGuard.h"

#include <QtGlobal>

EnvGuard::EnvGuard(const char *name, const QByteArray &value)
    : m_name(name), m_old(qgetenv(name)), m_hadValue(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

EnvGuard::~EnvGuard()
{
    if (m_hadValue)
        qputenv(m_name.constData(), m_old);
    else
        qunsetenv(m_name.constData());
}
