/*
 * Maps Linux error numbers onto the viewer's Windows-style codes, and throws the viewer's I/O
 * error with the message that belongs to its code.
 */
#include "ViewerIOError.h"

#include <cerrno>

int ViewerIOCode(int errnoWert)
{
    switch (errnoWert) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
        return 5;
    case EIO:
        // EIO becomes the read error code, which has no text of its own and so gets the generic
        // message with its number.
        return kViewerLesefehler;
    default:
        return errnoWert;
    }
}

namespace {

QString ViewerIOText(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("Viewer: file not found");
    case 3:
        return QStringLiteral("Viewer: path not found or invalid file name");
    case 4:
        return QStringLiteral("Viewer: too many open files");
    case 5:
        return QStringLiteral("Viewer: file access denied");
    default:
        return QStringLiteral("Viewer triggered I/O error %1").arg(code);
    }
}

} // namespace

void RaiseViewerIOError(int code)
{
    throw EFehler(ViewerIOText(code), code);
}
