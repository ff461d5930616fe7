/*
 * Tests the viewer program as a whole through VistraneAusfuehren. It refuses to start without a
 * partner mutex or without a file name. It shows the file named by its joined arguments,
 * round-trips the tab size through the INI file, and handles a missing or unopenable file. It also
 * translates its forms. A zero-delay single-shot timer inspects and closes the viewer window from
 * inside the program's event loop, and the operator messages are read from the recording operator.
 */
#include "VisTrane.h"

#include "DateiSicht.h"
#include "IniFile.h"
#include "Modal.h"
#include "KR_D2Anz.h"
#include "KR_Suche.h"
#include "NamedMutex.h"
#include "SprachModulFixture.h"
#include "ViewerTestHilfe.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class VistraneTest : public ViewerTest {
protected:
    // Runs the program with the arguments; while its window is open, pruefe looks at it,
    // then the window is closed. Returns the exit code; pruefe runs only when the window
    // was opened.
    int starte(const QStringList &argumente, const std::function<void(TDateiAnzeiger_Form &)> &pruefe = {})
    {
        fensterGesehen = false;
        QTimer schauen;
        schauen.setSingleShot(true);
        // The lambda captures by reference, which is valid because the timer and pruefe outlive
        // the VistraneAusfuehren call below.
        QObject::connect(&schauen, &QTimer::timeout, [&] {
            // The timer fires only once, so a window that is not yet visible at that moment is
            // never seen and stays open for the program itself to end.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *fenster = qobject_cast<TDateiAnzeiger_Form *>(w);
                if (!fenster || !fenster->isVisible())
                    continue;
                fensterGesehen = true;
                if (pruefe)
                    pruefe(*fenster);
                fenster->close();
            }
        });
        // A zero interval fires as soon as the event loop started by VistraneAusfuehren processes
        // events.
        schauen.start(0);
        return VistraneAusfuehren(argumente);
    }

    [[nodiscard]] QString ini() const { return ordner.programm() + QStringLiteral("/Vistrane.INI"); }

    // Tests create this mutex under a partner's name so the program finds a partner running.
    platform::NamedMutex partner;
    bool fensterGesehen = false;
};

const QString kZweck = QStringLiteral("Marvik - VisTRANE - designed for use with LUMIVAR and DorVANT");

} // namespace

TEST_F(VistraneTest, RefusesWithoutAPartnerOrWithoutAName)
{
    const QString datei = ordner.schreibe(QStringLiteral("a.txt"), "x");
    // Without a partner the program exits with 0 and shows no window.
    EXPECT_EQ(starte({datei}), 0);
    EXPECT_FALSE(fensterGesehen);

    ASSERT_TRUE(partner.create(kDorvantMutex));
    EXPECT_EQ(starte({}), 0);
    EXPECT_FALSE(fensterGesehen);
    // Each of the two refusals tells the operator the program's purpose once.
    EXPECT_EQ(bediener.texte(), (QStringList{kZweck, kZweck}));
}

TEST_F(VistraneTest, ShowsTheFileNamedByTheArgumentsJoined)
{
    ASSERT_TRUE(partner.create(kLumivarMutex));
    const QString datei = ordner.schreibe(QStringLiteral("Eigene Dateien/a.txt"), "eins\r\nzwei");
    // The two arguments joined with a space form the path containing "Eigene Dateien".
    EXPECT_EQ(starte({ordner.wurzel() + QStringLiteral("/Eigene"), QStringLiteral("Dateien/a.txt")},
                     [&](TDateiAnzeiger_Form &fenster) {
                         EXPECT_TRUE(fenster.isMaximized());
                         EXPECT_EQ(fenster.windowTitle(), QStringLiteral("ASCII-Dateianzeige: ") + datei);
                         EXPECT_TRUE(fenster.Sicht().IsOpen());
                         ASSERT_NE(Suchen_Form, nullptr);
                         // While the window is open, the search dialog exists as its child.
                         EXPECT_EQ(Suchen_Form->parent(), &fenster);
                     }),
              0);
    EXPECT_TRUE(fensterGesehen);
    EXPECT_TRUE(bediener.texte().isEmpty());
    // Closing the viewer also clears the global search dialog pointer.
    EXPECT_EQ(Suchen_Form, nullptr);
}

