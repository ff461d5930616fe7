#include "Drucker.h"

#include <QCoreApplication>
#include <QPrinter>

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
    drucker.setPageOrientation(vorher);
    return groesse;
}
