/*
 * Reads and edits an INI file as a list of raw byte lines. load() reads the whole regular file
 * into a Content, splitting it at LF, dropping a CR before it, and noting the line end and whether
 * the file ends with one. Each reader calls load() afresh and finds sections and keys by comparing
 * names folded with fold(). Each writer goes through update(), which takes the file's ReplaceLock,
 * loads the file, lets a lambda change the lines and saves only when the lambda reports a change.
 * save() rebuilds the bytes, refuses unreadable content, keeps a copy of an oversized file first
 * and hands the bytes to platform::replaceFile.
 */
#include "IniFile.h"

#include "KeepCopy.h"
#include "LockedFile.h"
#include "RegularFile.h"
#include "Win1252.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

// eol and finalNewline let save() give back the loaded bytes for unchanged lines: "a\r\nb" loads
// as lines "a" and "b" with eol "\r\n" and finalNewline false, and saves as the same bytes.
struct IniFile::Content {
    QList<QByteArray> lines; // without their line ends
    QByteArray eol = "\n";
    bool finalNewline = true;
    enum class State {
        Read,       // the file's lines (none for a missing or empty file)
        Unreadable, // the file exists but could not be read: never written
        TooLarge,   // larger than MaxSize: not read, kept before it is written anew
    } state = State::Read;
};

namespace {

// Only space and tab are blanks here, so any other byte at the edge of a name or value stays part
// of it.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(QByteArrayView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b).toByteArray();
}

// Both sides of every comparison are folded, so "  mail " and "MAIL" name the same section or key.
QString fold(const QString &name)
{
    return win1252::upper(name.trimmed());
}

// The section name of a header line "[name]", or nothing for any other line.
std::optional<QString> sectionName(const QByteArray &line)
{
    const QByteArray t = trimmed(line);
    if (!t.startsWith('['))
        return std::nullopt;
    // A header without ']' takes the rest of the line, and text after ']' is ignored: "[Mail" and
    // "[Mail] x" both name "Mail".
    qsizetype end = t.indexOf(']');
    if (end < 0)
        end = t.size();
    return win1252::toUnicode(trimmed(QByteArrayView(t).sliced(1, end - 1)));
}

struct KeyLine {
    QString key;
    QString value;
};

// The key and value of a "key=value" line; comments and lines without "=" have none.
std::optional<KeyLine> keyLine(const QByteArray &line)
{
    const QByteArray t = trimmed(line);
    // A ';' starts a comment only at the start of the trimmed line; a line starting with '[' is a
    // header even when it holds '=', so "[a=b" is never a key.
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('['))
        return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    QByteArray value = trimmed(QByteArrayView(t).sliced(eq + 1));
    // Quotes go only when the same quote opens and closes a value of two bytes or more: "\"x\""
    // gives x, while "\"x'" and a lone "\"" stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return KeyLine{win1252::toUnicode(trimmed(QByteArrayView(t).first(eq))), win1252::toUnicode(value)};
}

struct Range {
    // header -1 means the section was not found; end is exclusive, either the next header or the
    // line count.
    qsizetype header = -1; // line of the section header
    qsizetype end = -1;    // first line after the section
};

Range findSection(const QList<QByteArray> &lines, const QString &section)
{
    const QString wanted = fold(section);
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name)
            continue;
        // Only the first matching section counts: the next header after it ends the scan, so a
        // later copy of the section is never reached.
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (fold(*name) == wanted)
            r.header = i;
    }
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

qsizetype findKey(const QList<QByteArray> &lines, const Range &r, const QString &key)
{
    const QString wanted = fold(key);
    // Scans only the lines of the range and returns the first matching key, so later duplicates
    // are ignored.
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const auto kl = keyLine(lines[i]);
        if (kl && fold(kl->key) == wanted)
            return i;
    }
    return -1;
}

// The line of the key in the section; -1 when the section or the key is missing.
qsizetype keyIndex(const QList<QByteArray> &lines, const QString &section, const QString &key)
{
    const Range r = findSection(lines, section);
    return r.header < 0 ? -1 : findKey(lines, r, key);
}

