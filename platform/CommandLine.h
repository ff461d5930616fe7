#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Starting programs without a shell: the Windows command-line rules and the program
// lookup that stand in for CreateProcess.
namespace platform {

// The Windows error codes that callers report for a program that could not be started.
inline constexpr quint32 kErrorFileNotFound = 2; // ERROR_FILE_NOT_FOUND
inline constexpr quint32 kErrorAccessDenied = 5; // ERROR_ACCESS_DENIED: not executable
inline constexpr quint32 kErrorGeneral = 31;     // ERROR_GEN_FAILURE: any other failure
inline constexpr quint32 kErrorDirectory = 267;  // ERROR_DIRECTORY: no such working folder

// Splits a command line into arguments as the Windows C runtime does: blanks and tabs
// separate arguments; double quotes group and are removed; inside quotes "" is one
// quote; 2n backslashes before a quote give n backslashes, 2n+1 give n and a literal
// quote; other backslashes are ordinary characters.
QStringList splitCommandLine(QStringView commandLine);

// Whether quoteArgument encloses an argument that needs no quotes.
enum class Quotes {
    AsNeeded,
    Always
};

// One argument as a command line holds it, so that splitCommandLine gives it back as it
// is: the one rule for every character that splits or escapes. An argument with a blank,
// a tab or a quote, an empty one, and any with Quotes::Always, is put in double quotes;
// inside them a quote is escaped with a backslash, and the backslashes right before a
// quote, or before the closing quote, are doubled. Other backslashes stay as they are.
QString quoteArgument(const QString &argument, Quotes quotes = Quotes::AsNeeded);

// The command line that splitCommandLine takes apart into exactly these arguments: each
// quoted by quoteArgument, joined by blanks.
QString joinCommandLine(const QStringList &arguments);

// The program file to start for a name: a name with a folder is taken as it is when
// absolute and against the program folder when relative; a bare name is looked up in
// the program folder, then in the folders of PATH - never in the current folder.
// Empty when there is no such file.
QString findProgram(const QString &name);

// A bare program name looked up in the absolute folders of PATH only; empty when none
// holds an executable of that name.
QString findInPath(const QString &name);

} // namespace platform
