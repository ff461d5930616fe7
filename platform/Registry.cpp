/*
 * Maps registry keys onto one INI file per root, registry.ini in the user or machine configuration
 * folder, where each key is a section named by its backslash path. Paths are normalised by
 * dropping empty parts and compared in Windows-1252 upper case. A key exists when its section or
 * any section below it does. RegistryIni opens a fresh subkey for each call, so each call works on
 * the file as it then stands.
 */
#include "Registry.h"

#include "Environment.h"
#include "Win1252.h"

#include <QDir>

namespace platform {
namespace {

QString rootFolder(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? userConfigFolder() : machineConfigFolder();
}

FileAccess fileAccess(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? FileAccess::OwnerOnly : FileAccess::Keep;
}

// The section of a key as the file spells it: the first whose path, in its stored form,
// equals the key's (a hand-written file may add a leading or doubled "\"). The key's
// own path when no section names it.
QString sectionOf(RegistryRoot root, const QString &path)
{
    const QString wanted = win1252::upper(path);
    for (const QString &section : IniFile(registryFile(root)).readSections()) {
        if (win1252::upper(registryPath(section)) == wanted)
            return section;
    }
    return path;
}

} // namespace

QString registryFile(RegistryRoot root)
{
    return rootFolder(root) + QStringLiteral("/registry.ini");
}

QString registryPath(const QString &keyPath)
{
    // Example: "\Software\\Firm\" becomes "Software\Firm", and a path of only backslashes becomes
    // empty.
    return keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

bool RegistryKey::exists(RegistryRoot root, const QString &keyPath)
{
    const QString wanted = win1252::upper(registryPath(keyPath));
    if (wanted.isEmpty())
        return false;
    // The trailing separator keeps "Soft" from matching a section "Software\x", while a key that
    // has only subkeys still exists.
    const QString below = wanted + u'\\';
    const QStringList sections = IniFile(registryFile(root)).readSections();
    for (const QString &section : sections) {
        const QString s = win1252::upper(registryPath(section));
        if (s == wanted || s.startsWith(below))
            return true;
    }
    return false;
}

RegistryKey::RegistryKey(RegistryRoot root, QString path, Access access)
    : m_root(root), m_path(std::move(path)), m_access(access), m_file(registryFile(root), fileAccess(root))
{
}

std::optional<RegistryKey> RegistryKey::open(RegistryRoot root, const QString &keyPath, Access access)
{
    RegistryKey key(root, registryPath(keyPath), access);
    if (key.m_path.isEmpty())
        return std::nullopt;
    const bool found = exists(root, key.m_path);
    // m_section keeps the file's own spelling of an existing section, so reads and writes reach it
    // even when it differs in case or backslashes.
    key.m_section = sectionOf(root, key.m_path);
    if (access == Access::Read)
        return found ? std::optional(key) : std::nullopt;

    const QString folder = rootFolder(root);
    // The user folder must be private; the machine folder only has to exist.
    if (root == RegistryRoot::CurrentUser ? !ensurePrivateFolder(folder) : !QDir().mkpath(folder))
        return std::nullopt;
    // An existing key counts as writable only when the file may be replaced; nothing is written
    // yet.
    if (found)
        return canReplaceFile(key.m_file.fileName()) ? std::optional(key) : std::nullopt;
    // Creating the key is the test: an empty section is a key that exists.
    return key.m_file.writeSection(key.m_section, {}) ? std::optional(key) : std::nullopt;
}

QString RegistryKey::readString(const QString &name, const QString &defaultValue) const
{
    return m_file.readString(m_section, name, defaultValue);
}

int RegistryKey::readInteger(const QString &name, int defaultValue) const
{
    return m_file.readInteger(m_section, name, defaultValue);
}

bool RegistryKey::valueExists(const QString &name) const
{
    return m_file.valueExists(m_section, name);
}

bool RegistryKey::hasSubKey(const QString &name) const
{
    return exists(m_root, m_path + u'\\' + name);
}

bool RegistryKey::writeString(const QString &name, const QString &value)
{
    // A key opened for reading refuses writes without touching the file.
    return m_access == Access::Write && m_file.writeString(m_section, name, value);
}

bool RegistryKey::writeInteger(const QString &name, int value)
{
    return writeString(name, QString::number(value));
}

RegistryIni::RegistryIni(RegistryRoot root, const QString &keyPath)
    : m_root(root), m_path(registryPath(keyPath))
{
}

std::optional<RegistryKey> RegistryIni::subKey(const QString &section, RegistryKey::Access access) const
{
    return RegistryKey::open(m_root, m_path + u'\\' + section, access);
}

QString RegistryIni::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    // Opening for reading never creates the section, so a missing key gives the default.
    const auto k = subKey(section, RegistryKey::Access::Read);
    return k ? k->readString(key, defaultValue) : defaultValue;
}

int RegistryIni::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto k = subKey(section, RegistryKey::Access::Read);
    return k ? k->readInteger(key, defaultValue) : defaultValue;
}

bool RegistryIni::writeString(const QString &section, const QString &key, const QString &value)
{
    // Opening for writing creates a missing section, so a write to a new section succeeds in one
    // call.
    auto k = subKey(section, RegistryKey::Access::Write);
    return k && k->writeString(key, value);
}

bool RegistryIni::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

} // namespace platform
