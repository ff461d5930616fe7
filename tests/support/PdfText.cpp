/*
 * Runs the poppler-utils tools as separate processes, waiting up to 30 seconds. A timeout, crash
 * or non-zero exit code yields an empty result instead of a failure.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

QStringList PdfSeiten(const QString &pdf, t_PdfLayout layout)
{
    QStringList argumente{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout == t_PdfLayout::Erhalten)
        argumente << QStringLiteral("-layout");
    // "-" makes pdftotext write to standard output instead of a file.
    argumente << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), argumente);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // Every page ends with a form feed.
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    // A trailing form feed leaves an empty last piece, which is dropped. Two pages "a\fb\f" split
    // into three pieces and end as two.
    if (!seiten.isEmpty() && seiten.constLast().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

QSizeF PdfSeitenGroesse(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // "Page size:      595.276 x 841.89 pts (A4)"
    static const QRegularExpression kGroesse(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = kGroesse.match(QString::fromUtf8(p.readAllStandardOutput()));
    // "595.276 x 841.89" gives QSizeF(595.276, 841.89). Without a match the result is a default
    // QSizeF.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
