#pragma once

#include <QByteArray>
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

enum class Links { Follow, NoFollow };

// True when the path names the open file now (the same device and inode): a file deleted,
// renamed away or replaced since it was opened is no longer at its path. With
// Links::NoFollow a symbolic link at the path is a file of its own, never the open one.
[[nodiscard]] bool openFileIsAt(int fd, const QByteArray &path, Links links);

} // namespace platform
