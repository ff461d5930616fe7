/*
 * Opens the file dialog from a path text that may be quoted and hold placeholders, and writes the
 * chosen path back in the same style. Placeholders are expanded only to seed the dialog, and are
 * put back afterwards when the text held any.
 */
#include "SelectFile.h"

#include "Bediener.h"
#include "Bytes.h"
#include "KR_Sprache.h"
#include "KR_Text.h"

bool SelectFile(quint16 titelNummer, quint16 filterNummer, QString &text, int kapazitaet, bool quote,
                const t_PlatzhalterWerte &werte)
{
    constexpr int kPfadKapazitaet = 255;
    QString s = text;
    // Only a leading quote starts the stripping; a trailing quote on its own stays.
    if (s.startsWith(u'"')) {
        s.remove(0, 1);
        if (s.endsWith(u'"'))
            s.chop(1);
    }
    const bool platzhalter = PfadPlatzhalterErsetzen(s, kPfadKapazitaet, werte);

    t_DateiAnfrage anfrage;
    anfrage.titel = LadeText(titelNummer);
    anfrage.filter = DialogFilter(LadeText(filterNummer));
    anfrage.filterIndex = 0;
    if (s.endsWith(u'/')) {
        // A folder text loses its trailing separator, except "/" itself, which stays the root.
        anfrage.ordner = s.size() > 1 ? s.chopped(1) : s;
    } else {
        anfrage.ordner = VerzeichnisTeil(s);
        anfrage.dateiname = DateinameTeil(s);
    }
    const t_DateiAntwort antwort = t_Bediener::Instanz().DateiOeffnen(anfrage);
    if (!antwort.bestaetigt)
        return false;

    s = shortstr::cut(antwort.pfad, kPfadKapazitaet);
    // Only when the original text held a placeholder.
    if (platzhalter)
        PfadPlatzhalterEinsetzen(s, kPfadKapazitaet, werte);
    if (quote && s.contains(u' '))
        s = u'"' + s + u'"';
    text = shortstr::cut(s, kapazitaet);
    return true;
}
