#include "LockedFile.h"

#include <QFile>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kPauseMs = 5;
// A process that deletes or replaces the file between our open and our lock sends us
// round once more; this many rounds mean something keeps replacing it.
constexpr int kMaxRounds = 20;

void pause()
{
    timespec t{0, kPauseMs * 1000000L};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

bool lockWithin(int fd, int waitMs)
{
    for (int waited = 0;; waited += kPauseMs) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || waited >= waitMs)
            return false;
        pause();
    }
}

// True when the open file is the one that the path names now.
bool stillAtPath(int fd, const QByteArray &path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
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
    const QByteArray name = QFile::encodeName(path);
    int flags = O_RDWR | O_CLOEXEC;
    if (create == Create::IfMissing)
        flags |= O_CREAT;
    for (int round = 0; round < kMaxRounds; ++round) {
        const int fd = ::open(name.constData(), flags, 0666);
        if (fd < 0)
            return Result::OpenFailed;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Result::OpenFailed;
        }
        if (!lockWithin(fd, waitMs)) {
            ::close(fd);
            return Result::LockFailed;
        }
        if (stillAtPath(fd, name)) {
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

} // namespace platform
