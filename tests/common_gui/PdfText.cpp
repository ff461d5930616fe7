/*
 * Runs pdftotext writing UTF-8 to standard output and splits its text at form feeds into pages;
 * after 30 seconds, a crash or a nonzero exit the list is empty.
 */
#include "PdfText.h"

#include <QProcess>

QStringList PdfSeiten(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                   QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // Every page ends with a form feed.
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    // The text after the last form feed is an empty tail, not a page.
    if (!seiten.isEmpty() && seiten.constLast().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}