// A value with a line break would end its line and could forge further keys.
QByteArray lineFor(const QString &key, const QString &value)
{
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    return win1252::fromUnicode(key) + '=' + win1252::fromUnicode(v);
}

void setKey(QList<QByteArray> &lines, const QString &section, const QString &key,
            const QString &value)
{
    Range r = findSection(lines, section);
    // A missing section is appended with its key at the end of the file.
    if (r.header < 0) {
        lines.append('[' + win1252::fromUnicode(section) + ']');
        lines.append(lineFor(key, value));
        return;
    }
    const qsizetype at = findKey(lines, r, key);
    if (at >= 0) {
        lines[at] = lineFor(key, value);
        return;
    }
    // A new key goes behind the last non-empty line of its section.
    qsizetype insert = r.end;
    while (insert > r.header + 1 && trimmed(lines[insert - 1]).isEmpty())
        --insert;
    lines.insert(insert, lineFor(key, value));
}

} // namespace

IniFile::IniFile(QString path, platform::FileAccess access)
    : m_path(std::move(path)), m_access(access)
{
}

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

IniFile::Content IniFile::load() const
{
    Content c;
    // Only a regular file is read: a named pipe or a device in its place counts as a
    // file that cannot be read (and so is never overwritten).
    QByteArray all;
    // At most MaxSize + 1 bytes are read, enough to tell that a file is too large without reading
    // all of it.
    switch (platform::readRegularFile(m_path, MaxSize + 1, &all)) {
    case platform::ReadResult::Ok: break;
    case platform::ReadResult::Missing: return c;
    case platform::ReadResult::NotReadable:
        c.state = Content::State::Unreadable;
        return c;
    }
    if (all.size() > MaxSize) {
        c.state = Content::State::TooLarge;
        return c;
    }
    if (all.isEmpty())
        return c;
    // The line end is judged by the first line alone; firstLf > 0 keeps the index at firstLf - 1
    // valid.
    const qsizetype firstLf = all.indexOf('\n');
    if (firstLf > 0 && all[firstLf - 1] == '\r')
        c.eol = "\r\n";
    c.finalNewline = all.endsWith('\n');
    QByteArrayView rest(all);
    // A last line without LF is still kept, and a final LF adds no empty line: "a\nb\n" gives "a"
    // and "b".
    while (!rest.isEmpty()) {
        qsizetype lf = rest.indexOf('\n');
        QByteArrayView line = lf < 0 ? rest : rest.first(lf);
        if (line.endsWith('\r'))
            line.chop(1);
        c.lines.append(line.toByteArray());
        rest = lf < 0 ? QByteArrayView() : rest.sliced(lf + 1);
    }
    return c;
}

bool IniFile::save(const Content &c)
{
    if (c.state == Content::State::Unreadable) {
        m_lastError = m_path + QStringLiteral(": cannot be read");
        return false;
    }
    if (c.state == Content::State::TooLarge) {
        QString error;
        // Content of a too-large file has no lines, so after the copy is kept the file is written
        // anew with the changed keys only.
        if (platform::keepCopy(m_path, QStringLiteral(".defekt"), &error).isEmpty()) {
            m_lastError = m_path + QStringLiteral(": larger than a settings file, and no copy can be kept: ") + error;
            return false;
        }
    }
    QByteArray out;
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        out += c.lines[i];
        // Every line but the last is followed by eol, and the last one only when finalNewline is
        // set.
        if (i + 1 < c.lines.size() || c.finalNewline)
            out += c.eol;
    }
    // A write must not make the file one that the next read takes for damaged.
    if (out.size() > MaxSize) {
        m_lastError = m_path + QStringLiteral(": would grow beyond the size of a settings file");
        return false;
    }
    QString error;
    if (!platform::replaceFile(m_path, out, m_access, &error)) {
        m_lastError = error;
        return false;
    }
    m_lastError.clear();
    return true;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Content c = load();
    const qsizetype at = keyIndex(c.lines, section, key);
    // The line was found by keyLine matching, so parsing it again yields a value.
    return at < 0 ? defaultValue : keyLine(c.lines[at])->value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key).trimmed();
    bool ok = false;
    int value = 0;
    // "$1F" and "0x1f" both give 31; an empty string (missing key), trailing text or a value
    // beyond int makes toInt fail and gives the default.
    if (text.startsWith(u'$'))
        value = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default travels as 1 or 0, so a missing key or a value that is no number returns
    // defaultValue unchanged.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    return writeSection(section, {{key, value}});
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::update(const std::function<bool(Content &)> &change)
{
    m_lastError.clear();
    // The lock stays held through load() and save() and is released when it goes out of scope, so
    // another writer cannot replace the file between the read and the write.
    platform::ReplaceLock lock;
    if (!lock.lock(m_path)) {
        m_lastError = m_path + QStringLiteral(": locked by another program");
        return false;
    }
    Content c = load();
    // A change that returns false writes nothing and counts as success.
    return !change(c) || save(c);
}

