#include "AtomicFile.h"

#include "Posix.h"
#include "WriteLinks.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr QByteArrayView kTempMarke = ".tmp";
constexpr qsizetype kTempZiffern = 8; // a 32-bit random number in hex

// The name after the folder part of a path.
QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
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

// The part of the target's name that its temporary files start with: the whole name, or,
// where the name with ".tmp" and the digits would pass the longest name the folder takes,
// as much of it as leaves room for them (cut before a character of several bytes, not
// within it). Leftovers are found by this part; another file whose name begins with the
// same long part shares them, and a leftover is garbage to either.
QByteArray tempPrefix(const QByteArray &target)
{
    const QByteArray name = nameOf(target);
    const long longest = ::pathconf(folderOf(target).constData(), _PC_NAME_MAX);
    const qsizetype room = (longest > 0 ? longest : NAME_MAX) - kTempMarke.size() - kTempZiffern;
    if (name.size() <= room)
        return name;
    qsizetype cut = std::max<qsizetype>(room, 1);
    while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

bool isTempName(QByteArrayView entry, QByteArrayView prefix)
{
    if (!entry.startsWith(prefix) || !entry.sliced(prefix.size()).startsWith(kTempMarke))
        return false;
    const QByteArrayView digits = entry.sliced(prefix.size() + kTempMarke.size());
    return !digits.isEmpty() && digits.size() <= kTempZiffern && std::all_of(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// Removes the temporary files of the target that nobody holds a lock on: a writer that
// was killed left them. What cannot be removed stays; the save goes on.
void removeLeftovers(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = tempPrefix(target);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        if (isTempName(entry->d_name, prefix))
            candidates.append(folder + '/' + entry->d_name);
    }
    ::closedir(dir);
    for (const QByteArray &candidate : std::as_const(candidates)) {
        Descriptor file;
        file.fd = ::open(candidate.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat held { };
        if (file.fd < 0 || ::fstat(file.fd, &held) != 0 || !S_ISREG(held.st_mode)
            || flockRetrying(file.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file that was locked: it was not renamed into place and replaced by
        // another one of the same name meanwhile.
        if (openFileIsAt(file.fd, candidate, Links::NoFollow))
            ::unlink(candidate.constData());
    }
}

// Creates the temporary file beside the target, locked for the writer. A file that a
// cleaner removed between its creation and the lock is given up for a new one.
int createTemp(const QByteArray &target, mode_t mode, QByteArray &temp)
{
    const QByteArray start = target.chopped(nameOf(target).size()) + tempPrefix(target) + kTempMarke.toByteArray();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = start + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat info { };
        if (flockRetrying(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool canReplaceFile(const QString &path)
{
    QByteArray target;
    if (!resolveWritePath(QFile::encodeName(path), &target))
        return false;
    if (::access(folderOf(target).constData(), W_OK | X_OK) != 0)
        return false;
    struct stat old {};
    return ::stat(target.constData(), &old) != 0 ? errno == ENOENT : replaceable(target, old);
}

bool replaceFile(const QString &path, QByteArrayView data, FileAccess access, QString *error, FileStamp *written)
{
    QByteArray target;
    if (!resolveWritePath(QFile::encodeName(path), &target, error))
        return false;
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !replaceable(target, old))
        return failWithErrno(error, path);
    removeLeftovers(target);

    // The temporary file is the new file: whoever opens it before the rename keeps it open
    // and reads what is written into it. So it is never more open than the file it
    // becomes, from its creation on and whatever the umask: owner-only for a file that
    // holds a secret, and for one that keeps the permissions of the file it replaces until
    // its content is complete (the old file may be owner-only: the program INI holds the
    // e-mail password). Only a new file of the usual kind is created with the usual mode.
    mode_t mode = 0666;
    if (access == FileAccess::OwnerOnly)
        mode = S_IRUSR | S_IWUSR;
    else if (exists)
        mode = old.st_mode & (S_IRUSR | S_IWUSR);
    QByteArray temp;
    // The descriptor (and with it the lock) is closed only after the rename, so that no
    // cleaner takes the file for a leftover before it is in place.
    Descriptor file;
    file.fd = createTemp(target, mode, temp);
    if (file.fd < 0)
        return failWithErrno(error, path);
    const auto giveUp = [&] {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return failWithErrno(error, path);
    };

    const char *p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(file.fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return giveUp();
        }
        p += n;
        left -= n;
    }
    // Not bound by the umask. Should it fail, the file stays narrower, which is safe.
    if (access == FileAccess::Keep && exists)
        (void)::fchmod(file.fd, old.st_mode & 07777);
    struct stat info { };
    if (::fsync(file.fd) != 0 || ::fstat(file.fd, &info) != 0)
        return giveUp();
    if (::rename(temp.constData(), target.constData()) != 0)
        return giveUp();
    if (written)
        *written = fileStamp(info);
    return true;
}

} // namespace platform
