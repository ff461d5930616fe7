/*
 * Tests the message layer, which looks up a numbered text, puts the given name into it, and either
 * shows a box with a symbol and buttons or, in log mode, writes the text to the log file,
 * returning whether the answer counts as positive. Each case creates a t_BedienerAufzeichnung
 * before the call, queues the answer to give in `antworten`, and afterwards reads every box shown
 * from `eintraege`. The MeldungTest fixture sets the log name and switches log mode off after each
 * test. ListeGuard points the global MeldungsListe at a translated list for one test, and
 * MeldungsText, MeldungsDialog, Hinweis, ProtokollLoeschen, SpeicherMangel and NummerMeldung are
 * covered beside Meldung.
 */
#include "BedienerAufzeichnung.h"
#include "Fehler.h"
#include "KR_Sprache.h"
#include "Meldung.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Sets the translated message list for its lifetime.
class ListeGuard {
public:
    // The list is moved into the member before its address is published, so MeldungsListe points
    // at storage that lives exactly as long as the guard, and every call that reads the list must
    // end before the guard does.
    explicit ListeGuard(QStringList liste) : m_liste(std::move(liste)) { MeldungsListe = &m_liste; }
    // It resets to nullptr rather than to an earlier list, so after the guard ends the built-in
    // table is the only source again.
    ~ListeGuard() { MeldungsListe = nullptr; }

private:
    QStringList m_liste;
};

class MeldungTest : public UmgebungTest {
protected:
    // The log name has to be set before any test writes or deletes the log, since ProtokollDatei
    // and the deletion question depend on it.
    void SetUp() override { ProtokollNameSetzen(QStringLiteral("MARVIK")); }
    // Switching log mode off here keeps a test that fails between ProtokollModus(true) and
    // ProtokollModus(false) from leaving the next test logging instead of showing boxes.
    void TearDown() override { ProtokollModus(false); }

    // Members are initialised before SetUp runs, so `alt` captures the name as it was before SetUp
    // changed it, and the lambda puts it back when the fixture is destroyed.
    AmEnde protokollName{[alt = ProtokollName()] { ProtokollNameSetzen(alt); }};
};

// The button set that every question box in these tests carries.
constexpr t_Knoepfe kJaNein = kn_Ja | kn_Nein;

} // namespace

