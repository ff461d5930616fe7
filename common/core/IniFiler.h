#pragma once

#include "IniStore.h"

#include <QString>

#include <memory>

enum class t_IniZugriff { Lesen, Schreiben };

// A settings store for a few values that must survive even where the program folder
// is not writable. It chooses once, when it is created, where the values live, taking
// the first that can be used:
//   for writing: the INI file; the current user's registry key (its marker subkey
//     "ifInfo" is created); the INI file of the same name in the user's own temporary
//     folder; else nothing (reads give their defaults, writes are dropped);
//   for reading: the INI file if it can be written (a missing one is created empty);
//     the registry key if it has its marker; the INI file if it can be read; the one in
//     the temporary folder; else the INI file anyway (reads give their defaults).
// The INI file is the given one, or the program INI for an empty name. The registry key
// is "\Software\" + company + "\" (without a company: nothing) + the name of the
// program folder + "\" + the program key, or the program name without a program key;
// its sections are subkeys. Users create the store around a single read or write.
class TIniFiler {
public:
    TIniFiler(const QString &dateiName, const QString &firma, const QString &programmSchluessel,
              t_IniZugriff zugriff);
    ~TIniFiler();
    TIniFiler(const TIniFiler &) = delete;
    TIniFiler &operator=(const TIniFiler &) = delete;

    [[nodiscard]] QString ReadString(const QString &sektion, const QString &schluessel, const QString &vorgabe) const;
    [[nodiscard]] int ReadInteger(const QString &sektion, const QString &schluessel, int vorgabe) const;
    // False when the value could not be stored, also when there is no store.
    bool WriteString(const QString &sektion, const QString &schluessel, const QString &wert);
    bool WriteInteger(const QString &sektion, const QString &schluessel, int wert);

    // The chosen store: the INI file's path or the registry key's path; empty when
    // there is none.
    [[nodiscard]] const QString &Name() const { return m_name; }

private:
    std::unique_ptr<IniStore> m_ini;
    QString m_name;
};
