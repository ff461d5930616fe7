/*
 * Tests ProgrammAufrufen. It starts a program with a parameter string in a working folder or,
 * given no program, opens the document named by the parameters with its associated application.
 * The started helper writes its working folder and its arguments into the file named by
 * MARVIK_HELFER_AUSGABE. StartHelferAusgabe reads that file back as a list. Start failures reach
 * the callback made by merken, which records the program and its code.
 */
#include "KR_Start.h"

#include "StartHelferAusgabe.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ProgrammAufrufenTest : public UmgebungTest {
protected:
    struct Fehler {
        QString programm;
        quint32 code;
    };
    // The returned callback appends each reported failure to fehler, so a test can count the calls
    // and check the program and code.
    t_StartFehler merken()
    {
        return [this](const QString &programm, quint32 code) { fehler.append({programm, code}); };
    }

    // ausgabe is declared before ausgabeSetzen because members are initialised in declaration
    // order and the guard reads it.
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
    QList<Fehler> fehler;
};

} // namespace

TEST_F(ProgrammAufrufenTest, StartsAProgramWithItsArgumentsInTheFolder)
{
    // The parameter string is split like a Windows command line. Quotes group words, a backslash
    // before a space stays, and \" yields a literal quote. The helper's first output line is its
    // working folder.
    ASSERT_TRUE(ProgrammAufrufen(QStringLiteral(START_HELFER), QStringLiteral("-a \"zwei Worte\" C:\\Daten\\ x\\\"y"),
                                 ordner.daten(), merken()));
    EXPECT_EQ(StartHelferAusgabe(ausgabe),
              (QStringList{ordner.daten(), QStringLiteral("-a"), QStringLiteral("zwei Worte"), QStringLiteral("C:\\Daten\\"),
                           QStringLiteral("x\"y")}));
    EXPECT_TRUE(fehler.isEmpty());
}

TEST_F(ProgrammAufrufenTest, BareNameFromTheProgramFolderRunsInTheCurrentFolder)
{
    // A bare name is found in the program folder; with no folder given the program runs in the
    // current folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(START_HELFER), ordner.programm() + QStringLiteral("/helfer")));
    ASSERT_TRUE(ProgrammAufrufen(QStringLiteral("helfer"), {}, {}, merken()));
    EXPECT_EQ(StartHelferAusgabe(ausgabe), QStringList{QDir::currentPath()});
}

TEST_F(ProgrammAufrufenTest, FailuresCallTheErrorCallback)
{
    const QString keinProgramm = ordner.schreibe(QStringLiteral("programm/text.exe"), "kein Programm");
    // A missing program, by bare name or by path, reports code 2. A file that is not a program
    // reports 5. A missing working folder reports 267.
    struct {
        QString programm;
        QString ordner;
        quint32 code;
    } const kCases[] = {
        {QStringLiteral("fehlt.exe"), {}, 2},
        {ordner.wurzel() + QStringLiteral("/fehlt/prog"), {}, 2},
        {keinProgramm, {}, 5},
        {QStringLiteral(START_HELFER), ordner.wurzel() + QStringLiteral("/kein-ordner"), 267},
    };
    for (const auto &c : kCases) {
        fehler.clear();
        EXPECT_FALSE(ProgrammAufrufen(c.programm, QStringLiteral("x"), c.ordner, merken()));
        ASSERT_EQ(fehler.size(), 1) << c.programm.toStdString();
        EXPECT_EQ(fehler[0].programm, c.programm);
        EXPECT_EQ(fehler[0].code, c.code) << c.programm.toStdString();
        // Called again without a callback, the failure shows only in the return value.
        EXPECT_FALSE(ProgrammAufrufen(c.programm, QStringLiteral("x"), c.ordner));
    }
    // No case may have started the helper, so its output file must not exist.
    EXPECT_FALSE(QFile::exists(ausgabe));
}

// An empty program opens the document named by the parameters with its associated
// program (here under the test's XDG folders); no association gives false and no callback.
TEST_F(ProgrammAufrufenTest, OpensADocumentWithItsAssociatedProgram)
{
    // These files in the test's XDG folders associate text/plain with the helper, whose Exec line
    // puts --dokument before the file (%f).
    ordner.schreibe(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/plain=marvik-helfer.desktop\n");
    ordner.schreibe(QStringLiteral("data/applications/marvik-helfer.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Helfer\nExec=" START_HELFER " --dokument %f\n");
    const QString brief = ordner.schreibe(QStringLiteral("Brief an Anna.txt"), "Hallo\n");
    ASSERT_TRUE(ProgrammAufrufen({}, brief, {}, merken()));
    EXPECT_EQ(StartHelferAusgabe(ausgabe), (QStringList{QDir::currentPath(), QStringLiteral("--dokument"), brief}));

    // These bytes make a file with no associated program, and a missing file fails too; the empty
    // fehler afterwards shows that neither calls the callback.
    const QString daten = ordner.schreibe(QStringLiteral("daten.marvik"), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_FALSE(ProgrammAufrufen({}, daten, {}, merken()));
    EXPECT_FALSE(ProgrammAufrufen({}, ordner.wurzel() + QStringLiteral("/fehlt.txt"), {}, merken()));
    EXPECT_TRUE(fehler.isEmpty());
}
