#include "PfadAuswahl.h"

#include "Bediener.h"
#include "Win1252.h"

namespace {

constexpr qsizetype kKapazitaet = 255;

} // namespace

void PfadAuswahlSetzen(TPfadAuswahl &auswahl, const QString &datei)
{
    const qsizetype trenner = datei.lastIndexOf(u'/');
    auswahl.Pfad = datei.left(trenner + 1);
    auswahl.Dateiname = datei.mid(trenner + 1);
}

bool PfadAuswahlPasst(const TPfadAuswahl &auswahl)
{
    const QString datei = auswahl.Pfad + auswahl.Dateiname;
    QString grund;
    if (auswahl.Pfad.size() > kKapazitaet || auswahl.Dateiname.size() > kKapazitaet)
        grund = QStringLiteral("Ordner und Dateiname dürfen je höchstens %1 Zeichen lang sein.").arg(kKapazitaet);
    else if (const QString fremd = win1252::unrepresentableCharacters(datei); !fremd.isEmpty())
        grund = QStringLiteral("Er enthält Zeichen, die nicht gespeichert werden können: %1").arg(fremd);
    if (grund.isEmpty())
        return true;
    t_Nachricht n;
    n.text = QStringLiteral("Der Pfad kann nicht gespeichert werden: %1\n%2").arg(datei, grund);
    n.symbol = t_Symbol::Warnung;
    n.knoepfe = kn_Ok;
    t_Bediener::Instanz().Nachricht(n);
    return false;
}
