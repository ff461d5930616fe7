#include "ExclusiveLock.h"

#include "FileStamp.h"
#include "Posix.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Readable by everyone who may enter the folder: the file holds nothing, and a copy of
// another user must be able to open it to see the lock.
constexpr mode_t kPermissions = 0644;

// Opens the file at the path, making it when it is missing; never follows a symbolic link,
// never opens what is no regular file, and never blocks on a pipe. -1 with errno set on
// failure.
//
// The lock needs the file open for reading only, but a file system that emulates flock
// with record locks (NFS) refuses an exclusive lock on a file not open for writing: it is
// opened for writing where it may be, and for reading only where not (a file of another
// user, a read-only file system).
int openOrMake(const QByteArray &path)
{
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    const int made = ::open(path.constData(), O_RDWR | kFlags | O_CREAT | O_EXCL, kPermissions);
    if (made >= 0) {
        // The umask must not keep the other copies out.
        (void)::fchmod(made, kPermissions);
        return made;
    }
    if (errno != EEXIST)
        return -1;
    struct stat named { };
    if (::lstat(path.constData(), &named) != 0)
        return -1;
    if (!S_ISREG(named.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(path.constData(), O_RDWR | kFlags);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY))
        return fd;
    return ::open(path.constData(), O_RDONLY | kFlags);
}

} // namespace

ExclusiveLock::~ExclusiveLock()
{
    release();
}

ExclusiveLock::Result ExclusiveLock::tryHold(const QString &path)
{
    release();
    const QByteArray name = QFile::encodeName(path);
    for (int round = 0; round < kMaxLockRounds; ++round) {
        const int fd = openOrMake(name);
        if (fd < 0) {
            // Deleted between our two tries to open it.
            if (errno == ENOENT)
                continue;
            return Result::Unavailable;
        }
        struct stat st { };
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Result::Unavailable;
        }
        if (flockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
        }
        if (!openFileIsAt(fd, name, Links::NoFollow)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_path = name;
        return Result::Held;
    }
    return Result::Unavailable;
}

void ExclusiveLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool ExclusiveLock::stillAtPath() const
{
    return m_fd >= 0 && openFileIsAt(m_fd, m_path, Links::NoFollow);
}

} // namespace platform
