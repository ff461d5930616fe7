/*
 * Calls BrowseForFolder with a recording operator (t_BedienerAufzeichnung) that answers the folder
 * dialog from a queued reply. Each case checks the returned string and the single request that was
 * recorded.
 */
#include "BrowseForFolder.h"

#include "BedienerAufzeichnung.h"

#include <gtest/gtest.h>

TEST(BrowseForFolder, AsksForAFolderAndReturnsIt)
{
    // The path is 7 + 300 = 307 characters long, so the "cut to 255" case expects only its first
    // 255 characters back.
    const QString lang = QStringLiteral("/daten/") + QString(300, u'x');
    const struct {
        const char *name;
        QString start;
        t_DateiAntwort antwort;
        QString ergebnis;
    } kFaelle[] = {
        {"chosen", QStringLiteral("/daten"), {true, QStringLiteral("/daten/neu"), 0}, QStringLiteral("/daten/neu")},
        {"nothing preselected", QString(), {true, QStringLiteral("/x"), 0}, QStringLiteral("/x")},
        {"cancelled", QStringLiteral("/daten"), {false, QString(), 0}, QString()},
        {"cut to 255", QString(), {true, lang, 0}, lang.left(255)},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        t_BedienerAufzeichnung bediener;
        bediener.dateiAntworten = {f.antwort};
        // The preset "alt" shows that a cancelled dialog overwrites the result with an empty
        // string instead of keeping the old value.
        QString ergebnis = QStringLiteral("alt");
        BrowseForFolder(QStringLiteral("Ordner wählen"), f.start, ergebnis);
        EXPECT_EQ(ergebnis, f.ergebnis);
        // Each call must record exactly one folder request, carrying the title and the start
        // folder unchanged.
        ASSERT_EQ(bediener.eintraege.size(), 1);
        EXPECT_EQ(bediener.eintraege[0].art, t_BedienerAufzeichnung::Art::OrdnerWaehlen);
        EXPECT_EQ(bediener.eintraege[0].anfrage.titel, QStringLiteral("Ordner wählen"));
        EXPECT_EQ(bediener.eintraege[0].anfrage.ordner, f.start);
    }
}
