#include "PfadAuswahl.h"

#include "BedienerAufzeichnung.h"

#include <gtest/gtest.h>

namespace {

// A folder of the length, its leading and trailing "/" included.
QString Ordner(qsizetype laenge)
{
    return u'/' + QString(laenge - 2, u'O') + u'/';
}

} // namespace

// The folder keeps its trailing "/"; a bare name has no folder; nothing is ever cut, and
// the other fields stay.
TEST(PfadAuswahl, SetzenSplitsAtTheLastSeparatorAndCutsNothing)
{
    const struct {
        QString datei;
        QString pfad;
        QString name;
    } kFaelle[] = {
        {QStringLiteral("/home/a/LISTE.TLI"), QStringLiteral("/home/a/"), QStringLiteral("LISTE.TLI")},
        {QStringLiteral("/LISTE.TLI"), QStringLiteral("/"), QStringLiteral("LISTE.TLI")},
        {QStringLiteral("LISTE.TLI"), QString(), QStringLiteral("LISTE.TLI")},
        {QStringLiteral("/home/a/"), QStringLiteral("/home/a/"), QString()},
        {Ordner(300) + QString(300, u'N'), Ordner(300), QString(300, u'N')},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.datei.left(40).toStdString());
        TPfadAuswahl auswahl{QStringLiteral("ALT.TLI"), QStringLiteral("/alt/"), 2, 3, true};
        PfadAuswahlSetzen(auswahl, f.datei);
        EXPECT_EQ(auswahl, (TPfadAuswahl{f.name, f.pfad, 2, 3, true}));
    }
}

// The record holds a folder and a name of up to 255 characters each, in Windows-1252.
// Anything else is refused with one warning that names the path and why; the record
// that PfadAuswahlUebernehmen refuses stays as it was.
TEST(PfadAuswahl, PasstAndUebernehmenRefuseWhatTheRecordCannotHold)
{
    t_BedienerAufzeichnung bediener;
    const QString zuLang = QStringLiteral("Ordner und Dateiname dürfen je höchstens 255 Zeichen lang sein.");
    const QString zeichen = QStringLiteral("Er enthält Zeichen, die nicht gespeichert werden können: ");
    const struct {
        const char *fall;
        QString datei;
        QString grund; // empty: it fits
    } kFaelle[] = {
        {"folder and name of 255 characters each", Ordner(255) + QString(255, u'N'), {}},
        {"a folder of 256 characters", Ordner(256) + QStringLiteral("LISTE.TLI"), zuLang},
        {"a name of 256 characters", QStringLiteral("/home/") + QString(256, u'N'), zuLang},
        {"a name outside Windows-1252", QStringLiteral("/home/Łódź.TLI"), zeichen + QStringLiteral("Ł ź")},
        {"a folder outside Windows-1252", QStringLiteral("/Ωmega/LISTE.TLI"), zeichen + QStringLiteral("Ω")},
        {"too long goes first", Ordner(256) + QStringLiteral("Ω.TLI"), zuLang},
        {"the euro sign is Windows-1252", QStringLiteral("/home/€uro.TLI"), {}},
        {"a bare name", QStringLiteral("LISTE.TLI"), {}},
        {"a bare name outside Windows-1252", QStringLiteral("ΩLISTE.TLI"), zeichen + QStringLiteral("Ω")},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        const bool passt = f.grund.isEmpty();
        const QStringList meldung =
            passt ? QStringList()
                  : QStringList{QStringLiteral("Der Pfad kann nicht gespeichert werden: ") + f.datei + u'\n' + f.grund};
        const TPfadAuswahl vorher{QStringLiteral("ALT.TLI"), QStringLiteral("/alt/"), 2, 3, true};

        bediener.eintraege.clear();
        TPfadAuswahl gesetzt = vorher;
        PfadAuswahlSetzen(gesetzt, f.datei);
        EXPECT_EQ(PfadAuswahlPasst(gesetzt), passt);
        EXPECT_EQ(bediener.texte(), meldung);
        if (!passt) {
            ASSERT_EQ(bediener.eintraege.size(), 1);
            EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Warnung);
            EXPECT_EQ(bediener.eintraege[0].nachricht.knoepfe, kn_Ok);
        }

        bediener.eintraege.clear();
        TPfadAuswahl auswahl = vorher;
        EXPECT_EQ(PfadAuswahlUebernehmen(auswahl, f.datei), passt);
        EXPECT_EQ(bediener.texte(), meldung);
        EXPECT_EQ(auswahl, passt ? gesetzt : vorher);
        if (passt) {
            EXPECT_EQ(auswahl.Pfad + auswahl.Dateiname, f.datei);
        }
    }
}
