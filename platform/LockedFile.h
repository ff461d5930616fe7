#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// A file that several processes update in place (the ring log), opened for reading and
// writing under an exclusive advisory lock (flock). The lock belongs to this open file:
// two LockedFile objects exclude each other even within one process, and the lock ends
// when the file is closed or the process dies. Child processes do not inherit it.
//
// Every reader and writer of such a file must go through this class; a program that
// opens the file otherwise is not held back.
class LockedFile {
public:
    enum class Create { No, IfMissing };
    enum class Result { Ok, OpenFailed, LockFailed };

    LockedFile() = default;
    ~LockedFile();
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // Opens the file (creating an empty one when asked to) and waits up to about waitMs
    // for the lock. Links on the way are followed by the rule of resolveWritePath
    // (WriteLinks.h); another user's link is not, and the open fails. Once locked, the file is checked to be still the one that the path
    // names: another process may have deleted or replaced it while this one waited, and
    // then the path is opened afresh. An open file is closed first.
    [[nodiscard]] Result open(const QString &path, Create create, int waitMs = 5000);
    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }

    // The size in bytes; -1 when the file is not open or cannot be examined.
    [[nodiscard]] qint64 size() const;
    // Reads exactly size bytes at the offset; false on an error or a short read (also
    // when the file ends before offset + size), and *out is then empty.
    [[nodiscard]] bool readAt(qint64 offset, qint64 size, QByteArray *out) const;
    // Writes all bytes at the offset, extending the file when needed.
    [[nodiscard]] bool writeAt(qint64 offset, QByteArrayView data);
    // Closes the file and with it the lock; false when the file was not open or closing
    // reported an error.
    bool close();

private:
    int m_fd = -1;
};

// The exclusive lock under which a file is checked and then replaced (replaceFile): two
// programs that save one file hold it in turn, so that neither passes its "changed
// meanwhile?" check while the other is between its own check and its rename, and a
// read-change-write never starts from a version that another writer is replacing.
//
// The lock lies on the file that the path names (links followed by the rule of
// resolveWritePath, as replaceFile follows them), or on its folder while
// there is no such file. A rename puts a new file in place, so a holder checks after
// locking that the path still names the file it locked (and still names none, for the
// folder) and else locks anew. Readers take no lock: they see the old file or the new one,
// whole. Two ReplaceLock objects exclude each other also within one process, so a holder
// must not lock the same file again.
class ReplaceLock {
public:
    // How long lock() waits by default: a save holds the lock for the time of one write.
    static constexpr int DefaultWaitMs = 10000;

    ReplaceLock() = default;
    ~ReplaceLock();
    ReplaceLock(const ReplaceLock &) = delete;
    ReplaceLock &operator=(const ReplaceLock &) = delete;

    // Waits up to about waitMs for the lock. False when another holder keeps it longer.
    // Where no lock can be had at all (a folder that cannot be opened, a file system
    // without locks) the result is true with nothing held: the replacement then fails or
    // succeeds as it would without the lock. A lock held already is let go first.
    [[nodiscard]] bool lock(const QString &path, int waitMs = DefaultWaitMs);
    // True while a lock is held.
    [[nodiscard]] bool isLocked() const { return m_fd >= 0; }
    void unlock();

private:
    int m_fd = -1;
};

} // namespace platform
