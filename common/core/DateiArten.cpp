/*
 * Holds the process-wide dialog titles and filters of each file kind and the helpers around them.
 * The tables keep their bracketed placeholders until DateiArtPlatzhalterErsetzen rewrites them in
 * place through AlleErsetzen. DateiArtFilterIndex maps a file name's extension to a filter of a
 * kind, and DateiTypGewechselt swaps a known extension when the save dialog's filter changes.
 */
#include "DateiArten.h"

#include "KR_Text.h"

QString DateiArtTitel[kDateiArten] = {
    QStringLiteral("Export-[Daten]"),
    QStringLiteral("Import-[Daten]"),
    QStringLiteral("Taskliste"),
    QStringLiteral("Berichte (PDF)"),
    QStringLiteral("[Visualisierungsparameter]"),
    QStringLiteral("Import-Parameter"),
    QStringLiteral("ausführbare [Dateien]"),
};

QString DateiArtFilter[kDateiArten] = {
    QStringLiteral("Export-[Dateien] (*.CSV)|*.CSV|Excel-[Dateien] (*.XLS)|*.XLS|ASCII-[Dateien] (*.ASC)|*.ASC|"
                   "Text-[Dateien] (*.TXT)|*.TXT|HTML-[Dateien] (*.HTM)|*.HTM|Alle [Dateien] (*.*)|*.*"),
    QStringLiteral("Import-[Dateien] (*.CSV)|*.CSV|Excel-[Dateien] (*.XLS)|*.XLS|ASCII-[Dateien] (*.ASC)|*.ASC|"
                   "Text-[Dateien] (*.TXT)|*.TXT|Archiv-[Dateien] (*.AG?)|*.AG?|Alle [Dateien] (*.*)|*.*"),
    QStringLiteral("Tasklisten (*.TLI)|*.TLI|Alle [Dateien] (*.*)|*.*"),
    QStringLiteral("PDF-[Berichte] (*.PDF)|*.PDF|Alle [Dateien] (*.*)|*.*"),
    QStringLiteral("[Visualisierungsparameter] (*.VPA)|*.VPA|Alle [Dateien] (*.*)|*.*"),
    QStringLiteral("Import-Parameter-[Dateien] (*.IPA)|*.IPA|Alle [Dateien] (*.*)|*.*"),
    QStringLiteral("ausführbare [Dateien] (*.EXE)|*.EXE|Batch-[Dateien] (*.BAT)|*.BAT|Alle [Dateien] (*.*)|*.*"),
};

namespace {

// Ordered as filters 1 to 5 of kinds 0 and 1, so index 1 gives ".CSV" and 5 ".HTM".
constexpr QStringView kTypEndungen[] = {u".CSV", u".XLS", u".ASC", u".TXT", u".HTM"};

bool gleich(QStringView a, QStringView b)
{
    return GrossSchreiben(a) == GrossSchreiben(b);
}

} // namespace

QString AlleErsetzen(QStringView text, int kapazitaet, QStringView suche, QStringView ersatz)
{
    // Cut first, so a match lying beyond the capacity is never found.
    QString out = text.left(kapazitaet).toString();
    if (suche.isEmpty())
        return out;
    const QString gross = GrossSchreiben(suche);
    qsizetype ab = 0;
    for (;;) {
        // Uppercased anew each round because the last replacement changed the text.
        const qsizetype stelle = GrossSchreiben(out).indexOf(gross, ab);
        if (stelle < 0)
            break;
        out.replace(stelle, suche.size(), ersatz.toString());
        out.truncate(kapazitaet);
        // Resumes behind the inserted text: replacing "x" by "xx" in "x" gives "xx" and searches
        // on from 2, so it ends.
        ab = stelle + ersatz.size();
    }
    return out;
}

void DateiArtPlatzhalterErsetzen(const t_PlatzhalterWorte &worte)
{
    for (int art = 0; art < kDateiArten; ++art) {
        DateiArtFilter[art] = AlleErsetzen(DateiArtFilter[art], kFilterKapazitaet, u"[Dateien]", worte.dateien);
        DateiArtTitel[art] = AlleErsetzen(DateiArtTitel[art], kTitelKapazitaet, u"[Daten]", worte.daten);
    }
    // Entry 4 is the only one holding this placeholder.
    DateiArtFilter[4] = AlleErsetzen(DateiArtFilter[4], kFilterKapazitaet, u"[Visualisierungsparameter]",
                                     worte.visualisierungsparameter);
    DateiArtTitel[4] = AlleErsetzen(DateiArtTitel[4], kTitelKapazitaet, u"[Visualisierungsparameter]",
                                    worte.visualisierungsparameter);
}

void DateiArtFilterIndex(quint8 art, QStringView dateiname, quint8 &filterIndex)
{
    const QString endung = GrossSchreiben(DateiEndung(dateiname));
    // The extension's position in the list, or the fallback when none matches.
    auto erste = [&](std::initializer_list<QStringView> endungen, quint8 sonst) {
        quint8 i = 0;
        for (QStringView e : endungen) {
            if (endung == e)
                return i;
            ++i;
        }
        return sonst;
    };
    switch (art) {
    case 0:
        filterIndex = erste({u"CSV", u"XLS", u"ASC", u"TXT", u"HTM"}, 5);
        break;
    case 1:
        // "*.AG?" is filter 4, so an extension such as "AG3" picks it.
        filterIndex = erste({u"CSV", u"XLS", u"ASC", u"TXT", u"HTM"}, endung.startsWith(u"AG") ? 4 : 5);
        break;
    case 2:
        filterIndex = erste({u"TLI"}, 1);
        break;
    case 3:
        filterIndex = erste({u"PDF"}, 1);
        break;
    case 4:
        filterIndex = erste({u"VPA"}, 1);
        break;
    case 6:
        filterIndex = erste({u"EXE", u"BAT"}, 2);
        break;
    // Kind 5 and unknown kinds keep the caller's index.
    default:
        break;
    }
}

QString DateiTypGewechselt(QStringView dateiname, int neuerIndex)
{
    qsizetype punkt = -1;
    // Index 6 and above, "all files", or a name without an extension leave the name as it is.
    if (neuerIndex < 1 || neuerIndex > 5 || !HatEndung(dateiname, punkt))
        return dateiname.toString();
    // The dot plus up to three characters: "bericht.txt" with index 1 becomes "bericht.CSV".
    const QStringView endung = dateiname.sliced(punkt).left(4);
    for (QStringView e : kTypEndungen) {
        if (gleich(endung, e))
            return dateiname.left(punkt).toString().append(kTypEndungen[neuerIndex - 1]);
    }
    return dateiname.toString();
}
