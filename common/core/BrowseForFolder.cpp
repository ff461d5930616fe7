/*
 * Asks the installed operator for a folder and stores the confirmed path, cut to kTextKapazitaet
 * characters; otherwise the result stays empty.
 */
#include "BrowseForFolder.h"

#include "Bediener.h"
#include "KR_Text.h"

void BrowseForFolder(const QString &titel, const QString &startOrdner, QString &ergebnis)
{
    ergebnis.clear();
    t_DateiAnfrage anfrage;
    anfrage.titel = titel;
    anfrage.ordner = startOrdner;
    const t_DateiAntwort antwort = t_Bediener::Instanz().OrdnerWaehlen(anfrage);
    if (antwort.bestaetigt)
        ergebnis = antwort.pfad.left(kTextKapazitaet);
}
