/*
 * Fills TFileVersionInfo's ten key strings and its country code whenever a path is set: the
 * constructor passes the running executable, and each SetExecutableFile call stores the path and
 * rereads. Reading clears every value, then takes name and version from the build when the path
 * resolves to the running program, or else opens the file as PE and reads the string block of its
 * first translation.
 */
#include "FileInfo.h"

#include "Environment.h"
#include "PeDatei.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const char *const kSchluessel[] = {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                                   "LegalTradeMarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};

QString eigeneDatei()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Without a QCoreApplication instance the running executable's path comes from the
    // /proc/self/exe link.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool istEigeneDatei(const QString &datei)
{
    const QString kanonisch = QFileInfo(datei).canonicalFilePath();
    // A path that does not exist has an empty canonical path, so a missing file never counts as
    // the program itself.
    return !kanonisch.isEmpty() && kanonisch == QFileInfo(eigeneDatei()).canonicalFilePath();
}

} // namespace

TFileVersionInfo::TFileVersionInfo()
{
    SetExecutableFile(eigeneDatei());
}

void TFileVersionInfo::SetExecutableFile(const QString &datei)
{
    m_datei = datei;
    VersionLesen();
}

void TFileVersionInfo::VersionLesen()
{
    // Cleared first, so a file that yields nothing keeps no values from the previous path.
    for (QString &w : m_werte)
        w.clear();
    m_land.clear();

    if (istEigeneDatei(m_datei)) {
        m_werte[vi_FileDescription] = platform::programName();
        m_werte[vi_FileVersion] = platform::programVersion();
        m_land = QStringLiteral("040704E4");
        return;
    }
    const auto pe = platform::PeDatei::open(m_datei);
    const auto version = pe ? pe->version() : std::nullopt;
    if (!version || version->translations.isEmpty())
        return;
    const quint32 erste = version->translations.first();
    // The low word comes first and the high word second: a first entry 0x00010002 gives
    // "00020001".
    m_land = QStringLiteral("%1%2")
                 .arg(erste & 0xFFFF, 4, 16, QLatin1Char('0'))
                 .arg(erste >> 16, 4, 16, QLatin1Char('0'))
                 .toUpper();
    for (int i = 0; i < vi_SchluesselAnzahl; ++i)
        m_werte[i] = version->value(m_land, QString::fromLatin1(kSchluessel[i])).value_or(QString());
}
