/*
 * Parses a PE image held in memory. parseHeaders checks the MZ and PE signatures and reads the
 * resource RVA and the section table; fileOffset then maps RVAs to file offsets through the
 * sections. resource walks the three directory levels (type, id, language) to a data entry. string
 * and version decode RT_STRING blocks and the VS_VERSION_INFO tree on top of it. All reads go
 * through Bytes, which gives nothing outside the buffer.
 */
#include "PeDatei.h"

#include "RegularFile.h"
#include "Win1252.h"

#include <QFile>
#include <QtEndian>

namespace platform {
namespace {

constexpr quint16 kRtString = 6;
constexpr quint16 kRtVersion = 16;
constexpr int kResourceDirectory = 2;
constexpr quint32 kHighBit = 0x80000000u;
// The Windows loader takes no image with more sections; the limit also bounds the work
// that a damaged section table can cause.
constexpr int kMaxSections = 96;

// Bounds-checked little-endian reads from a byte view; offsets are 64-bit so that
// sums of file values cannot wrap.
struct Bytes {
    QByteArrayView v;

    // Written as at <= size - n so that no sum can overflow. Example: size 64, at 60, n 8 gives 60
    // <= 56, which is false.
    [[nodiscard]] bool has(qint64 at, qint64 n) const { return at >= 0 && n >= 0 && at <= v.size() - n; }
    [[nodiscard]] std::optional<quint16> u16(qint64 at) const
    {
        if (!has(at, 2))
            return std::nullopt;
        return qFromLittleEndian<quint16>(v.data() + at);
    }
    [[nodiscard]] std::optional<quint32> u32(qint64 at) const
    {
        if (!has(at, 4))
            return std::nullopt;
        return qFromLittleEndian<quint32>(v.data() + at);
    }
};

QString ansi(const QString &text)
{
    // A round trip through Windows-1252, so characters outside the code page come back as
    // fromUnicode maps them.
    return win1252::toUnicode(win1252::fromUnicode(text));
}

// UTF-16 text of n code units at an offset.
QString utf16(Bytes b, qint64 at, qint64 units)
{
    // Its caller checks the whole range first, so each dereference of u16 holds a value.
    QString s(units, Qt::Uninitialized);
    for (qint64 i = 0; i < units; ++i)
        s[i] = QChar(*b.u16(at + 2 * i));
    return s;
}

// A zero-ended UTF-16 text that starts at an offset and must end before a limit; the
// offset behind its zero is returned in *next.
std::optional<QString> utf16z(Bytes b, qint64 at, qint64 end, qint64 *next)
{
    QString s;
    // Stops at end, so a key without its zero inside the block gives nothing.
    for (qint64 p = at; p + 2 <= end; p += 2) {
        const auto c = b.u16(p);
        if (!c)
            return std::nullopt;
        if (*c == 0) {
            *next = p + 2;
            return s;
        }
        s.append(QChar(*c));
    }
    return std::nullopt;
}

qint64 align4(qint64 offset)
{
    return (offset + 3) & ~qint64(3);
}

// One entry of a version resource: a header (length, value length, type), a
// zero-ended key, the value and the children, each part aligned to 4 bytes from the
// start of the resource.
struct VersionBlock {
    QString key;
    quint16 valueLength = 0;
    quint16 type = 0;
    qint64 valueStart = 0;
    qint64 childrenStart = 0;
    qint64 end = 0;
};

std::optional<VersionBlock> versionBlock(Bytes b, qint64 at, qint64 limit)
{
    const auto length = b.u16(at);
    const auto valueLength = b.u16(at + 2);
    const auto type = b.u16(at + 4);
    // A length under 6 cannot hold the header, and a block must not run past its parent's end.
    if (!length || !valueLength || !type || *length < 6 || at + *length > limit)
        return std::nullopt;
    VersionBlock blk;
    blk.end = at + *length;
    blk.valueLength = *valueLength;
    blk.type = *type;
    qint64 afterKey = 0;
    const auto key = utf16z(b, at + 6, blk.end, &afterKey);
    if (!key)
        return std::nullopt;
    blk.key = *key;
    // Both starts are capped at the block's end, so a too-large value length cannot move the
    // children outside the block. Example: the key ends at 38, the value starts at 40, and a
    // binary value length of 52 puts the children at 92.
    blk.valueStart = std::min(align4(afterKey), blk.end);
    // Text values count their length in characters, binary values in bytes.
    const qint64 valueBytes = blk.type == 1 ? 2 * qint64(blk.valueLength) : blk.valueLength;
    blk.childrenStart = std::min(align4(blk.valueStart + valueBytes), blk.end);
    return blk;
}

// Calls f for each child block of a block, in order, until a damaged one.
template <typename F>
void forEachChild(Bytes b, const VersionBlock &parent, F f)
{
    qint64 at = parent.childrenStart;
    // 6 bytes is the smallest header, so a gap too small for one ends the walk.
    while (at + 6 <= parent.end) {
        const auto child = versionBlock(b, at, parent.end);
        if (!child)
            return;
        f(*child);
        at = align4(child->end);
    }
}

bool sameName(const QString &a, const QString &b)
{
    return win1252::upper(a) == win1252::upper(b);
}

} // namespace

std::optional<QString> PeVersion::value(const QString &block, const QString &key) const
{
    // The first table whose block matches and that holds the key wins. A matching block without
    // the key lets later tables with the same block be searched.
    for (const StringTable &t : tables) {
        if (!sameName(t.block, block))
            continue;
        for (const auto &[k, v] : t.values) {
            if (sameName(k, key))
                return v;
        }
    }
    return std::nullopt;
}

std::optional<PeDatei> PeDatei::open(const QString &path)
{
    QByteArray inhalt;
    // Reading one byte past the limit tells a file of exactly the limit from a larger one.
    if (readRegularFile(path, kMaxSize + 1, &inhalt) != ReadResult::Ok || inhalt.size() > kMaxSize)
        return std::nullopt;
    return fromBytes(inhalt);
}

std::optional<PeDatei> PeDatei::fromBytes(QByteArray data)
{
    PeDatei pe(std::move(data));
    if (!pe.parseHeaders())
        return std::nullopt;
    return pe;
}

bool PeDatei::parseHeaders()
{
    const Bytes b{m_data};
    if (!b.has(0, 64) || m_data.at(0) != 'M' || m_data.at(1) != 'Z')
        return false;
    const qint64 pe = *b.u32(0x3C);
    if (!b.has(pe, 24) || QByteArrayView(m_data).sliced(pe, 4) != QByteArrayView("PE\0\0", 4))
        return false;
    const qint64 coff = pe + 4;
    const quint16 sectionCount = *b.u16(coff + 2);
    const quint16 optionalSize = *b.u16(coff + 16);
    const qint64 optional = coff + 20;
    const auto magic = b.u16(optional);
    if (!magic)
        return false;
    qint64 countAt = 0;
    if (*magic == 0x10B)
        countAt = 92; // PE32
    else if (*magic == 0x20B)
        countAt = 108; // PE32+
    else
        return false;
    const auto dirCount = b.u32(optional + countAt);
    // The count field must lie within the optional header as that header's own size declares.
    if (!dirCount || countAt + 4 > optionalSize)
        return false;
    const qint64 dirAt = optional + countAt + 4 + 8 * kResourceDirectory;
    // The resource entry is data directory index 2, 8 bytes per entry. It is used only when the
    // count lists it and it lies inside the optional header; otherwise m_resourceRva stays 0 and
    // resource() gives nothing.
    if (*dirCount > kResourceDirectory && dirAt + 8 <= optional + optionalSize)
        m_resourceRva = b.u32(dirAt).value_or(0);

    const qint64 table = optional + optionalSize;
    // One bounds check covers all 40-byte entries, so the unchecked reads below stay inside.
    if (sectionCount > kMaxSections || !b.has(table, 40 * qint64(sectionCount)))
        return false;
    for (int i = 0; i < sectionCount; ++i) {
        const qint64 s = table + 40 * i;
        // In the file, the fields lie as virtual size, virtual address, raw size, raw offset. They
        // are reordered here to match Section.
        m_sections.append({*b.u32(s + 12), *b.u32(s + 8), *b.u32(s + 16), *b.u32(s + 20)});
    }
    return true;
}

std::optional<qint64> PeDatei::fileOffset(quint32 rva, quint32 size) const
{
    for (const Section &s : m_sections) {
        const qint64 start = s.virtualAddress;
        // A section is found by the larger of its two sizes, but the bytes must lie in its raw
        // data. An RVA in the tail beyond the raw data gives nothing.
        const qint64 extent = std::max(s.virtualSize, s.rawSize);
        if (rva < start || rva >= start + extent)
            continue;
        const qint64 inSection = rva - start;
        if (inSection + size > s.rawSize)
            return std::nullopt;
        const qint64 at = qint64(s.rawOffset) + inSection;
        if (!Bytes{m_data}.has(at, size))
            return std::nullopt;
        return at;
    }
    return std::nullopt;
}

std::optional<QByteArray> PeDatei::resource(quint16 type, std::optional<quint16> id) const
{
    if (m_resourceRva == 0)
        return std::nullopt;
    const Bytes b{m_data};

    // The entry of a directory (at an offset from the resource root) whose id matches,
    // or its first entry when any id will do. Gives the entry's second word.
    auto find = [&](quint32 dirOffset, std::optional<quint16> wanted) -> std::optional<quint32> {
        // Computed in 64 bits and checked, so a large offset cannot wrap around to a low address.
        const qint64 rva = qint64(m_resourceRva) + dirOffset;
        if (rva > 0xFFFFFFFF)
            return std::nullopt;
        const auto dir = fileOffset(quint32(rva), 16);
        if (!dir)
            return std::nullopt;
        // Named entries and id entries are counted together, and fileOffset checks each 8-byte
        // entry before it is read.
        const int count = *b.u16(*dir + 12) + *b.u16(*dir + 14);
        for (int i = 0; i < count; ++i) {
            const auto entry = fileOffset(quint32(rva + 16 + 8 * i), 8);
            if (!entry)
                return std::nullopt;
            const quint32 name = *b.u32(*entry);
            // A high bit in the name word marks a name given by string, so such an entry never
            // matches an id.
            if (!wanted || (!(name & kHighBit) && name == *wanted))
                return *b.u32(*entry + 4);
        }
        return std::nullopt;
    };
    auto subdirectory = [](std::optional<quint32> entry) -> std::optional<quint32> {
        // A high bit in the second word marks a subdirectory, and the lower bits give its offset
        // from the resource root.
        if (!entry || !(*entry & kHighBit))
            return std::nullopt;
        return *entry & ~kHighBit;
    };

    const auto names = subdirectory(find(0, type));
    const auto languages = names ? subdirectory(find(*names, id)) : std::nullopt;
    const auto leaf = languages ? find(*languages, std::nullopt) : std::nullopt;
    // The leaf must be a data entry, not another directory.
    if (!leaf || (*leaf & kHighBit) || qint64(m_resourceRva) + *leaf > 0xFFFFFFFF)
        return std::nullopt;
    const auto entry = fileOffset(m_resourceRva + *leaf, 16);
    if (!entry)
        return std::nullopt;
    const quint32 dataRva = *b.u32(*entry);
    const quint32 dataSize = *b.u32(*entry + 4);
    const auto data = fileOffset(dataRva, dataSize);
    if (!data)
        return std::nullopt;
    return m_data.mid(*data, dataSize);
}

std::optional<QString> PeDatei::string(quint16 id) const
{
    // Each block holds 16 strings: id 35 lies in block 3 as entry 3.
    const auto block = resource(kRtString, quint16(id / 16 + 1));
    if (!block)
        return std::nullopt;
    const Bytes b{*block};
    qint64 at = 0;
    for (int i = 0; i < 16; ++i) {
        const auto length = b.u16(at);
        // Each entry is a count of UTF-16 units followed by that many units, with no zero. An
        // empty entry still takes its count word.
        if (!length || !b.has(at + 2, 2 * qint64(*length)))
            return std::nullopt;
        if (i == id % 16)
            return ansi(utf16(b, at + 2, *length));
        at += 2 + 2 * qint64(*length);
    }
    return std::nullopt;
}

std::optional<PeVersion> PeDatei::version() const
{
    const auto data = resource(kRtVersion, std::nullopt);
    if (!data)
        return std::nullopt;
    const Bytes b{*data};
    const auto root = versionBlock(b, 0, data->size());
    // A damaged root or another key gives nothing; damage in the children only cuts the lists
    // short.
    if (!root || root->key != QLatin1String("VS_VERSION_INFO"))
        return std::nullopt;

    PeVersion version;
    forEachChild(b, *root, [&](const VersionBlock &info) {
        if (info.key == QLatin1String("StringFileInfo")) {
            forEachChild(b, info, [&](const VersionBlock &table) {
                PeVersion::StringTable t{table.key, {}};
                forEachChild(b, table, [&](const VersionBlock &entry) {
                    // The value runs to its zero or to the end of the entry; writers
                    // disagree on how they count its length.
                    QString value;
                    for (qint64 p = entry.valueStart; p + 2 <= entry.end; p += 2) {
                        const QChar c(*b.u16(p));
                        if (c.isNull())
                            break;
                        value.append(c);
                    }
                    t.values.append({entry.key, ansi(value)});
                });
                version.tables.append(t);
            });
        } else if (info.key == QLatin1String("VarFileInfo")) {
            forEachChild(b, info, [&](const VersionBlock &var) {
                if (!sameName(var.key, QStringLiteral("Translation")))
                    return;
                // Bounded by the value length in bytes and by the block's end; a trailing part
                // under 4 bytes is dropped.
                const qint64 end = std::min<qint64>(var.valueStart + var.valueLength, var.end);
                for (qint64 p = var.valueStart; p + 4 <= end; p += 4)
                    version.translations.append(*b.u32(p));
            });
        }
    });
    return version;
}

} // namespace platform
