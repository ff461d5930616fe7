// The main window under a real X server with a window manager: where its frame stands over
// starts, its size at view switches, its title, the shortcuts with hidden bars, and the
// built program on screens of two sizes.

#include "HauptTestHilfe.h"

#include "DV_ListenLauf.h"
#include "EnvGuard.h"
#include "GitterSicht.h"
#include "KonfigVerwaltung.h"
#include "Modal.h"
#include "ProgrammXTest.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"
#include "QtBediener.h"
#include "Registry.h"
#include "StartHelferAusgabe.h"
#include "XSitzung.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

const QString kPositionSchluessel = QStringLiteral("Software\\FormPos\\dorvant\\Form_DV_HauptFormular");

// "XPos", "YPos", "XSize" and "YSize" of the main window in the position store; empty when
// none are stored.
QList<int> GespeichertePosition()
{
    const auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, kPositionSchluessel,
                                                 platform::RegistryKey::Access::Read);
    if (!key)
        return {};
    QList<int> werte;
    for (const char *name : {"XPos", "YPos", "XSize", "YSize"})
        werte.append(key->readInteger(QLatin1String(name), -1));
    return werte;
}

void PositionSpeichern(const QRect &r)
{
    auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, kPositionSchluessel,
                                           platform::RegistryKey::Access::Write);
    ASSERT_TRUE(key);
    key->writeInteger(QStringLiteral("XPos"), r.x());
    key->writeInteger(QStringLiteral("YPos"), r.y());
    key->writeInteger(QStringLiteral("XSize"), r.width());
    key->writeInteger(QStringLiteral("YSize"), r.height());
}

// The view flags: tool bar, main menu, task list, log, status bar, descriptions, in front.
using t_Ansicht = std::array<bool, 7>;

class HauptXTest : public HauptTest {
protected:
    // Shows the window and waits until the window manager has framed it and it is active.
    void ZeigenUndWarten()
    {
        Zeigen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->windowHandle()->frameMargins().isNull(); }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }

    // Moves the window as the window manager does when the operator drags it: its frame to
    // the point, and waits until it stands there.
    void Verschieben(QPoint ort)
    {
        const QMargins m = fenster->windowHandle()->frameMargins();
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(fenster->winId()),
                                                  QString::number(ort.x() + m.left()),
                                                  QString::number(ort.y() + m.top())});
        ASSERT_TRUE(xdotool.waitForFinished(10000));
        ASSERT_TRUE(RahmenBei(ort)) << ::testing::PrintToString(Rahmen());
    }

    // Waits until the window manager has given the window the frame's position.
    bool RahmenBei(QPoint ort)
    {
        return QTest::qWaitFor([&] { return Rahmen().topLeft() == ort; }, 5000);
    }

    // The window's frame as the window system has it.
    [[nodiscard]] QRect Rahmen() const { return fenster->windowHandle()->frameGeometry(); }

    [[nodiscard]] QRect Bildschirm() const { return fenster->screen()->availableGeometry(); }
};

} // namespace

// The frame stays where the operator put it: nothing is stored before the first start; the
// window moved there is stored on closing and comes back there at the next two starts.
TEST_F(HauptXTest, TheFrameStaysWhereTheOperatorPutItOverThreeStarts)
{
    const QPoint ort(300, 200);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        ZeigenUndWarten();
        if (start == 1)
            Verschieben(ort);
        EXPECT_TRUE(RahmenBei(ort)) << ::testing::PrintToString(Rahmen());
        const QSize groesse = fenster->size();
        EXPECT_TRUE(fenster->close());
        fenster.reset();
        EXPECT_EQ(GespeichertePosition(), (QList<int>{ort.x(), ort.y(), groesse.width(), groesse.height()}));
    }
}

// A stored place or size that would leave the window, its title bar among it, off the
// screen is brought back onto it at the start, frame and all.
TEST_F(HauptXTest, AStoredPlaceOffTheScreenComesBackOntoIt)
{
    const QRect kFaelle[] = {
        {200, -300, 800, 600},  // title bar above the screen
        {-900, 100, 800, 600},  // all but a strip left of the screen
        {1590, 990, 800, 600},  // at the bottom right corner
        {100, 50, 1200, 1626},  // grown below the screen's bottom
        {-50, -50, 2000, 1300}, // larger than the screen
    };
    for (const QRect &gespeichert : kFaelle) {
        SCOPED_TRACE(::testing::PrintToString(gespeichert));
        PositionSpeichern(gespeichert);
        ZeigenUndWarten();
        ASSERT_EQ(Bildschirm(), QRect(0, 0, 1600, 1000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Bildschirm().contains(Rahmen()); }, 5000))
            << ::testing::PrintToString(Rahmen());
        fenster.reset();
    }
}