TEST_F(MeldungTest, ComposesShowsAndAnswers)
{
    // The 100-character name is shown only up to its first 90 characters, as case 51 expects "Die
    // Datei " plus 90 n's.
    const QString hundert(100, u'n');
    const struct {
        quint8 n;
        QString name;
        t_Knopf antwort; // kn_Keiner: the box's own button
        QString text;
        t_Symbol symbol;
        t_Knoepfe knoepfe;
        bool ergebnis;
    } kFaelle[] = {
        {8, QStringLiteral("DORVANT.KNF"), kn_Keiner,
         QStringLiteral("Fehler beim Sichern der Konfigurationsdatei DORVANT.KNF aufgetreten."), t_Symbol::Fehler,
         kn_Ignorieren, false},
        {125, QStringLiteral("abc"), kn_Keiner, QStringLiteral("Suchtext \"abc\" nicht gefunden."), t_Symbol::Fehler,
         kn_Ok, true},
        {42, QStringLiteral("X"), kn_Ja,
         QStringLiteral("X nicht gefunden.  Sollen die nächstmöglichen Daten angezeigt werden?"), t_Symbol::Frage,
         kJaNein, true},
        {43, QStringLiteral("X"), kn_Nein,
         QStringLiteral("X nicht gefunden.  Soll die davor vorhandenen Daten angezeigt werden?"), t_Symbol::Frage,
         kJaNein, false},
        {35, QStringLiteral("egal"), kn_Ja,
         QStringLiteral("Die Funktion EDITIEREN ist nur zum Verbessern von Rechtschreibfehlern gedacht.  "
                        "Es darf auf keinen Fall die Komponente bzw. die Einheit geändert werden! "
                        "Wollen Sie wirklich eine Änderung vornehmen?"),
         t_Symbol::Frage, kJaNein, true},
        {63, QStringLiteral("egal"), kn_Nein,
         QStringLiteral("Fehler beim Einrichten der Station aufgetreten. Überprüfen Sie Ihr "
                        "Fern-Installations-Verzeichnis. Wollen Sie den Vorgang wiederholen?"),
         t_Symbol::Frage, kJaNein, false},
        {86, QString(), kn_Ja,
         QStringLiteral("Sie haben weniger als 4 Nachkommastellen ausgewählt. Beim Abspeichern geänderter Dateien "
                        "werden nicht angezeigte Nachkommastellen abgeschnitten Wollen Sie dies wirklich?"),
         t_Symbol::Frage, kJaNein, true},
        {51, hundert, kn_Ja,
         QStringLiteral("Die Datei ") + QString(90, u'n')
             + QStringLiteral(" existiert schon, soll sie überschrieben werden?"),
         t_Symbol::Frage, kJaNein, true},
        {0, QString(), kn_Keiner, QStringLiteral("Es ist nicht mehr genügend Speicherplatz  vorhanden."),
         t_Symbol::Fehler, kn_Abbruch, false},
        {25, QStringLiteral("x.txt"), kn_Keiner, QStringLiteral(" x.txt nicht gefunden."), t_Symbol::Fehler, kn_Abbruch,
         false},
        {200, QString(), kn_Keiner, QStringLiteral("  "), t_Symbol::Fehler, kn_Abbruch, false},
        {89, QStringLiteral("n"), kn_Keiner, QStringLiteral("error no.89 n "), t_Symbol::Fehler, kn_Ignorieren, false},
        {201, QStringLiteral("n"), kn_Keiner, QStringLiteral("error no.201 n "), t_Symbol::Fehler, kn_Ignorieren, false},
        {255, QStringLiteral("n"), kn_Keiner, QStringLiteral("error no.255 n "), t_Symbol::Fehler, kn_Ignorieren, false},
        {166, QStringLiteral("n"), kn_Keiner,
         QStringLiteral("Die Tabelle wurde nach Sollwerten sortiert. Die Reihenfolge der Istwerte n "
                        "entspricht jedoch nicht der Reihenfolge der Sollwerte."),
         t_Symbol::Fehler, kn_Ignorieren, false},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.n);
        t_BedienerAufzeichnung bediener;
        // Error boxes get no queued answer; only questions need one to pick their result.
        if (f.antwort != kn_Keiner)
            bediener.antworten = {f.antwort};
        // The result follows the button: Yes and Ok give true, No, Abbruch and Ignorieren give
        // false; entries 89, 201 and 255 have no text and fall back to "error no.<n> <name> ".
        EXPECT_EQ(Meldung(f.name, f.n), f.ergebnis);
        // Each call shows exactly one box, so the checks below can read entry 0.
        ASSERT_EQ(bediener.eintraege.size(), 1);
        const t_Nachricht &box = bediener.eintraege[0].nachricht;
        // Compared as std::string so that a failing case prints both texts readably.
        EXPECT_EQ(box.text.toStdString(), f.text.toStdString());
        EXPECT_EQ(box.symbol, f.symbol);
        EXPECT_EQ(box.knoepfe, f.knoepfe);
    }
}

// A question whose Yes overwrites or deletes a file says so, so that nobody answers it
// Yes on the operator's behalf.
TEST_F(MeldungTest, QuestionsWhoseYesOverwritesOrDeletesAFileSaySo)
{
    const struct {
        quint8 n;
        t_JaFolge jaFolge;
    } kFaelle[] = {
        {51, t_JaFolge::DateiAendern}, // overwrite
        {54, t_JaFolge::DateiAendern}, // delete
        {13, t_JaFolge::Keine},
        {88, t_JaFolge::Keine},
    };
    for (const auto &f : kFaelle) {
        t_BedienerAufzeichnung bediener;
        // Every case answers No so that no file is overwritten or deleted, and each call therefore
        // returns false.
        bediener.antworten = {kn_Nein};
        EXPECT_FALSE(Meldung(QStringLiteral("x"), f.n));
        ASSERT_EQ(bediener.eintraege.size(), 1);
        // The cast keeps gtest from printing the quint8 number as a character.
        EXPECT_EQ(bediener.eintraege[0].nachricht.jaFolge, f.jaFolge) << int(f.n);
    }
}

