#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

FileStamp fileStamp(const struct stat &status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return fileStamp(status);
}

} // namespace platform
