#include "WriteLinks.h"

#include "Posix.h"

#include <QByteArrayList>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// As many links as the kernel follows on one path.
constexpr int kMaxLinks = 40;

QByteArrayList partsOf(const QByteArray &path)
{
    QByteArrayList parts;
    for (const QByteArray &part : path.split('/')) {
        if (!part.isEmpty() && part != ".")
            parts.append(part);
    }
    return parts;
}

// The folder above a path without links ("" stands for the root, which is its own).
QByteArray parentOf(const QByteArray &folder)
{
    return folder.left(std::max<qsizetype>(folder.lastIndexOf('/'), 0));
}

// Whether the rule follows the link, given its status and that of the folder holding it.
bool mayFollow(const struct stat &link, const struct stat &folder)
{
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid || link.st_uid == 0;
}

bool refuse(const QByteArray &link, QString *error)
{
    if (error) {
        *error = QStringLiteral("Fremde Verknüpfung \"%1\" wird nicht verfolgt.").arg(QFile::decodeName(link));
    }
    errno = EACCES;
    return false;
}

} // namespace

bool resolveWritePath(const QByteArray &path, QByteArray *resolved, QString *error)
{
    // `done` is the part resolved so far, without links ("" for the root); `rest` what
    // is still to come, links' texts put in front of it as they are found.
    QByteArray done;
    if (!path.startsWith('/')) {
        QByteArray here(PATH_MAX, '\0');
        if (!::getcwd(here.data(), size_t(here.size())))
            return failWithErrno(error, QStringLiteral("."));
        here.truncate(qsizetype(qstrlen(here.constData())));
        done = here == "/" ? QByteArray() : here;
    }
    QByteArrayList rest = partsOf(path);
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeFirst();
        if (part == "..") {
            done = parentOf(done);
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat info { };
        if (::lstat(next.constData(), &info) != 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                return failWithErrno(error, QFile::decodeName(next));
            // Nothing of that name (yet): the rest stays as it is.
            done = next;
            for (const QByteArray &later : std::as_const(rest))
                done += '/' + later;
            break;
        }
        if (!S_ISLNK(info.st_mode)) {
            done = next;
            continue;
        }
        if (++links > kMaxLinks) {
            errno = ELOOP;
            return failWithErrno(error, QFile::decodeName(path));
        }
        struct stat folder { };
        if (::stat(done.isEmpty() ? "/" : done.constData(), &folder) != 0)
            return failWithErrno(error, QFile::decodeName(next));
        if (!mayFollow(info, folder))
            return refuse(next, error);
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(next.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size()) {
            if (n >= 0)
                errno = ENAMETOOLONG;
            return failWithErrno(error, QFile::decodeName(next));
        }
        target.truncate(n);
        if (target.startsWith('/'))
            done.clear();
        rest = partsOf(target) + rest;
    }
    *resolved = done.isEmpty() ? QByteArray("/") : done;
    return true;
}

bool resolveWritePath(const QString &path, QString *resolved, QString *error)
{
    QByteArray name;
    if (!resolveWritePath(QFile::encodeName(path), &name, error))
        return false;
    *resolved = QFile::decodeName(name);
    return true;
}

} // namespace platform
