#include "RegularFile.h"

#include "Posix.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

ReadResult openFailure(int error)
{
    return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::NotReadable;
}

} // namespace

ReadResult readRegularFile(const QString &path, qint64 limit, QByteArray *data, FileStamp *stamp)
{
    data->clear();
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return ReadResult::Missing;
    // Asked before the open, so that no device is ever opened; asked again of the open
    // file, which may have been swapped for something else meanwhile.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return openFailure(errno);
    if (!S_ISREG(info.st_mode))
        return ReadResult::NotReadable;
    Descriptor file;
    // Non-blocking, so that a named pipe put there meanwhile does not wait for a writer.
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0)
        return openFailure(errno);
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return ReadResult::NotReadable;

    QByteArray content;
    content.resize(qsizetype(qMax<qint64>(0, qMin<qint64>(limit, info.st_size))));
    qint64 done = 0;
    for (;;) {
        if (done == content.size()) {
            // The file may have grown since fstat: read on in small steps up to the limit.
            if (done >= limit)
                break;
            content.resize(qsizetype(qMin<qint64>(limit, done + 65536)));
        }
        const ssize_t n = ::read(file.fd, content.data() + done, size_t(content.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ReadResult::NotReadable;
        }
        if (n == 0)
            break;
        done += n;
    }
    content.resize(qsizetype(done));
    *data = std::move(content);
    if (stamp)
        *stamp = fileStamp(info);
    return ReadResult::Ok;
}

} // namespace platform
