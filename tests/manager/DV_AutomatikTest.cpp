// The automatic mode in the main window: a start held back by an open dialog, and a copy
// of the program that does not run the schedule.

#include "HauptTestHilfe.h"

#include "DV_ListenLauf.h"
#include "EnvGuard.h"
#include "Environment.h"
#include "FolderLock.h"
#include "KR_Konf.h"
#include "KonfigVerwaltung.h"
#include "LocaleGuard.h"
#include "Modal.h"
#include "ProtokollZeilen.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

class AutomatikFensterTest : public HauptTest {
protected:
    // The configuration file the window finds: hourly from the time given on 16.12.2026.
    void KonfigurationSchreiben(const char *startZeit)
    {
        t_KonfigSatz satz;
        satz.AutoStart.Modus = 1;
        satz.AutoStart.StartDatum = QStringLiteral("16.12.2026");
        satz.AutoStart.StartZeit = QString::fromLatin1(startZeit);
        satz.AutoStart.Intervall = 1;
        satz.AutoStart.Einheit = 1;
        satz.Ansicht = {true, true, true, false, true, false, true};
        KonfigGeaendert = true;
        SchreibeKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), platform::programVersion(), satz.Packen());
    }
    // Sets the clock and waits for Timer1's tick that shows it.
    void TickUm(const QTime &zeit)
    {
        uhr.set(QDate(2026, 12, 16), zeit);
        const QString text = zeit.toString(QStringLiteral("HH:mm:ss"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->StatusText(1) == text; }, 20000)) << text.toStdString();
    }

    const LocaleGuard deutsch{QLocale(QLocale::German, QLocale::Germany)};
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
};

} // namespace

// The options dialog stays open from before a start until long after its catch-up
// window and past the next start: the start was held back, not missed, and runs once as
// soon as the dialog closes; a line before the run names the start it stands for too.
TEST_F(AutomatikFensterTest, AStartHeldBackByAnOpenDialogRunsWhenItCloses)
{
    KonfigurationSchreiben("12:00:30");
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("eins"), QStringLiteral("1")}});
    Zeigen();
    ImModalenDialog([&](QWidget *dialog) {
        TickUm(QTime(12, 0, 31)); // due, held back by the dialog
        TickUm(QTime(13, 10));    // past the window and the next start
        static_cast<QDialog *>(dialog)->reject();
    });
    Ausloesen("Aktion_Optionen");
    const QString start = QStringLiteral("16.12.2026 13:10:00 Start der Taskliste TEST.TLI");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProtokollZeilen().contains(start); }, 20000))
        << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster->Lauf().Laeuft(); }, 20000));
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("14:00:30"));
    const QStringList zeilen = ProtokollZeilen();
    EXPECT_EQ(zeilen.filter(QStringLiteral("Start der Taskliste")).size(), 1);
    EXPECT_EQ(zeilen.filter(QStringLiteral("Automatischer Start")),
              QStringList{QStringLiteral(
                  "Automatischer Start 16.12.2026 12:00:30 schließt 1 weiteren Termin ein (16.12.2026 13:00:30).")});
}

// The automatic-start dialog stays open from before an hourly start until two more have
// fallen due, and is confirmed as it stood (it shows the start moved past now): the start
// was held back by it, runs once when it closes, and a line names the two it stands for.
TEST_F(AutomatikFensterTest, TheAutomaticDialogConfirmedAsItStoodRunsTheStartItHeldBackOnce)
{
    KonfigurationSchreiben("12:00:30");
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("eins"), QStringLiteral("1")}});
    Zeigen();
    ImModalenDialog([&](QWidget *dialog) {
        uhr.set(QDate(2026, 12, 16), QTime(14, 10));
        QTest::mouseClick(Kind<QPushButton>(dialog, "OkKnopf"), Qt::LeftButton);
    });
    Ausloesen("Aktion_AutomatischAusfuehren");
    const QString start = QStringLiteral("16.12.2026 14:10:00 Start der Taskliste TEST.TLI");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProtokollZeilen().contains(start); }, 20000))
        << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster->Lauf().Laeuft(); }, 20000));
    const QStringList zeilen = ProtokollZeilen();
    const qsizetype lauf = zeilen.indexOf(start);
    ASSERT_GT(lauf, 0);
    EXPECT_EQ(zeilen[lauf - 1], QStringLiteral("Automatischer Start 16.12.2026 12:00:30 schließt 2 weitere Termine ein "
                                               "(16.12.2026 13:00:30 bis 16.12.2026 14:00:30)."));
    EXPECT_EQ(zeilen.filter(QStringLiteral("Start der Taskliste")).size(), 1);
    EXPECT_EQ(Konfiguration->AutoStart.StartZeit, QStringLiteral("15:00:30"));
}

