/*
 * Tests how t_KonfigVerwaltung starts programs and tasks, using real copies of the start helper as
 * child processes. Each case reads back two things: the folder and arguments the helper wrote to
 * the file named by MARVIK_HELFER_AUSGABE, and the newest log lines. The timing cases set the
 * helper's sleep and measure how long the start call blocks, while single-shot timers fire inside
 * that wait to stop the process or start another. Further cases cover start errors, opening a
 * document with its associated program, the debug message, e-mail tasks through a replaced
 * EMailSenden, the timeout tables and the work file.
 */
#include "KonfigVerwaltung.h"

#include "KR_Text.h"

#include "BedienerAufzeichnung.h"
#include "Execute.h"
#include "FakeClock.h"
#include "Fehler.h"
#include "KR_Sprache.h"
#include "Meldung.h"
#include "ProtokollZeilen.h"
#include "SprachModulFixture.h"
#include "StartHelferAusgabe.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Real child processes: the start helper records its folder and arguments, sleeps as
// long as MARVIK_HELFER_SCHLAF_MS says, and ends.
class TaskAusfuehrenTest : public UmgebungTest {
protected:
    // Each test builds a fresh manager, so a ProgrammPfad set by one test cannot reach the next;
    // TearDown destroys it before the fixture's environment guards restore.
    void SetUp() override { verwaltung = std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{}); }
    void TearDown() override { verwaltung.reset(); }

    // A copy of the helper at a path below the test root.
    [[nodiscard]] QString helferKopie(const QString &relativ) const
    {
        // The target may hold blanks or quotes in its folder names, as the cases below need;
        // mkpath creates the parent folders because QFile::copy does not, and a failed copy is
        // reported by the EXPECT.
        const QString ziel = ordner.wurzel() + u'/' + relativ;
        QDir().mkpath(QFileInfo(ziel).path());
        EXPECT_TRUE(QFile::copy(QStringLiteral(START_HELFER), ziel));
        return ziel;
    }
    // The old guard is reset before the new one is made, so the new guard records the original
    // value; otherwise the final restore would leave the previous sleep time set.
    void schlafen(int ms)
    {
        schlaf.reset(); // the old guard restores first
        schlaf = std::make_unique<EnvGuard>("MARVIK_HELFER_SCHLAF_MS", QByteArray::number(ms));
    }

    // Members are initialised in declaration order, so ausgabe must stay above ausgabeSetzen,
    // which encodes it into MARVIK_HELFER_AUSGABE for the whole test.
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
    std::unique_ptr<EnvGuard> schlaf;
    // Collects the messages meant for the operator; tests read them through eintraege and texte().
    t_BedienerAufzeichnung bediener;
    std::unique_ptr<t_KonfigVerwaltung> verwaltung;
};

// A recorded call of the e-mail sender.
struct Versand {
    QString empfaenger, betreff, text;
    QStringList anhaenge;
};

} // namespace

TEST_F(TaskAusfuehrenTest, StartsAProgramWithABlankInItsPath)
{
    const QString helfer = helferKopie(QStringLiteral("mit blank/helfer"));
    const QString parameter = QStringLiteral("-a \"zwei Worte\" x");
    // The bare path and the quoted path must start the same file, and the log keeps the program as
    // given, quotes included. The output file is removed before each pass so that the first pass's
    // file cannot satisfy the second.
    for (const QString &programm : {helfer, u'"' + helfer + u'"'}) {
        QFile::remove(ausgabe);
        EXPECT_TRUE(verwaltung->ProgrammStarten(programm, parameter, VerzeichnisTeil(programm), 0));
        EXPECT_EQ(StartHelferAusgabe(ausgabe), (QStringList{QDir::currentPath(), QStringLiteral("-a"),
                                                            QStringLiteral("zwei Worte"), QStringLiteral("x")}));
        EXPECT_EQ(ProtokollZeilen().last(), QStringLiteral("Start: ") + programm + u' ' + parameter);
        EXPECT_FALSE(ProzessLaeuft());
    }
}

