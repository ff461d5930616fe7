/*
 * Tests VerknuepfungAufloesen, which replaces a path in place with what it leads to. A .desktop
 * launcher becomes its program and arguments joined by "?". A symbolic link becomes its target,
 * and other paths stay as they are. The test writes launchers and links into the fixture's scratch
 * folder.
 */
#include "KR_Verknuepfung.h"

#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

using VerknuepfungTest = UmgebungTest;

TEST_F(VerknuepfungTest, VerknuepfungAufloesenFollowsLaunchersAndSymbolicLinks)
{
    const QString w = ordner.wurzel();
    const QString ziel = ordner.schreibe(QStringLiteral("ziel/daten.txt"), "Text\n");
    ASSERT_TRUE(QFile::link(ziel, w + QStringLiteral("/absolut")));
    ASSERT_TRUE(QFile::link(QStringLiteral("ziel/daten.txt"), w + QStringLiteral("/relativ")));
    ASSERT_TRUE(QFile::link(QStringLiteral("fehlt.txt"), w + QStringLiteral("/verwaist")));
    // Writes a desktop entry of type Application with the given extra lines and returns its path.
    auto starter = [this](const char *name, const QByteArray &eintrag) {
        return ordner.schreibe(QString::fromLatin1(name), "[Desktop Entry]\nType=Application\n" + eintrag);
    };
    const QString helfer = QStringLiteral(START_HELFER);
    // Results of more than 255 characters come back whole.
    const QString weit = w + u'/' + QString(150, u'a') + u'/' + QString(150, u'b');
    ASSERT_TRUE(QFile::link(weit, w + QStringLiteral("/weit")));
    const QByteArray langesArgument(300, 'x');
    // Field codes such as %f and %U are dropped, and quotes around the program go. A launcher
    // whose program does not exist stays unchanged, as does a file that does not end in ".desktop"
    // in any case. Relative link targets resolve against the link's folder. A dangling link still
    // gives its target, and a missing .lnk path stays.
    struct {
        QString pfad;
        QString ergebnis;
    } const kCases[] = {
        {starter("mit.desktop", "Exec=" START_HELFER " -a \"zwei Worte\" --datei=%f %U\n"),
         helfer + QStringLiteral("?-a \"zwei Worte\" --datei=")},
        {starter("ohne.DESKTOP", "Exec=\"" START_HELFER "\"\n"), helfer + u'?'},
        {starter("kaputt.desktop", "Exec=/gibt/es/nicht\n"), w + QStringLiteral("/kaputt.desktop")},
        {starter("kein_starter.txt", "Exec=" START_HELFER "\n"), w + QStringLiteral("/kein_starter.txt")},
        {w + QStringLiteral("/absolut"), ziel},
        {w + QStringLiteral("/relativ"), ziel},
        {w + QStringLiteral("/verwaist"), w + QStringLiteral("/fehlt.txt")},
        {ziel, ziel},
        {w + QStringLiteral("/weit"), weit},
        {starter("lang.desktop", "Exec=" START_HELFER " " + langesArgument + "\n"),
         helfer + u'?' + QString::fromLatin1(langesArgument)},
        {w + QStringLiteral("/gibt/es/nicht.lnk"), w + QStringLiteral("/gibt/es/nicht.lnk")},
    };
    for (const auto &c : kCases) {
        QString pfad = c.pfad;
        VerknuepfungAufloesen(pfad);
        EXPECT_EQ(pfad, c.ergebnis) << c.pfad.toStdString();
    }
}
