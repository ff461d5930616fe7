// The view switches, the window's size and place, the caption and the status bar.

#include "HauptTestHilfe.h"

#include "KR_Link.h"
#include "KR_Vor.h"
#include "KonfigVerwaltung.h"
#include "LocaleGuard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

// Each row of kFaelle sets all seven view flags at once. Index i is the i-th action in schalter
// and the part checked for it below: 0 toolbar, 1 main menu, 2 task grid, 3 log grid, 4 status
// bar, 5 descriptions panel, 6 stay-on-top.
TEST_F(HauptTest, ViewFlagsShowTheirParts)
{
    Zeigen();
    using F = std::array<bool, 7>;
    const F kFaelle[] = {
        {true, true, true, false, true, false, true},
        {false, false, false, false, false, false, false},
        {true, false, true, true, false, true, false},
        {false, true, false, true, true, false, true},
        {true, true, true, true, true, true, false},
    };
    const char *schalter[7] = {"AktionToolbar_Schalten", "AktionHauptMenue_Schalten", "Aktion_ListeSchalten",
                               "AktionProtokoll_Schalten", "AktionStatus_Schalten", "AktionBeschreibungen_Schalten",
                               "AktionVordergrund_Schalten"};
    for (const F &f : kFaelle) {
        fenster->AnsichtSetzen(f);
        // Pending show, hide and layout events are processed before any visibility or size is
        // read.
        QCoreApplication::processEvents();
        EXPECT_EQ(Konfiguration->Ansicht, f);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Teil(schalter[i])->isChecked(), f[i]) << schalter[i];
        EXPECT_EQ(Teil<QToolBar>("ToolBar1")->isVisible(), f[0]);
        EXPECT_EQ(Teil<QMenuBar>("MainMenu1")->isVisible(), f[1]);
        EXPECT_EQ(Gitter().isVisible(), f[2]);
        EXPECT_EQ(Teil<QTableWidget>("Anz_StringGrid")->isVisible(), f[3]);
        EXPECT_EQ(Teil<QStatusBar>("StatusBar")->isVisible(), f[4]);
        EXPECT_EQ(Teil<QWidget>("Beschreibungen_Panel")->isVisible(), f[5]);
        // ToolBar2 must be visible in every row, the all-false one too: no flag hides it.
        EXPECT_TRUE(Teil<QWidget>("ToolBar2")->isVisible());
        EXPECT_EQ(fenster->windowFlags().testFlag(Qt::WindowStaysOnTopHint), f[6]);
        // The splitter shows only when both grids show. Row three (list and log on) expects it;
        // row four (list off) does not.
        EXPECT_EQ(Teil<QWidget>("Trenner")->isVisible(), f[2] && f[3]);
        // The preview, print and clear-log actions follow the log flag f[3].
        for (const char *log : {"Aktion_Seitenansicht", "Aktion_Drucken", "Aktion_PtkLoeschen"})
            EXPECT_EQ(Teil(log)->isVisible(), f[3]) << log;
        if (f[2] && f[3]) {
            // With both grids shown, the log grid gets exactly 107 pixels of height.
            EXPECT_EQ(Teil<QTableWidget>("Anz_StringGrid")->height(), 107);
        }
    }
}

TEST_F(HauptTest, ASwitchTogglesItsFlag)
{
    Zeigen();
    // Toggling twice must give back the whole array, so the switch changes flag 3 and no other.
    const std::array<bool, 7> vorher = Konfiguration->Ansicht;
    Ausloesen("AktionProtokoll_Schalten");
    EXPECT_EQ(Konfiguration->Ansicht[3], !vorher[3]);
    Ausloesen("AktionProtokoll_Schalten");
    EXPECT_EQ(Konfiguration->Ansicht, vorher);
}

TEST_F(HauptTest, TheWindowGrowsToWhatItShows)
{
    Zeigen();
    const struct {
        std::array<bool, 7> f;
        int breite, hoehe;
    } kFaelle[] = {
        {{false, false, false, false, false, false, false}, 140, 53},
        {{false, false, false, false, false, true, false}, 130, 134},
        {{false, true, false, false, false, false, false}, 240, 73},
        {{true, false, false, false, false, false, false}, 522, 53},
    };
    // Each case first shrinks the window to 20 x 20, so only AnsichtSetzen can bring it up to the
    // listed minimum. For example, the toolbar alone widens it to at least 522.
    for (const auto &fall : kFaelle) {
        fenster->resize(20, 20);
        fenster->AnsichtSetzen(fall.f);
        EXPECT_GE(fenster->width(), fall.breite);
        EXPECT_GE(fenster->height(), fall.hoehe);
    }
    // Log and task list: the list's 64, the log's 107 + 96 and the splitter's 3 at least.
    fenster->resize(600, 100);
    // From a height of 100 the window must reach 53 + 64 + 107 + 96 + 3 = 323 pixels.
    fenster->AnsichtSetzen({false, false, true, true, false, false, false});
    EXPECT_GE(fenster->height(), 53 + 64 + 107 + 96 + 3);
    // Never smaller.
    fenster->resize(900, 700);
    fenster->AnsichtSetzen({false, false, false, false, false, false, false});
    // A window already larger than the flags need keeps its exact size, because AnsichtSetzen only
    // enlarges.
    EXPECT_EQ(fenster->size(), QSize(900, 700));
}

