#pragma once

#include <QString>

namespace platform {

// The stand-in for a Windows named mutex that partner programs use to see each other:
// a lock file "<name>.lock" in the runtime folder (runtimeFolder()). A holder keeps a
// shared flock on it for as long as it holds the mutex; several holders may hold it at
// once, as several owners may open one named mutex. The lock ends with the holder's
// process, also when it dies; the file stays behind and means nothing then.
//
// The lock belongs to the open file, not to the process: a test can hold a mutex and
// ask whether it exists within one process. Child processes do not inherit it.
class NamedMutex {
public:
    NamedMutex() = default;
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    // Creates the lock file when it is missing and holds the mutex until release() or
    // destruction; a mutex held already is released first. False when the name is empty
    // or holds a "/", or the lock file cannot be made or locked.
    [[nodiscard]] bool create(const QString &name);
    // Holds the mutex alone: an exclusive lock on the lock file, taken without waiting,
    // for a thing that only one holder at a time may do. False when another open file
    // (of this or another process) holds the name, or on the reasons of create. A mutex
    // held already is released first.
    [[nodiscard]] bool tryCreateExclusive(const QString &name);
    void release();
    [[nodiscard]] bool isHeld() const { return m_fd >= 0; }

    // True when some open file (of this or another process) holds the mutex of that name.
    [[nodiscard]] static bool exists(const QString &name);

    // The lock file of a name.
    [[nodiscard]] static QString lockPath(const QString &name);

private:
    // Opens the lock file and flocks it with the operation.
    [[nodiscard]] bool lock(const QString &name, int operation);

    int m_fd = -1;
};

} // namespace platform
