#pragma once

#include <QString>

namespace platform {

// The most copies keepCopy makes of one file: the mark alone and then ".2" to this number.
constexpr int MaxKeptCopies = 9;

// Keeps a file as it is, byte for byte, before something replaces it: under the first
// free name of path + mark, path + mark + ".2", ... path + mark + "." + MaxKeptCopies,
// beside the path (a link on the way is followed to the file it leads to, by the rule of
// resolveWritePath: another user's link gives no copy, and *error names it). An existing
// file or folder of such a name is never touched, so an earlier copy stays. The copy is
// a second link to the file where the file system allows one (the replacement puts a new
// file at the path and leaves this one), else a copy of its bytes. A file that has such a
// second link under one of the names already is not kept again: its name is given.
//
// The name of the copy (path + mark ...); empty when none could be made, with the reason
// in *error: every name is taken, the folder refuses a new entry, or a link is refused.
[[nodiscard]] QString keepCopy(const QString &path, const QString &mark, QString *error = nullptr);

} // namespace platform
