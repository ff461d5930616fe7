/*
 * Tests the path placeholder helpers. PfadPlatzhalterErsetzen expands [&NAME] tokens into
 * directories taken from a t_PlatzhalterWerte, and PfadPlatzhalterEinsetzen turns a leading
 * directory back into its token. SelectFile wraps a file dialog around both calls. The fixture
 * fills one set of values and writes an INI whose output sections feed the VIEW_FILE tokens. Each
 * table row starts from its own copy of the text, makes one call with a limit of 255 characters,
 * and checks both the returned flag and the rewritten string.
 */
#include "PfadPlatzhalter.h"

#include "BedienerAufzeichnung.h"
#include "KR_Sprache.h"
#include "KonfigVerwaltung.h"
#include "SelectFile.h"
#include "TestUmgebung.h"

#include <gtest/gtest.h>

namespace {

class PfadPlatzhalterTest : public UmgebungTest {
protected:
    // The INI lies beside the display program set in lumivarProgramm, so [&VIEW_FILE] reads
    // AusgabeDatei from it. The plain section gives /aus/jetzt.pdf, and a _Monat suffix picks the
    // second section.
    void SetUp() override
    {
        ordner.schreibe(QStringLiteral("lv/Lumivar.INI"),
                        "[Formularausgabe]\r\nAusgabeDatei=/aus/jetzt.pdf\r\n"
                        "[Formularausgabe_Monat]\r\nAusgabeDatei=/aus/monat.pdf\r\n");
        werte.pfade.VIEW_PROG = QStringLiteral("/lv/");
        werte.pfade.VIEW_PARA = QStringLiteral("/lv/PARA/");
        werte.pfade.VIEW_FORM = QStringLiteral("/lv/FORM/");
        // The rows show that this field is only matched when putting a placeholder back, while
        // expanding [&VIEW_FILE] reads the INI instead.
        werte.pfade.VIEW_FILE = QStringLiteral("/aus/f.pdf");
        werte.pfade.IMPO_PROG = QStringLiteral("/imp/");
        werte.pfade.IMPO_PARA = QStringLiteral("/imp/PARA/");
        werte.taskPara = QStringLiteral("/listen/");
        werte.taskProg = QStringLiteral("/dv/");
        // Built from the test folder root so that the INI written above is found beside it.
        werte.lumivarProgramm = ordner.wurzel() + QStringLiteral("/lv/Lumivar.EXE");
    }

    // gtest builds a new fixture for every test, so fields changed inside one test never reach
    // another.
    t_PlatzhalterWerte werte;
};

} // namespace

