/*
 * Keeps one printer for the whole process, made at first use and freed by a post routine, and
 * answers page sizes and file refusals from it.
 */
#include "Drucker.h"

#include "WriteLinks.h"

#include <QCoreApplication>
#include <QPrinter>

#include <cerrno>

namespace {

QPrinter *g_drucker = nullptr;

void druckerFreigeben()
{
    delete g_drucker;
    g_drucker = nullptr;
}

} // namespace

QPrinter &Drucker()
{
    if (!g_drucker) {
        g_drucker = new QPrinter(QPrinter::HighResolution);
        g_drucker->setResolution(600);
        qAddPostRoutine(druckerFreigeben);
    }
    return *g_drucker;
}

QSize DruckSeitenGroesse(QPageLayout::Orientation ausrichtung)
{
    QPrinter &drucker = Drucker();
    const QPageLayout::Orientation vorher = drucker.pageLayout().orientation();
    drucker.setPageOrientation(ausrichtung);
    const QSize groesse(drucker.width(), drucker.height());
    // The old orientation is set back, so the shared printer stays as it was.
    drucker.setPageOrientation(vorher);
    return groesse;
}

QString DruckDateiAbgelehnt(const QString &datei)
{
    QString ziel;
    QString fehler;
    // Only a failure with errno EACCES yields the text; a failure with any other errno yields
    // empty.
    if (datei.isEmpty() || platform::resolveWritePath(datei, &ziel, &fehler) || errno != EACCES)
        return {};
    return fehler;
}
