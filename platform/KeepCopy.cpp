#include "KeepCopy.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Closes the descriptor at the end of the scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool fail(QString *error, const QString &what)
{
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Copies the bytes of the file into a new file of the name; false (errno set, nothing
// left behind) on any failure, EEXIST when the name is taken.
bool copyBytes(const QByteArray &from, const QByteArray &to)
{
    Descriptor source;
    source.fd = ::open(from.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info { };
    if (source.fd < 0 || ::fstat(source.fd, &info) != 0)
        return false;
    Descriptor target;
    target.fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777);
    if (target.fd < 0)
        return false;
    const auto giveUp = [&] {
        const int saved = errno;
        ::unlink(to.constData());
        errno = saved;
        return false;
    };
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(source.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return giveUp();
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(target.fd, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return giveUp();
            done += w;
        }
    }
    if (::fsync(target.fd) != 0)
        return giveUp();
    return true;
}

} // namespace

QString keepCopy(const QString &path, const QString &mark, QString *error)
{
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= MaxKeptCopies; ++n) {
        const QString name = path + mark + (n == 1 ? QString() : u'.' + QString::number(n));
        const QByteArray to = QFile::encodeName(name);
        // A second name of the file itself: nothing is written, and the bytes are the
        // file's whatever its size.
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        // A file system without hard links, a link to another file system or a file
        // that the user may not link: a copy of the bytes.
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP) {
            fail(error, name);
            return {};
        }
        if (copyBytes(from, to))
            return name;
        if (errno != EEXIST) {
            fail(error, name);
            return {};
        }
    }
    errno = EEXIST;
    fail(error, path + mark);
    return {};
}

} // namespace platform
