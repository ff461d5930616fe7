#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

enum class FileAccess {
    Keep,      // an existing file keeps its permissions; a new one gets the usual ones
    OwnerOnly, // read and write for the owner only (files that hold a password)
};

// Replaces the content of a file: the data goes to a temporary file in the same folder,
// which is flushed and then renamed over the old file. On any failure the old file is
// left as it was and false is returned with a reason in *error. An existing file that
// is not writable is not replaced, as a write into it would fail.
[[nodiscard]] bool replaceFile(const QString &path, QByteArrayView data,
                               FileAccess access = FileAccess::Keep, QString *error = nullptr);

// True when replaceFile could write the file now: its folder is writable, and the file
// is missing or a regular file with write permission. Nothing is created or changed.
[[nodiscard]] bool canReplaceFile(const QString &path);

} // namespace platform
