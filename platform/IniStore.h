#pragma once

#include <QString>

// What the settings store needs of an INI-like store: string and integer values by
// section and key. Implemented by the INI file and by the registry-backed INI, whose
// sections are subkeys of a registry key.
class IniStore {
public:
    virtual ~IniStore() = default;

    [[nodiscard]] virtual QString readString(const QString &section, const QString &key,
                                             const QString &defaultValue = {}) const = 0;
    // Decimal, or hexadecimal with "$" or "0x"; the default when the value is no number.
    [[nodiscard]] virtual int readInteger(const QString &section, const QString &key, int defaultValue) const = 0;
    // False when the value could not be stored.
    virtual bool writeString(const QString &section, const QString &key, const QString &value) = 0;
    virtual bool writeInteger(const QString &section, const QString &key, int value) = 0;
};
