#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The rule by which the programs follow symbolic links on the way to a file that they
// write, create, copy or lock: the rule of the kernel's protected_symlinks for sticky
// world-writable folders, applied in every folder, as a folder that a group or several
// copies share is shared as well. A link is followed only when it belongs to the user the
// program runs as, to the owner of the folder that holds it, or to root (who could write
// the file anyway). Another user's link in a folder he may write into would otherwise send
// the user's write onto a file of the user's own, and the kernel's rule is not switched
// on everywhere (nor would it apply where the program reads the link itself).
//
// resolveWritePath resolves every link on the path by that rule, those of the folders on
// the way as well (a relative link counts from its folder, ".." from where the links led).
// Parts from the first one that does not exist on are kept as they are, so a new file in
// a folder that exists resolves to that folder + its name. The result holds no link at
// the moment of the call; a relative path is resolved against the current folder.
//
// False when a link is refused, with errno EACCES and *error naming the link (the path it
// was found at) in a sentence; false with errno ELOOP for too many links, or the errno of
// a link that cannot be read, and *error naming it.
[[nodiscard]] bool resolveWritePath(const QByteArray &path, QByteArray *resolved, QString *error = nullptr);

// The same for a path given as text.
[[nodiscard]] bool resolveWritePath(const QString &path, QString *resolved, QString *error = nullptr);

} // namespace platform
