#include "FolderLock.h"

#include "FileStamp.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// The bytes of the folder whose shared locks mean something: the holder's, a taker's,
// and the range from which the number shown counts.
constexpr off_t kHolder = 0;
constexpr off_t kTaker = 1;
constexpr off_t kShownBase = off_t(1) << 32;

int openFolder(const QByteArray &path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A shared lock on one byte (or, with F_UNLCK, its release) of the open folder.
bool setByte(int fd, short type, off_t byte)
{
    struct flock lock { };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open folder has a lock on the range (length 0: to the end); its
// start in *start. Nothing when the question cannot be asked.
std::optional<bool> otherLock(int fd, off_t from, off_t length, off_t *start = nullptr)
{
    struct flock lock { };
    lock.l_type = F_WRLCK; // conflicts with every lock that is not this folder's own
    lock.l_whence = SEEK_SET;
    lock.l_start = from;
    lock.l_len = length;
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return std::nullopt;
    if (lock.l_type == F_UNLCK)
        return false;
    if (start)
        *start = lock.l_start;
    return true;
}

} // namespace

FolderLock::~FolderLock()
{
    release();
}

FolderLock::Result FolderLock::tryHold(const QString &folder)
{
    release();
    const QByteArray path = QFile::encodeName(folder);
    const int fd = openFolder(path);
    if (fd < 0)
        return Result::Unavailable;
    // Shared locks do not exclude each other, so a taker first marks itself and then
    // looks: a taker that finds no other one marked and no holder may hold. Of two
    // takers, the one that marks itself later finds the earlier one's mark, or (once that
    // one holds) its holder's lock; both may give way, never both hold.
    const auto giveUp = [fd](Result result) {
        ::close(fd);
        return result;
    };
    if (!setByte(fd, F_RDLCK, kTaker))
        return giveUp(Result::Unavailable);
    const std::optional<bool> taker = otherLock(fd, kTaker, 1);
    const std::optional<bool> holder = otherLock(fd, kHolder, 1);
    if (!taker || !holder)
        return giveUp(Result::Unavailable);
    if (*taker || *holder)
        return giveUp(Result::HeldElsewhere);
    if (!setByte(fd, F_RDLCK, kHolder))
        return giveUp(Result::Unavailable);
    (void)setByte(fd, F_UNLCK, kTaker);
    m_fd = fd;
    m_path = path;
    return Result::Held;
}

void FolderLock::release()
{
    if (m_fd < 0)
        return;
    // Closing the folder releases every lock of it.
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_shown.reset();
}

bool FolderLock::stillAtPath() const
{
    return m_fd >= 0 && openFileIsAt(m_fd, m_path, Links::Follow);
}

bool FolderLock::show(qint64 number)
{
    if (m_fd < 0 || number < 0 || number > MaxShown)
        return false;
    if (m_shown == number)
        return true;
    // The new number first: a process that asks meanwhile sees the old one or the new.
    if (!setByte(m_fd, F_RDLCK, kShownBase + number))
        return false;
    if (m_shown)
        (void)setByte(m_fd, F_UNLCK, kShownBase + *m_shown);
    m_shown = number;
    return true;
}

std::optional<qint64> FolderLock::shown(const QString &folder)
{
    const int fd = openFolder(QFile::encodeName(folder));
    if (fd < 0)
        return std::nullopt;
    off_t start = 0;
    const std::optional<bool> found = otherLock(fd, kShownBase, 0, &start);
    ::close(fd);
    if (!found || !*found || start - kShownBase > MaxShown)
        return std::nullopt;
    return qint64(start - kShownBase);
}

} // namespace platform
