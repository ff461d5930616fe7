/*
 * Builds a TIniFiler by resolving the INI path and registry key from the arguments and platform
 * values. It probes the candidate stores in the order of the access mode and keeps the first
 * usable one in m_ini, with m_name set to its path. The read and write methods then forward to
 * that store; where none was chosen they return the default or false.
 */
#include "IniFiler.h"

#include "AtomicFile.h"
#include "Environment.h"
#include "IniFile.h"
#include "Registry.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The subkey opened under the program key to test it; the key counts as usable only when this
// subkey can be opened with the requested access.
const QString kMarke = QStringLiteral("ifInfo");

// A file can be used for writing when it can be opened for reading and writing (a
// missing one is created empty then) and replaced, as every write replaces it.
bool schreibbar(const QString &pfad)
{
    QFile f(pfad);
    return platform::canReplaceFile(pfad) && f.open(QIODevice::ReadWrite);
}

bool lesbar(const QString &pfad)
{
    QFile f(pfad);
    // isFile keeps a directory or a missing path from counting as readable.
    return QFileInfo(pfad).isFile() && f.open(QIODevice::ReadOnly);
}

bool schluesselBenutzbar(const QString &schluessel, platform::RegistryKey::Access zugriff)
{
    return platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, schluessel + u'\\' + kMarke, zugriff)
        .has_value();
}

} // namespace

TIniFiler::TIniFiler(const QString &dateiName, const QString &firma, const QString &programmSchluessel,
                     t_IniZugriff zugriff)
{
    const QString datei = dateiName.isEmpty() ? platform::programIniPath() : dateiName;
    // Example: company "Firma", a program folder ending in "werkzeug" and no program key give
    // "\Software\Firma\werkzeug\" followed by the program name.
    QString schluessel = QStringLiteral("\\Software\\");
    if (!firma.isEmpty())
        schluessel += firma + u'\\';
    schluessel += QFileInfo(platform::programFolder()).fileName() + u'\\' +
                  (programmSchluessel.isEmpty() ? platform::programName() : programmSchluessel);
    // The user's own temporary folder, never the shared one: a file planted there by
    // another user would be taken for the settings.
    const QString tempOrdner = platform::privateTempFolder();
    // Only the file name of the chosen INI is reused, so "/a/b/x.ini" maps to x.ini in the private
    // temporary folder; an empty folder rules this candidate out.
    const QString tempDatei = tempOrdner.isEmpty() ? QString() : tempOrdner + u'/' + QFileInfo(datei).fileName();

    auto dateiNehmen = [this](const QString &pfad) {
        m_ini = std::make_unique<IniFile>(pfad);
        m_name = pfad;
    };
    auto registry = [this, &schluessel] {
        m_ini = std::make_unique<platform::RegistryIni>(platform::RegistryRoot::CurrentUser, schluessel);
        m_name = schluessel;
    };

    using Access = platform::RegistryKey::Access;
    // In write mode no candidate is forced: when all fail, m_ini stays empty, Name() is empty and
    // every write returns false.
    if (zugriff == t_IniZugriff::Schreiben) {
        if (schreibbar(datei))
            dateiNehmen(datei);
        else if (schluesselBenutzbar(schluessel, Access::Write))
            registry();
        else if (!tempDatei.isEmpty() && schreibbar(tempDatei))
            dateiNehmen(tempDatei);
        return;
    }
    // In read mode a writable file wins even over the registry, and the last branch always sets a
    // file, so a store exists even when the file cannot be opened.
    if (schreibbar(datei))
        dateiNehmen(datei);
    else if (schluesselBenutzbar(schluessel, Access::Read))
        registry();
    else if (lesbar(datei))
        dateiNehmen(datei);
    else if (!tempDatei.isEmpty() && lesbar(tempDatei))
        dateiNehmen(tempDatei);
    else
        dateiNehmen(datei);
}

TIniFiler::~TIniFiler() = default;

QString TIniFiler::ReadString(const QString &sektion, const QString &schluessel, const QString &vorgabe) const
{
    return m_ini ? m_ini->readString(sektion, schluessel, vorgabe) : vorgabe;
}

int TIniFiler::ReadInteger(const QString &sektion, const QString &schluessel, int vorgabe) const
{
    return m_ini ? m_ini->readInteger(sektion, schluessel, vorgabe) : vorgabe;
}

bool TIniFiler::WriteString(const QString &sektion, const QString &schluessel, const QString &wert)
{
    return m_ini && m_ini->writeString(sektion, schluessel, wert);
}

bool TIniFiler::WriteInteger(const QString &sektion, const QString &schluessel, int wert)
{
    return m_ini && m_ini->writeInteger(sektion, schluessel, wert);
}
