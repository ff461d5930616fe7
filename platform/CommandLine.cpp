/*
 * Implements the Windows command-line rules and the program lookup with no shell involved.
 * splitCommandLine undoes what quoteArgument produces, joinCommandLine quotes each argument with
 * it, and findProgram falls back on findInPath for a bare name that is not in the program folder.
 */
#include "CommandLine.h"

#include "Environment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QStringList splitCommandLine(QStringView line)
{
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArgument)
                args.append(current);
            current.clear();
            inArgument = false;
            continue;
        }
        // Any character other than a separating blank starts an argument, so a lone pair of quotes
        // gives an empty argument.
        inArgument = true;
        if (c == u'\\') {
            qsizetype n = 0;
            while (i + n < line.size() && line[i + n] == u'\\')
                ++n;
            // Example: three backslashes and a quote give one backslash and a literal quote; two
            // backslashes and a quote give one backslash and open or close the quoting. i ends on
            // the quote, which the loop step then passes over.
            if (i + n < line.size() && line[i + n] == u'"') {
                current.append(QString(n / 2, u'\\'));
                if (n % 2 == 1)
                    current.append(u'"');
                else
                    quoted = !quoted;
                i += n;
            } else {
                current.append(QString(n, u'\\'));
                // Leaves i on the last backslash so that the loop step moves past it.
                i += n - 1;
            }
        } else if (c == u'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                current.append(u'"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else {
            current.append(c);
        }
    }
    if (inArgument)
        args.append(current);
    return args;
}

QString quoteArgument(const QString &argument, Quotes quotes)
{
    if (quotes == Quotes::AsNeeded && !argument.isEmpty() && !argument.contains(u' ') && !argument.contains(u'\t')
        && !argument.contains(u'"'))
        return argument;
    QString q(u'"');
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote.
        q += QString(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
        backslashes = 0;
        q += c;
    }
    q += QString(2 * backslashes, u'\\');
    q += u'"';
    return q;
}

QString joinCommandLine(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &arg : arguments)
        quoted.append(quoteArgument(arg));
    return quoted.join(u' ');
}

QString findProgram(const QString &name)
{
    if (name.isEmpty())
        return {};
    // A path counts only when it names a regular file, and it is returned cleaned of . and ..
    // parts.
    auto file = [](const QString &path) { return QFileInfo(path).isFile() ? QDir::cleanPath(path) : QString(); };
    if (name.contains(u'/'))
        return file(QDir::isAbsolutePath(name) ? name : programFolder() + u'/' + name);
    const QString here = file(programFolder() + u'/' + name);
    return here.isEmpty() ? findInPath(name) : here;
}

QString findInPath(const QString &name)
{
    QStringList folders;
    // Empty and relative entries are skipped, so the current folder is never searched.
    for (const QString &folder : qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    // With no folder left, nothing is found; QStandardPaths::findExecutable would search the
    // system path for an empty list.
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(name, folders);
}

} // namespace platform
