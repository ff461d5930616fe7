#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A lock that one process at a time holds for as long as it does a thing only one may do
// (the automatic schedule of a program folder): an exclusive flock on a lock file, taken
// without waiting. It is seen by every process that opens that file, whatever its
// environment, also one of another user: a file that may not be written is locked open
// for reading only, and the file this class makes can be read by everyone who may enter
// its folder. The lock ends with the holder's process, also when it dies; the file stays
// behind and means nothing then.
//
// The lock belongs to the open file: two objects exclude each other also within one
// process. Child processes do not inherit it.
class ExclusiveLock {
public:
    enum class Result {
        Held,          // this object holds the lock now
        HeldElsewhere, // another open file, of this or another process, holds it
        Unavailable,   // the file can be neither made nor opened (a read-only folder, no
                       // access), or the name is taken by something that is no regular
                       // file (a folder, a pipe, a symbolic link)
    };

    ExclusiveLock() = default;
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;

    // Takes the lock on the file at the path, making the file when it is missing. A lock
    // held already is released first. Once locked, the file is checked to be still the
    // one the path names: a file deleted or replaced meanwhile is opened afresh.
    [[nodiscard]] Result tryHold(const QString &path);
    void release();
    [[nodiscard]] bool isHeld() const { return m_fd >= 0; }
    // The held file is still the one its path names. A file deleted or replaced under the
    // holder excludes nobody any more: another process makes a new one and locks that.
    [[nodiscard]] bool stillAtPath() const;

private:
    int m_fd = -1;
    QByteArray m_path;
};

} // namespace platform