// The window's frame moves back where it reaches beyond the right or the bottom edge, but
// its title bar stays on the screen: the window, wider than the offscreen screen of 800 x
// 800 pixels, keeps its left edge at the screen's.
TEST_F(HauptTest, TheLayoutKeepsTheWindowOnTheScreen)
{
    Zeigen();
    ASSERT_EQ(fenster->screen()->geometry(), QRect(0, 0, 800, 800));
    ASSERT_GT(fenster->width(), 800);
    // At 700,750 with a height of 400, the window reaches past 800 on both axes. Calling
    // AnsichtSetzen with the unchanged flags runs the layout that pulls it back.
    fenster->move(700, 750);
    fenster->resize(fenster->width(), 400);
    fenster->AnsichtSetzen(Konfiguration->Ansicht);
    // The window is wider than the screen, so the left edge lands on 0 rather than the right edge
    // on 799.
    EXPECT_EQ(fenster->frameGeometry().left(), 0);
    // QRect::bottom() is top + height - 1, so 799 puts the frame's last row on the screen's last
    // row.
    EXPECT_EQ(fenster->frameGeometry().bottom(), 799);
}

TEST_F(HauptTest, CaptionWithTheListAndItsChangedMark)
{
    StartListe({{ta_Programm, QStringLiteral("/x/p"), {}, QStringLiteral("P")}}, QStringLiteral("WOCHE.TLI"));
    Erzeugen();
    // Geaendert is cleared after Erzeugen so the first caption has no changed mark.
    Konfiguration->Taskliste->Geaendert = false;
    Zeigen();
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("DorVANT: WOCHE.TLI"));
    Konfiguration->Taskliste->Geaendert = true;
    // TitelSetzen is called explicitly after Geaendert changes; the caption is only checked after
    // that call.
    fenster->TitelSetzen();
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("DorVANT: WOCHE.TLI [geändert]"));
    // TitelZusatz goes right after the program name, before the colon and the list name.
    fenster->TitelZusatz = QStringLiteral(" - Werk");
    fenster->TitelSetzen();
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("DorVANT - Werk: WOCHE.TLI [geändert]"));
}

TEST_F(HauptTest, StatusPanelsOfTheAutomaticStart)
{
    // Panel 2 shows the mode's next start and panel 3 the last start; panel 3 stays empty while
    // the mode is 0.
    const LocaleGuard deutsch(QLocale(QLocale::German, QLocale::Germany));
    Zeigen();
    EXPECT_EQ(fenster->StatusText(2), QStringLiteral("Automatikstart: inaktiv"));
    EXPECT_EQ(fenster->StatusText(3), QString());
    EXPECT_FALSE(Teil("Aktion_Anhalten")->isEnabled());

    // The dates are set as dd.MM.yyyy strings, and the panels must show them unchanged.
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    satz.Modus = 1;
    satz.StartDatum = QStringLiteral("17.12.2026");
    satz.StartZeit = QStringLiteral("06:00:00");
    satz.LetztesDatum = QStringLiteral("16.12.2026");
    satz.LetzteZeit = QStringLiteral("18:30:05");
    fenster->StatusAktualisieren();
    EXPECT_EQ(fenster->StatusText(2), QStringLiteral("Automatikstart: 17.12.2026 06:00:00"));
    EXPECT_EQ(fenster->StatusText(3), QStringLiteral("letzter Start: 16.12.2026 18:30:05"));
    // The stop of the automatic mode needs tasks (the run's action) as well.
    EXPECT_FALSE(Teil("Aktion_Anhalten")->isEnabled());
}

