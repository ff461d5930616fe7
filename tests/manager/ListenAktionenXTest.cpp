// The built program under a real X server with openbox, driven with xdotool as an
// operator drives it: no action replaces the running list, drops unsaved edits, or writes
// another file than the one chosen.

#include "HauptTestHilfe.h"
#include "ProgrammXTest.h"

#include "EnvGuard.h"
#include "ProtokollZeilen.h"
#include "StartHelferAusgabe.h"
#include "XSitzung.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// How long a dialog that is not meant to come may take to show that it does.
constexpr int kKeinFensterMs = 2000;

class ListenAktionenXTest : public ProgrammXTest {
protected:
    // The program's first start (the standard list of the program folder is open), its
    // main window shown.
    void Starten()
    {
        programm = ProgrammXTest::Starten(x, {});
        fenster = Fenster(x);
        ASSERT_FALSE(fenster.isEmpty());
    }

    // Chooses the file in the open or save dialog with that title: the name typed over
    // the proposed one, then Return.
    void DateiWaehlen(const QString &dialogTitel, const QString &datei)
    {
        const QString dialog = FensterMitTitel(x, QStringLiteral("^") + dialogTitel + u'$', 10000);
        ASSERT_FALSE(dialog.isEmpty()) << dialogTitel.toStdString();
        Tasten(x, dialog, {QStringLiteral("ctrl+a")});
        Tippen(x, dialog, datei);
        Tasten(x, dialog, {QStringLiteral("Return")});
    }

    // Waits until the main window's title is the one given; returns the title it has then.
    QString TitelAbwarten(const QString &titel)
    {
        QString jetzt;
        (void)QTest::qWaitFor(
            [&] {
                jetzt = Titel(x, fenster);
                return jetzt == titel;
            },
            10000);
        return jetzt;
    }

    // The ring log's lines of program starts.
    QStringList Starts() const
    {
        return ProtokollZeilen(ordner.windows() + QStringLiteral("/MARVIK.PTK")).filter(QStringLiteral("Start: "));
    }

    const t_XSitzung x{QSize(1280, 1024)};
    std::unique_ptr<QProcess> programm;
    QString fenster;
};

} // namespace

// Extras -> Rücksetzen while a list runs: refused without a question, and the run goes on
// with its own list, whose second task is the one started next (the reset opened the
// standard list in its place, and the run went on there by position).
TEST_F(ListenAktionenXTest, ResetDuringARunLeavesTheRunningList)
{
    ASSERT_TRUE(x.laeuft()) << x.fehler().constData();
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    const EnvGuard schlaf("MARVIK_HELFER_SCHLAF_MS", "3000");
    ListeSchreiben(ordner.programm() + QStringLiteral("/STANDARD.TLI"),
                   {{ta_Programm, QStringLiteral("/bin/true"), QStringLiteral("standard1"), QStringLiteral("S1")},
                    {ta_Programm, QStringLiteral("/bin/true"), QStringLiteral("standard2"), QStringLiteral("S2")}});
    const QString lang = ordner.wurzel() + QStringLiteral("/listen/LONG.TLI");
    ListeSchreiben(lang, {{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("lang1"), QStringLiteral("L1")},
                          {ta_Programm, QStringLiteral("/bin/true"), QStringLiteral("lang2"), QStringLiteral("L2")}});
    Starten();
    Tasten(x, fenster, {QStringLiteral("ctrl+o")});
    DateiWaehlen(QStringLiteral("Taskliste auswählen"), lang);
    ASSERT_EQ(TitelAbwarten(QStringLiteral("DorVANT: LONG.TLI")), QStringLiteral("DorVANT: LONG.TLI"));

    Tasten(x, fenster, {QStringLiteral("ctrl+m")});
    ASSERT_EQ(StartHelferAusgabe(ausgabe).value(1), QStringLiteral("lang1"));
    Tasten(x, fenster, {QStringLiteral("alt+x"), QStringLiteral("r")});
    // A question of the reset is answered Ja, as the operator did.
    const QString frage = FensterMitTitel(x, QStringLiteral("^Bestätigen$"), kKeinFensterMs);
    EXPECT_TRUE(frage.isEmpty()) << "the reset asks during the run";
    if (!frage.isEmpty())
        Tasten(x, frage, {QStringLiteral("Return")});

    QStringList starts;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            starts = Starts();
            return starts.size() == 2;
        },
        30000))
        << starts.join(u'\n').toStdString();
    EXPECT_TRUE(starts.value(1).endsWith(QStringLiteral("Start: /bin/true lang2"))) << starts.value(1).toStdString();
    EXPECT_EQ(Titel(x, fenster), QStringLiteral("DorVANT: LONG.TLI"));

    // Once the run has ended (its last program has just started), the same keys reach
    // the reset, which asks; Nein.
    QString danach;
    for (int versuch = 0; versuch < 5 && danach.isEmpty(); ++versuch) {
        Tasten(x, fenster, {QStringLiteral("alt+x"), QStringLiteral("r")});
        danach = FensterMitTitel(x, QStringLiteral("^Bestätigen$"), 1000);
    }
    ASSERT_FALSE(danach.isEmpty());
    Tasten(x, danach, {QStringLiteral("alt+n")});
    EXPECT_EQ(TitelAbwarten(QStringLiteral("DorVANT: LONG.TLI")), QStringLiteral("DorVANT: LONG.TLI"));
    Schliessen(x, fenster, *programm);
}

