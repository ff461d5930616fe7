#include "KeepCopy.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

bool fail(QString *error, const QString &what)
{
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

enum class Copy {
    Made,
    NameTaken,
    Failed
};

// Copies the bytes of the file into a new file of the name, with the file's permissions;
// nothing is left behind when it fails (*error says why).
Copy copyBytes(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    QFile target(to);
    const auto failed = [&](const QFile &file) {
        if (error)
            *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return Copy::Failed;
    };
    if (!source.open(QIODevice::ReadOnly))
        return failed(source);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFileInfo(to).exists() || QFileInfo(to).isSymLink() ? Copy::NameTaken : failed(target);
    target.setPermissions(source.permissions());
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray block = source.read(65536);
        ok = !block.isEmpty() && target.write(block) == block.size();
    }
    if (ok && target.flush() && ::fsync(target.handle()) == 0)
        return Copy::Made;
    const Copy result = failed(source.error() != QFileDevice::NoError ? source : target);
    target.remove();
    return result;
}

} // namespace

QString keepCopy(const QString &path, const QString &mark, QString *error)
{
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= MaxKeptCopies; ++n) {
        const QString name = path + mark + (n == 1 ? QString() : u'.' + QString::number(n));
        const QByteArray to = QFile::encodeName(name);
        // A second name of the file itself: nothing is written, and the bytes are the
        // file's whatever its size.
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        // A file system without hard links, a link to another file system or a file
        // that the user may not link: a copy of the bytes.
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP) {
            fail(error, name);
            return {};
        }
        switch (copyBytes(path, name, error)) {
        case Copy::Made:
            return name;
        case Copy::NameTaken:
            continue;
        case Copy::Failed:
            return {};
        }
    }
    errno = EEXIST;
    fail(error, path + mark);
    return {};
}

} // namespace platform
