/*
 * Finds the program that opens a document through the desktop's MIME associations and starts it.
 * findAssociation tries the document's MIME type and then its ancestors, reads their desktop ids
 * from each mimeapps.list, and asks anwendung for the first id whose desktop file ausDesktopDatei
 * can turn into a program with arguments. shellOpen reduces this to a result code, and
 * readLauncher reads a desktop file with no document.
 */
#include "DesktopAssociation.h"

#include "CommandLine.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {

constexpr int kGestartet = 33;
constexpr int kDateiFehlt = 2;
constexpr int kStartFehler = 5;
constexpr int kKeineZuordnung = 31;

// The entries of one group of a desktop-entry style file (UTF-8, "key=value").
QHash<QString, QString> gruppe(const QString &pfad, const QString &name)
{
    // A missing or unreadable file gives no entries. A header line switches the group on or off,
    // and comment lines and lines with no key before '=' are skipped. The first value of a key
    // wins over any later one.
    QHash<QString, QString> werte;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return werte;
    const QString kopf = u'[' + name + u']';
    bool drin = false;
    for (const QString &roh : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString zeile = roh.trimmed();
        if (zeile.startsWith(u'[')) {
            drin = zeile == kopf;
            continue;
        }
        const qsizetype gleich = zeile.indexOf(u'=');
        if (drin && gleich > 0 && !zeile.startsWith(u'#')) {
            const QString schluessel = zeile.left(gleich).trimmed();
            if (!werte.contains(schluessel))
                werte.insert(schluessel, zeile.mid(gleich + 1).trimmed());
        }
    }
    return werte;
}

// The escapes of a string value: \s \n \t \r \\.
QString entschluesseln(const QString &wert)
{
    QString s;
    for (qsizetype i = 0; i < wert.size(); ++i) {
        // A backslash at the very end stays as it is. Any escaped character other than s, n, t and
        // r, a backslash included, is taken as itself.
        if (wert[i] != u'\\' || i + 1 == wert.size()) {
            s.append(wert[i]);
            continue;
        }
        const QChar c = wert[++i];
        s.append(c == u's' ? QChar(u' ') : c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r') : c);
    }
    return s;
}

// The arguments of an Exec line: blanks separate, double quotes group, and inside them
// a backslash takes the next character literally.
QStringList execArgumente(const QString &exec)
{
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Only the blank separates arguments; a tab stays part of the argument.
        if (!quoted && c == u' ') {
            if (inArgument)
                args.append(current);
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            // A quote marks the argument as begun, so an empty pair of quotes gives an empty
            // argument.
            quoted = !quoted;
            inArgument = true;
        } else if (quoted && c == u'\\' && i + 1 < exec.size()) {
            current.append(exec[++i]);
        } else {
            current.append(c);
            inArgument = true;
        }
    }
    if (inArgument)
        args.append(current);
    return args;
}