TEST_F(PfadPlatzhalterTest, ReplacesKnownPlaceholders)
{
    // The input has 262 characters, which is above the limit, yet it expands to 254, so left(255)
    // cuts nothing. A long input is not refused as long as its result fits.
    const QString lang(250, u'x');
    // Names are matched without regard to case, except VIEW_FILE. An unknown token stays as it is.
    // A VIEW_FILE suffix after an underscore or a blank selects the section
    // Formularausgabe_<suffix>, even without a closing bracket. A missing section expands to
    // nothing.
    struct {
        QString text;
        QString erwartet;
        // True once at least one token was replaced, even if an unknown token remains, as in
        // "[&FOO] [&TASK_PROG]x".
        bool ergebnis;
    } const kCases[] = {
        {QStringLiteral("[&VIEW_PROG]a [&VIEW_PROG]b"), QStringLiteral("/lv/a /lv/b"), true},
        {QStringLiteral("[&view_para]x.VPA"), QStringLiteral("/lv/PARA/x.VPA"), true},
        {QStringLiteral("[&FOO]"), QStringLiteral("[&FOO]"), false},
        {QStringLiteral("[&FOO] [&TASK_PROG]x"), QStringLiteral("[&FOO] /dv/x"), true},
        {QStringLiteral("[&TASK_PARA][&IMPO_PROG][&IMPO_PARA][&VIEW_FORM]"),
         QStringLiteral("/listen//imp//imp/PARA//lv/FORM/"), true},
        {QStringLiteral("[&VIEW_FILE]"), QStringLiteral("/aus/jetzt.pdf"), true},
        {QStringLiteral("a [&VIEW_FILE_Monat] b"), QStringLiteral("a /aus/monat.pdf b"), true},
        {QStringLiteral("[&VIEW_FILE Monat]"), QStringLiteral("/aus/monat.pdf"), true},
        {QStringLiteral("[&VIEW_FILE_Monat"), QStringLiteral("/aus/monat.pdf"), true},
        {QStringLiteral("x[&VIEW_FILE_Fehlt]y"), QStringLiteral("xy"), true},
        {QStringLiteral("[&view_file]"), QStringLiteral("[&view_file]"), false},
        {QStringLiteral("[&VIEW_PROG]") + lang, (QStringLiteral("/lv/") + lang).left(255), true},
        {QStringLiteral("ohne"), QStringLiteral("ohne"), false},
    };
    for (const auto &c : kCases) {
        QString text = c.text;
        // The streamed text names the failing row in the gtest output.
        EXPECT_EQ(PfadPlatzhalterErsetzen(text, 255, werte), c.ergebnis) << c.text.toStdString();
        EXPECT_EQ(text, c.erwartet);
    }

    // A value that holds its own placeholder, and an empty one.
    werte.taskPara = QStringLiteral("[&TASK_PARA]/x/");
    werte.pfade.IMPO_PROG.clear();
    // Replacement makes one pass. The [&TASK_PARA] inside the inserted value stays as text, and
    // the cleared IMPO_PROG expands to nothing yet still counts as a replacement.
    QString text = QStringLiteral("[&TASK_PARA]a[&IMPO_PROG]b");
    EXPECT_TRUE(PfadPlatzhalterErsetzen(text, 255, werte));
    EXPECT_EQ(text, QStringLiteral("[&TASK_PARA]/x/ab"));
}

TEST_F(PfadPlatzhalterTest, PutsBackTheFirstDirectoryInOrder)
{
    // Only a directory at the very start of the text is matched, case-sensitively and once. The
    // values are tried in a fixed order, so /lv/PARA/x.VPA gets VIEW_PROG rather than the longer
    // VIEW_PARA. A path equal to VIEW_FILE becomes the bare token.
    struct {
        QString text;
        QString erwartet;
        bool ergebnis;
    } const kCases[] = {
        {QStringLiteral("/lv/PARA/x.VPA"), QStringLiteral("[&VIEW_PROG]PARA/x.VPA"), true},
        {QStringLiteral("/aus/f.pdf"), QStringLiteral("[&VIEW_FILE]"), true},
        {QStringLiteral("/imp/PARA/a"), QStringLiteral("[&IMPO_PROG]PARA/a"), true},
        {QStringLiteral("/dv/tool"), QStringLiteral("[&TASK_PROG]tool"), true},
        {QStringLiteral("/listen/L.TLI"), QStringLiteral("[&TASK_PARA]L.TLI"), true},
        {QStringLiteral("/lv/a /lv/b"), QStringLiteral("[&VIEW_PROG]a /lv/b"), true},
        {QStringLiteral("/LV/x"), QStringLiteral("/LV/x"), false},
        {QStringLiteral("/anders/x"), QStringLiteral("/anders/x"), false},
        // A value inside the path is part of another folder's name.
        {QStringLiteral("/daten/dv/tool"), QStringLiteral("/daten/dv/tool"), false},
        {QStringLiteral("/mnt/lv/PARA/x.VPA"), QStringLiteral("/mnt/lv/PARA/x.VPA"), false},
    };
    for (const auto &c : kCases) {
        QString text = c.text;
        EXPECT_EQ(PfadPlatzhalterEinsetzen(text, 255, werte), c.ergebnis) << c.text.toStdString();
        EXPECT_EQ(text, c.erwartet);
    }
}