// Neu, then Speichern: the new list's save asks for its name; cancelled, the list of that
// name keeps its tasks, also when the program is closed without saving.
TEST_F(ListenAktionenXTest, NewThenSaveNeverReplacesTheListOfThatName)
{
    ASSERT_TRUE(x.laeuft()) << x.fehler().constData();
    const QString standard = ordner.programm() + QStringLiteral("/STANDARD.TLI");
    QList<t_TestTask> sieben;
    for (int i = 1; i <= 7; ++i)
        sieben.append({ta_Programm, QStringLiteral("/bin/true"), QString::number(i), QString::number(i)});
    ListeSchreiben(standard, sieben);
    const QByteArray vorher = DateiInhalt(standard);
    Starten();
    ASSERT_EQ(TitelAbwarten(QStringLiteral("DorVANT: STANDARD.TLI")), QStringLiteral("DorVANT: STANDARD.TLI"));

    Tasten(x, fenster, {QStringLiteral("ctrl+n"), QStringLiteral("ctrl+s")});
    const QString dialog = FensterMitTitel(x, QStringLiteral("^Taskliste speichern unter$"), kKeinFensterMs);
    EXPECT_FALSE(dialog.isEmpty()) << "no name asked for";
    if (!dialog.isEmpty())
        Tasten(x, dialog, {QStringLiteral("Escape")});
    EXPECT_EQ(TitelAbwarten(QStringLiteral("DorVANT: STANDARD.TLI [geändert]")),
              QStringLiteral("DorVANT: STANDARD.TLI [geändert]"));
    EXPECT_EQ(DateiInhalt(standard), vorher);

    // Closing asks about the changed list; Nein.
    Tasten(x, fenster, {QStringLiteral("alt+F4")});
    const QString frage = FensterMitTitel(x, QStringLiteral("^Frage$"), 10000);
    ASSERT_FALSE(frage.isEmpty());
    Tasten(x, frage, {QStringLiteral("alt+n")});
    EXPECT_TRUE(programm->waitForFinished(30000));
    EXPECT_EQ(programm->exitCode(), 0);
    EXPECT_EQ(DateiInhalt(standard), vorher);
}

// Speichern unter, a path of more than 255 characters typed into the dialog: the list is
// written to that very file, and a file of the name the cut path would give keeps its
// content.
TEST_F(ListenAktionenXTest, SaveAsWritesTheWholePathChosen)
{
    ASSERT_TRUE(x.laeuft()) << x.fehler().constData();
    const QString ziel = ordner.wurzel() + QStringLiteral("/home/") + QString(246, u'T') + QStringLiteral(".TLI");
    ASSERT_GT(ziel.size(), 255);
    const QString koeder = ordner.schreibe(ziel.left(255).mid(ordner.wurzel().size() + 1), "KOEDER");
    ListeSchreiben(ordner.programm() + QStringLiteral("/STANDARD.TLI"),
                   {{ta_Programm, QStringLiteral("/bin/true"), QStringLiteral("eins"), QStringLiteral("1")}});
    Starten();

    Tasten(x, fenster, {QStringLiteral("alt+d"), QStringLiteral("u")});
    DateiWaehlen(QStringLiteral("Taskliste speichern unter"), ziel);
    const QString titel = QStringLiteral("DorVANT: ") + QString(246, u'T') + QStringLiteral(".TLI");
    EXPECT_EQ(TitelAbwarten(titel), titel);
    EXPECT_EQ(DateiInhalt(ziel).size(), 83 + 1336);
    EXPECT_EQ(DateiInhalt(koeder), QByteArray("KOEDER"));
    Schliessen(x, fenster, *programm);
}

