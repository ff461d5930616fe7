#include "ProtokollZeilen.h"

#include "Protokoll.h"
#include "PtkDatei.h"

QStringList ProtokollZeilen()
{
    t_PtkDatei ptk;
    ptk.Init(ProtokollDatei(), ProtokollKapazitaet);
    QStringList zeilen;
    if (ptk.Oeffnen() != 0)
        return zeilen;
    for (quint16 i = 1; i <= ptk.Anzahl; ++i) {
        QString z;
        if (ptk.ZeileLesen(i, z) == 0)
            zeilen.append(z);
    }
    ptk.Schliessen();
    return zeilen;
}
