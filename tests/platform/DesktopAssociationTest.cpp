/*
 * Tests how a document is matched to the application that opens it, through mimeapps.list files
 * and desktop entries in the test's XDG folders. It covers how an entry's Exec line becomes a
 * program and its arguments, and how a launcher desktop file is read. Each test writes the files
 * it needs through the fixture's helpers. It then calls findAssociation, shellOpen or readLauncher
 * and compares the program, the arguments and the icon.
 */
#include "DesktopAssociation.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using platform::findAssociation;

namespace {

// Associations under the test's XDG folders: mimeapps.list in the user's configuration
// folder, desktop files in the user's applications folder.
class AssociationTest : public UmgebungTest {
protected:
    void zuordnung(const QByteArray &mimeapps) { ordner.schreibe(QStringLiteral("config/mimeapps.list"), mimeapps); }
    void anwendung(const QString &id, const QByteArray &eintrag)
    {
        ordner.schreibe(QStringLiteral("data/applications/") + id, "[Desktop Entry]\n" + eintrag);
    }
    QString dokument(const QString &name, const QByteArray &inhalt = "Text\n")
    {
        return ordner.schreibe(QStringLiteral("dokumente/") + name, inhalt);
    }
    // Every Exec line that should work names this program, and each result's program is compared
    // with it.
    const QByteArray helfer = QByteArrayLiteral(START_HELFER);
};

} // namespace

TEST_F(AssociationTest, ExecLineFieldCodesAndQuoting)
{
    // The space in the name checks that the document reaches the program as one argument.
    const QString doc = dokument(QStringLiteral("brief 1.txt"));
    zuordnung("[Default Applications]\ntext/plain=editor.desktop\n");
    // %f, %F and %U give the document's path, inside a word as in --datei=%f. %i, %c and %k give
    // nothing here, and %% gives one percent sign. Four backslashes in a quoted word give one.
    // With no file code in the line, the document is appended at the end, and the program itself
    // may be quoted.
    struct {
        QByteArray exec;
        QStringList argumente;
    } const kCases[] = {
        {helfer + " %f", {doc}},
        {helfer + " --neu %U", {"--neu", doc}},
        {helfer + " --datei=%f --icon %i %c %k", {"--datei=" + doc, "--icon"}},
        {helfer + " \"zwei Worte\" \"a\\\\\\\\b\" 100%%", {"zwei Worte", "a\\b", "100%", doc}},
        {helfer + " -x", {"-x", doc}},
        {"\"" + helfer + "\" %F", {doc}},
    };
    for (const auto &c : kCases) {
        // The entry is rewritten for each case, so each findAssociation reads that case's Exec
        // line.
        anwendung(QStringLiteral("editor.desktop"), "Type=Application\nName=Editor\nExec=" + c.exec + "\n");
        const auto a = findAssociation(doc);
        ASSERT_TRUE(a) << c.exec.constData();
        EXPECT_EQ(a->program, QString::fromUtf8(helfer));
        EXPECT_EQ(a->arguments, c.argumente) << c.exec.constData();
    }
}

TEST_F(AssociationTest, DefaultsAddedAssociationsAndParentTypes)
{
    anwendung(QStringLiteral("eins.desktop"), "Exec=" + helfer + " eins %f\n");
    anwendung(QStringLiteral("zwei.desktop"), "Exec=" + helfer + " zwei %f\n");
    anwendung(QStringLiteral("versteckt.desktop"), "Hidden=true\nExec=" + helfer + " versteckt %f\n");
    anwendung(QStringLiteral("ohneprogramm.desktop"), "Exec=/gibt/es/nicht %f\n");
    anwendung(QStringLiteral("link.desktop"), "Type=Link\nURL=http://localhost/\n");
    // The applications data folder's list makes eins the default when the user's list names none.
    ordner.schreibe(QStringLiteral("data/applications/mimeapps.list"), "[Default Applications]\ntext/plain=eins.desktop\n");
    const QString txt = dokument(QStringLiteral("a.txt"));
    const QString csrc = dokument(QStringLiteral("a.c"), "int main() { return 0; }\n");

    // A default list is walked in order, passing over an entry that is missing, hidden, has a
    // program that does not exist or is not an application. The third case therefore falls through
    // to zwei.
    struct {
        QByteArray mimeapps; // in the user's configuration folder
        QString dokument;
        const char *erstes; // first argument, or nullptr for no association
    } const kCases[] = {
        {"", txt, "eins"},                                                       // data folder's list
        {"[Default Applications]\ntext/plain=zwei.desktop\n", txt, "zwei"},     // user's list first
        {"[Default Applications]\ntext/plain=fehlt.desktop;versteckt.desktop;ohneprogramm.desktop;link.desktop;zwei.desktop\n", txt, "zwei"},
        {"[Added Associations]\ntext/plain=zwei.desktop\n", txt, "eins"},         // a default anywhere comes first
        {"[Default Applications]\ntext/x-csrc=zwei.desktop\n", csrc, "zwei"},
        {"", csrc, "eins"},                                                      // text/x-csrc is a text/plain
    };
    for (const auto &c : kCases) {
        zuordnung(c.mimeapps);
        const auto a = findAssociation(c.dokument);
        ASSERT_TRUE(a) << c.mimeapps.constData();
        EXPECT_EQ(a->arguments.value(0), QString::fromLatin1(c.erstes)) << c.mimeapps.constData();
    }

    // With the data folder's list gone, no default exists anywhere, so the added association is
    // used.
    QFile::remove(ordner.daten() + QStringLiteral("/applications/mimeapps.list"));
    zuordnung("[Added Associations]\ntext/plain=zwei.desktop\n");
    EXPECT_EQ(findAssociation(txt).value_or(platform::Association{}).arguments.value(0), QStringLiteral("zwei"));
    zuordnung("[Default Applications]\nimage/png=eins.desktop\n");
    // Four binary bytes under an unknown extension match no type the lists name, so there is no
    // association.
    EXPECT_FALSE(findAssociation(dokument(QStringLiteral("daten.marvik"), QByteArray("\x00\x01\x02\xff", 4))));
}

