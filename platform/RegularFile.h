#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

enum class ReadResult {
    Ok,
    Missing,     // nothing of that name (also a dangling link or a missing folder on the way)
    NotReadable, // not a regular file (a folder, a named pipe, a device, a socket), or
                 // opening or reading failed
};

// Reads the start of a regular file: at most `limit` bytes, so that a reader that accepts
// files of up to n bytes passes n + 1 and learns from the size that the file is longer.
// Links are followed. Whatever is not a regular file is refused at once without being
// read: a named pipe never blocks the caller, and a link to an endless device never
// fills its memory. On any result but Ok, *data is empty. *stamp receives the stamp of
// the file read (on Ok only).
[[nodiscard]] ReadResult readRegularFile(const QString &path, qint64 limit, QByteArray *data,
                                         FileStamp *stamp = nullptr);

} // namespace platform
