#pragma once

#include "FileStamp.h"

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
//
// A path that is a symbolic link (also one link to another) stays a link: the file it
// leads to is replaced, in that file's folder, or created when it does not exist yet.
// Links, those of the folders on the way too, are followed only by the rule of
// resolveWritePath (WriteLinks.h): for another user's link nothing is written, and
// *error names the link.
//
// The new file is never more open than it ends up, from its first system call on: a new
// file gets the usual mode (0666 narrowed by the umask) or owner-only with
// FileAccess::OwnerOnly; a file that keeps the permissions of the one it replaces is
// owner-only until its content is complete and gets them only then.
//
// The temporary file is the target's name followed by ".tmp" and up to eight hex digits
// (of a name too long for that, as much of its beginning as the folder's longest name
// leaves room for); its writer holds a lock on it until it is renamed or removed. Such
// files that a writer killed on the way left behind (no lock held on them) are removed
// when the same file is replaced next; the temporary file of a save running in another
// program meanwhile is left alone.
//
// *written receives the stamp of the new file (fileStamp of the path right after).
[[nodiscard]] bool replaceFile(const QString &path, QByteArrayView data, FileAccess access = FileAccess::Keep,
                               QString *error = nullptr, FileStamp *written = nullptr);

// True when replaceFile could write the file now: the links on the way to it are
// followed by the rule, its folder is writable, and the file is missing or a regular file
// with write permission. Nothing is created or changed.
[[nodiscard]] bool canReplaceFile(const QString &path);

} // namespace platform