TEST_F(MeldungTest, LogModeLogsInsteadOfShowing)
{
    const struct {
        quint8 n;
        const char *name;
        const char *zeile; // nullptr: not logged (a question)
    } kFaelle[] = {
        {8, "DORVANT.KNF", "Fehler beim Sichern der Konfigurationsdatei DORVANT.KNF aufgetreten."},
        {54, "MARVIK.PTK", nullptr},
        {125, "abc", "Suchtext \"abc\" nicht gefunden."},
        {0, "", "Es ist nicht mehr genügend Speicherplatz  vorhanden."},
        {89, "n", "error no.89 n "},
    };
    t_BedienerAufzeichnung bediener;
    QStringList erwartet;
    ProtokollModus(true);
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.n);
        // In log mode every call returns true, the question 54 included, because no one is asked.
        EXPECT_TRUE(Meldung(QString::fromUtf8(f.name), f.n));
        if (f.zeile)
            erwartet.append(QString::fromUtf8(f.zeile));
    }
    // A message longer than a log line keeps its first 132 characters.
    EXPECT_TRUE(Meldung(QString(100, u'x'), 8));
    // "Fehler beim Sichern der Konfigurationsdatei " is 44 characters, so 88 of the 100 x's fill
    // the line to 132 and the rest of the name and the closing words are dropped.
    erwartet.append(QStringLiteral("Fehler beim Sichern der Konfigurationsdatei ") + QString(88, u'x'));
    ProtokollModus(false);
    // Log mode shows no box at all, not even for the question.
    EXPECT_TRUE(bediener.eintraege.isEmpty());
    EXPECT_EQ(ProtokollZeilen(), erwartet);
}

TEST_F(MeldungTest, TranslatedListComesFirst)
{
    QStringList liste;
    // Entries 0 to 149 each split into "Erst<i>" and "Dann<i>"; number 150 and above lie past the
    // list.
    for (int i = 0; i < 150; ++i)
        liste.append(QStringLiteral("Erst%1|Dann%1").arg(i));
    // Only the first "|" splits, so the second one stays inside part two.
    liste[8] = QStringLiteral("Config|not saved|really");
    // Without a separator the whole entry is part one and part two is empty.
    liste[9] = QStringLiteral("Ohne Trenner");
    // An empty entry gives two empty parts instead of falling back to the built-in table.
    liste[10] = QString();
    // 301 characters: cut to 255 before splitting, the leading "|" leaves 254 z's for part two.
    liste[11] = QStringLiteral("|") + QString(300, u'z');
    // 201 characters, read by the box test below with a 100-character name.
    liste[12] = QString(100, u'a') + u'|' + QString(100, u'b');
    const ListeGuard guard(liste);

    const struct {
        quint8 n;
        // Each part is cut to this many characters after splitting, as the cases with 90 and 20
        // show.
        int kapazitaet;
        QString teil1;
        QString teil2;
    } kFaelle[] = {
        {100, 255, QStringLiteral("Erst100"), QStringLiteral("Dann100")},
        {149, 255, QStringLiteral("Erst149"), QStringLiteral("Dann149")},
        {8, 255, QStringLiteral("Config"), QStringLiteral("not saved|really")},
        {9, 255, QStringLiteral("Ohne Trenner"), QString()},
        {10, 255, QString(), QString()},
        // An entry is taken to 255 characters before it is split.
        {11, 255, QString(), QString(254, u'z')},
        {11, 90, QString(), QString(90, u'z')},
        // Past the end of the list the built-in table answers.
        {166, 255, QStringLiteral("Die Tabelle wurde nach Sollwerten sortiert. Die Reihenfolge der Istwerte"),
         QStringLiteral("entspricht jedoch nicht der Reihenfolge der Sollwerte.")},
        {166, 20, QStringLiteral("Die Tabelle wurde na"), QStringLiteral("entspricht jedoch ni")},
        {160, 255, QStringLiteral("error no.160"), QString()},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.n);
        // Both outputs start non-empty so the checks prove each call overwrites them, even with
        // empty text.
        QString teil1 = QStringLiteral("alt");
        QString teil2 = QStringLiteral("alt");
        MeldungsText(f.n, teil1, teil2, f.kapazitaet);
        EXPECT_EQ(teil1, f.teil1);
        EXPECT_EQ(teil2, f.teil2);
    }

    // An empty entry leaves the name between two blanks; a long text is cut to 255.
    t_BedienerAufzeichnung bediener;
    Meldung(QStringLiteral("abc"), 10);
    // The first part and the name show 90 characters each, and cutting the joined text to 255
    // leaves 255 − 90 − 1 − 90 − 1 = 73 of the b's.
    Meldung(QString(100, u'n'), 12);
    EXPECT_EQ(bediener.texte(), (QStringList{QStringLiteral(" abc "), QString(90, u'a') + u' ' + QString(90, u'n')
                                                                          + u' ' + QString(73, u'b')}));
}

