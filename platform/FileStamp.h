#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct stat;

namespace platform {

// Which version of a file lies on the disk. replaceFile puts every new version down as a
// new file, so a save by another program shows as another file (device and inode); a
// file written in place shows by its size or its modification time.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The stamp of the file a path names, links followed; none when there is none.
[[nodiscard]] std::optional<FileStamp> fileStamp(const QString &path);
// The stamp of a file from its status.
[[nodiscard]] FileStamp fileStamp(const struct stat &status);

} // namespace platform
