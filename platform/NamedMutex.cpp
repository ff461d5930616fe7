/*
 * Implements named mutexes as flock locks on one lock file per name. lock() opens the file, or
 * creates it, without following a final link. It then takes a shared or an exclusive lock and
 * keeps the descriptor in m_fd until release() closes it. exists() probes with a non-blocking
 * exclusive lock, which fails with EWOULDBLOCK while some holder keeps a lock.
 */
#include "NamedMutex.h"

#include "Environment.h"
#include "Posix.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

bool validName(const QString &name)
{
    // Refuses names that would leave the runtime folder or name it, such as "a/b", "." and "..".
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

} // namespace

NamedMutex::~NamedMutex()
{
    release();
}

QString NamedMutex::lockPath(const QString &name)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty() || !validName(name))
        return {};
    return folder + u'/' + name + QStringLiteral(".lock");
}

bool NamedMutex::create(const QString &name)
{
    // Blocking: a program that asks whether the mutex exists holds an exclusive lock
    // for a moment only.
    return lock(name, LOCK_SH);
}

bool NamedMutex::tryCreateExclusive(const QString &name)
{
    return lock(name, LOCK_EX | LOCK_NB);
}

bool NamedMutex::lock(const QString &name, int operation)
{
    // Releasing first means that a failed lock leaves nothing held.
    release();
    const QString path = lockPath(name);
    if (path.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (flockRetrying(fd, operation) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void NamedMutex::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

bool NamedMutex::exists(const QString &name)
{
    const QString path = lockPath(name);
    if (path.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // Any other error counts as not held, and so does getting the lock, which is let go at once by
    // the close.
    const bool held = flockRetrying(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace platform
