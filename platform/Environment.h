#pragma once

#include <QString>

// The folders that stand in for the Windows locations. Each has a default and an
// environment variable that overrides it, so that tests can point every one of them into
// a temporary folder. Folders are returned without a trailing separator, as the Windows
// functions return them; the per-user folders are created on first use.
//
//   program folder      MARVIK_PROGRAMM_DIR, else the folder of the running executable
//   Windows folder      MARVIK_WINDOWS_DIR, else $XDG_DATA_HOME/Marvik
//   temporary folder    QDir::tempPath() (TMPDIR)
//   registry, user      $XDG_CONFIG_HOME/Marvik
//   registry, machine   MARVIK_ETC_DIR, else /etc/Marvik
//   lock files          $XDG_RUNTIME_DIR, else a per-user folder in the temporary folder
//   mail system         MARVIK_SENDMAIL, else /usr/sbin/sendmail
namespace platform {

QString programFolder();
QString windowsFolder();
QString tempFolder();
QString userConfigFolder();
QString machineConfigFolder();
QString runtimeFolder();
QString sendmailProgram();

// The name and version the running program reports ("Dorvant" or "Vistrane",
// "1.x.y.z"). Set once in main(); the version defaults to the build's.
void setProgramName(const QString &name);
QString programName();
QString programVersion();

// The executable of the running program: program folder + its file name in lower case.
QString programFile();

// The program INI file: program folder + programName() + ".INI".
QString programIniPath();

// Creates a folder (and its parents) if it does not exist, each owner-only from its
// creation on; links on the way are followed by the rule of resolveWritePath
// (WriteLinks.h). False when that fails or a link is refused.
bool ensurePrivateFolder(const QString &path);

// The running user's own folder inside the temporary folder: temporary folder +
// "/marvik-" + the user id, created with owner-only access. Empty when that name is
// taken by a link, by something other than a folder, or by a folder of another user:
// files there could have been planted by someone else.
QString privateTempFolder();

} // namespace platform
