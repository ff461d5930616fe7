// The task grid, the per-kind menus, the editing actions, the sibling programs and drops.

#include "HauptTestHilfe.h"

#include "DV_ListenLauf.h"
#include "EnvGuard.h"
#include "GitterTabelle.h"
#include "KR_Konf.h"
#include "KR_Link.h"
#include "KonfigVerwaltung.h"
#include "Modal.h"
#include "StartHelferAusgabe.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// Three program tasks. The fourth field becomes each task's standard comment, so Kommentare over a
// fresh list gives Eins, Zwei, Drei. The grid's first cell shows the script's base name, so row 2
// reads "zwei".
QList<t_TestTask> DreiTasks()
{
    return {{ta_Programm, QStringLiteral("/opt/a/eins.sh"), {}, QStringLiteral("Eins")},
            {ta_Programm, QStringLiteral("/opt/a/zwei.sh"), {}, QStringLiteral("Zwei")},
            {ta_Programm, QStringLiteral("/opt/a/drei.sh"), {}, QStringLiteral("Drei")}};
}

// Reads the standard comments in list order, so a test can compare the order and count of tasks
// after a move, an insert or a cancelled dialog. Positions run from 1 to TaskAnzahl, the same
// numbering TaskLesen takes elsewhere in these tests.
QStringList Kommentare(const t_ParameterListe &liste)
{
    QStringList k;
    for (int i = 1; i <= liste.TaskAnzahl(); ++i) {
        t_ParameterListe::TaskZeiger t;
        liste.TaskLesen(i, t);
        k.append(t->Beschreibung.Standardkommentar);
    }
    return k;
}

} // namespace

// Each case pairs a task with the three cells of its row. The first cell is the file's base name
// with everything from its first dot dropped ("/opt/werk/backup.sh" gives "backup"; with an empty
// program, "Monat.2026.pdf" in the parameter gives "Monat"), or the kind's name when nothing names
// a file. The second is the comment, with " [inaktiv]" added when the task's fifth field is false.
// The third is Y or N.
TEST_F(HauptTest, GridRowsPerKind)
{
    const struct {
        t_TestTask task;
        QStringList zeile;
    } kFaelle[] = {
        {{ta_Programm, QStringLiteral("/opt/werk/backup.sh"), QStringLiteral("-x"), QStringLiteral("Sicherung")},
         {QStringLiteral("backup"), QStringLiteral("Sicherung"), QStringLiteral("Y")}},
        {{ta_Programm, {}, QStringLiteral("/home/u/Berichte/Monat.2026.pdf"), QStringLiteral("Dokument")},
         {QStringLiteral("Monat"), QStringLiteral("Dokument"), QStringLiteral("Y")}},
        {{ta_Programm, {}, {}, QStringLiteral("leer")}, {QStringLiteral("Programm"), QStringLiteral("leer"), QStringLiteral("Y")}},
        {{ta_Lumivar, {}, {}, QStringLiteral("Anzeige")}, {QStringLiteral("LumiVAR"), QStringLiteral("Anzeige"), QStringLiteral("Y")}},
        {{ta_Datenabruf, {}, {}, QStringLiteral("Abruf"), false},
         {QStringLiteral("Datenabruf"), QStringLiteral("Abruf [inaktiv]"), QStringLiteral("N")}},
        {{ta_Internet, {}, {}, QStringLiteral("Netz")}, {QStringLiteral("Internet-Ausgabe"), QStringLiteral("Netz"), QStringLiteral("Y")}},
        {{ta_Verarbeitung, {}, {}, QStringLiteral("Roh")}, {QStringLiteral("Verarbeitung"), QStringLiteral("Roh"), QStringLiteral("Y")}},
        {{ta_EMail, QStringLiteral("a@b.de"), {}, QStringLiteral("Post")}, {QStringLiteral("eMail"), QStringLiteral("Post"), QStringLiteral("Y")}},
        {{ta_Abfrage, {}, {}, QStringLiteral("Frage")}, {QStringLiteral("Abfrage"), QStringLiteral("Frage"), QStringLiteral("Y")}},
    };
    QList<t_TestTask> tasks;
    for (const auto &fall : kFaelle)
        tasks.append(fall.task);
    StartListe(tasks);
    Zeigen();
    // Row 0 is the header row, so nine tasks give ten rows, and task i sits in row i + 1.
    ASSERT_EQ(Gitter().rowCount(), int(std::size(kFaelle)) + 1);
    for (int i = 0; i < int(std::size(kFaelle)); ++i)
        EXPECT_EQ(Zeile(i + 1), kFaelle[i].zeile) << i;
    // The inactive row is drawn grey in its two shown columns only.
    EXPECT_EQ(TDV_HauptFormular::StrGridStapelDrawCell(Gitter(), 0, 5), QColor(0x58, 0x58, 0x58));
    // The arguments are column then row. Row 5 holds the fifth task, the inactive Datenabruf one.
    // Row 4 holds the active LumiVAR task, whose invalid colour means no override.
    EXPECT_EQ(TDV_HauptFormular::StrGridStapelDrawCell(Gitter(), 1, 5), QColor(0x58, 0x58, 0x58));
    EXPECT_FALSE(TDV_HauptFormular::StrGridStapelDrawCell(Gitter(), 0, 4).isValid());
    // Column 2 holds the Y/N cell. It is hidden, yet Zeile still reports it, so each expected row
    // above carries three cells.
    EXPECT_TRUE(Gitter().isColumnHidden(2));
}

