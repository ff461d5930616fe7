/*
 * Builds a temporary folder tree for one test and points the environment into it through the
 * EnvGuards kept in m_env for the object's lifetime. The file writers report failures through
 * GoogleTest and still return the path, so a test carries on to its own checks.
 */
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

QByteArray DateiInhalt(const QString &pfad)
{
    QFile f(pfad);
    // A missing or unreadable file gives the marker text, which a comparison with real content
    // shows plainly in the failure message.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool istRoot()
{
    return ::geteuid() == 0;
}

TestOrdner::TestOrdner()
{
    const char *folders[] = {"programm", "windows", "config/Marvik", "etc/Marvik", "tmp", "run", "data", "home"};
    for (const char *f : folders)
        QDir().mkpath(wurzel() + u'/' + QString::fromLatin1(f));
    // The runtime folder is narrowed to the owner alone (0700), as is expected of XDG_RUNTIME_DIR.
    QFile::setPermissions(laufzeit(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    auto set = [this](const char *name, const QString &value) {
        m_env.push_back(std::make_unique<EnvGuard>(name, QFile::encodeName(value)));
    };
    set("HOME", wurzel() + QStringLiteral("/home"));
    set("MARVIK_PROGRAMM_DIR", programm());
    set("MARVIK_WINDOWS_DIR", windows());
    set("XDG_CONFIG_HOME", wurzel() + QStringLiteral("/config"));
    set("XDG_DATA_HOME", daten());
    // The system's configuration folders (/etc/xdg: MIME associations) stay out too.
    set("XDG_CONFIG_DIRS", wurzel() + QStringLiteral("/xdg"));
    set("MARVIK_ETC_DIR", registryMaschine());
    set("TMPDIR", temp());
    set("XDG_RUNTIME_DIR", laufzeit());
}

QString TestOrdner::schreibe(const QString &relativ, const QByteArray &inhalt) const
{
    const QString pfad = wurzel() + u'/' + relativ;
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
        ADD_FAILURE() << "cannot write " << pfad.toStdString();
    return pfad;
}

QString TestOrdner::schreibeNullen(const QString &relativ, qint64 groesse) const
{
    // Creates or empties the file first; resize then extends it, so the bytes read as zeros
    // without being written.
    const QString pfad = schreibe(relativ, {});
    if (!QFile::resize(pfad, groesse))
        ADD_FAILURE() << "cannot make " << pfad.toStdString() << " " << groesse << " bytes long";
    return pfad;
}