TEST_F(PfadPlatzhalterTest, SelectFileQuotesAndKeepsPlaceholders)
{
    // Collects each dialog request in eintraege and answers from dateiAntworten, as the checks
    // below read them.
    t_BedienerAufzeichnung bediener;
    // A quoted input is unquoted before its folder and name go to the dialog. The answer is quoted
    // only when quoting is on and the path has a blank. A trailing separator makes the text a
    // folder with an empty file name. On cancel the text stays as it was and the result is false.
    struct {
        const char *fall;
        QString text;
        bool quote;
        QString antwort; // empty: cancelled
        QString ordner;
        QString datei;
        QString erwartet;
        bool ergebnis;
    } const kCases[] = {
        {"quoted, quoting on", QStringLiteral("\"/daten/a b.txt\""), true, QStringLiteral("/daten/c d.txt"),
         QStringLiteral("/daten"), QStringLiteral("a b.txt"), QStringLiteral("\"/daten/c d.txt\""), true},
        {"quoting off", QStringLiteral("\"/daten/a b.txt\""), false, QStringLiteral("/daten/c d.txt"),
         QStringLiteral("/daten"), QStringLiteral("a b.txt"), QStringLiteral("/daten/c d.txt"), true},
        {"no blank, no quotes", QStringLiteral("/daten/a.txt"), true, QStringLiteral("/daten/c.txt"),
         QStringLiteral("/daten"), QStringLiteral("a.txt"), QStringLiteral("/daten/c.txt"), true},
        {"a folder", QStringLiteral("/daten/"), false, QStringLiteral("/daten/c.txt"), QStringLiteral("/daten"), {},
         QStringLiteral("/daten/c.txt"), true},
        {"cancelled", QStringLiteral("/daten/a.txt"), false, {}, QStringLiteral("/daten"), QStringLiteral("a.txt"),
         QStringLiteral("/daten/a.txt"), false},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        bediener.eintraege.clear();
        // The first field marks the answer as accepted, so an empty answer acts as a cancel.
        bediener.dateiAntworten = {{!c.antwort.isEmpty(), c.antwort, 0}};
        QString text = c.text;
        // 21030 is the title text, as the check on titel shows.
        EXPECT_EQ(SelectFile(21030, 21031, text, 255, c.quote, werte), c.ergebnis);
        EXPECT_EQ(text, c.erwartet);
        // Exactly one dialog per call, also when it is cancelled.
        ASSERT_EQ(bediener.eintraege.size(), 1);
        const t_DateiAnfrage &a = bediener.eintraege[0].anfrage;
        EXPECT_EQ(a.titel, LadeText(21030));
        EXPECT_EQ(a.ordner, c.ordner);
        EXPECT_EQ(a.dateiname, c.datei);
    }

    // With the manager's directories: the picked file gets its placeholder back.
    t_KonfigVerwaltung verwaltung(nullptr, {});
    // Gives Konfiguration the fixture's directories, so the manager's PlatzhalterWerte() sees the
    // same paths as werte.
    Konfiguration->ProgrammPfade = werte.pfade;
    bediener.eintraege.clear();
    bediener.dateiAntworten = {{true, QStringLiteral("/lv/PARA/neu.VPA"), 0}};
    // The token is expanded before the dialog opens, which gives the folder /lv/PARA with no
    // trailing separator. The answer then gets VIEW_PROG back, not VIEW_PARA, because VIEW_PROG is
    // tried first.
    QString text = QStringLiteral("[&VIEW_PARA]alt.VPA");
    EXPECT_TRUE(SelectFile(21030, 21031, text, 255, /*quote=*/false, verwaltung.PlatzhalterWerte()));
    EXPECT_EQ(text, QStringLiteral("[&VIEW_PROG]PARA/neu.VPA"));
    EXPECT_EQ(bediener.eintraege[0].anfrage.ordner, QStringLiteral("/lv/PARA"));

    // A file picked elsewhere stays as it is.
    bediener.dateiAntworten = {{true, QStringLiteral("/sonst/x.VPA"), 0}};
    // The answer lies outside every directory, so the plain path is taken and the call still
    // returns true.
    EXPECT_TRUE(SelectFile(21030, 21031, text, 255, /*quote=*/false, verwaltung.PlatzhalterWerte()));
    EXPECT_EQ(text, QStringLiteral("/sonst/x.VPA"));
}