TEST_F(AssociationTest, ShellOpenCodes)
{
    zuordnung("[Default Applications]\ntext/plain=eins.desktop\n");
    anwendung(QStringLiteral("eins.desktop"), "Exec=" + helfer + " %f\n");
    // shellOpen reports 2 for a document that does not exist and 31 for one without an
    // association.
    EXPECT_EQ(platform::shellOpen(ordner.wurzel() + QStringLiteral("/fehlt.txt")), 2);
    EXPECT_EQ(platform::shellOpen(dokument(QStringLiteral("daten.marvik"), QByteArray("\x00\x01\x02\xff", 4))), 31);
}

TEST_F(AssociationTest, LauncherDropsFieldCodesAndNamesItsIcon)
{
    // A launcher has no document, so the file codes vanish and --datei=%f leaves --datei=. A line
    // with only a field code, a program that does not exist, or a Link entry gives no launcher.
    struct {
        QByteArray eintrag;
        QStringList argumente;
        bool gueltig;
    } const kCases[] = {
        {"Exec=" + helfer + " %F\n", {}, true},
        {"Exec=" + helfer + " --neu \"zwei Worte\" --datei=%f %i 100%%\n", {"--neu", "zwei Worte", "--datei=", "100%"}, true},
        {"Exec=%f\n", {}, false},
        {"Exec=/gibt/es/nicht -x\n", {}, false},
        {"Type=Link\nURL=http://localhost/\n", {}, false},
    };
    for (const auto &c : kCases) {
        const QString datei = ordner.schreibe(QStringLiteral("starter.desktop"), "[Desktop Entry]\nIcon=werkzeug\n" + c.eintrag);
        const auto a = platform::readLauncher(datei);
        ASSERT_EQ(a.has_value(), c.gueltig) << c.eintrag.constData();
        if (!a)
            continue;
        EXPECT_EQ(a->program, QString::fromUtf8(helfer));
        EXPECT_EQ(a->arguments, c.argumente) << c.eintrag.constData();
        EXPECT_EQ(a->icon, QStringLiteral("werkzeug"));
    }

    // A document's association names the icon of its application.
    zuordnung("[Default Applications]\ntext/plain=editor.desktop\n");
    anwendung(QStringLiteral("editor.desktop"), "Exec=" + helfer + " %f\nIcon=/opt/editor/symbol.png\n");
    EXPECT_EQ(findAssociation(dokument(QStringLiteral("a.txt"))).value_or(platform::Association{}).icon,
              QStringLiteral("/opt/editor/symbol.png"));
}

TEST_F(AssociationTest, RelativeDocumentIsPassedAbsolute)
{
    // A relative name that begins with "-" must not reach the program as an option.
    const QString doc = dokument(QStringLiteral("-rf.txt"));
    zuordnung("[Default Applications]\ntext/plain=editor.desktop\n");
    anwendung(QStringLiteral("editor.desktop"), "Exec=" + helfer + " %f\n");
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner.wurzel() + QStringLiteral("/dokumente")));
    // The relative name is looked up while dokumente is the current folder; the argument must be
    // the absolute path.
    const auto a = findAssociation(QStringLiteral("-rf.txt"));
    // The folder is put back before the assertions, so a failed ASSERT cannot leave it changed.
    QDir::setCurrent(vorher);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->arguments, QStringList{doc});
}
