#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The shell's "Open" on a document: the freedesktop association, looked up in-process
// (no xdg-open, which needs a desktop session).
//   1. The document's MIME type from the MIME database (name and content).
//   2. The default application of that type, else of its parent types: the first
//      installed desktop file named under [Default Applications], then under [Added
//      Associations], of the mimeapps.list files in the user's and the system's
//      configuration folders and then in the applications folders of the data folders.
//   3. The desktop file's Exec line, split by its quoting rules; the document is one
//      argument in place of %f, %F, %u or %U (appended when there is none), other field
//      codes are dropped. The program is looked up in PATH.
namespace platform {

struct Association {
    QString program; // the full path of the program
    QStringList arguments;
    QString icon; // the desktop file's Icon: a name in the icon theme, an absolute file or empty
};

std::optional<Association> findAssociation(const QString &document);

// The program, arguments and icon of a launcher (an application's desktop file) by the
// rules of step 3, without a document: the field codes are dropped. Nothing when the
// file is no usable application or its program cannot be found.
std::optional<Association> readLauncher(const QString &desktopFile);

// Opens the document with its associated program without waiting, as ShellExecute
// does: a value above 32 when the program was started; otherwise 2 for a document that
// does not exist, 31 for a document without association (SE_ERR_NOASSOC), 5 when the
// program could not be started.
int shellOpen(const QString &document);

} // namespace platform
