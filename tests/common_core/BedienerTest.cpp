/*
 * Tests the operator service. The silent operator gives the standard answers, the recording
 * operator answers from a script and logs each request, and DialogFilter converts Windows filter
 * strings into Qt name filters.
 */
#include "BedienerAufzeichnung.h"

#include <gtest/gtest.h>

TEST(Bediener, SilentOperatorAnswersWithTheStandardButton)
{
    // The test main's strict operator steps aside for the silent one.
    const DienstGuard<t_Bediener> still(nullptr);
    t_Bediener &b = t_Bediener::Instanz();
    EXPECT_EQ(b.Nachricht({QStringLiteral("x"), {}, t_Symbol::Frage, kn_Ja | kn_Nein, kn_Nein}), kn_Nein);
    EXPECT_EQ(b.Frage(QStringLiteral("x")), kn_Ja);
    EXPECT_FALSE(b.DateiOeffnen({}).bestaetigt);
}

TEST(Bediener, RecordingOperatorAnswersFromItsScript)
{
    // The test relies on the recording taking over t_Bediener::Instanz() for as long as it lives.
    t_BedienerAufzeichnung aufzeichnung;
    aufzeichnung.antworten = {kn_Nein};
    aufzeichnung.dateiAntworten = {{true, QStringLiteral("/a/b.TLI"), 1}};
    t_Bediener &b = t_Bediener::Instanz();
    EXPECT_EQ(b.Frage(QStringLiteral("Soll?")), kn_Nein);
    // The script holds only one answer, so the second question gets kn_Ja.
    EXPECT_EQ(b.Frage(QStringLiteral("Noch?")), kn_Ja);
    b.Piepen();
    const t_DateiAntwort a = b.DateiSpeichern({QStringLiteral("Speichern"), {}, {}, {}, 0});
    EXPECT_TRUE(a.bestaetigt);
    EXPECT_EQ(a.pfad, QStringLiteral("/a/b.TLI"));
    // Only the two questions' texts are listed, even though the beep and the save dialog are
    // recorded too.
    EXPECT_EQ(aufzeichnung.texte(), (QStringList{QStringLiteral("Soll?"), QStringLiteral("Noch?")}));
    EXPECT_EQ(aufzeichnung.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    EXPECT_EQ(aufzeichnung.eintraege.last().anfrage.titel, QStringLiteral("Speichern"));
}

// Windows filters alternate a description and its patterns, separated by "|". Patterns separated
// by ";" become a blank-separated list in parentheses that replaces the description's own. Only a
// plain "*.*" becomes "*", and a description with no pattern part gives nothing.
TEST(Bediener, DialogFilterFromTheWindowsSyntax)
{
    struct {
        QString windows;
        QStringList qt;
    } const kCases[] = {
        {QStringLiteral("Tasklisten (*.TLI)|*.TLI;*.tli|Alle Dateien (*.*)|*.*"),
         {QStringLiteral("Tasklisten (*.TLI *.tli)"), QStringLiteral("Alle Dateien (*)")}},
        {QStringLiteral("Archiv-Dateien (*.AG?)|*.AG?|Punkt|*.*.*"),
         {QStringLiteral("Archiv-Dateien (*.AG?)"), QStringLiteral("Punkt (*.*.*)")}},
        {QStringLiteral("Programme|*.EXE;*.BAT"), {QStringLiteral("Programme (*.EXE *.BAT)")}},
        {QStringLiteral("Ohne Muster"), {}},
        {QString(), {}},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(DialogFilter(c.windows), c.qt) << c.windows.toStdString();
}