TEST_F(TaskAusfuehrenTest, PlaceholdersAreReplacedInsideTheArgumentsAfterTheSplit)
{
    // A task manager folder with a blank, and a form output file with a quote and a
    // blank in the display program's INI file.
    const QString blankOrdner = ordner.wurzel() + QStringLiteral("/mit blank/");
    // [&TASK_PROG] expands to ProgrammPfad, so every case that uses it gets a folder with a blank,
    // for example blankOrdner + "x.txt".
    verwaltung->ProgrammPfad = blankOrdner;
    // [&VIEW_FILE] comes from AusgabeDatei in section Formularausgabe of Lumivar.INI, next to
    // LumivarProgramm. Its value holds quotes and blanks, so replacing it before the split would
    // break it into extra arguments.
    Konfiguration->LumivarProgramm = ordner.wurzel() + QStringLiteral("/lv/Lumivar.EXE");
    ordner.schreibe(QStringLiteral("lv/Lumivar.INI"),
                    "[Formularausgabe]\r\nAusgabeDatei=/aus/a\" -x \"b.pdf\r\n");
    // The helper under "mit blank" is the one that "[&TASK_PROG]helfer" resolves to; its path is
    // not needed, so the return value is discarded.
    const QString quoteHelfer = helferKopie(QStringLiteral("an\"f/helfer"));
    (void)helferKopie(QStringLiteral("mit blank/helfer"));
    struct {
        const char *fall;
        QString programm;
        QString parameter;
        QStringList argumente;
    } const kCases[] = {
        {"a folder with a blank stays one argument", QStringLiteral("[&TASK_PROG]helfer"),
         QStringLiteral("[&TASK_PROG]x.txt -y"), {blankOrdner + QStringLiteral("x.txt"), QStringLiteral("-y")}},
        {"a quote inside an INI value adds no argument", QStringLiteral("[&TASK_PROG]helfer"),
         QStringLiteral("Formdruck 0 \"[&VIEW_FILE]\""),
         {QStringLiteral("Formdruck"), QStringLiteral("0"), QStringLiteral("/aus/a\" -x \"b.pdf")}},
        {"quoted arguments group as before", QStringLiteral("\"[&TASK_PROG]helfer\""),
         QStringLiteral("-a \"zwei Worte\" \"[&TASK_PROG]\""), {QStringLiteral("-a"), QStringLiteral("zwei Worte"), blankOrdner}},
        {"a program path with a quote starts as named", quoteHelfer, QStringLiteral("eins"), {QStringLiteral("eins")}},
    };
    // The output is removed before each case, so a failed start leaves no file to compare, instead
    // of the previous case's arguments.
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        QFile::remove(ausgabe);
        EXPECT_TRUE(verwaltung->TaskAusfuehren(c.programm, c.parameter, ta_Programm, 0, 0));
        EXPECT_EQ(StartHelferAusgabe(ausgabe), QStringList{QDir::currentPath()} + c.argumente);
    }
    // The last case starts a literal path containing a quote, and the log line carries that path
    // unchanged.
    EXPECT_EQ(ProtokollZeilen().last(), QStringLiteral("Start: ") + quoteHelfer + QStringLiteral(" eins"));
}

TEST_F(TaskAusfuehrenTest, ATimeOutEndsTheProgramAndTheRunGoesOn)
{
    // The helper sleeps 60 s, far longer than the 2-second timeout. A return between 2 and 3 s,
    // with the result true and no process left, shows that the timeout ends the child and counts
    // as a successful run.
    schlafen(60000);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_TRUE(verwaltung->ProgrammStarten(QStringLiteral(START_HELFER), {}, {}, 2));
    const qint64 ms = uhr.elapsed();
    EXPECT_GE(ms, 2000);
    EXPECT_LT(ms, 3000);
    EXPECT_FALSE(ProzessLaeuft());
}

TEST_F(TaskAusfuehrenTest, WithoutTimeOutTheStopEndsTheWait)
{
    schlafen(60000);
    bool liefWaehrend = false;
    // The lambda can only run during ProgrammStarten if its unlimited wait keeps processing timer
    // events. liefWaehrend proves the process was registered at 300 ms, and ProzessBeenden then
    // lets the wait end well before 5 s.
    QTimer::singleShot(300, [&] {
        liefWaehrend = ProzessLaeuft();
        ProzessBeenden();
    });
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_TRUE(verwaltung->ProgrammStarten(QStringLiteral(START_HELFER), {}, {}, 0));
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(liefWaehrend);
    EXPECT_FALSE(ProzessLaeuft());
}

