/*
 * Splits a chosen file into folder and name in a TPfadAuswahl and checks the result against what
 * its storage can hold, telling the operator when it cannot. PfadAuswahlUebernehmen works on a
 * copy, so the record changes only after the check passes.
 */
#include "PfadAuswahl.h"

#include "Bediener.h"
#include "KR_Text.h"

#include <utility>

void PfadAuswahlSetzen(TPfadAuswahl &auswahl, const QString &datei)
{
    // Only '/' separates: "/a/b.txt" gives "/a/" and "b.txt"; with none, -1 + 1 leaves Pfad empty
    // and Dateiname whole.
    const qsizetype trenner = datei.lastIndexOf(u'/');
    auswahl.Pfad = datei.left(trenner + 1);
    auswahl.Dateiname = datei.mid(trenner + 1);
}

bool PfadAuswahlPasst(const TPfadAuswahl &auswahl)
{
    const QString datei = auswahl.Pfad + auswahl.Dateiname;
    QString grund;
    // The length reason wins; characters are checked only when both lengths fit.
    if (auswahl.Pfad.size() > kTextKapazitaet || auswahl.Dateiname.size() > kTextKapazitaet)
        grund = QStringLiteral("Ordner und Dateiname dürfen je höchstens %1 Zeichen lang sein.").arg(kTextKapazitaet);
    else if (const QString zeichen = NichtSpeicherbareZeichen(datei); !zeichen.isEmpty())
        grund = QStringLiteral("Er enthält ") + zeichen;
    if (grund.isEmpty())
        return true;
    t_Nachricht n;
    n.text = QStringLiteral("Der Pfad kann nicht gespeichert werden: %1\n%2").arg(datei, grund);
    n.symbol = t_Symbol::Warnung;
    n.knoepfe = kn_Ok;
    t_Bediener::Instanz().Nachricht(n);
    return false;
}

bool PfadAuswahlUebernehmen(TPfadAuswahl &auswahl, const QString &datei)
{
    TPfadAuswahl gewaehlt = auswahl;
    PfadAuswahlSetzen(gewaehlt, datei);
    if (!PfadAuswahlPasst(gewaehlt))
        return false;
    auswahl = std::move(gewaehlt);
    return true;
}
