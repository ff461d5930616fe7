#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace platform {

// The text entries of a version resource (VS_VERSIONINFO).
struct PeVersion {
    struct StringTable {
        QString block; // eight hexadecimal digits: language and code page
        QList<QPair<QString, QString>> values;
    };

    // The translation table, in file order: each entry is the language identifier in
    // its low word and the code page in its high word.
    QList<quint32> translations;
    QList<StringTable> tables;

    // The value of a key in the string table of a block, both names compared without
    // regard to case as the Windows version functions do; nothing when either is missing.
    [[nodiscard]] std::optional<QString> value(const QString &block, const QString &key) const;
};

// A PE file (a Windows program or library) read directly from its bytes, without
// loading it: the resource directory, the string tables (RT_STRING) and the version
// resource (RT_VERSION). This stands in for LoadLibrary with LoadString and for the
// version functions, so language modules made for Windows work unchanged.
//
// Every offset in the file is checked before it is used: a damaged or foreign file
// yields "no text" or "no version resource", never a read outside the file.
class PeDatei {
public:
    // Files up to this size are read; a larger one is not taken as a module.
    static constexpr qint64 kMaxSize = 256 * 1024 * 1024;

    // Reads a file; nothing when it cannot be read or holds no PE image.
    static std::optional<PeDatei> open(const QString &path);
    static std::optional<PeDatei> fromBytes(QByteArray data);

    // Text n of the string tables (entry n mod 16 of block n div 16 + 1), as a
    // Windows-1252 text: characters outside the set become '?', as LoadStringA gives
    // them. Nothing when the module has no such entry; an empty entry gives an empty text.
    [[nodiscard]] std::optional<QString> string(quint16 id) const;

    // The version resource; nothing when the file has none or it is damaged before its
    // first entry. Texts are converted to Windows-1252 as the A functions give them.
    [[nodiscard]] std::optional<PeVersion> version() const;

private:
    struct Section {
        quint32 virtualAddress;
        quint32 virtualSize;
        quint32 rawSize;
        quint32 rawOffset;
    };

    explicit PeDatei(QByteArray data) : m_data(std::move(data)) {}
    bool parseHeaders();
    // The file offset of size bytes at a relative virtual address, when all of them lie
    // in the raw data of one section.
    [[nodiscard]] std::optional<qint64> fileOffset(quint32 rva, quint32 size) const;
    // The data of the first resource of a type and id (any id when id is empty), in the
    // first language listed.
    [[nodiscard]] std::optional<QByteArray> resource(quint16 type, std::optional<quint16> id) const;

    QByteArray m_data;
    QList<Section> m_sections;
    quint32 m_resourceRva = 0;
};

} // namespace platform
