#pragma once

#include "Drucker.h"
#include "Kr_TbPrt.h"

#include <QPageLayout>
#include <QPrinter>
#include <QString>

// Keeps the settings of the process's one printer that tests change (its output file and
// page orientation, and the orientation tables are printed in) and puts them back at
// the end, so that no later test prints into a folder that is gone.
class DruckerGuard {
public:
    DruckerGuard()
        : m_datei(Drucker().outputFileName()), m_lage(Drucker().pageLayout().orientation()),
          m_seitenAusrichtung(SeitenAusrichtung)
    {
    }
    ~DruckerGuard()
    {
        Drucker().setOutputFileName(m_datei);
        Drucker().setPageOrientation(m_lage);
        SeitenAusrichtung = m_seitenAusrichtung;
    }
    DruckerGuard(const DruckerGuard &) = delete;
    DruckerGuard &operator=(const DruckerGuard &) = delete;

private:
    QString m_datei;
    QPageLayout::Orientation m_lage;
    QPageLayout::Orientation m_seitenAusrichtung;
};
