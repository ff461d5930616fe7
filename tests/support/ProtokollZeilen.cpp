/*
 * Reads every line of a log file through t_PtkDatei. Line numbers run from 1 to Anzahl, and the
 * overload without an argument uses ProtokollDatei().
 */
#include "ProtokollZeilen.h"

#include "Protokoll.h"
#include "PtkDatei.h"

QStringList ProtokollZeilen()
{
    return ProtokollZeilen(ProtokollDatei());
}

QStringList ProtokollZeilen(const QString &datei)
{
    t_PtkDatei ptk;
    ptk.Init(datei, ProtokollKapazitaet);
    QStringList zeilen;
    // A non-zero result from Oeffnen means the file could not be opened, so an empty list is
    // returned.
    if (ptk.Oeffnen() != 0)
        return zeilen;
    for (quint16 i = 1; i <= ptk.Anzahl; ++i) {
        QString z;
        // Lines that fail to read are skipped, so the list can be shorter than Anzahl.
        if (ptk.ZeileLesen(i, z) == 0)
            zeilen.append(z);
    }
    ptk.Schliessen();
    return zeilen;
}