// MeldungsDialog takes a text and a kind; the kind alone picks symbol, buttons and which button
// counts as true.
TEST(Meldung, DialogKinds)
{
    const struct {
        quint8 art;
        t_Knopf antwort;
        t_Symbol symbol;
        t_Knoepfe knoepfe;
        bool ergebnis;
    } kFaelle[] = {
        {ma_Frage, kn_Ja, t_Symbol::Frage, kJaNein, true},
        {ma_Frage, kn_Nein, t_Symbol::Frage, kJaNein, false},
        {ma_FehlerAbbruch, kn_Abbruch, t_Symbol::Fehler, kn_Abbruch, false},
        {ma_FehlerIgnorieren, kn_Ignorieren, t_Symbol::Fehler, kn_Ignorieren, false},
        {ma_FehlerOk, kn_Ok, t_Symbol::Fehler, kn_Ok, true},
        // Closed without a button.
        {ma_FehlerOk, kn_Abbrechen, t_Symbol::Fehler, kn_Ok, false},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(int(f.art));
        t_BedienerAufzeichnung bediener;
        bediener.antworten = {f.antwort};
        EXPECT_EQ(MeldungsDialog(QStringLiteral("Text"), f.art), f.ergebnis);
        ASSERT_EQ(bediener.eintraege.size(), 1);
        EXPECT_EQ(bediener.eintraege[0].nachricht.text, QStringLiteral("Text"));
        EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, f.symbol);
        EXPECT_EQ(bediener.eintraege[0].nachricht.knoepfe, f.knoepfe);
    }

    t_BedienerAufzeichnung bediener;
    // An unknown kind returns false and shows no box, so the only box recorded is the one from
    // Hinweis.
    EXPECT_FALSE(MeldungsDialog(QStringLiteral("Text"), 4));
    // Hinweis shows an information box with Ok only.
    Hinweis(QStringLiteral("Neue Datei. Eine Taste drücken ..."));
    ASSERT_EQ(bediener.eintraege.size(), 1);
    EXPECT_EQ(bediener.eintraege[0].nachricht.text, QStringLiteral("Neue Datei. Eine Taste drücken ..."));
    EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Information);
    EXPECT_EQ(bediener.eintraege[0].nachricht.knoepfe, kn_Ok);
}

TEST_F(MeldungTest, ProtokollLoeschenAsksFirst)
{
    const struct {
        const char *fall;
        bool logModus;
        t_Knopf antwort;
        bool vorhanden;
        bool ergebnis;
        bool danachVorhanden;
    } kFaelle[] = {
        {"yes deletes", false, kn_Ja, true, true, false},
        {"no keeps", false, kn_Nein, true, false, true},
        {"a failed deletion is reported", false, kn_Ja, false, false, false},
        {"log mode deletes without asking", true, kn_Nein, true, true, false},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        // Each case starts without a log file; writing one line creates it when the case needs it.
        QFile::remove(ProtokollDatei());
        if (f.vorhanden)
            ProtokollZeile(QStringLiteral("Zeile"));
        t_BedienerAufzeichnung bediener;
        bediener.antworten = {f.antwort};
        if (f.logModus)
            ProtokollModus(true);
        // A Yes on a file that does not exist still returns false, and log mode deletes without a
        // box whatever answer is queued.
        EXPECT_EQ(ProtokollLoeschen(), f.ergebnis);
        // Log mode is switched off before the checks so it cannot leak into the next case.
        ProtokollModus(false);
        EXPECT_EQ(QFile::exists(ProtokollDatei()), f.danachVorhanden);
        if (f.logModus) {
            EXPECT_TRUE(bediener.eintraege.isEmpty());
        } else {
            ASSERT_EQ(bediener.eintraege.size(), 1);
            // The question names the full path of the log file.
            EXPECT_EQ(bediener.eintraege[0].nachricht.text,
                      QStringLiteral("Soll die Datei ") + ProtokollDatei() + QStringLiteral(" gelöscht werden ?"));
        }
    }
}