TEST_F(TaskAusfuehrenTest, ANestedStartInsideAWait)
{
    const QString innen = ordner.wurzel() + QStringLiteral("/innen.txt");
    // The single start of the main window: it ends the running program first.
    schlafen(60000);
    bool innenGelaufen = false;
    // The lambda stops the outer program first and then starts an inner one with its own output
    // file and a 300 ms sleep. The EnvGuards live only inside the lambda, so the outer settings
    // are back once it returns.
    QTimer::singleShot(200, [&] {
        ProzessBeenden();
        EnvGuard ziel("MARVIK_HELFER_AUSGABE", QFile::encodeName(innen));
        EnvGuard kurz("MARVIK_HELFER_SCHLAF_MS", "300");
        innenGelaufen = verwaltung->ProgrammStarten(QStringLiteral(START_HELFER), QStringLiteral("innen"), {}, 0);
    });
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_TRUE(verwaltung->ProgrammStarten(QStringLiteral(START_HELFER), QStringLiteral("aussen"), {}, 0));
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(innenGelaufen);
    // value(1) is the first argument after the recorded folder, and value() yields an empty string
    // if the file is missing.
    EXPECT_EQ(StartHelferAusgabe(innen).value(1), QStringLiteral("innen"));
    EXPECT_FALSE(ProzessLaeuft());

    // A nested start that leaves the outer program alone: once it ends, the registration
    // names the outer program again, so that a stop still reaches it.
    schlafen(60000);
    bool registriertDanach = false;
    // The inner start leaves the 60 s outer helper running. After the inner start, ProzessLaeuft
    // must again report the outer one, and only ProzessBeenden from inside the lambda lets the
    // outer call return.
    QTimer::singleShot(200, [&] {
        EnvGuard ziel("MARVIK_HELFER_AUSGABE", QFile::encodeName(innen));
        EnvGuard kurz("MARVIK_HELFER_SCHLAF_MS", "100");
        verwaltung->ProgrammStarten(QStringLiteral(START_HELFER), {}, {}, 0);
        registriertDanach = ProzessLaeuft();
        ProzessBeenden();
    });
    uhr.restart();
    EXPECT_TRUE(verwaltung->ProgrammStarten(QStringLiteral(START_HELFER), {}, {}, 0));
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(registriertDanach);
}

TEST_F(TaskAusfuehrenTest, AFailedStartWritesOneLogLine)
{
    // The file has an .exe name but holds text; starting it is expected to fail with code 5, while
    // a missing path fails with code 2.
    const QString keinProgramm = ordner.schreibe(QStringLiteral("text.exe"), "kein Programm");
    struct {
        QString programm;
        QString zeile;
    } const kCases[] = {
        {ordner.wurzel() + QStringLiteral("/fehlt"),
         QStringLiteral("Start-Fehler#2 beim Ausführen von ") + ordner.wurzel() + QStringLiteral("/fehlt aufgetreten.")},
        {QStringLiteral("fehlt mit blank"),
         QStringLiteral("Start-Fehler#2 beim Ausführen von \"fehlt mit blank\" aufgetreten.")},
        {keinProgramm, QStringLiteral("Start-Fehler#5 beim Ausführen von ") + keinProgramm + QStringLiteral(" aufgetreten.")},
    };
    for (const auto &c : kCases) {
        // A failed start adds exactly two log lines, the start line and the error line, and shows
        // the operator nothing, as the empty bediener check after the loop confirms.
        const int vorher = ProtokollZeilen().size();
        EXPECT_FALSE(verwaltung->ProgrammStarten(c.programm, QStringLiteral("x"), {}, 0));
        const QStringList zeilen = ProtokollZeilen();
        ASSERT_EQ(zeilen.size(), vorher + 2) << "the start line and the error line";
        EXPECT_EQ(zeilen.last(), c.zeile);
    }
    EXPECT_TRUE(bediener.eintraege.isEmpty());

    // With a translated message list: its entry 131.
    QStringList liste(140);
    liste[131] = QStringLiteral("Fehler beim Öffnen von|aufgetreten.");
    MeldungsListe = &liste;
    EXPECT_FALSE(verwaltung->ProgrammStarten(kCases[0].programm, {}, {}, 0));
    MeldungsListe = nullptr;
    EXPECT_EQ(ProtokollZeilen().last(), QStringLiteral("Fehler beim Öffnen von ") + kCases[0].programm
                                            + QStringLiteral(" aufgetreten. (Errorcode#2)"));

    // StartFehlerMelden goes to the operator, not the log: a program gives the "Ausführen" text,
    // and a document alone gives the "Öffnen" text.
    verwaltung->StartFehlerMelden(QStringLiteral("/bin/x"), {});
    verwaltung->StartFehlerMelden({}, QStringLiteral("/d/brief.txt"));
    EXPECT_EQ(bediener.texte(), (QStringList{QStringLiteral("Fehler beim Ausführen von /bin/x"),
                                             QStringLiteral("Fehler beim Öffnen von /d/brief.txt")}));
}

