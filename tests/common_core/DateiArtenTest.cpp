/*
 * Checks the global file-kind tables DateiArtTitel and DateiArtFilter after
 * DateiArtPlatzhalterErsetzen fills in placeholder words. It also checks the string helper
 * AlleErsetzen and two extension helpers. DateiArtFilterIndex maps a file name to a position in a
 * kind's filter list, and DateiTypGewechselt swaps a name's extension when another filter is
 * chosen. The filter strings alternate description and pattern, separated by '|'.
 */
#include "DateiArten.h"

#include "DateiArtenGuard.h"

#include <gtest/gtest.h>

namespace {

// Builds QStrings from UTF-16 literals, so expectations with umlauts such as "ausführbare" compare
// exactly.
QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(DateiArten, PlaceholdersTakeTheWordsOfTheLanguage)
{
    const DateiArtenGuard guard;
    // With an empty word set the expected tables hold plain words. Bracketed text such as
    // "[Dateien]" in the last title and "[Berichte]" in the PDF filter stays literal.
    DateiArtPlatzhalterErsetzen({});
    const char16_t *const kTitel[] = {
        u"Export-Daten", u"Import-Daten", u"Taskliste", u"Berichte (PDF)", u"Visualisierungsparameter",
        u"Import-Parameter", u"ausführbare [Dateien]",
    };
    const char16_t *const kFilter[] = {
        u"Export-Dateien (*.CSV)|*.CSV|Excel-Dateien (*.XLS)|*.XLS|ASCII-Dateien (*.ASC)|*.ASC|"
        u"Text-Dateien (*.TXT)|*.TXT|HTML-Dateien (*.HTM)|*.HTM|Alle Dateien (*.*)|*.*",
        u"Import-Dateien (*.CSV)|*.CSV|Excel-Dateien (*.XLS)|*.XLS|ASCII-Dateien (*.ASC)|*.ASC|"
        u"Text-Dateien (*.TXT)|*.TXT|Archiv-Dateien (*.AG?)|*.AG?|Alle Dateien (*.*)|*.*",
        u"Tasklisten (*.TLI)|*.TLI|Alle Dateien (*.*)|*.*",
        u"PDF-[Berichte] (*.PDF)|*.PDF|Alle Dateien (*.*)|*.*",
        u"Visualisierungsparameter (*.VPA)|*.VPA|Alle Dateien (*.*)|*.*",
        u"Import-Parameter-Dateien (*.IPA)|*.IPA|Alle Dateien (*.*)|*.*",
        u"ausführbare Dateien (*.EXE)|*.EXE|Batch-Dateien (*.BAT)|*.BAT|Alle Dateien (*.*)|*.*",
    };
    // The expected arrays have seven rows, one per file-kind index 0 to 6.
    for (int art = 0; art < kDateiArten; ++art) {
        EXPECT_EQ(DateiArtTitel[art], S(kTitel[art])) << art;
        EXPECT_EQ(DateiArtFilter[art], S(kFilter[art])) << art;
    }
}

TEST(DateiArten, WordsThatHoldTheirPlaceholderAndLongWords)
{
    const DateiArtenGuard guard;
    t_PlatzhalterWorte worte;
    // The replacement itself contains "[dateien]", and the expected filter shows it inserted once
    // and not expanded again.
    worte.dateien = QStringLiteral("[dateien]-Liste");
    worte.daten = QStringLiteral("Messdaten aller Stationen im Netz");
    DateiArtPlatzhalterErsetzen(worte);
    EXPECT_EQ(DateiArtFilter[2], QStringLiteral("Tasklisten (*.TLI)|*.TLI|Alle [dateien]-Liste (*.*)|*.*"));
    EXPECT_EQ(DateiArtTitel[0], QStringLiteral("Export-Messdaten aller Station"));
    EXPECT_EQ(DateiArtTitel[0].size(), kTitelKapazitaet);
}

// Matching ignores case only for ASCII letters, and inserted text is not searched again. For
// example, "[x][x]" with search "[X]" and replacement "[x][x]" yields four copies and does not
// loop. The result is cut to the capacity: "ab123cd" becomes "ab123" at 5. An empty search text
// leaves the input unchanged.
TEST(DateiArten, AlleErsetzen)
{
    const struct {
        const char16_t *text;
        int kapazitaet;
        const char16_t *suche;
        const char16_t *ersatz;
        const char16_t *ergebnis;
    } kFaelle[] = {
        {u"a[X]b[x]c", 255, u"[x]", u"-", u"a-b-c"},
        {u"[x][x]", 255, u"[X]", u"[x][x]", u"[x][x][x][x]"},
        {u"[x]ö[X]", 255, u"[x]", u"Ä", u"ÄöÄ"},
        {u"ab[x]cd", 5, u"[x]", u"123", u"ab123"},
        {u"ab", 255, u"", u"z", u"ab"},
        {u"[ä]", 255, u"[Ä]", u"z", u"[ä]"}, // only a..z fold
    };
    for (const auto &f : kFaelle)
        EXPECT_EQ(AlleErsetzen(f.text, f.kapazitaet, f.suche, f.ersatz), S(f.ergebnis)) << S(f.text).toStdString();
}

// For a known kind, the index is the zero-based position of the matching pattern in the kind's
// filter list, compared without case. A name with no known extension gets the position of "Alle
// Dateien": 5 for kind 0, 2 for kind 6. "bericht.html" counts as HTM, and ".ag7" matches the "AG?"
// pattern of kind 1. For kinds 5 and 7 the index must come back as it was.
TEST(DateiArten, FilterIndexFromTheExtension)
{
    const struct {
        quint8 art;
        const char16_t *name;
        quint8 index;
    } kFaelle[] = {
        {0, u"A.CSV", 0}, {0, u"A.XLS", 1}, {0, u"A.ASC", 2}, {0, u"A.TXT", 3}, {0, u"a.txt", 3},
        {0, u"A.HTM", 4}, {0, u"bericht.html", 4}, {0, u"A.AG1", 5}, {0, u"A", 5}, {1, u"A.HTM", 4},
        {1, u"daten.ag7", 4}, {1, u"A.DAT", 5}, {2, u"LISTE.TLI", 0}, {2, u"liste.tli", 0}, {2, u"LISTE.TXT", 1},
        {3, u"B.PDF", 0}, {3, u"B.PS", 1}, {4, u"V.VPA", 0}, {4, u"V.VP", 1}, {6, u"P.EXE", 0},
        {6, u"p.bat", 1}, {6, u"p", 2}, {5, u"I.IPA", 9}, {7, u"A.CSV", 9},
    };
    for (const auto &f : kFaelle) {
        // The preset 9 reveals whether the call wrote the index at all.
        quint8 index = 9;
        DateiArtFilterIndex(f.art, f.name, index);
        EXPECT_EQ(index, f.index) << int(f.art) << " " << S(f.name).toStdString();
    }
}

// The index here is one-based in kind 0's filter list (1 CSV, 2 XLS, 3 ASC, 4 TXT, 5 HTM, 6 all
// files). Only a known last extension is replaced. "LOG.HTML" with 3 becomes "LOG.ASC", while
// ".DAT", a name with no extension, index 0 and index 6 leave the name alone. "a.b.TXT" with 1
// changes only the last part.
TEST(DateiArten, ExtensionFollowsTheChosenFilter)
{
    const struct {
        const char16_t *name;
        int index;
        const char16_t *ergebnis;
    } kFaelle[] = {
        {u"LOG.HTM", 2, u"LOG.XLS"}, {u"LOG.XLS", 6, u"LOG.XLS"}, {u"LOG.CSV", 5, u"LOG.HTM"},
        {u"log.txt", 1, u"log.CSV"}, {u"LOG.HTML", 3, u"LOG.ASC"}, {u"LOG.DAT", 2, u"LOG.DAT"},
        {u"LOG", 2, u"LOG"},         {u"LOG.CSV", 0, u"LOG.CSV"}, {u"a.b.TXT", 4, u"a.b.TXT"},
        {u"a.b.TXT", 1, u"a.b.CSV"},
    };
    for (const auto &f : kFaelle)
        EXPECT_EQ(DateiTypGewechselt(f.name, f.index), S(f.ergebnis)) << S(f.name).toStdString() << " " << f.index;
}