bool IniFile::writeSection(const QString &section, const QList<QPair<QString, QString>> &values)
{
    // Each pair goes through setKey in turn, so a key given twice ends with the later value on one
    // line.
    return update([&](Content &c) {
        for (const auto &[key, value] : values)
            setKey(c.lines, section, key, value);
        // With no values the section is still created (an empty section exists).
        if (findSection(c.lines, section).header < 0)
            c.lines.append('[' + win1252::fromUnicode(section) + ']');
        // After a write the file always ends with a line end.
        if (!c.lines.isEmpty())
            c.finalNewline = true;
        return true;
    });
}

QStringList IniFile::readSections() const
{
    QStringList names;
    const Content c = load();
    for (const QByteArray &line : c.lines) {
        if (const auto name = sectionName(line))
            names.append(*name);
    }
    return names;
}

QStringList IniFile::readSection(const QString &section) const
{
    QStringList keys;
    const Content c = load();
    const Range r = findSection(c.lines, section);
    for (qsizetype i = r.header + 1; r.header >= 0 && i < r.end; ++i) {
        if (const auto kl = keyLine(c.lines[i]))
            keys.append(kl->key);
    }
    return keys;
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    QStringList entries;
    const Content c = load();
    const Range r = findSection(c.lines, section);
    for (qsizetype i = r.header + 1; r.header >= 0 && i < r.end; ++i) {
        if (const auto kl = keyLine(c.lines[i]))
            entries.append(kl->key + u'=' + kl->value);
    }
    return entries;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(load().lines, section).header >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return keyIndex(load().lines, section, key) >= 0;
}

namespace {

// Removes every copy of the section; true when there was one.
bool removeSection(QList<QByteArray> &lines, const QString &section)
{
    bool changed = false;
    // Searches again after each removal, since indices shift and findSection finds only the first
    // copy; it ends when no copy is left.
    for (Range r = findSection(lines, section); r.header >= 0; r = findSection(lines, section)) {
        lines.remove(r.header, r.end - r.header);
        changed = true;
    }
    return changed;
}

} // namespace

bool IniFile::eraseSection(const QString &section)
{
    return update([&](Content &c) { return removeSection(c.lines, section); });
}

bool IniFile::replaceSection(const QString &section, const QList<QPair<QString, QString>> &values)
{
    return update([&](Content &c) {
        const bool erased = removeSection(c.lines, section);
        // With no section to erase and nothing to write, returning false leaves the file
        // untouched.
        if (!erased && values.isEmpty())
            return false;
        for (const auto &[key, value] : values)
            setKey(c.lines, section, key, value);
        if (!c.lines.isEmpty())
            c.finalNewline = true;
        return true;
    });
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    return update([&](Content &c) {
        const qsizetype at = keyIndex(c.lines, section, key);
        if (at < 0)
            return false;
        // Only the first matching key in the first copy of the section is removed; duplicates
        // behind it then become the one that counts.
        c.lines.removeAt(at);
        return true;
    });
}