TEST_F(TaskAusfuehrenTest, ADocumentOpensWithItsAssociatedProgram)
{
    // text/plain is mapped to a desktop entry whose Exec runs the helper with "--dokument" and the
    // file. The log line then names the program that was found, followed by the document.
    ordner.schreibe(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/plain=marvik-helfer.desktop\n");
    ordner.schreibe(QStringLiteral("data/applications/marvik-helfer.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Helfer\nExec=" START_HELFER " --dokument %f\n");
    const QString brief = ordner.schreibe(QStringLiteral("Brief an Anna.txt"), "Hallo\n");
    EXPECT_TRUE(verwaltung->ProgrammStarten({}, brief, {}, 0));
    EXPECT_EQ(StartHelferAusgabe(ausgabe), (QStringList{QDir::currentPath(), QStringLiteral("--dokument"), brief}));
    EXPECT_EQ(ProtokollZeilen().last(), QStringLiteral("Start: " START_HELFER " ") + brief);

    // Unknown binary content is expected to give code 31, and a missing document code 2. Unlike a
    // failed program start, both throw EFehler "Starterror <code>" and add no log line.
    const QString fremd = ordner.schreibe(QStringLiteral("daten.unbekannt"), QByteArray("\x00\x01\x02\xFF", 4));
    struct {
        QString dokument;
        int code;
    } const kCases[] = {{fremd, 31}, {ordner.wurzel() + QStringLiteral("/fehlt.txt"), 2}};
    for (const auto &c : kCases) {
        const int zeilen = ProtokollZeilen().size();
        try {
            verwaltung->ProgrammStarten({}, c.dokument, {}, 0);
            ADD_FAILURE() << "no exception for " << c.dokument.toStdString();
        } catch (const EFehler &e) {
            EXPECT_EQ(e.text(), QStringLiteral("Starterror %1").arg(c.code));
        }
        EXPECT_EQ(ProtokollZeilen().size(), zeilen) << "nothing is logged";
    }
}

TEST_F(TaskAusfuehrenTest, AProgramTaskReplacesItsPlaceholdersAfterTheDebugBox)
{
    (void)helferKopie(QStringLiteral("programm/helfer"));
    // An empty DEBUG.DV in the program folder turns on the start message, and the language module
    // written next to it supplies texts 11502 to 11504 for it.
    ordner.schreibe(QStringLiteral("programm/DEBUG.DV"), {});
    SprachModulSchreiben(ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL"),
                         QMap<quint16, QString>{{11502, QStringLiteral("Programm: %s")},
                                                {11503, QStringLiteral("Parameter: %s")},
                                                {11504, QStringLiteral("Programmstart")}});
    ASSERT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
    EXPECT_TRUE(verwaltung->TaskAusfuehren(QStringLiteral("[&TASK_PROG]helfer"), QStringLiteral("[&TASK_PROG]x.txt"),
                                           ta_Programm, 0, 0));
    const QString p = ordner.programm() + u'/';
    EXPECT_EQ(StartHelferAusgabe(ausgabe), (QStringList{QDir::currentPath(), p + QStringLiteral("x.txt")}));
    ASSERT_EQ(bediener.eintraege.size(), 1);
    const t_Nachricht &n = bediener.eintraege[0].nachricht;
    // The message still shows the placeholders, joined by '\r', while the helper received the
    // expanded path; replacement therefore comes after the message box.
    EXPECT_EQ(n.text, QStringLiteral("Programm: [&TASK_PROG]helfer\rParameter: [&TASK_PROG]x.txt"));
    EXPECT_EQ(n.titel, QStringLiteral("Programmstart"));
    EXPECT_EQ(n.knoepfe, kn_Ok);
}

TEST_F(TaskAusfuehrenTest, AnEMailTaskSendsItsFiles)
{
    // The fixed date of 5 January 2027 makes [yyyy]-[mm] expand to 2027-01.
    FakeClock uhr(QDateTime(QDate(2027, 1, 5), QTime(12, 0)));
    QList<Versand> versendet;
    qint32 ergebnis = 0;
    // The recording sender returns ergebnis; TaskAusfuehren reports true for 0 and false for 5, as
    // the calls below show.
    verwaltung->EMailSenden = [&](TEmailSettings &, const QString &an, const QString &betreff, const QString &text,
                                  QStringList *anhaenge) {
        versendet.append({an, betreff, text, anhaenge ? *anhaenge : QStringList{QStringLiteral("<none>")}});
        return ergebnis;
    };

    // Missing files: an empty body and no attachments.
    EXPECT_TRUE(verwaltung->TaskAusfuehren(QStringLiteral("a@b.de"), QStringLiteral("Betreff"), ta_EMail, 7, 0));
    ASSERT_EQ(versendet.size(), 1);
    EXPECT_EQ(versendet[0].empfaenger, QStringLiteral("a@b.de"));
    EXPECT_EQ(versendet[0].betreff, QStringLiteral("Betreff"));
    EXPECT_EQ(versendet[0].text, QString());
    EXPECT_EQ(versendet[0].anhaenge, QStringList());

    // 300 characters of body in three lines: the whole body, each line ended by CR LF.
    const QByteArray zeile(100, 'z');
    // The three lines end in CR LF, in LF, and in nothing. The sent body ends every one of them
    // with CR LF, giving 3 × 102 = 306 characters.
    ordner.schreibe(QStringLiteral("programm/8.EMI"), zeile + "\r\n" + zeile + "\n" + zeile);
    ordner.schreibe(QStringLiteral("programm/8.EMA"), "[&TASK_PROG]bericht_[yyyy]-[mm].pdf\r\n/fest/a.txt\r\n");
    // With DEBUG.DV present, one operator message lists the attachments after text 11500,
    // separated by '\r', with text 11501 as its title.
    ordner.schreibe(QStringLiteral("programm/DEBUG.DV"), {});
    ergebnis = 5;
    EXPECT_FALSE(verwaltung->TaskAusfuehren(QStringLiteral("c@d.de"), QStringLiteral("B"), ta_EMail, 8, 0));
    ASSERT_EQ(versendet.size(), 2);
    const QString z = QString::fromLatin1(zeile);
    EXPECT_EQ(versendet[1].text, z + QStringLiteral("\r\n") + z + QStringLiteral("\r\n") + z + QStringLiteral("\r\n"));
    const QStringList anhaenge = {ordner.programm() + QStringLiteral("/bericht_2027-01.pdf"), QStringLiteral("/fest/a.txt")};
    EXPECT_EQ(versendet[1].anhaenge, anhaenge);
    ASSERT_EQ(bediener.eintraege.size(), 1);
    EXPECT_EQ(bediener.eintraege[0].nachricht.text, LadeText(11500) + u'\r' + anhaenge[0] + u'\r' + anhaenge[1]);
    EXPECT_EQ(bediener.eintraege[0].nachricht.titel, LadeText(11501));

    // One pass over an attachment line: a date pattern in the folder of a path
    // placeholder stays as it is.
    const QString datumOrdner = ordner.wurzel() + QStringLiteral("/Ablage [dd]/");
    // Only the 9.* files in this folder are used. Had the date patterns been replaced after
    // expanding [&TASK_PROG], the "[dd]" in the folder would have become 05.
    verwaltung->ProgrammPfad = datumOrdner;
    ordner.schreibe(QStringLiteral("Ablage [dd]/9.EMA"), "[&TASK_PROG]bericht_[yyyy].pdf\r\n");
    ergebnis = 0;
    EXPECT_TRUE(verwaltung->TaskAusfuehren(QStringLiteral("c@d.de"), QStringLiteral("B"), ta_EMail, 9, 0));
    ASSERT_EQ(versendet.size(), 3);
    EXPECT_EQ(versendet[2].anhaenge, QStringList{datumOrdner + QStringLiteral("bericht_2027.pdf")});

    // A failure of the sender passes to the caller.
    verwaltung->EMailSenden = [](TEmailSettings &, const QString &, const QString &, const QString &,
                                 QStringList *) -> qint32 { throw EFehler(QStringLiteral("kaputt")); };
    EXPECT_THROW(verwaltung->TaskAusfuehren(QStringLiteral("c@d.de"), QStringLiteral("B"), ta_EMail, 8, 0), EFehler);
}

TEST_F(TaskAusfuehrenTest, TimeOutChoicesAndTheWorkFile)
{
    struct {
        quint16 sekunden;
        int index;
    } const kCases[] = {{0, 0}, {2, 1}, {60, 7}, {2700, 13}, {5400, 15}, {36000, 18}, {50, 0}, {65535, 0}};
    // Seconds that match no choice, such as 50 or 65535, give index 0, and indices outside 0 to 18
    // give 0 seconds.
    for (const auto &c : kCases)
        EXPECT_EQ(t_KonfigVerwaltung::TimeoutIndex(c.sekunden), c.index) << c.sekunden;
    struct {
        int index;
        quint16 sekunden;
    } const kIndizes[] = {{0, 0}, {5, 30}, {15, 5400}, {18, 36000}, {19, 0}, {-1, 0}};
    for (const auto &c : kIndizes)
        EXPECT_EQ(t_KonfigVerwaltung::TimeoutSekunden(c.index), c.sekunden) << c.index;

    // TempVerzeichnis ends in '/', and ArbeitsdateiLoeschen removes DV_WORK.VPA from that folder.
    EXPECT_EQ(verwaltung->TempVerzeichnis(), ordner.temp() + u'/');
    const QString arbeit = ordner.schreibe(QStringLiteral("tmp/DV_WORK.VPA"), "x");
    verwaltung->ArbeitsdateiLoeschen();
    EXPECT_FALSE(QFile::exists(arbeit));
    verwaltung->ArbeitsdateiLoeschen(); // a missing file is no error
}

TEST_F(TaskAusfuehrenTest, ATaskObjectRunsWithItsProgramCommandLineAndTimeOut)
{
    t_TaskObjekt task;
    ProgrammTaskInitialisieren(task);
    task.Programmdatei = QStringLiteral(START_HELFER);
    // The quoted placeholder argument must stay one argument after expansion: ProgrammPfad + "b
    // c".
    task.Parameter = QStringLiteral("-x \"[&TASK_PROG]b c\"");
    task.Timeout = 1;
    schlafen(60000);
    QElapsedTimer uhr;
    uhr.start();
    // Timeout 1 against a 60 s sleep must return true after between 1 and 3 s, so
    // TaskObjektAusfuehren passes the task's Timeout on.
    EXPECT_TRUE(verwaltung->TaskObjektAusfuehren(task));
    EXPECT_GE(uhr.elapsed(), 1000);
    EXPECT_LT(uhr.elapsed(), 3000);
    EXPECT_EQ(StartHelferAusgabe(ausgabe),
              (QStringList{QDir::currentPath(), QStringLiteral("-x"), verwaltung->ProgrammPfad + QStringLiteral("b c")}));

    // A program that does not exist makes TaskObjektAusfuehren return false instead of throwing.
    task.Programmdatei = ordner.wurzel() + QStringLiteral("/gibtsnicht");
    EXPECT_FALSE(verwaltung->TaskObjektAusfuehren(task));
}