// A second copy on the same program folder: it shows the mode as the file holds it, says
// in the status bar that another copy runs it and offers neither the automatic-start
// dialog nor the stop; when the other copy has ended it takes the schedule over.
TEST_F(AutomatikFensterTest, ACopyThatDoesNotRunTheScheduleSaysSoAndTakesItOverLater)
{
    KonfigurationSchreiben("18:00:00");
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("eins"), QStringLiteral("1")}});
    platform::FolderLock andereKopie;
    ASSERT_EQ(andereKopie.tryHold(ordner.programm()), platform::FolderLock::Result::Held);
    Zeigen();
    EXPECT_TRUE(fenster->Lauf().AutomatikFremd());
    EXPECT_EQ(fenster->StatusText(2), QStringLiteral("Automatikstart: 16.12.2026 18:00:00"));
    EXPECT_EQ(fenster->StatusText(3), QStringLiteral("Den Automatikstart führt eine andere Kopie des Programms aus."));
    EXPECT_FALSE(Teil("Aktion_AutomatischAusfuehren")->isEnabled());
    EXPECT_FALSE(Teil("Aktion_Anhalten")->isEnabled());
    EXPECT_TRUE(Teil("Aktion_SofortAusfuehren")->isEnabled());

    andereKopie.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster->Lauf().AutomatikFremd(); }, 20000));
    EXPECT_EQ(fenster->StatusText(3), QString());
    EXPECT_TRUE(Teil("Aktion_AutomatischAusfuehren")->isEnabled());
    EXPECT_TRUE(Teil("Aktion_Anhalten")->isEnabled());
    // This copy holds the schedule now.
    EXPECT_EQ(platform::FolderLock().tryHold(ordner.programm()), platform::FolderLock::Result::HeldElsewhere);
}

// A program folder that offers no lock for the schedule (removed under the program here,
// as a folder this user may not read does): the status bar and the ring log say so, and
// the copy runs the schedule with the runtime folder's lock. Once the folder offers its
// lock again, the status bar shows what it shows otherwise (no last start here).
TEST_F(AutomatikFensterTest, AProgramFolderThatOffersNoLockSaysSoInTheStatusBar)
{
    const QString hinweis =
        QStringLiteral("Programmordner nicht sperrbar: Kopien aus anderen Sitzungen werden nicht erkannt.");
    KonfigurationSchreiben("18:00:00");
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("eins"), QStringLiteral("1")}});
    Zeigen();
    const QString weg = ordner.wurzel() + QStringLiteral("/weg");
    ASSERT_TRUE(QDir().rename(ordner.programm(), weg));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->StatusText(3) == hinweis; }, 20000));
    EXPECT_FALSE(fenster->Lauf().AutomatikFremd());
    EXPECT_TRUE(Teil("Aktion_AutomatischAusfuehren")->isEnabled());
    EXPECT_EQ(ProtokollZeilen().count(hinweis), 1);

    ASSERT_TRUE(QDir().rename(weg, ordner.programm()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->StatusText(3).isEmpty(); }, 20000));
    EXPECT_FALSE(fenster->Lauf().AutomatikNurSitzung());
    EXPECT_EQ(ProtokollZeilen().count(hinweis), 1);
}