TEST_F(VistraneTest, TabSizeFromTheIniFileAndBack)
{
    ASSERT_TRUE(partner.create(kDorvantMutex));
    const QString datei = ordner.schreibe(QStringLiteral("a.txt"), "a\tb");
    const struct {
        const char *eintrag;
        int tab;
    } kFaelle[] = {{"260", 4}, {"0", 8}, {"-1", 255}, {"abc", 8}, {"3", 3}, {nullptr, 8}};
    for (const auto &f : kFaelle) {
        QFile::remove(ini());
        if (f.eintrag)
            ordner.schreibe(QStringLiteral("programm/Vistrane.INI"),
                            QByteArray("[Einstellungen]\r\nTab=") + f.eintrag + "\r\n");
        int gelesen = -1;
        starte({datei}, [&](TDateiAnzeiger_Form &fenster) { gelesen = fenster.Sicht().TabSize(); });
        EXPECT_EQ(gelesen, f.tab) << (f.eintrag ? f.eintrag : "none");
        // Whatever size was used is written back to the INI file as a number.
        EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Einstellungen"), QStringLiteral("Tab")),
                  QString::number(f.tab));
    }
}

TEST_F(VistraneTest, AMissingFileKeepsTheProgramRunning)
{
    ASSERT_TRUE(partner.create(kDorvantMutex));
    const QString fehlt = ordner.wurzel() + QStringLiteral("/fehlt.txt");
    EXPECT_EQ(starte({fehlt}, [&](TDateiAnzeiger_Form &fenster) {
                  EXPECT_EQ(fenster.windowTitle(), QStringLiteral("ASCII-Dateianzeige: ") + fehlt);
              }),
              0);
    EXPECT_TRUE(fensterGesehen);
    // A missing file still opens the window under its name, and the operator is told it was not
    // found.
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Datei \"") + fehlt + QStringLiteral("\" nicht gefunden")});
}

TEST_F(VistraneTest, AFileThatCannotBeOpenedEndsTheProgram)
{
    ASSERT_TRUE(partner.create(kDorvantMutex));
    // A socket exists as a file but cannot be opened.
    const QString pfad = ordner.wurzel() + QStringLiteral("/socket");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(pfad);
    // The zeroed address leaves room for the terminating zero only when the name is shorter than
    // sun_path.
    ASSERT_LT(name.size(), qsizetype(sizeof adresse.sun_path));
    std::memcpy(adresse.sun_path, name.constData(), name.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse), 0);
    // The program ends with exit code 1 before any window opens.
    EXPECT_EQ(starte({pfad}), 1);
    ::close(sock);
    EXPECT_FALSE(fensterGesehen);
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Viewer triggered I/O error 6")});
}

TEST_F(VistraneTest, FormsAreTranslatedByTheLanguageModule)
{
    ASSERT_TRUE(partner.create(kDorvantMutex));
    ordner.schreibe(QStringLiteral("programm/Vistrane.INI"), "[COMMON]\r\nLANGUAGE=EN\r\n");
    SprachModulSchreiben(ordner.programm() + QStringLiteral("/SPR/VX_EN.DLL"),
                         {{20613, QStringLiteral("Text view|To hex view")}, {20703, QStringLiteral("&Find")}});
    const QString datei = ordner.schreibe(QStringLiteral("a.txt"), "x");
    starte({datei}, [&](TDateiAnzeiger_Form &fenster) {
        EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Text view: ") + datei);
        EXPECT_EQ(Kind<QWidget>(fenster.centralWidget(), "AnzeigeModus_Knopf")->toolTip(),
                  QStringLiteral("To hex view"));
        // The search dialog is translated by the same module as the viewer window.
        EXPECT_EQ(Kind<QAbstractButton>(Suchen_Form, "Suchen_Knopf")->text(), QStringLiteral("&Find"));
    });
    EXPECT_TRUE(fensterGesehen);
}
