#include "Environment.h"

#include "WriteLinks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MARVIK_VERSION
#define MARVIK_VERSION "1.0.0.0"
#endif

namespace platform {
namespace {

QString g_programName = QStringLiteral("Dorvant");

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

QString clean(const QString &path)
{
    return QDir::cleanPath(path);
}

QString homeFolder()
{
    return QDir::homePath();
}

} // namespace

bool ensurePrivateFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    // Every folder that is missing on the way is made owner-only from its creation on,
    // as the XDG base directory rules ask of the folders they name: one made with the
    // umask's mode and narrowed afterwards would let another user put a file or a link
    // into it meanwhile under a lax umask.
    // Links on the way are followed by the rule for links, as a save follows them.
    QString full;
    if (!resolveWritePath(QDir::cleanPath(QDir(path).absolutePath()), &full))
        return false;
    qsizetype slash = 0;
    do {
        slash = full.indexOf(u'/', slash + 1);
        const QByteArray folder = QFile::encodeName(slash < 0 ? full : full.left(slash));
        struct stat info { };
        if (::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        if (::mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    } while (slash >= 0);
    return QFileInfo(full).isDir();
}

QString privateTempFolder()
{
    const QString folder = tempFolder() + QStringLiteral("/marvik-") + QString::number(::geteuid());
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), S_IRWXU) != 0)
        return {};
    return folder;
}

QString programFolder()
{
    const QString over = env("MARVIK_PROGRAMM_DIR");
    if (!over.isEmpty())
        return clean(over);
    if (QCoreApplication::instance())
        return clean(QCoreApplication::applicationDirPath());
    return clean(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2));
}

QString windowsFolder()
{
    QString folder = env("MARVIK_WINDOWS_DIR");
    if (folder.isEmpty()) {
        QString data = env("XDG_DATA_HOME");
        if (data.isEmpty())
            data = homeFolder() + QStringLiteral("/.local/share");
        folder = data + QStringLiteral("/Marvik");
    }
    folder = clean(folder);
    ensurePrivateFolder(folder);
    return folder;
}

QString tempFolder()
{
    return clean(QDir::tempPath());
}

QString userConfigFolder()
{
    QString config = env("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = homeFolder() + QStringLiteral("/.config");
    return clean(config + QStringLiteral("/Marvik"));
}

QString machineConfigFolder()
{
    const QString over = env("MARVIK_ETC_DIR");
    return clean(over.isEmpty() ? QStringLiteral("/etc/Marvik") : over);
}

QString runtimeFolder()
{
    const QString folder = env("XDG_RUNTIME_DIR");
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return clean(folder);
    // In the shared temporary folder only a folder that is our own and private will do.
    return privateTempFolder();
}

QString sendmailProgram()
{
    const QString over = env("MARVIK_SENDMAIL");
    return over.isEmpty() ? QStringLiteral("/usr/sbin/sendmail") : over;
}

void setProgramName(const QString &name)
{
    g_programName = name;
}

QString programName()
{
    return g_programName;
}

QString programVersion()
{
    return QStringLiteral(MARVIK_VERSION);
}

QString programFile()
{
    return programFolder() + u'/' + g_programName.toLower();
}

QString programIniPath()
{
    return programFolder() + u'/' + g_programName + QStringLiteral(".INI");
}

} // namespace platform
