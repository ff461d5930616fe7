#include "KeepCopy.h"

#include "Posix.h"
#include "WriteLinks.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

enum class Copy {
    Made,
    NameTaken,
    Failed
};

// Copies the bytes of the file into a new file of the name, with the file's permissions;
// nothing is left behind when it fails (*error says why). The copy is made owner-only and
// gets the file's mode only once all its bytes are in it: a copy of an owner-only file
// (the program INI holds the e-mail password) is never readable by others, not even for a
// moment, whatever the umask, and nobody else opens a copy before it is complete.
Copy copyBytes(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = from + QStringLiteral(": ") + source.errorString();
        return Copy::Failed;
    }
    struct stat info { };
    if (::fstat(source.handle(), &info) != 0) {
        failWithErrno(error, from);
        return Copy::Failed;
    }
    const QByteArray name = QFile::encodeName(to);
    // O_EXCL: an existing entry of the name, a symbolic link too, is never opened.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return Copy::NameTaken;
        failWithErrno(error, to);
        return Copy::Failed;
    }
    QFile target;
    (void)target.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray block = source.read(65536);
        ok = !block.isEmpty() && target.write(block) == block.size();
    }
    if (ok && target.flush() && ::fsync(fd) == 0) {
        // Not bound by the umask. Should it fail, the copy stays owner-only, which is safe.
        (void)::fchmod(fd, info.st_mode & 07777);
        return Copy::Made;
    }
    if (error) {
        const bool sourceFailed = source.error() != QFileDevice::NoError;
        *error = (sourceFailed ? from : to) + QStringLiteral(": ")
                 + (sourceFailed ? source : target).errorString();
    }
    target.close();
    ::unlink(name.constData());
    return Copy::Failed;
}

} // namespace

QString keepCopy(const QString &path, const QString &mark, QString *error)
{
    const auto nameOf = [&](int n) { return path + mark + (n == 1 ? QString() : u'.' + QString::number(n)); };
    // The file that the path leads to, by the rule for links: another user's link is not
    // followed, so that no file of the user's gets a second name or a copy where he put
    // it.
    QString resolved;
    if (!resolveWritePath(path, &resolved, error))
        return {};
    const QByteArray from = QFile::encodeName(resolved);
    // A version kept already as a second link of the file is not kept again: the same
    // file (device and inode) under one of the names is its copy.
    struct stat file { };
    if (::stat(from.constData(), &file) == 0) {
        for (int n = 1; n <= MaxKeptCopies; ++n) {
            struct stat kept { };
            if (::lstat(QFile::encodeName(nameOf(n)).constData(), &kept) == 0 && kept.st_dev == file.st_dev
                && kept.st_ino == file.st_ino)
                return nameOf(n);
        }
    }
    for (int n = 1; n <= MaxKeptCopies; ++n) {
        const QString name = nameOf(n);
        const QByteArray to = QFile::encodeName(name);
        // A second name of the file itself: nothing is written, and the bytes are the
        // file's whatever its size.
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        // A file system without hard links, a link to another file system or a file
        // that the user may not link: a copy of the bytes.
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP) {
            failWithErrno(error, name);
            return {};
        }
        switch (copyBytes(resolved, name, error)) {
        case Copy::Made:
            return name;
        case Copy::NameTaken:
            continue;
        case Copy::Failed:
            return {};
        }
    }
    errno = EEXIST;
    failWithErrno(error, path + mark);
    return {};
}

} // namespace platform