// Speichern unter with a name that has a character outside Windows-1252 ("ł", typed as
// the keyboard gives it): refused with a warning, nothing written, and the next start
// opens the list that was open, without a question about a file "?ISTE.TLI".
TEST_F(ListenAktionenXTest, ANameTheConfigurationCannotHoldIsRefusedAndTheNextStartOpensTheOpenList)
{
    ASSERT_TRUE(x.laeuft()) << x.fehler().constData();
    const QString listen = ordner.wurzel() + QStringLiteral("/listen/");
    ASSERT_TRUE(QDir().mkpath(listen));
    // "ł" gets a key of its own before the program starts. Without one, xdotool lends it
    // a key for the moment of the stroke, and a program that reads the keyboard map late
    // (a loaded machine) finds the key given back already and drops the character.
    XWerkzeug(x, QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("xkbcomp -xkb \"$DISPLAY\" - 2>/dev/null"
                                                    " | awk '/^xkb_symbols/ { s = 1 } s && /^};/ {"
                                                    " print \"    key <FK24> { [ lstroke, Lstroke ] };\"; s = 0 }"
                                                    " { print }'"
                                                    " | xkbcomp - \"$DISPLAY\" 2>/dev/null")});
    EXPECT_TRUE(XWerkzeug(x, QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), QStringLiteral("xkbcomp -xkb \"$DISPLAY\" - 2>/dev/null")})
                    .contains(QStringLiteral("lstroke")))
        << "xkbcomp (x11-xkb-utils) gives no key to the character";
    Starten();
    ASSERT_EQ(TitelAbwarten(QStringLiteral("DorVANT: STANDARD.TLI")), QStringLiteral("DorVANT: STANDARD.TLI"));

    Tasten(x, fenster, {QStringLiteral("alt+d"), QStringLiteral("u")});
    const QString dialog = FensterMitTitel(x, QStringLiteral("^Taskliste speichern unter$"), 10000);
    ASSERT_FALSE(dialog.isEmpty());
    Tasten(x, dialog, {QStringLiteral("ctrl+a")});
    Tippen(x, dialog, listen);
    Tasten(x, dialog, {QStringLiteral("Lstroke")});
    Tippen(x, dialog, QStringLiteral("ISTE.TLI"));
    Tasten(x, dialog, {QStringLiteral("Return")});
    const QString warnung = FensterMitTitel(x, QStringLiteral("^Warnung$"), kKeinFensterMs);
    EXPECT_FALSE(warnung.isEmpty()) << "the name is taken";
    if (!warnung.isEmpty())
        Tasten(x, warnung, {QStringLiteral("Return")});
    EXPECT_EQ(TitelAbwarten(QStringLiteral("DorVANT: STANDARD.TLI")), QStringLiteral("DorVANT: STANDARD.TLI"));
    EXPECT_EQ(QDir(listen).entryList(QDir::Files), QStringList());
    Schliessen(x, fenster, *programm);

    programm = ProgrammXTest::Starten(x, {});
    // The main window, or the question of the first start about a list that is not there.
    QString erstes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            erstes = FensterMitTitel(x, QStringLiteral("^(DorVANT: |Fehler$)"), 100);
            return !erstes.isEmpty();
        },
        20000));
    const QString titel = Titel(x, erstes);
    EXPECT_EQ(titel, QStringLiteral("DorVANT: STANDARD.TLI"));
    if (titel == QStringLiteral("Fehler"))
        Tasten(x, erstes, {QStringLiteral("alt+n")});
    fenster = Fenster(x);
    Schliessen(x, fenster, *programm);
}
