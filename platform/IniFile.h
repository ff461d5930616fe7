#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "AtomicFile.h"
#include "IniStore.h"

// An INI file with the semantics of the Windows profile functions, so that files written
// on Windows and by hand read the same here:
// - section and key names are compared without regard to case;
// - values are taken raw (a backslash or a comma is an ordinary character); blanks around
//   a value are dropped, and so is one pair of quotes that encloses the whole value;
// - the first of several equal sections or keys counts;
// - a write changes only the line of its key (or adds one) and keeps every other line,
//   comments and unknown lines included, byte for byte;
// - text is Windows-1252.
// Every call reads the file afresh; every write replaces the file atomically, so a failed
// write leaves the old file intact. Writing into a folder that does not exist fails.
//
// A write reads the file, changes its lines and replaces it as one step under the file's
// ReplaceLock, so that two programs writing one INI file at the same moment keep both
// changes.
//
// No settings file reaches MaxSize bytes: a larger one counts as damaged. It is not read
// (reads give their defaults), and the first write keeps it as it is (keepCopy with the
// mark ".defekt") before it writes the file anew with the written values alone; when no
// copy can be made, nothing is written. A write that would take a file beyond MaxSize is
// refused. A file that exists but cannot be read (no permission, not a regular file) is
// never written.
class IniFile : public IniStore {
public:
    static constexpr qint64 MaxSize = 4 * 1024 * 1024;

    explicit IniFile(QString path, platform::FileAccess access = platform::FileAccess::Keep);

    [[nodiscard]] const QString &fileName() const { return m_path; }
    [[nodiscard]] bool exists() const;

    [[nodiscard]] QString readString(const QString &section, const QString &key,
                                     const QString &defaultValue = {}) const override;
    // Decimal, or hexadecimal with "$" or "0x"; the default when the value is no number.
    [[nodiscard]] int readInteger(const QString &section, const QString &key, int defaultValue) const override;
    // An integer other than 0 is true.
    [[nodiscard]] bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    bool writeString(const QString &section, const QString &key, const QString &value) override;
    bool writeInteger(const QString &section, const QString &key, int value) override;
    bool writeBool(const QString &section, const QString &key, bool value);

    [[nodiscard]] QStringList readSections() const;
    // The key names of a section, in file order.
    [[nodiscard]] QStringList readSection(const QString &section) const;
    // The "key=value" lines of a section, values as readString() gives them.
    [[nodiscard]] QStringList readSectionValues(const QString &section) const;
    [[nodiscard]] bool sectionExists(const QString &section) const;
    [[nodiscard]] bool valueExists(const QString &section, const QString &key) const;

    bool eraseSection(const QString &section);
    bool deleteKey(const QString &section, const QString &key);

    // Writes several keys of one section with one file replacement.
    bool writeSection(const QString &section, const QList<QPair<QString, QString>> &values);
    // Erases the section (every copy of it) and writes the values as its new content at
    // the end of the file, with one file replacement: a failure leaves the old section.
    // With no values the section is gone afterwards, as after eraseSection.
    bool replaceSection(const QString &section, const QList<QPair<QString, QString>> &values);

    [[nodiscard]] const QString &lastError() const { return m_lastError; }

private:
    struct Content;
    [[nodiscard]] Content load() const;
    bool save(const Content &content);
    // Reads the file, lets `change` change its content and writes it back, all under the
    // file's lock; nothing is written when `change` returns false (nothing changed).
    bool update(const std::function<bool(Content &)> &change);

    QString m_path;
    platform::FileAccess m_access;
    QString m_lastError;
};