TEST_F(MeldungTest, SpeicherMangelEndsTheProgram)
{
    // EXPECT_EXIT runs the block in a child process, which must end with code 1; the empty pattern
    // accepts any error output.
    EXPECT_EXIT(
        {
            t_BedienerAufzeichnung bediener;
            SpeicherMangel();
        },
        ::testing::ExitedWithCode(1), "");

    // In log mode the message is logged, and the line survives the end of the program.
    EXPECT_EXIT(
        {
            ProtokollModus(true);
            SpeicherMangel();
        },
        ::testing::ExitedWithCode(1), "");
    // The log is read in the parent after the child has exited, so the line must have reached the
    // file before the program ended; the text is not that of entry 0.
    EXPECT_EQ(ProtokollZeilen(), QStringList{QStringLiteral(
                               "Es ist nicht mehr genügend Speicherplatz  für die Programm-Konfiguration vorhanden.")});
}

TEST_F(MeldungTest, NummerMeldungTakesItsTextFromTheLanguageModule)
{
    // Texts are stored at 1000 plus the message number (30 at 1030, 131 at 1131), and titles at
    // 1300, 1301 and 1302 for question, warning and error; 1045 and 1301 are left out on purpose.
    SprachModulSchreiben(ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL"),
                         {{1030, QStringLiteral("Soll die Datei|abgespeichert werden?")},
                          {1088, QStringLiteral("Einstellungen löschen?")},
                          {1131, QStringLiteral("Start-Fehler|")},
                          {1132, QStringLiteral("|") + QString(300, u'z')},
                          {1300, QStringLiteral("Frage")},
                          {1302, QStringLiteral("Fehler")}});
    // The module is found by its prefix and must load before any NummerMeldung call.
    ASSERT_TRUE(LadeSprachDll(QStringLiteral("DV_")));

    const struct {
        int n;
        int art;
        t_Knopf antwort;
        QString text;
        QString titel;
        t_Symbol symbol;
        t_Knoepfe knoepfe;
        bool ergebnis;
    } kFaelle[] = {
        {30, na_Frage, kn_Ja, QStringLiteral("Soll die Datei 'LISTE.TLI' abgespeichert werden?"), QStringLiteral("Frage"),
         t_Symbol::Frage, kJaNein, true},
        {30, na_Frage, kn_Nein, QStringLiteral("Soll die Datei 'LISTE.TLI' abgespeichert werden?"),
         QStringLiteral("Frage"), t_Symbol::Frage, kJaNein, false},
        // Closing the box is no No.
        {88, na_Frage, kn_Abbrechen, QStringLiteral("Einstellungen löschen?"), QStringLiteral("Frage"), t_Symbol::Frage,
         kJaNein, true},
        {131, na_Warnung, kn_Ok, QStringLiteral("Start-Fehler 'LISTE.TLI' "), QStringLiteral("str1301"),
         t_Symbol::Warnung, kn_Ok, true},
        {132, na_Fehler, kn_Ok, (QStringLiteral(" 'LISTE.TLI' ") + QString(254, u'z')).left(255),
         QStringLiteral("Fehler"), t_Symbol::Fehler, kn_Ok, true},
        {45, na_Frage, kn_Ja, QStringLiteral("str1045"), QStringLiteral("Frage"), t_Symbol::Frage, kJaNein, true},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.n);
        t_BedienerAufzeichnung bediener;
        bediener.antworten = {f.antwort};
        // The name is quoted and put between the parts: "Soll die Datei" + " 'LISTE.TLI' " +
        // "abgespeichert werden?"; a missing text or title shows as "str" plus its stored number,
        // and 88 has no "|" so no name appears.
        EXPECT_EQ(NummerMeldung(QStringLiteral("LISTE.TLI"), f.n, f.art), f.ergebnis);
        ASSERT_EQ(bediener.eintraege.size(), 1);
        const t_Nachricht &box = bediener.eintraege[0].nachricht;
        EXPECT_EQ(box.text, f.text);
        EXPECT_EQ(box.titel, f.titel);
        EXPECT_EQ(box.symbol, f.symbol);
        EXPECT_EQ(box.knoepfe, f.knoepfe);
    }

    // Text numbers outside 0 to 65535 and unknown kinds are errors, not wrap-arounds.
    EXPECT_THROW(NummerMeldung(QString(), 64536, na_Frage), EFehler);
    EXPECT_THROW(NummerMeldung(QString(), -1001, na_Frage), EFehler);
    // 3 is no known kind.
    EXPECT_THROW(NummerMeldung(QString(), 30, 3), EFehler);
    // Log mode does not touch this box.
    t_BedienerAufzeichnung bediener;
    ProtokollModus(true);
    // Exactly one box is recorded although log mode is on.
    NummerMeldung(QString(), 88, na_Frage);
    EXPECT_EQ(bediener.eintraege.size(), 1);
}
