#include "LockedFile.h"

#include "FileStamp.h"
#include "Posix.h"
#include "WriteLinks.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kPauseMs = 5;

void pause()
{
    timespec t{0, kPauseMs * 1000000L};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// 0 when the exclusive lock is taken before the deadline (tried once at least, also
// after it); else the error: EWOULDBLOCK for a lock that another holder kept, another one
// for a file that cannot be locked.
int lockWithin(int fd, const QDeadlineTimer &deadline)
{
    for (;;) {
        if (flockRetrying(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK || deadline.hasExpired())
            return errno;
        pause();
    }
}

// The deadline of a wait of up to waitMs; a negative time waits not at all.
QDeadlineTimer deadlineIn(int waitMs)
{
    return QDeadlineTimer(std::max(0, waitMs), Qt::PreciseTimer);
}

// Repeats a positioned read or write until all bytes are done; a call that moves no byte
// (the end of the file) or fails fails the whole.
template <typename Transfer>
bool allBytes(qint64 size, Transfer transfer)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = transfer(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

LockedFile::~LockedFile()
{
    close();
}

LockedFile::Result LockedFile::open(const QString &path, Create create, int waitMs)
{
    close();
    // The file is written in place: a link on the way is followed only by the rule for
    // links, and the file is opened at the path that the links lead to, never through a
    // link put there meanwhile.
    int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
    if (create == Create::IfMissing)
        flags |= O_CREAT;
    const QDeadlineTimer deadline = deadlineIn(waitMs);
    for (int round = 0; round < kMaxLockRounds; ++round) {
        QByteArray name;
        if (!resolveWritePath(QFile::encodeName(path), &name))
            return Result::OpenFailed;
        const int fd = ::open(name.constData(), flags, 0666);
        if (fd < 0)
            return Result::OpenFailed;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Result::OpenFailed;
        }
        if (lockWithin(fd, deadline) != 0) {
            ::close(fd);
            return Result::LockFailed;
        }
        if (openFileIsAt(fd, name, Links::NoFollow)) {
            m_fd = fd;
            return Result::Ok;
        }
        ::close(fd);
    }
    return Result::LockFailed;
}

qint64 LockedFile::size() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return st.st_size;
}

bool LockedFile::readAt(qint64 offset, qint64 size, QByteArray *out) const
{
    out->clear();
    if (m_fd < 0 || offset < 0 || size < 0)
        return false;
    QByteArray buffer(size, Qt::Uninitialized);
    const bool ok = allBytes(size, [&](qint64 done) {
        return ::pread(m_fd, buffer.data() + done, static_cast<size_t>(size - done), offset + done);
    });
    if (ok)
        *out = std::move(buffer);
    return ok;
}

bool LockedFile::writeAt(qint64 offset, QByteArrayView data)
{
    if (m_fd < 0 || offset < 0)
        return false;
    return allBytes(data.size(), [&](qint64 done) {
        return ::pwrite(m_fd, data.data() + done, static_cast<size_t>(data.size() - done), offset + done);
    });
}

bool LockedFile::close()
{
    if (m_fd < 0)
        return false;
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

ReplaceLock::~ReplaceLock()
{
    unlock();
}

bool ReplaceLock::lock(const QString &path, int waitMs)
{
    unlock();
    const QDeadlineTimer deadline = deadlineIn(waitMs);
    for (int round = 0; round < kMaxLockRounds; ++round) {
        // The file that replaceFile replaces: where the links lead by the rule for links.
        // A link the rule refuses leaves nothing to lock; replaceFile refuses it as well.
        QByteArray name;
        if (!resolveWritePath(QFile::encodeName(path), &name))
            return true;
        // Asked before the open, so that nothing but a regular file is ever opened (a
        // device could act on being opened); asked again of the open file, which may have
        // been swapped for something else meanwhile.
        struct stat info { };
        bool missing = ::stat(name.constData(), &info) != 0;
        if (missing && errno != ENOENT)
            return true; // nothing that can be locked; the replacement decides
        if (!missing && !S_ISREG(info.st_mode))
            return true; // not a file that replaceFile replaces
        int fd = -1;
        if (!missing) {
            // Read-only is enough for the lock; only a file system that emulates it with
            // record locks (NFS) wants the file open for writing, which is tried first.
            fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
                fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0 && errno != ENOENT)
                return true;
            missing = fd < 0; // deleted since
        }
        if (missing) {
            // No file yet: the folder stands for it until the file is there.
            fd = ::open(folderOf(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return true;
        } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return true;
        }
        if (const int error = lockWithin(fd, deadline); error != 0) {
            ::close(fd);
            return error != EWOULDBLOCK;
        }
        struct stat named { };
        const bool same = missing ? ::stat(name.constData(), &named) != 0 && errno == ENOENT
                                  : openFileIsAt(fd, name, Links::NoFollow);
        if (same) {
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void ReplaceLock::unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace platform
