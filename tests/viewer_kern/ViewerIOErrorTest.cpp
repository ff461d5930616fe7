/*
 * Checks that ViewerIOCode turns Linux errno values into the viewer's own error codes, and that
 * RaiseViewerIOError then throws an EFehler carrying that code and its message. Several errno
 * values share one code and one text. Codes without a named message get a generic text that ends
 * with the number. ESPIPE is expected to come back as its own value.
 */
#include "ViewerIOError.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(ViewerIOError, LinuxFehlerWerdenZuDenCodesUndTextenDesViewers)
{
    const struct {
        int errnoWert;
        int code;
        const char *text;
    } kFaelle[] = {
        {ENOENT, 2, "Viewer: file not found"},
        {ENOTDIR, 3, "Viewer: path not found or invalid file name"},
        {ENAMETOOLONG, 3, "Viewer: path not found or invalid file name"},
        {ELOOP, 3, "Viewer: path not found or invalid file name"},
        {EMFILE, 4, "Viewer: too many open files"},
        {ENFILE, 4, "Viewer: too many open files"},
        {EACCES, 5, "Viewer: file access denied"},
        {EPERM, 5, "Viewer: file access denied"},
        {EISDIR, 5, "Viewer: file access denied"},
        {EIO, 30, "Viewer triggered I/O error 30"},
        {ESPIPE, ESPIPE, "Viewer triggered I/O error 29"},
    };
    for (const auto &fall : kFaelle) {
        const int code = ViewerIOCode(fall.errnoWert);
        EXPECT_EQ(code, fall.code) << fall.errnoWert;
        try {
            RaiseViewerIOError(code);
        } catch (const EFehler &fehler) {
            EXPECT_EQ(fehler.code(), fall.code);
            EXPECT_EQ(fehler.text(), QString::fromLatin1(fall.text));
        }
    }
}