// With the task list off and the log on, the log fills the window; switching views then
// leaves the window's size as it is, and the window's frame stays inside the screen.
TEST_F(HauptXTest, ViewSwitchesWithTheLogAloneLeaveTheSizeAsItIs)
{
    ZeigenUndWarten();
    fenster->AnsichtSetzen({true, true, false, true, true, false, false});
    const QSize groesse = fenster->size();
    QList<int> hoehen;
    for (int i = 0; i < 6; ++i) {
        Ausloesen("AktionBeschreibungen_Schalten");
        hoehen.append(fenster->height());
    }
    EXPECT_EQ(hoehen, QList<int>(6, groesse.height()));
    EXPECT_EQ(fenster->width(), groesse.width());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bildschirm().contains(Rahmen()); }, 5000))
        << ::testing::PrintToString(Rahmen());
}

// A window low on the screen that grows for what a view needs moves up, so that it stays
// inside the screen.
TEST_F(HauptXTest, AWindowThatGrowsBelowTheScreenMovesUp)
{
    PositionSpeichern(QRect(100, 700, 904, 200));
    Erzeugen();
    Konfiguration->Ansicht = {false, false, false, false, false, false, false};
    ZeigenUndWarten();
    ASSERT_TRUE(RahmenBei(QPoint(100, 700)));
    fenster->AnsichtSetzen({true, true, true, true, true, true, false});
    EXPECT_GT(fenster->height(), 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rahmen().bottom() == Bildschirm().bottom(); }, 5000))
        << ::testing::PrintToString(Rahmen());
    EXPECT_EQ(Rahmen().left(), 100);
}

// The log pane shows its newest line as its last visible row, at the log's height below
// the task list: after a start, after a run, and when the log is switched off and on.
TEST_F(HauptXTest, TheLogShowsItsNewestLine)
{
    StartListe({{ta_Programm, QStringLiteral("/bin/true"), {}, QStringLiteral("Eins")}});
    Erzeugen();
    for (int i = 1; i <= 30; ++i)
        ProtokollZeile(QStringLiteral("Zeile %1").arg(i));
    Konfiguration->Ansicht = {true, true, true, true, true, false, false};
    ZeigenUndWarten();
    auto &log = *Teil<QTableWidget>("Anz_StringGrid");
    ASSERT_EQ(log.height(), 107);
    EXPECT_TRUE(QTest::qWaitFor([&] { return LetzteSichtbareZeile(log) == u"Zeile 30"; }, 3000))
        << "after the start: " << LetzteSichtbareZeile(log).toStdString();

    Ausloesen("Aktion_SofortAusfuehren");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->Lauf().Laeuft(); }, 20000));
    const QString neueste = ProtokollZeilen().constLast();
    ASSERT_TRUE(neueste.startsWith(QStringLiteral("Start: "))) << neueste.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return LetzteSichtbareZeile(log) == neueste; }, 3000))
        << "after a run: " << LetzteSichtbareZeile(log).toStdString();

    Ausloesen("AktionProtokoll_Schalten");
    Ausloesen("AktionProtokoll_Schalten");
    EXPECT_TRUE(QTest::qWaitFor([&] { return LetzteSichtbareZeile(log) == neueste; }, 3000))
        << "switched off and on: " << LetzteSichtbareZeile(log).toStdString();
}

namespace {

// The title the window system shows for the window (_NET_WM_NAME, what the window
// manager's title bar and task bar show).
QString Fenstertitel(QWidget *w)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("-notype"),
                                          QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return {};
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

} // namespace

// The window system shows each title as the window has it, without the program's name
// appended: the main window's caption, a task dialog's, a message box's, and the
// program's name as the title of a message box that names none.
TEST_F(HauptXTest, TheWindowSystemShowsEachTitleAsItIs)
{
    StartListe({{ta_Programm, QStringLiteral("/bin/true"), {}, QStringLiteral("Eins")}}, QStringLiteral("WOCHE.TLI"));
    Erzeugen();
    Konfiguration->Taskliste->Geaendert = false;
    ZeigenUndWarten();
    EXPECT_EQ(Fenstertitel(fenster.get()), QStringLiteral("_NET_WM_NAME = \"DorVANT: WOCHE.TLI\""));

    TQtBediener qtBediener;
    const DienstGuard<t_Bediener> qtInstalliert(qtBediener);
    const struct {
        const char *name;
        std::function<void()> oeffnen;
        const char *titel;
    } kFaelle[] = {
        {"task dialog", [this] { Ausloesen("Aktion_Bearbeiten"); }, "_NET_WM_NAME = \"Einstellungen Programmstarter\""},
        {"message box", [this] { Ausloesen("Aktion_Ruecksetzen"); }, "_NET_WM_NAME = \"Bestätigen\""},
        {"message box without a title", [] { t_Bediener::Instanz().Nachricht({QStringLiteral("Text")}); },
         "_NET_WM_NAME = \"DorVANT\""},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        fenster->ZeileWaehlen(1);
        QString titel;
        ImModalenDialog([&](QWidget *d) {
            if (QTest::qWaitForWindowExposed(d))
                titel = Fenstertitel(d);
            static_cast<QDialog *>(d)->reject();
        });
        f.oeffnen();
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
    }
}