// The program, arguments and icon of a desktop file; nothing when the file is no usable
// application or its program cannot be found. The document, when there is one, is one
// argument in place of %f, %F, %u or %U (appended when there is none); without one these
// codes are dropped like the others.
std::optional<Association> ausDesktopDatei(const QString &pfad, const std::optional<QString> &dokument)
{
    const auto eintrag = gruppe(pfad, QStringLiteral("Desktop Entry"));
    // A file with no Type counts as an application.
    if (eintrag.value(QStringLiteral("Type"), QStringLiteral("Application")) != QLatin1String("Application") ||
        eintrag.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    // The string escapes are undone before the Exec quoting is split, so four backslashes inside
    // quotes in the file end up as one backslash.
    QStringList args = execArgumente(entschluesseln(eintrag.value(QStringLiteral("Exec"))));
    if (args.isEmpty())
        return std::nullopt;

    const QString einsatz = dokument.value_or(QString());
    bool dokumentGesetzt = false;
    QStringList fertig;
    for (const QString &arg : args) {
        if (arg == QLatin1String("%f") || arg == QLatin1String("%F") || arg == QLatin1String("%u") || arg == QLatin1String("%U")) {
            if (dokument)
                fertig.append(einsatz);
            dokumentGesetzt = true;
            continue;
        }
        // Codes inside an argument: %% gives %, %f, %F, %u and %U give the document (empty when
        // there is none), and every other code is removed. Example: --file=%f with the document /x
        // gives --file=/x.
        QString s;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            if (arg[i] != u'%' || i + 1 == arg.size()) {
                s.append(arg[i]);
                continue;
            }
            const QChar code = arg[++i];
            if (code == u'%') {
                s.append(u'%');
            } else if (QStringLiteral("fFuU").contains(code)) {
                s.append(einsatz);
                dokumentGesetzt = true;
            }
        }
        // An argument that became empty drops out only when it began with a code, so %i alone
        // vanishes while an empty quoted argument stays.
        if (!s.isEmpty() || !arg.startsWith(u'%'))
            fertig.append(s);
    }
    if (!dokumentGesetzt && dokument)
        fertig.append(einsatz);
    if (fertig.isEmpty())
        return std::nullopt;

    const QString name = fertig.takeFirst();
    // An absolute program must be an existing file; any other name is looked up through
    // findInPath.
    const QString programm = QFileInfo(name).isAbsolute() ? (QFileInfo(name).isFile() ? name : QString())
                                                           : findInPath(name);
    if (programm.isEmpty())
        return std::nullopt;
    return Association{programm, fertig, entschluesseln(eintrag.value(QStringLiteral("Icon")))};
}

QStringList mimeappsDateien()
{
    QStringList dateien;
    // The configuration folders come before the applications folders, and findAssociation tries
    // the files in this order.
    for (const QString &ordner : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        dateien.append(ordner + QStringLiteral("/mimeapps.list"));
    for (const QString &ordner : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        dateien.append(ordner + QStringLiteral("/mimeapps.list"));
    return dateien;
}

std::optional<Association> anwendung(const QString &desktopId, const QString &dokument)
{
    // The first folder that holds the id decides: if its file is unusable, later folders are not
    // tried.
    for (const QString &ordner : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QString pfad = ordner + u'/' + desktopId;
        if (QFileInfo(pfad).isFile())
            return ausDesktopDatei(pfad, std::optional<QString>(dokument));
    }
    return std::nullopt;
}

} // namespace

std::optional<Association> findAssociation(const QString &name)
{
    // The program gets the document as an absolute path: a relative name that begins
    // with "-" would otherwise be read as one of its options.
    const QString document = name.isEmpty() ? name : QFileInfo(name).absoluteFilePath();
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(document);
    if (!typ.isValid())
        return std::nullopt;
    QStringList typen{typ.name()};
    typen += typ.allAncestors();
    const QStringList dateien = mimeappsDateien();
    // For each type, the defaults of every file come before the added associations of any file,
    // and the first usable application wins.
    for (const QString &name : typen) {
        for (const char *abschnitt : {"Default Applications", "Added Associations"}) {
            for (const QString &datei : dateien) {
                const QString liste = gruppe(datei, QString::fromLatin1(abschnitt)).value(name);
                for (const QString &id : liste.split(u';', Qt::SkipEmptyParts)) {
                    if (auto a = anwendung(id.trimmed(), document))
                        return a;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<Association> readLauncher(const QString &desktopFile)
{
    // With no document, the file codes are dropped and nothing is appended.
    return ausDesktopDatei(desktopFile, std::nullopt);
}

int shellOpen(const QString &document)
{
    // Each outcome is one of the constants above: kDateiFehlt for a missing document,
    // kKeineZuordnung when no association is found, kGestartet once the program is started
    // detached, and kStartFehler otherwise.
    if (!QFileInfo::exists(document))
        return kDateiFehlt;
    const auto a = findAssociation(document);
    if (!a)
        return kKeineZuordnung;
    return QProcess::startDetached(a->program, a->arguments) ? kGestartet : kStartFehler;
}

} // namespace platform