// The flag and text are set after Erzeugen and before Zeigen. The grid then shows the free text in
// place of the standard comment "Standard".
TEST_F(HauptTest, FreeTextCommentWhenItsFlagIsSet)
{
    StartListe({{ta_Programm, QStringLiteral("/x/p"), {}, QStringLiteral("Standard")}});
    Erzeugen();
    t_ParameterListe::TaskZeiger task;
    ASSERT_TRUE(Konfiguration->Taskliste->TaskLesen(1, task));
    task->Beschreibung.Freitext = true;
    task->Beschreibung.Freitextkommentar = QStringLiteral("Eigener Text");
    Zeigen();
    EXPECT_EQ(Zeile(1)[1], QStringLiteral("Eigener Text"));
}

TEST_F(HauptTest, ActionsFollowTheListAndTheRow)
{
    StartListe(DreiTasks());
    Zeigen();
    // The first row can only move down and the last only up. The start tooltip on both the action
    // and the label is "Start: " followed by the first cell, a space and the comment.
    const struct {
        int zeile;
        bool runter, hoch;
        QString start;
    } kFaelle[] = {
        {1, true, false, QStringLiteral("Start: eins Eins")},
        {2, true, true, QStringLiteral("Start: zwei Zwei")},
        {3, false, true, QStringLiteral("Start: drei Drei")},
    };
    for (const auto &fall : kFaelle) {
        fenster->ZeileWaehlen(fall.zeile);
        EXPECT_EQ(Teil("Aktion_NachUnten")->isEnabled(), fall.runter) << fall.zeile;
        EXPECT_EQ(Teil("Aktion_NachOben")->isEnabled(), fall.hoch) << fall.zeile;
        EXPECT_TRUE(Teil("Aktion_Starten")->isVisible());
        EXPECT_EQ(Teil("Aktion_Starten")->toolTip(), fall.start);
        EXPECT_EQ(Teil<QLabel>("TaskStart_Label")->toolTip(), fall.start);
    }
    // The other editing actions need only some selected row, so they stay enabled on all three.
    for (const char *a : {"Aktion_Loeschen", "Aktion_Duplizieren", "Aktion_Bearbeiten", "Aktion_SofortAusfuehren",
                          "Aktion_AutomatischAusfuehren"})
        EXPECT_TRUE(Teil(a)->isEnabled()) << a;
}

TEST_F(HauptTest, DeletingTheOnlyTaskLeavesTheHeaderAndAnEmptyRow)
{
    StartListe({{ta_Programm, QStringLiteral("/x/einzig"), {}, QStringLiteral("Einzig")}});
    Zeigen();
    // Deleting the last task still leaves one empty row under the header, so the grid keeps two
    // rows.
    Ausloesen("Aktion_Loeschen");
    EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 0);
    EXPECT_EQ(Gitter().rowCount(), 2);
    EXPECT_EQ(Zeile(1), (QStringList{QString(), QString(), QString()}));
    for (const char *a : {"Aktion_Loeschen", "Aktion_Duplizieren", "Aktion_Bearbeiten", "Aktion_SofortAusfuehren",
                          "Aktion_AutomatischAusfuehren", "Aktion_NachUnten", "Aktion_NachOben"})
        EXPECT_FALSE(Teil(a)->isEnabled()) << a;
    EXPECT_FALSE(Teil("Aktion_Starten")->isVisible());
    // The caption gains " [geändert]" because the delete changed the list.
    EXPECT_TRUE(fenster->windowTitle().endsWith(QStringLiteral(" [geändert]"))) << fenster->windowTitle().toStdString();

    // Deleting, editing and starting on the empty row say so.
    bediener.eintraege.clear();
    // The three handlers are called directly, since their actions are disabled now. Each reports
    // the same message once, giving three entries.
    fenster->PopProgrammloeschenClick();
    fenster->EintragBearbeiten(TDV_HauptFormular::t_Neu::Nein);
    fenster->Lauf().EintragStarten();
    EXPECT_EQ(bediener.texte(), QStringList(3, QStringLiteral("Kein Eintrag vorhanden!")));
}

