#pragma once

#include "Fehler.h"

// The viewer's input/output error. Its code is a Windows system error code, because the
// messages and the codes the operator sees are those of the viewer on Windows:
//   2 "Viewer: file not found", 3 "Viewer: path not found or invalid file name",
//   4 "Viewer: too many open files", 5 "Viewer: file access denied",
//   any other "Viewer triggered I/O error <code>".

// Codes beyond the four with a text of their own.
inline constexpr int kViewerLesefehler = 30;   // the device could not be read
inline constexpr int kViewerDateiende = 38;    // the file ended early: it shrank while shown
inline constexpr int kViewerBelegt = 170;      // another walk over the file runs (ERROR_BUSY)

// The viewer's error code for a Linux error number (errno). Numbers without a Windows
// counterpart pass through unchanged.
int ViewerIOCode(int errnoWert);

// Raises the viewer's input/output error (an EFehler carrying the code).
[[noreturn]] void RaiseViewerIOError(int code);
