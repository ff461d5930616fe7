#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// A lock that one process at a time holds on a folder for as long as it does a thing
// that only one may do there (the automatic schedule of a program folder), taken without
// waiting, and a number that the holder shows on it to the processes that wait (how far
// it has come with that thing).
//
// The lock lies on the folder itself, not on a file in it: a read-only folder offers it,
// nothing is made in the folder, and no user who may enter the folder can take it away
// by replacing or removing a file there (only whoever may rename the folder in its own
// parent could). It is seen by every process that opens the folder, whatever its
// environment or user. It ends with the holder's process, also when that dies, and the
// number shown goes with it.
//
// It is built from record locks of the open folder (open file description locks, which
// neither the lock on a file to be replaced (ReplaceLock, a flock on the folder while
// the file is missing) nor any other lock of the program on the folder interferes
// with): a shared lock on one byte marks the holder, one on another byte a process
// about to take it, and one far beyond them the number shown. Two objects exclude each
// other also within one process. Child processes do not inherit the lock.
class FolderLock {
public:
    enum class Result {
        Held,          // this object holds the lock now
        HeldElsewhere, // another open folder, of this or another process, holds it or is
                       // taking it at this very moment
        Unavailable,   // the folder cannot be opened (missing, not readable) or its file
                       // system keeps no record locks
    };

    // The largest number a holder can show.
    static constexpr qint64 MaxShown = (qint64(1) << 48) - 1;

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Takes the lock on the folder at the path (links followed). A lock held already is
    // released first.
    [[nodiscard]] Result tryHold(const QString &folder);
    void release();
    [[nodiscard]] bool isHeld() const { return m_fd >= 0; }
    // The held folder is still the one its path names: a folder renamed away and
    // replaced by another is not, and the lock excludes nobody who opens the new one.
    [[nodiscard]] bool stillAtPath() const;

    // Shows the number (0 to MaxShown) to the processes that open the folder, in place
    // of the one shown before. False, and nothing shown, when the lock is not held or
    // the number is out of range.
    bool show(qint64 number);
    // The number that the holder of the folder's lock shows; none when no other open
    // folder shows one (nobody holds the lock, its holder shows none, or the folder
    // cannot be opened).
    [[nodiscard]] static std::optional<qint64> shown(const QString &folder);

private:
    int m_fd = -1;
    QByteArray m_path;
    std::optional<qint64> m_shown;
};

} // namespace platform