TEST_F(HauptTest, PerKindMenusInTheirOrder)
{
    Zeigen();
    const QStringList titel = {QStringLiteral("Programm..."),     QStringLiteral("LumiVAR..."),
                               QStringLiteral("Datenabruf..."),   QStringLiteral("Internet-Ausgabe..."),
                               QStringLiteral("Verarbeitung..."), QStringLiteral("eMail..."),
                               QStringLiteral("Abfrage...")};
    // Each character is the kind number of the menu entry at that position. An entry's object name
    // is its menu's prefix plus that digit, e.g. the third entry of PopHinzu is "Anhaengen_MG2"
    // and the last of Taskeinfgen1 is "Einfuegen_MI7".
    const char *kinds = "0423567";
    const struct {
        const char *menue;
        const char *praefix;
    } kMenues[] = {
        {"Hinzu_MenuItem", "Anhaengen_MI"}, {"PopHinzu", "Anhaengen_MG"},     {"PopupMenu_Hinzu", "Anhaengen_MP"},
        {"Taskeinfgen1", "Einfuegen_MI"},   {"Taskeinfgen2", "Einfuegen_MG"}, {"PopupMenu_Einfuegen", "Einfuegen_MP"},
    };
    for (const auto &m : kMenues) {
        const QList<QAction *> eintraege = Teil<QMenu>(m.menue)->actions();
        ASSERT_EQ(eintraege.size(), 7) << m.menue;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(eintraege[i]->text(), titel[i]) << m.menue;
            EXPECT_EQ(eintraege[i]->objectName(), QString::fromLatin1(m.praefix) + QChar::fromLatin1(kinds[i]));
        }
    }
    // AnhaengenMenue is indexed by kind number, not by position: slot 4 holds the LumiVAR entry of
    // Hinzu_MenuItem.
    EXPECT_EQ(fenster->AnhaengenMenue[4]->objectName(), QStringLiteral("Anhaengen_MI4"));

    // The tool buttons open their menus under themselves.
    Ausloesen("Aktion_Hinzu");
    EXPECT_TRUE(Teil<QMenu>("PopupMenu_Hinzu")->isVisible());
    // Hidden again so that no popup stays open when the next tool button opens its menu.
    Teil<QMenu>("PopupMenu_Hinzu")->hide();
    Ausloesen("Aktion_Einfuegen");
    EXPECT_TRUE(Teil<QMenu>("PopupMenu_Einfuegen")->isVisible());
    Teil<QMenu>("PopupMenu_Einfuegen")->hide();
    // No entry has kind 1, so that slot stays empty.
    EXPECT_EQ(fenster->AnhaengenMenue[1], nullptr);
}