// The actions' shortcuts work with the tool bar hidden, and with menu and tool bar hidden:
// Del deletes, Ctrl+S saves, Ctrl+H stops the automatic mode, Ctrl+M runs the list and
// Ctrl+B stops the run.
TEST_F(HauptXTest, ShortcutsWorkWithTheBarsHidden)
{
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    const EnvGuard schlaf("MARVIK_HELFER_SCHLAF_MS", "30000");
    const t_Ansicht kAnsichten[] = {
        {false, true, true, true, true, false, false},
        {false, false, true, true, true, false, false},
    };
    for (const t_Ansicht &ansicht : kAnsichten) {
        SCOPED_TRACE(ansicht[1] ? "menu shown" : "menu hidden");
        QFile::remove(ausgabe);
        StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("laeuft"), QStringLiteral("Eins")},
                    {ta_Programm, QStringLiteral("/bin/true"), {}, QStringLiteral("Zwei")}});
        Erzeugen();
        Konfiguration->Taskliste->Geaendert = false;
        ZeigenUndWarten();
        fenster->AnsichtSetzen(ansicht);
        Gitter().setFocus();
        t_ParameterListe &liste = *Konfiguration->Taskliste;

        fenster->ZeileWaehlen(2);
        QTest::keyClick(&Gitter(), Qt::Key_Delete);
        EXPECT_EQ(liste.TaskAnzahl(), 1);
        EXPECT_TRUE(liste.Geaendert);
        QTest::keyClick(&Gitter(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(liste.Geaendert);

        Konfiguration->AutoStart.Modus = 1;
        fenster->StatusAktualisieren();
        QTest::keyClick(&Gitter(), Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(Konfiguration->AutoStart.Modus, 0);

        bool gestoppt = false;
        // Inside the run: once its program runs, Ctrl+B stops it.
        Sobald([&] { return StartHelferAusgabe(ausgabe).value(1) == u"laeuft"; },
               [&] {
                   QTest::keyClick(&Gitter(), Qt::Key_B, Qt::ControlModifier);
                   gestoppt = true;
               });
        QElapsedTimer uhr;
        uhr.start();
        QTest::keyClick(&Gitter(), Qt::Key_M, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return gestoppt && !fenster->Lauf().Laeuft(); }, 20000));
        EXPECT_LT(uhr.elapsed(), 20000);
        // The ring log keeps the line of the first round.
        EXPECT_EQ(ProtokollZeilen().filter(QStringLiteral("Programmausführung vom Benutzer angehalten.")).size(),
                  ansicht[1] ? 1 : 2);
        fenster.reset();
    }
}

// While a dialog is shown, the shortcuts that the main window carries act on nothing, with
// the bars hidden as with them shown: Del deletes no task and Ctrl+M starts no run (a run
// starts within the key press, so nothing is waited for).
TEST_F(HauptXTest, NoShortcutActsWhileADialogIsShown)
{
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    StartListe({{ta_Programm, QStringLiteral(START_HELFER), QStringLiteral("laeuft"), QStringLiteral("Eins")},
                {ta_Programm, QStringLiteral("/bin/true"), {}, QStringLiteral("Zwei")}});
    Erzeugen();
    Konfiguration->Taskliste->Geaendert = false;
    ZeigenUndWarten();
    const t_Ansicht kAnsichten[] = {
        {true, true, true, true, true, false, false},
        {false, false, true, true, true, false, false},
    };
    for (const t_Ansicht &ansicht : kAnsichten) {
        SCOPED_TRACE(ansicht[1] ? "bars shown" : "bars hidden");
        fenster->AnsichtSetzen(ansicht);
        fenster->ZeileWaehlen(2);
        bool offen = false;
        ImModalenDialog([&](QWidget *d) {
            QTest::keyClick(&Gitter(), Qt::Key_Delete);
            QTest::keyClick(&Gitter(), Qt::Key_M, Qt::ControlModifier);
            offen = d->isVisible();
            static_cast<QDialog *>(d)->reject();
        });
        Ausloesen("Aktion_Bearbeiten");
        EXPECT_TRUE(offen);
        EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 2);
        EXPECT_FALSE(fenster->Lauf().Laeuft());
        EXPECT_FALSE(QFile::exists(ausgabe));
    }
}

