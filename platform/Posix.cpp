/*
 * Implements the POSIX helpers: a descriptor closed at scope end, flock retried across signal
 * interruptions, the folder part of a byte path, and an errno message for error outputs.
 */
#include "Posix.h"

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

int flockRetrying(int fd, int operation)
{
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    // Example: "/a" gives "/", and "a/b/c" gives "a/b".
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

bool failWithErrno(QString *error, const QString &what)
{
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace platform