// Adding a task of each kind opens the dialog of its kind; cancelling it removes the task.
TEST_F(HauptTest, AddingAndCancellingItsDialogRemovesTheNewTask)
{
    StartListe(DreiTasks());
    Zeigen();
    // Taken before any dialog, so each cancelled add must leave exactly these comments in this
    // order.
    const QStringList vorher = Kommentare(*Konfiguration->Taskliste);
    fenster->ZeileWaehlen(2);
    // The entries mix all six menus, one entry per kind. Kind 7, Abfrage, opens the LumiVAR
    // dialog.
    const struct {
        const char *eintrag;
        const char *dialog;
    } kFaelle[] = {
        {"Anhaengen_MP0", "TForm_ProgrammEinstellungen"},
        {"Einfuegen_MG4", "TForm_LumivarEinstellungen"},
        {"Anhaengen_MI2", "TForm_DatenAbrufEinstellungen"},
        {"Einfuegen_MP3", "TForm_InternetEinstellungen"},
        {"Anhaengen_MG5", "TForm_VerarbeitungEinstellungen"},
        {"Einfuegen_MI6", "TForm_eMailEinstellungen"},
        {"Anhaengen_MP7", "TForm_LumivarEinstellungen"},
    };
    for (const auto &fall : kFaelle) {
        QString geoeffnet;
        // The handler is set up before the action that opens the modal dialog. It records the
        // dialog's class and rejects it.
        ImModalenDialog([&](QWidget *dialog) {
            geoeffnet = QString::fromLatin1(dialog->metaObject()->className());
            static_cast<QDialog *>(dialog)->reject();
        });
        Ausloesen(fall.eintrag);
        EXPECT_EQ(geoeffnet, QString::fromLatin1(fall.dialog)) << fall.eintrag;
        // Whichever menu and kind added the task, the cancel removes it again.
        EXPECT_EQ(Kommentare(*Konfiguration->Taskliste), vorher) << fall.eintrag;
    }
    ImModalenDialog([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    // A cancelled duplicate is removed as well, but the list stays marked as changed.
    Ausloesen("Aktion_Duplizieren");
    EXPECT_EQ(Kommentare(*Konfiguration->Taskliste), vorher);
    EXPECT_TRUE(Konfiguration->Taskliste->Geaendert);
}

// A confirmed dialog stores the task at its place; a cancelled edit of a task changes nothing.
TEST_F(HauptTest, EditingStoresWhatTheDialogConfirms)
{
    StartListe(DreiTasks());
    Zeigen();
    fenster->ZeileWaehlen(2);
    // Cleared so that only the edits below can set it.
    Konfiguration->Taskliste->Geaendert = false;
    ImModalenDialog([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    // Return on the grid opens the selected task's dialog. A cancelled edit leaves the change flag
    // false.
    QTest::keyClick(&Gitter(), Qt::Key_Return);
    EXPECT_FALSE(Konfiguration->Taskliste->Geaendert);

    ImModalenDialog([](QWidget *dialog) {
        auto *schalter = dialog->findChild<QAbstractButton *>(QStringLiteral("FreitextKommentar_Schalter"));
        auto *frei = dialog->findChild<QLineEdit *>(QStringLiteral("FreitextKommentar_Eingabe"));
        ASSERT_TRUE(schalter && frei);
        // Setting both the switch and the text gives the row the free-text comment checked below.
        schalter->setChecked(true);
        frei->setText(QStringLiteral("Neuer Kommentar"));
        static_cast<QDialog *>(dialog)->accept();
    });
    Ausloesen("Aktion_Bearbeiten");
    EXPECT_TRUE(Konfiguration->Taskliste->Geaendert);
    EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 3);
    // The edit keeps the task in place: row 2 still shows the program "zwei", and the count stays
    // three.
    EXPECT_EQ(Zeile(2)[0], QStringLiteral("zwei"));
    EXPECT_EQ(Zeile(2)[1], QStringLiteral("Neuer Kommentar"));
}

TEST_F(HauptTest, MovingTasks)
{
    StartListe(DreiTasks());
    Zeigen();
    t_ParameterListe &liste = *Konfiguration->Taskliste;

    // The action is disabled on the last row; the move itself beeps there.
    fenster->ZeileWaehlen(3);
    EXPECT_FALSE(Teil("Aktion_NachUnten")->isEnabled());
    // Called directly, past the disabled action. On the last row it beeps once and leaves the
    // order as it was.
    fenster->Eintrag_NachUnten();
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    EXPECT_EQ(Kommentare(liste), (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")}));

    fenster->ZeileWaehlen(2);
    Ausloesen("Aktion_NachOben");
    // The selection follows the moved task from row 2 to row 1, and the grid is redrawn with
    // "zwei" at the top.
    EXPECT_EQ(fenster->GewaehlteZeile(), 1);
    EXPECT_EQ(Kommentare(liste), (QStringList{QStringLiteral("Zwei"), QStringLiteral("Eins"), QStringLiteral("Drei")}));
    EXPECT_EQ(Zeile(1)[0], QStringLiteral("zwei"));

    // Row 1 is selected after the move up, so moving down takes Zwei back to row 2 and restores
    // the first order.
    Ausloesen("Aktion_NachUnten");
    EXPECT_EQ(fenster->GewaehlteZeile(), 2);
    EXPECT_EQ(Kommentare(liste), (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")}));
    EXPECT_TRUE(liste.Geaendert);
}

// A move marks the list changed, and the caption shows it at once.
TEST_F(HauptTest, AMovedTaskMarksTheCaptionChanged)
{
    const struct {
        const char *aktion;
        int zeile;
    } kFaelle[] = {{"Aktion_NachUnten", 1}, {"Aktion_NachOben", 3}};
    // Each case builds a fresh window. The flag is cleared before Zeigen so the caption starts
    // without the marker. fenster.reset at the end destroys the window before the next case.
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(fall.aktion);
        StartListe(DreiTasks(), QStringLiteral("WOCHE.TLI"));
        Erzeugen();
        Konfiguration->Taskliste->Geaendert = false;
        Zeigen();
        EXPECT_EQ(fenster->windowTitle(), QStringLiteral("DorVANT: WOCHE.TLI"));
        fenster->ZeileWaehlen(fall.zeile);
        Ausloesen(fall.aktion);
        // The marker appears right after the move, with no other refresh.
        EXPECT_EQ(fenster->windowTitle(), QStringLiteral("DorVANT: WOCHE.TLI [geändert]"));
        fenster.reset();
    }
}

// The header row stays above the tasks when they scroll, and dragging the edge between
// two of its columns sizes the column.
TEST_F(HauptTest, TheHeaderRowStaysAndSizesTheColumns)
{
    // Sixty tasks: after selecting the last one and scrolling to the bottom, a row above 30 must
    // be at the top.
    QList<t_TestTask> viele;
    for (int i = 1; i <= 60; ++i)
        viele.append({ta_Programm, QStringLiteral("/opt/a/p%1").arg(i), {}, QStringLiteral("Task %1").arg(i)});
    StartListe(viele);
    Zeigen();
    QTableWidget &g = Gitter();
    fenster->ZeileWaehlen(60);
    g.scrollToBottom();
    QCoreApplication::processEvents();
    ASSERT_GT(g.rowAt(0), 30);
    QHeaderView *kopf = g.horizontalHeader();
    ASSERT_TRUE(kopf->isVisible());
    // The header lies wholly above the viewport, so it does not scroll with the tasks. Zeile(0)
    // still reads the header texts, including the hidden column's "A".
    EXPECT_LT(kopf->geometry().bottom(), g.viewport()->geometry().top());
    EXPECT_EQ(kopf->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Programm"));
    EXPECT_EQ(kopf->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kommentar"));
    EXPECT_EQ(Zeile(0), (QStringList{QStringLiteral("Programm"), QStringLiteral("Kommentar"), QStringLiteral("A")}));

    const int breite = g.columnWidth(0);
    // One pixel left of where column 1 starts, at half the header's height, lies the edge between
    // columns 0 and 1. Dragging it 60 pixels right widens column 0 by exactly 60.
    const QPoint kante(kopf->sectionViewportPosition(1) - 1, kopf->height() / 2);
    QTest::mousePress(kopf->viewport(), Qt::LeftButton, {}, kante);
    QTest::mouseMove(kopf->viewport(), kante + QPoint(60, 0));
    QTest::mouseRelease(kopf->viewport(), Qt::LeftButton, {}, kante + QPoint(60, 0));
    EXPECT_EQ(g.columnWidth(0), breite + 60);
}

// The run-now button shows the stop action during a run and the run-now action after it,
// one at a time: it never becomes a button with a drop-down list of both.
TEST_F(HauptTest, TheRunButtonHoldsOneActionAfterARun)
{
    StartListe({{ta_Programm, QStringLiteral("/bin/true"), {}, QStringLiteral("Eins")}});
    Zeigen();
    // A pause of 10 ms keeps the two runs of /bin/true short.
    fenster->Lauf().PauseSetzen(std::chrono::milliseconds(10));
    auto *knopf = Teil<QToolButton>("Knopf_Taskliste_Ausfuehren");
    // The picture is taken before any run, so a drop-down arrow or any other change a run leaves
    // on the button makes the images differ.
    const QImage vorher = knopf->grab().toImage();
    // Two runs in a row, so the button switches from stop back to run-now twice.
    for (int lauf = 0; lauf < 2; ++lauf)
        Ausloesen("Aktion_SofortAusfuehren");
    // After the runs, only the run-now action may remain on the button.
    EXPECT_EQ(knopf->actions(), QList<QAction *>{Teil("Aktion_SofortAusfuehren")});
    EXPECT_TRUE(knopf->grab().toImage() == vorher) << "the button looks different after the runs";
}

TEST_F(HauptTest, RunControlsAndCtrlB)
{
    Zeigen();
    // Ctrl+B belongs to Bearbeiten while nothing runs and moves to Stoppen during a run. In the
    // states checked here, the two never hold it at the same time.
    const QKeySequence strgB(Qt::CTRL | Qt::Key_B);
    EXPECT_EQ(Teil("Aktion_Bearbeiten")->shortcut(), strgB);
    EXPECT_TRUE(Teil("Aktion_Stoppen")->shortcut().isEmpty());
    EXPECT_TRUE(Teil("Taskliste_Ausfuehren_MenuItem")->text().startsWith(QStringLiteral("Taskliste sofort ausführen")));

    // The state is set directly, with no list running, to check the controls alone.
    fenster->LaufKnoepfeSetzen(t_LaufFenster::t_Laeuft::Ja);
    EXPECT_EQ(Teil("Aktion_Stoppen")->shortcut(), strgB);
    EXPECT_TRUE(Teil("Aktion_Bearbeiten")->shortcut().isEmpty());
    for (const char *eintrag : {"Taskliste_Ausfuehren_MenuItem", "PopupItem_SofortAusfuehren"})
        EXPECT_TRUE(Teil(eintrag)->text().startsWith(QStringLiteral("Ausführung anhalten"))) << eintrag;
    EXPECT_EQ(Teil<QToolButton>("Knopf_Taskliste_Ausfuehren")->defaultAction(), Teil("Aktion_Stoppen"));

    // Back to idle, the button shows run-now again and Ctrl+B returns to Bearbeiten.
    fenster->LaufKnoepfeSetzen(t_LaufFenster::t_Laeuft::Nein);
    EXPECT_EQ(Teil<QToolButton>("Knopf_Taskliste_Ausfuehren")->defaultAction(), Teil("Aktion_SofortAusfuehren"));
    EXPECT_EQ(Teil("Aktion_Bearbeiten")->shortcut(), strgB);
}

TEST_F(HauptTest, AnActionWithoutACaseNamesItselfInTheCaption)
{
    Zeigen();
    // An action ActionList1Execute has no case for, parented to the window. The handler writes its
    // object name into the caption and beeps.
    QAction fremd(fenster.get());
    fremd.setObjectName(QStringLiteral("Aktion_Fremd"));
    fenster->ActionList1Execute(&fremd);
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("unbehandelt: Aktion_Fremd"));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
}

// The sibling programs through the real starter: copies of the start helper stand for them.
TEST_F(HauptTest, SiblingStartsWithTheirParameters)
{
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    // EnvGuard sets MARVIK_HELFER_AUSGABE to the output file for this test's scope.
    // StartHelferAusgabe reads that file back as lines after each start.
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    Zeigen();
    // Copies the start helper under the given name into a subfolder, so each sibling program path
    // points at a program that can run.
    auto kopie = [&](const QString &name) {
        const QString ziel = ordner.wurzel() + QStringLiteral("/geschwister/") + name;
        QDir().mkpath(QFileInfo(ziel).path());
        EXPECT_TRUE(QFile::copy(QStringLiteral(START_HELFER), ziel));
        return ziel;
    };
    Konfiguration->LumivarProgramm = kopie(QStringLiteral("lumivar"));
    Konfiguration->CorbaltProgramm = kopie(QStringLiteral("corbalt"));
    Konfiguration->QuessaProgramm = kopie(QStringLiteral("quessa"));
    Konfiguration->MirtonelProgramm = kopie(QStringLiteral("mirtonel"));
    const struct {
        const char *quelle; // an action or a label
        QStringList argumente;
    } kFaelle[] = {
        {"Aktion_Lumivar", {}},
        {"Lumivar_Label", {}},
        {"Aktion_Datenabruf", {QStringLiteral("ABRUF")}},
        {"Datenabruf_Label", {QStringLiteral("ABRUF")}},
        {"Aktion_Internet", {QStringLiteral("INTERNET")}},
        {"Aktion_Corbalt", {}},
        {"Corbalt_Label", {}},
        {"Aktion_QuesSA", {}},
        {"Quessa_Label", {}},
        {"Aktion_Mirtonel", {}},
        {"Mirtonel_Label", {}},
    };
    // The output file is removed first, so a start that fails cannot pass on an older file. A
    // label is clicked and an action triggered, as findChild decides.
    for (const auto &fall : kFaelle) {
        QFile::remove(ausgabe);
        if (auto *label = fenster->findChild<QLabel *>(QString::fromLatin1(fall.quelle)))
            QTest::mouseClick(label, Qt::LeftButton);
        else
            Ausloesen(fall.quelle);
        const QStringList zeilen = StartHelferAusgabe(ausgabe);
        ASSERT_FALSE(zeilen.isEmpty()) << fall.quelle;
        // The first line is left out. The rest must be exactly the arguments: ABRUF or INTERNET
        // for the data fetch and internet sources, none for the others.
        EXPECT_EQ(zeilen.mid(1), fall.argumente) << fall.quelle;
    }
    // None of the starts above shows a message.
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 0);

    // A program that cannot be started: the start error message names it.
    Konfiguration->CorbaltProgramm = ordner.wurzel() + QStringLiteral("/fehlt/corbalt");
    Ausloesen("Aktion_Corbalt");
    ASSERT_EQ(bediener.texte().size(), 1);
    EXPECT_TRUE(bediener.texte().first().contains(QStringLiteral("/fehlt/corbalt")));
}

TEST_F(HauptTest, DisplayProgramMenuItemNeedsTheProgram)
{
    Zeigen();
    // The menu item stays disabled while the action for the same program is enabled.
    EXPECT_FALSE(Teil("MenuItem_Lumivar")->isEnabled());
    EXPECT_TRUE(Teil("Aktion_Lumivar")->isEnabled());
}

TEST_F(HauptTest, FilesDroppedOnTheLeftPanelBecomeLinks)
{
    Zeigen();
    const QString datei = ordner.schreibe(QStringLiteral("ablage/bericht.txt"), "x");
    ordner.schreibe(QStringLiteral("ablage/ordner/b.txt"), "b");
    ordner.schreibe(QStringLiteral("ablage/ordner/unter/c.txt"), "c");
    auto *ablage = Teil<QWidget>("DateiAblage1");
    QMimeData daten;
    // A file and a folder are dropped together. The folder counts with every file beneath it,
    // including the subfolder's c.txt, so three links come out in the order listed.
    daten.setUrls({QUrl::fromLocalFile(datei), QUrl::fromLocalFile(ordner.wurzel() + QStringLiteral("/ablage/ordner"))});
    const QPoint ort(5, 5);
    QDragEnterEvent hinein(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ablage, &hinein);
    EXPECT_TRUE(hinein.isAccepted());
    QDropEvent ablegen(QPointF(ort), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ablage, &ablegen);
    const QStringList links = AnwenderLink->Liste();
    ASSERT_EQ(links.size(), 3) << links.join(u'|').toStdString();
    EXPECT_TRUE(links[0].contains(QStringLiteral("bericht.txt")));
    EXPECT_TRUE(links[1].contains(QStringLiteral("b.txt")));
    EXPECT_TRUE(links[2].contains(QStringLiteral("c.txt")));
}

TEST_F(HauptTest, NewListAndItsCancelledSave)
{
    StartListe(DreiTasks(), QStringLiteral("WOCHE.TLI"));
    Erzeugen();
    Konfiguration->Taskliste->Geaendert = false;
    Zeigen();
    // A new list replaces the old one: no tasks, the caption names STANDARD.TLI, and the grid
    // keeps the header and one empty row.
    Ausloesen("Aktion_Neu");
    EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 0);
    EXPECT_TRUE(fenster->windowTitle().startsWith(QStringLiteral("DorVANT: STANDARD.TLI")));
    EXPECT_EQ(Gitter().rowCount(), 2);

    // A changed list whose save dialog is cancelled stays as it is.
    Konfiguration->Taskliste->TaskAnhaengen(ta_Programm);
    fenster->AnzeigeAktualisieren(t_LaufFenster::t_ListeZeigen::Ja);
    // The single Yes answers the save question. The handler then cancels the file dialog, which
    // ends the new-list action with the task and the change flag kept.
    bediener.antworten = {kn_Ja}; // save the changes, then the save dialog is cancelled
    QString dialog;
    ImModalenDialog([&](QWidget *d) {
        dialog = QString::fromLatin1(d->metaObject()->className());
        static_cast<QDialog *>(d)->reject();
    });
    Ausloesen("Aktion_Neu");
    EXPECT_EQ(dialog, QStringLiteral("QFileDialog"));
    EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 1);
    EXPECT_TRUE(Konfiguration->Taskliste->Geaendert);
}

TEST_F(HauptTest, ResetAfterItsQuestion)
{
    Zeigen();
    // All seven view flags off, so the reset can be seen to change them.
    const std::array<bool, 7> aus{};
    fenster->AnsichtSetzen(aus);
    // Answering No to the reset question leaves the view as it was. The question is asked exactly
    // once.
    bediener.antworten = {kn_Nein};
    Ausloesen("Aktion_Ruecksetzen");
    EXPECT_EQ(Konfiguration->Ansicht, aus);
    ASSERT_EQ(bediener.texte().size(), 1);
    // The empty name stands between the message's two parts.
    EXPECT_EQ(bediener.texte().first(), QStringLiteral("Wollen Sie die aktuellen Einstellungen  wirklich löschen?"));

    bediener.antworten = {kn_Ja};
    // Yes restores the default view flags, and StrGridStapel is visible again.
    Ausloesen("Aktion_Ruecksetzen");
    EXPECT_EQ(Konfiguration->Ansicht, (std::array<bool, 7>{true, true, true, false, true, false, true}));
    EXPECT_TRUE(Teil<QWidget>("StrGridStapel")->isVisible());
}

// The reset opens the last list anew: a changed list is asked about first. No drops the
// changes and the reset's own question follows; Yes saves the list through the save
// dialog first; a cancelled save dialog ends the reset with nothing reset and the changes
// kept.
TEST_F(HauptTest, ResetAsksAboutAChangedListFirst)
{
    // The file StartListe writes in each case; its size later tells how many tasks were saved.
    const QString woche = ordner.wurzel() + QStringLiteral("/listen/WOCHE.TLI");
    const QString frage30 = QStringLiteral("Soll die Datei 'WOCHE.TLI' abgespeichert werden?");
    const QString frage51 =
        QStringLiteral("Die Datei ") + woche + QStringLiteral(" existiert schon, soll sie überschrieben werden?");
    const QString frage88 = QStringLiteral("Wollen Sie die aktuellen Einstellungen  wirklich löschen?");
    // The list the reset opens, wherever the folder stored last says.
    ListeSchreiben(ordner.wurzel() + QStringLiteral("/listen/STANDARD.TLI"), {});
    const struct {
        const char *fall;
        QList<t_Knopf> antworten;
        bool speichern; // the save dialog (shown after Yes): accepted, else cancelled
        QStringList fragen;
        int tasksInDerDatei;
        bool zurueckgesetzt;
    } kFaelle[] = {
        {"not saved", {kn_Nein, kn_Ja}, false, {frage30, frage88}, 3, true},
        {"saved", {kn_Ja, kn_Ja, kn_Ja}, true, {frage30, frage51, frage88}, 4, true},
        {"save dialog cancelled", {kn_Ja}, false, {frage30}, 3, false},
    };
    // Each case starts again from three tasks in WOCHE.TLI, adds a fourth without saving and turns
    // all view flags off.
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        // StartListe returns the path of the file it wrote. That path must be woche, so the size
        // check below reads the right file.
        ASSERT_EQ(StartListe(DreiTasks(), QStringLiteral("WOCHE.TLI")), woche);
        Erzeugen();
        Konfiguration->Taskliste->Geaendert = false;
        Zeigen();
        const std::array<bool, 7> aus{};
        fenster->AnsichtSetzen(aus);
        ASSERT_TRUE(Konfiguration->Taskliste->TaskAnhaengen(ta_Programm));
        bediener.eintraege.clear();
        bediener.antworten = f.antworten;
        // Only a Yes to the save question shows the save dialog, so the handler is set up just
        // then. Return in its file name field accepts the offered name, and the overwrite question
        // follows.
        if (f.antworten.first() == kn_Ja) {
            ImModalenDialog([speichern = f.speichern](QWidget *d) {
                if (speichern)
                    QTest::keyClick(Kind<QLineEdit>(d, "fileNameEdit"), Qt::Key_Return);
                else
                    static_cast<QDialog *>(d)->reject();
            });
        }
        Ausloesen("Aktion_Ruecksetzen");
        // The questions come in this order: the save question, the overwrite question when saving,
        // and the reset question unless the save was cancelled.
        EXPECT_EQ(bediener.texte(), f.fragen);
        // The size is read as 83 bytes plus 1336 per task. Three tasks give 83 + 3·1336 = 4091
        // bytes and four give 5427, so only the saved case counts four.
        EXPECT_EQ((DateiInhalt(woche).size() - 83) / 1336, f.tasksInDerDatei);
        if (f.zurueckgesetzt) {
            // A reset makes STANDARD.TLI the current list and turns some view flag back on.
            EXPECT_EQ(KonfigVerwaltung->AktuelleListe.Dateiname, QStringLiteral("STANDARD.TLI"));
            EXPECT_NE(Konfiguration->Ansicht, aus);
        } else {
            // A cancelled save dialog resets nothing: the list, its four tasks, the change flag
            // and the all-off view stay.
            EXPECT_EQ(KonfigVerwaltung->AktuelleListe.Dateiname, QStringLiteral("WOCHE.TLI"));
            EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 4);
            EXPECT_TRUE(Konfiguration->Taskliste->Geaendert);
            EXPECT_EQ(Konfiguration->Ansicht, aus);
        }
        fenster.reset();
    }
}

// A confirmed options dialog applies its catch-up minutes at once; a cancelled one nothing.
TEST_F(HauptTest, ConfirmedOptionsApplyAtOnce)
{
    Zeigen();
    // Cleared so that only the options dialog can set it.
    KonfigGeaendert = false;
    ImModalenDialog([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Nachhol_Edit"))->setText(QStringLiteral("30"));
        // A cancelled dialog drops the typed 30, so NachholMinuten keeps its 1.
        static_cast<QDialog *>(dialog)->reject();
    });
    Ausloesen("Aktion_Optionen");
    EXPECT_EQ(Konfiguration->NachholMinuten, 1);
    EXPECT_FALSE(KonfigGeaendert);

    ImModalenDialog([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Nachhol_Edit"))->setText(QStringLiteral("30"));
        static_cast<QDialog *>(dialog)->accept();
    });
    Ausloesen("Aktion_Optionen");
    EXPECT_EQ(Konfiguration->NachholMinuten, 30);
    // The accepted minutes reach the window's NachholFenster at once, compared to within 1e-15.
    EXPECT_NEAR(fenster->NachholFenster, 0.020833344907407407, 1e-15);
    EXPECT_TRUE(KonfigGeaendert);
}
