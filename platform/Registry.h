#pragma once

#include "IniFile.h"
#include "IniStore.h"

#include <QString>

#include <optional>

// The stand-in for the Windows registry: one INI file per root, "registry.ini" in the
// user's configuration folder (current user) and in the machine's configuration folder
// (local machine). A key is a section named by its path ("Software\Marvik\LV"), its
// values are the section's entries; a key exists when its section exists or a key
// below it does, so an empty section is a key that exists. Key paths are compared
// without regard to case, and a leading, trailing or doubled "\" does not count.
// Integers are stored as decimal text.
namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

QString registryFile(RegistryRoot root);

// A key path in its stored form: the parts between "\" joined by single "\".
QString registryPath(const QString &keyPath);

class RegistryKey {
public:
    enum class Access { Read, Write };

    // Opens a key. For reading it must exist. For writing it is created when missing,
    // and the root's file must be writable; the current user's file is kept owner-only.
    static std::optional<RegistryKey> open(RegistryRoot root, const QString &keyPath, Access access);
    [[nodiscard]] static bool exists(RegistryRoot root, const QString &keyPath);

    [[nodiscard]] const QString &path() const { return m_path; }

    // A missing value reads as the default (strings: empty).
    [[nodiscard]] QString readString(const QString &name, const QString &defaultValue = {}) const;
    [[nodiscard]] int readInteger(const QString &name, int defaultValue) const;
    [[nodiscard]] bool valueExists(const QString &name) const;
    // True when the key has a subkey of that name.
    [[nodiscard]] bool hasSubKey(const QString &name) const;

    // False when the key was opened for reading or the value could not be stored.
    bool writeString(const QString &name, const QString &value);
    bool writeInteger(const QString &name, int value);

private:
    RegistryKey(RegistryRoot root, QString path, Access access);

    RegistryRoot m_root;
    QString m_path;
    QString m_section; // the key's section as the file spells it
    Access m_access;
    IniFile m_file;
};

// An INI store on a registry key: each section is a subkey of the key, each entry a
// value of that subkey (the class library's registry-backed INI file).
class RegistryIni final : public IniStore {
public:
    RegistryIni(RegistryRoot root, const QString &keyPath);

    [[nodiscard]] QString readString(const QString &section, const QString &key,
                                     const QString &defaultValue = {}) const override;
    [[nodiscard]] int readInteger(const QString &section, const QString &key, int defaultValue) const override;
    bool writeString(const QString &section, const QString &key, const QString &value) override;
    bool writeInteger(const QString &section, const QString &key, int value) override;

private:
    [[nodiscard]] std::optional<RegistryKey> subKey(const QString &section, RegistryKey::Access access) const;

    RegistryRoot m_root;
    QString m_path;
};

} // namespace platform