// On a 1024x768 screen, a start, three batch runs and another start: the frame stays where
// it was stored.
TEST_F(ProgrammXTest, StartsAndBatchRunsKeepThePlaceOnASmallScreen)
{
    const t_XSitzung x(QSize(1024, 768));
    ASSERT_TRUE(x.laeuft()) << x.fehler().constData();
    PositionSpeichern(QRect(100, 80, 700, 500));
    const QString liste = ordner.wurzel() + QStringLiteral("/listen/NACHT.TLI");
    ListeSchreiben(liste, {{ta_Programm, QStringLiteral("/bin/true"), {}, QStringLiteral("Eins")}});

    for (const QStringList &argumente : {QStringList(), QStringList{liste}, QStringList{liste}, QStringList{liste},
                                         QStringList()}) {
        SCOPED_TRACE(argumente.isEmpty() ? "start" : "batch run");
        auto programm = Starten(x, argumente);
        if (argumente.isEmpty()) {
            const QString id = Fenster(x);
            ASSERT_FALSE(id.isEmpty());
            QRect rahmen;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    rahmen = Rahmen(x, id);
                    return rahmen.topLeft() == QPoint(100, 80);
                },
                10000))
                << ::testing::PrintToString(rahmen);
            Schliessen(x, id, *programm);
        } else {
            ASSERT_TRUE(programm->waitForFinished(60000));
            EXPECT_EQ(programm->exitCode(), 0);
        }
        EXPECT_EQ(GespeichertePosition(), (QList<int>{100, 80, 700, 500}));
    }
}

// The size a larger screen left stored (the window grown below the screen's bottom): on a
// 1024x768 screen the window starts inside the screen.
TEST_F(ProgrammXTest, AWindowStoredForALargerScreenStartsOnTheSmallOne)
{
    const t_XSitzung x(QSize(1024, 768));
    ASSERT_TRUE(x.laeuft()) << x.fehler().constData();
    PositionSpeichern(QRect(700, 300, 1100, 1626));
    auto programm = Starten(x, {});
    const QString id = Fenster(x);
    ASSERT_FALSE(id.isEmpty());
    // The frame comes back onto the screen once the window manager has framed it.
    QRect rahmen;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            rahmen = Rahmen(x, id);
            return QRect(0, 0, 1024, 768).contains(rahmen);
        },
        10000))
        << ::testing::PrintToString(rahmen);
    Schliessen(x, id, *programm);
}

// On a 1024x768 screen the dialogs that ran off it lie within it, frame and all: the display
// task dialog opened from a main window at the top edge (its title bar lay above the
// screen), and the automatic-start dialog that grows for "nach Update" while it is shown,
// opened from a main window at the bottom edge (its OK button lay below the screen).
TEST_F(ProgrammXTest, DialogsLieWithinASmallScreen)
{
    const t_XSitzung x(QSize(1024, 768));
    ASSERT_TRUE(x.laeuft()) << x.fehler().constData();
    ListeSchreiben(ordner.programm() + QStringLiteral("/STANDARD.TLI"),
                   {{ta_Lumivar, {}, {}, QStringLiteral("Anzeige")}});
    const struct {
        QRect hauptfenster; // its stored place
        const char *oeffnen; // the key that opens the dialog
        const char *titel;
        QStringList imDialog; // the keys that let the dialog grow
        int mindestHoehe; // of the dialog's frame once it has grown
    } kFaelle[] = {
        {{0, 0, 904, 460}, "ctrl+b", "^Einstellungen Lumivar$", {}, 0},
        {{0, 282, 904, 460}, "ctrl+a", "^Automatikstart$", {QStringLiteral("Down"), QStringLiteral("Down")}, 300},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.titel);
        PositionSpeichern(f.hauptfenster);
        auto programm = Starten(x, {});
        const QString id = Fenster(x);
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Rahmen(x, id).topLeft() == f.hauptfenster.topLeft(); }, 10000));
        Tasten(x, id, {QString::fromLatin1(f.oeffnen)});
        const QString dialog = FensterMitTitel(x, QString::fromLatin1(f.titel), 20000);
        ASSERT_FALSE(dialog.isEmpty());
        if (!f.imDialog.isEmpty())
            Tasten(x, dialog, f.imDialog);
        QRect rahmen;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                rahmen = Rahmen(x, dialog);
                return rahmen.height() > f.mindestHoehe && QRect(0, 0, 1024, 768).contains(rahmen);
            },
            10000))
            << ::testing::PrintToString(rahmen);
        Tasten(x, dialog, {QStringLiteral("Escape")});
        Schliessen(x, id, *programm);
    }
}
