#pragma once

#include <QByteArray>
#include <QString>

// Small helpers of the platform layer's file code around POSIX calls. For the platform
// layer's own sources; the layers above use the classes that these serve.

namespace platform {

// How often a lock on a file is taken anew when a process deleted or replaced the file
// between our open and our lock: this many rounds mean something keeps replacing it.
constexpr int kMaxLockRounds = 20;

// Closes the descriptor at the end of the scope.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor();
};

// flock, repeated while a signal interrupts it; 0, or -1 with errno set.
int flockRetrying(int fd, int operation);

// The folder part of a path ("." for a bare name, "/" for a name in the root).
[[nodiscard]] QByteArray folderOf(const QByteArray &path);

// Sets *error (when given) to the thing that failed and the text of errno; false.
bool failWithErrno(QString *error, const QString &what);

} // namespace platform