// The status bar writes dates that read back in every locale: day-first where the locale
// has no numeric short date (the C locale wrote "17 Dec 2026").
TEST_F(HauptTest, StatusPanelsInTheCLocale)
{
    // This uses the same data as the German case, and the C locale must yield the same texts.
    const LocaleGuard c(QLocale::c());
    Zeigen();
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    satz.Modus = 1;
    satz.StartDatum = QStringLiteral("17.12.2026");
    satz.StartZeit = QStringLiteral("06:00:00");
    satz.LetztesDatum = QStringLiteral("16.12.2026");
    satz.LetzteZeit = QStringLiteral("18:30:05");
    fenster->StatusAktualisieren();
    EXPECT_EQ(fenster->StatusText(2), QStringLiteral("Automatikstart: 17.12.2026 06:00:00"));
    EXPECT_EQ(fenster->StatusText(3), QStringLiteral("letzter Start: 16.12.2026 18:30:05"));
}

TEST_F(HauptTest, StatusAnhaltenWithTasksAndTheAutomaticMode)
{
    // With a task in the list and a non-zero mode, Anhalten is enabled. Triggering it sets the
    // mode to 0, which disables it again.
    StartListe({{ta_Programm, QStringLiteral("/x/p"), {}, QStringLiteral("P")}});
    Zeigen();
    Konfiguration->AutoStart.Modus = 2;
    fenster->StatusAktualisieren();
    EXPECT_TRUE(Teil("Aktion_Anhalten")->isEnabled());
    Ausloesen("Aktion_Anhalten");
    EXPECT_EQ(Konfiguration->AutoStart.Modus, 0);
    EXPECT_FALSE(Teil("Aktion_Anhalten")->isEnabled());
}

// The link bar's labels show whole beside their buttons in the column layout: after the
// descriptions are switched off and on, and after links dropped in the row layout when the
// column layout comes.
TEST_F(HauptTest, LinkLabelsShowInTheColumnLayout)
{
    // In the first case the descriptions start on, so they are switched off and on. In the second
    // they start off, two files are dropped in the row layout, and then the descriptions are
    // switched on.
    const struct {
        const char *name;
        bool beschreibungen;  // at the start
        QStringList abgelegt; // dropped in the row layout
        QStringList labels;
    } kFaelle[] = {
        {"descriptions off and on", true, {}, {QStringLiteral("bericht"), QStringLiteral("notiz")}},
        {"dropped in the row layout",
         false,
         {QStringLiteral("/daten/liste.txt"), QStringLiteral("/daten/plan.txt")},
         {QStringLiteral("bericht"), QStringLiteral("notiz"), QStringLiteral("liste"), QStringLiteral("plan")}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        // The INI is rewritten each round so both cases begin with the same two links, bericht and
        // notiz.
        ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                        "[Anwender]\r\nbericht=/daten/bericht.txt\r\nnotiz=/daten/notiz.txt\r\n");
        Erzeugen();
        // Ansicht[5] is set before Zeigen so the window comes up in the wanted layout.
        Konfiguration->Ansicht[5] = f.beschreibungen;
        Zeigen();
        if (f.beschreibungen)
            Ausloesen("AktionBeschreibungen_Schalten");
        AnwenderLink->DateienAufnehmen(f.abgelegt);
        Ausloesen("AktionBeschreibungen_Schalten");
        QCoreApplication::processEvents();
        ASSERT_TRUE(Teil<QWidget>("Beschreibungen_Panel")->isVisible());
        // Links are numbered from 1, so label i must read f.labels[i - 1], such as "liste" for the
        // dropped /daten/liste.txt.
        for (int i = 1; i <= f.labels.size(); ++i) {
            const QLabel *label = AnwenderLink->Beschriftung(i);
            EXPECT_EQ(label->text(), f.labels[i - 1]);
            EXPECT_TRUE(label->isVisible()) << i;
            // If the bounding rectangle of the visible region equals rect(), no part of the label
            // is clipped.
            EXPECT_EQ(label->visibleRegion().boundingRect(), label->rect()) << i << " shows whole";
            EXPECT_TRUE(AnwenderLink->Knopf(i)->isVisible()) << i;
        }
        // The window is destroyed so the next round's Erzeugen builds a new one from the rewritten
        // INI.
        fenster.reset();
    }
}

// The page preview of the log names itself once and then what it shows.
TEST_F(HauptTest, ThePreviewOfTheLogNamesItselfOnce)
{
    Zeigen();
    Ausloesen("Aktion_Seitenansicht");
    ASSERT_NE(KR_Vorschau, nullptr);
    // The title must be exactly this text, with the name given once.
    EXPECT_EQ(KR_Vorschau->windowTitle(), QStringLiteral("Seitenvorschau-Protokollausgabe"));
    KR_Vorschau->close();
}
