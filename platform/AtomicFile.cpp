#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool fail(QString *error, const QString &what)
{
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Whether an existing file may be replaced; errno tells why not.
bool replaceable(const QByteArray &target, const struct stat &old)
{
    if (!S_ISREG(old.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // A file without any write permission counts as read-only even for root.
    if (::access(target.constData(), W_OK) != 0 || (old.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

} // namespace

bool canReplaceFile(const QString &path)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return false;
    struct stat old {};
    return ::stat(target.constData(), &old) != 0 ? errno == ENOENT : replaceable(target, old);
}

bool replaceFile(const QString &path, QByteArrayView data, FileAccess access, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !replaceable(target, old))
        return fail(error, path);

    // The temporary file is created with the mode the new file should have, so that a
    // file holding a secret is never readable by others, not even for a moment.
    mode_t mode = 0666;
    if (access == FileAccess::OwnerOnly)
        mode = S_IRUSR | S_IWUSR;
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(error, path);
    if (access == FileAccess::Keep && exists)
        ::fchmod(fd, old.st_mode & 07777);

    const char *p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            ::unlink(temp.constData());
            errno = saved;
            return fail(error, path);
        }
        p += n;
        left -= n;
    }
    const bool synced = ::fsync(fd) == 0;
    int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        if (synced)
            saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return fail(error, path);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return fail(error, path);
    }
    return true;
}

} // namespace platform
