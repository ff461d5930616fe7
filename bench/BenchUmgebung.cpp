#include "BenchUmgebung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

void BenchUmgebungEinrichten(const QTemporaryDir &wurzel)
{
    // Environment values are bytes, so the path is encoded for the local file system.
    const QByteArray w = QFile::encodeName(wurzel.path());
    qputenv("MARVIK_PROGRAMM_DIR", w + "/programm");
    qputenv("MARVIK_WINDOWS_DIR", w + "/windows");
    qputenv("MARVIK_ETC_DIR", w + "/etc");
    qputenv("XDG_CONFIG_HOME", w + "/config");
    qputenv("XDG_DATA_HOME", w + "/data");
    // Creates the five subfolders that the variables above point to.
    for (const char *ordner : {"/programm", "/windows", "/etc", "/config", "/data"})
        QDir().mkpath(wurzel.path() + QLatin1String(ordner));
}
