/*
 * Builds file stamps from stat data and checks whether a path still names an open descriptor's
 * file, by comparing device and inode, with or without following a link at the path.
 */
#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

FileStamp fileStamp(const struct stat &status)
{
    // The modification time becomes one count of nanoseconds: 5 s and 20 ns give 5000000020.
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

bool openFileIsAt(int fd, const QByteArray &path, Links links)
{
    struct stat opened { };
    struct stat named { };
    if (::fstat(fd, &opened) != 0)
        return false;
    const int found = links == Links::Follow ? ::stat(path.constData(), &named) : ::lstat(path.constData(), &named);
    // Only identity counts here, so a file written in place is still at its path.
    return found == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return fileStamp(status);
}

} // namespace platform
