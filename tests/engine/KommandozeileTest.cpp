/*
 * Checks how the program path and the command line of a task are built for each task kind, how
 * period texts follow the clock, and how date placeholders are replaced. The fixture points the
 * global Konfiguration at its own record with fixed program paths and log and temp folders inside
 * the test folder. TearDown unsets it so no later test sees a record that is gone. A FakeClock
 * fixed to one day and time makes every date in the expected strings predictable.
 */
#include "Kommandozeile.h"

#include "FakeClock.h"
#include "CommandLine.h"
#include "Fehler.h"
#include "KonfigSatz.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class KommandozeileTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        satz.LumivarProgramm = QStringLiteral("/lv/Lumivar.EXE");
        satz.MirtonelProgramm = QStringLiteral("/q/Mirtonel.EXE");
        satz.ProgrammPfade.LOGPATH = ordner.wurzel() + QStringLiteral("/log/");
        satz.ProgrammPfade.TEMPPATH = ordner.wurzel() + QStringLiteral("/tmp/");
        Konfiguration = &satz;
    }
    void TearDown() override { Konfiguration = nullptr; }

    // With no argument the result ends in '/', the %1 prefix that the expected strings put in
    // front of default output files such as STANDARD.XLS.
    [[nodiscard]] QString prog(const QString &relativ = {}) const { return ordner.programm() + u'/' + relativ; }

    // A new display task whose parameter file holds a blank.
    static t_TaskObjekt Anzeige()
    {
        t_TaskObjekt t;
        AnzeigeTaskInitialisieren(t);
        // The blank in this path comes out as '?' in every command line, as in /para?dir.
        ParameterSetzen(t, QStringLiteral("/para dir/STANDARD.VPA"));
        return t;
    }

    t_KonfigSatz satz;
    FakeClock uhr{QDateTime(QDate(2027, 3, 15), QTime(7, 8, 9))};
};

} // namespace

TEST_F(KommandozeileTest, ParametersOfDisplayTasks)
{
    // Code 8 gives the first to the last day of the clock's month in the cases that set
    // AbfrageBeruecksichtigen.
    satz.AbfrageZeitraum = {8, QStringLiteral("x"), QStringLiteral("y")};
    satz.AbfrageTage = 3;

    struct {
        const char *fall;
        std::function<void(t_TaskObjekt &)> aendern;
        quint8 abfrageOptionen;
        QString erwartet;
        QString ausgabedateiDanach;
    } const kCases[] = {
        {"the new display task", [](t_TaskObjekt &) {}, 0,
         QStringLiteral("AUTO /para?dir/STANDARD.VPA 00.00.0000 00.00.0000 1 2 Bildschirm 0 \"%1STANDARD.XLS\""),
         QStringLiteral("%1STANDARD.XLS")},
        {"value check", [](t_TaskObjekt &t) { t.Ausgabe.Schalter = kSchalterWertePruefung; }, kSchalterGeraeteAbfrage,
         QStringLiteral("PRUEFUNG /para?dir/STANDARD.VPA 00.00.0000 00.00.0000 1 2 Bildschirm 0 \"%1STANDARD.XLS\""),
         QStringLiteral("%1STANDARD.XLS")},
        {"the last query's period and device query",
         [](t_TaskObjekt &t) {
             t.Ausgabe.Schalter = kSchalterWertePruefung;
             t.AbfrageBeruecksichtigen = true;
         },
         kSchalterGeraeteAbfrage,
         QStringLiteral("PRUEFUNGA /para?dir/STANDARD.VPA 01.03.2027 31.03.2027 1 2 Bildschirm 0 \"%1STANDARD.XLS\""),
         QStringLiteral("%1STANDARD.XLS")},
        {"the last query without device query",
         [](t_TaskObjekt &t) { t.AbfrageBeruecksichtigen = true; }, 0,
         QStringLiteral("AUTO /para?dir/STANDARD.VPA 01.03.2027 31.03.2027 1 2 Bildschirm 0 \"%1STANDARD.XLS\""),
         QStringLiteral("%1STANDARD.XLS")},
        {"a form output stores [Formular]",
         [](t_TaskObjekt &t) {
             // A form print output makes both the command line and the task's own output file read
             // [Formular].
             AnzeigeTaskSetzen(t, 2, {}, {}, 4, 1, aa_Formdruck, 0, -1, QStringLiteral("/x.pdf"));
         },
         0, QStringLiteral("AUTO /para?dir/STANDARD.VPA 15.03.2027 15.03.2027 5 1 Formdruck -1 \"[Formular]\""),
         QStringLiteral("[Formular]")},
        {"no output file gives STANDARD.CSV; date placeholders in the file",
         [](t_TaskObjekt &t) {
             // A date text that is no date prints as a blank date mask, and an empty output file
             // becomes STANDARD.CSV in the program folder, stored back into the task.
             AnzeigeTaskSetzen(t, 0, QStringLiteral("05.05.2027"), QStringLiteral("kein Datum"), 0, 3,
                               aa_ExportDatei, 0, 2, {});
         },
         0, QStringLiteral("AUTO /para?dir/STANDARD.VPA 05.05.2027   .  .     1 3 ExportDatei 2 \"%1STANDARD.CSV\""),
         QStringLiteral("%1STANDARD.CSV")},
        {"date placeholders in the output file stay in the task",
         [](t_TaskObjekt &t) { t.Ausgabe.Ausgabedatei = QStringLiteral("/aus/[yyyy]-[mm].xls"); }, 0,
         QStringLiteral("AUTO /para?dir/STANDARD.VPA 00.00.0000 00.00.0000 1 2 Bildschirm 0 \"/aus/2027-03.xls\""),
         QStringLiteral("/aus/[yyyy]-[mm].xls")},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        // Set per case because the record is shared by all of them.
        satz.AbfrageOptionen = c.abfrageOptionen;
        t_TaskObjekt task = Anzeige();
        c.aendern(task);
        QString parameter;
        KommandozeileErstellen(task, parameter);
        EXPECT_EQ(parameter, c.erwartet.arg(prog()));
        // Checked after building because building may store a default or a marker there, while
        // date placeholders stay unresolved in the task.
        EXPECT_EQ(task.Ausgabe.Ausgabedatei, c.ausgabedateiDanach.arg(prog()));
        QString programm;
        // Every display task here uses the configured display program.
        ProgrammpfadErmitteln(task, programm);
        EXPECT_EQ(programm, QStringLiteral("/lv/Lumivar.EXE"));
    }
    t_TaskObjekt falsch = Anzeige();
    // An output type outside the known ones makes building throw.
    falsch.Ausgabe.Typ = 9;
    QString parameter;
    EXPECT_THROW(KommandozeileErstellen(falsch, parameter), EFehler);
}

// The task run splits the parameters of a display task by the Windows rules: a double
// quote, a tab or a backslash in the parameter file or the output file of the task never
// ends, starts or adds an argument, and backslashes at the end of the output file stay
// as many as they are.
TEST_F(KommandozeileTest, AQuoteInATaskFieldNeverChangesTheArguments)
{
    struct {
        const char *fall;
        const char *parameterDatei;
        const char *ausgabeDatei;
        const char *parameterArgument; // the second argument
        const char *ausgabeArgument;   // the last one
    } const kCases[] = {
        {"plain", "/para/A.VPA", "/aus/a.csv", "/para/A.VPA", "/aus/a.csv"},
        {"a quote and a blank in the output file", "/para/A.VPA", "/aus/a\" b.csv", "/para/A.VPA", "/aus/a\" b.csv"},
        {"a quote in the parameter file", "/para/a\" b.VPA", "/aus/a.csv", "/para/a\"?b.VPA", "/aus/a.csv"},
        {"backslashes before a quote", "/p\\\\\"x.VPA", "/aus/x\\\"y.csv", "/p\\\\\"x.VPA", "/aus/x\\\"y.csv"},
        {"backslashes without a quote stay", "/p\\x.VPA", "/aus\\y.csv", "/p\\x.VPA", "/aus\\y.csv"},
        {"a tab in the parameter file", "/para/a\tb.VPA", "/aus/a.csv", "/para/a\tb.VPA", "/aus/a.csv"},
        {"tabs and a quote in the output file", "/para/A.VPA", "/aus/a\t\"b\t.csv", "/para/A.VPA", "/aus/a\t\"b\t.csv"},
        {"an output folder ending in a backslash", "/para/A.VPA", "C:\\aus\\", "/para/A.VPA", "C:\\aus\\"},
        {"two backslashes at the end", "/para/A.VPA", "C:\\aus\\\\", "/para/A.VPA", "C:\\aus\\\\"},
        {"a backslash at the end of the parameter file", "/para\\", "/aus/a.csv", "/para\\", "/aus/a.csv"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        t_TaskObjekt task = Anzeige();
        // In the parameter file only the blank becomes '?'; quotes, tabs and backslashes pass
        // through as they are.
        ParameterSetzen(task, QString::fromUtf8(c.parameterDatei));
        task.Ausgabe.Ausgabedatei = QString::fromUtf8(c.ausgabeDatei);
        QString parameter;
        KommandozeileErstellen(task, parameter);
        // The built string is split back into arguments; the parameter file must come out as the
        // second of nine and the output file as the last.
        const QStringList argumente = platform::splitCommandLine(parameter);
        // Nine arguments whatever the fields hold; any other count would mean a field's characters
        // split or joined arguments.
        ASSERT_EQ(argumente.size(), 9) << parameter.toStdString();
        EXPECT_EQ(argumente[1], QString::fromUtf8(c.parameterArgument));
        EXPECT_EQ(argumente[8], QString::fromUtf8(c.ausgabeArgument));
        EXPECT_EQ(task.Ausgabe.Ausgabedatei, QString::fromUtf8(c.ausgabeDatei)) << "the task keeps its field";
    }
}

TEST_F(KommandozeileTest, PeriodTexts)
{
    // Code 8 gives a whole month, the one before when vormonat is set and the clock is on the
    // first of a month; code 4 gives that many days ending on the clock's day, where 0 and 2 both
    // give two days and 1 gives that day alone; code 3 gives the day before; code 1 gives zero
    // dates; codes 0 and 16 take the record's two texts.
    struct {
        QDate heute;
        t_ZeitraumCode code;
        bool vormonat;
        quint16 tage;
        const char *erwartet;
    } const kCases[] = {
        {QDate(2027, 3, 1), 8, true, 0, "01.02.2027 28.02.2027"},
        {QDate(2027, 3, 2), 8, true, 0, "01.03.2027 31.03.2027"},
        {QDate(2027, 3, 1), 8, false, 0, "01.03.2027 31.03.2027"},
        {QDate(2027, 6, 10), 4, false, 7, "04.06.2027 10.06.2027"},
        {QDate(2027, 6, 10), 4, false, 0, "09.06.2027 10.06.2027"},
        {QDate(2027, 6, 10), 4, false, 2, "09.06.2027 10.06.2027"},
        {QDate(2027, 6, 10), 4, false, 1, "10.06.2027 10.06.2027"},
        // A day count that reaches before 01.01.1900 starts there.
        {QDate(2027, 6, 10), 4, false, 65535, "01.01.1900 10.06.2027"},
        {QDate(1900, 1, 3), 4, false, 3, "01.01.1900 03.01.1900"},
        {QDate(1900, 1, 3), 4, false, 4, "01.01.1900 03.01.1900"},
        {QDate(2027, 6, 10), 3, false, 7, "09.06.2027 09.06.2027"},
        {QDate(2027, 6, 10), 1, false, 7, "00.00.0000 00.00.0000"},
        {QDate(2027, 6, 10), 0, false, 0, "01.01.2020 02.01.2020"},
        {QDate(2027, 6, 10), 16, false, 0, "01.01.2020 02.01.2020"},
    };
    for (const auto &c : kCases) {
        uhr.set(c.heute);
        const t_ZeitraumSatz zeitraum{c.code, QStringLiteral("01.01.2020"), QStringLiteral("02.01.2020")};
        EXPECT_EQ(ZeitraumText(zeitraum, c.vormonat, c.tage), QLatin1String(c.erwartet))
            << c.heute.toString().toStdString() << " code " << int(c.code);
    }
}

TEST_F(KommandozeileTest, ProgramsAndParametersOfTheOtherKinds)
{
    t_TaskObjekt programm;
    ProgrammTaskInitialisieren(programm);
    ProgrammdateiSetzen(programm, QStringLiteral("/bin/tool"));
    // [DD], [yy] and the time placeholders in the parameters are replaced from the clock, [yy] as
    // a two-digit year.
    ParameterSetzen(programm, QStringLiteral("-d [DD].[mm].[yyyy] [hh]:[nn]:[ss] [yy]"));
    t_TaskObjekt email;
    email.Art = ta_EMail;
    // For an e-mail task the recipient takes the place of the program, and the subject, with its
    // placeholders replaced, that of the parameters.
    EmpfaengerSetzen(email, QStringLiteral("a@b.de"));
    ParameterSetzen(email, QStringLiteral("Bericht [yyyy]"));
    t_TaskObjekt abruf;
    AbrufTaskInitialisieren(abruf);
    ParameterSetzen(abruf, QStringLiteral("/p x/A.VPA"));
    AbrufNummerSetzen(abruf, 3);
    t_TaskObjekt internet;
    InternetTaskInitialisieren(internet);
    ParameterSetzen(internet, QStringLiteral("/p x/I.VPA"));
    t_TaskObjekt fremd;
    // Kind 9 is no known kind; it must give an empty program and empty parameters without
    // throwing.
    fremd.Art = 9;

    struct {
        const char *fall;
        t_TaskObjekt *task;
        bool damode;
        QString programm;
        QString parameter;
    } const kCases[] = {
        {"program", &programm, false, QStringLiteral("/bin/tool"), QStringLiteral("-d 15.03.2027 07:08:09 27")},
        {"e-mail", &email, false, QStringLiteral("a@b.de"), QStringLiteral("Bericht 2027")},
        {"retrieval", &abruf, false, QStringLiteral("/lv/Lumivar.EXE"), QStringLiteral("ABRUF  /p?x/A.VPA 3")},
        {"retrieval with DAMODE.NEW", &abruf, true, prog(QStringLiteral("QX_START.EXE")), QStringLiteral("-i 3")},
        {"internet", &internet, false, QStringLiteral("/lv/Lumivar.EXE"), QStringLiteral("INTERNET  /p?x/I.VPA")},
        {"unknown kind", &fremd, false, {}, {}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        // DAMODE.NEW in the program folder switches a retrieval task to QX_START.EXE there with -i
        // and the retrieval number; it is removed for every other case so it never carries over.
        if (c.damode)
            ordner.schreibe(QStringLiteral("programm/DAMODE.NEW"), {});
        else
            QFile::remove(prog(QStringLiteral("DAMODE.NEW")));
        QString p;
        QString a;
        ProgrammpfadErmitteln(*c.task, p);
        KommandozeileErstellen(*c.task, a);
        EXPECT_EQ(p, c.programm);
        EXPECT_EQ(a, c.parameter);
    }
}

TEST_F(KommandozeileTest, ProcessingTasksWriteTheirParameterFile)
{
    // The parameter file goes to the temp folder, and the old log file written here must be gone
    // after each build.
    const QString prm = ordner.wurzel() + QStringLiteral("/tmp/MIRTONEL.PRM");
    const QString log = ordner.schreibe(QStringLiteral("log/MIRTONEL.LOG"), "alt");
    const QString logZeile = QStringLiteral("LOGFILE=") + ordner.wurzel() + QStringLiteral("/log/MIRTONEL.LOG\r\n");
    // A LOGFILE key is matched in any case and replaced where it stands, otherwise appended; every
    // line, the last included, ends in CR LF whatever line ends the parameters used.
    struct {
        const char *fall;
        QString parameter;
        QByteArray datei;
    } const kCases[] = {
        {"the key is replaced", QStringLiteral("PROCTYPE=A\r\nlogfile=/alt/x.log\r\nPROC_OF=2D"),
         "PROCTYPE=A\r\n" + logZeile.toUtf8() + "PROC_OF=2D\r\n"},
        {"the key is appended", QStringLiteral("PROCTYPE=T\nPROC_OF=5H\n"), "PROCTYPE=T\r\nPROC_OF=5H\r\n" + logZeile.toUtf8()},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        t_TaskObjekt task;
        VerarbeitungTaskInitialisieren(task, satz.ProgrammPfade.LOGPATH);
        ParameterSetzen(task, c.parameter);
        QString p;
        QString a;
        ProgrammpfadErmitteln(task, p);
        KommandozeileErstellen(task, a);
        EXPECT_EQ(p, QStringLiteral("/q/Mirtonel.EXE"));
        EXPECT_EQ(a, QStringLiteral("-infile MIRTONEL.PRM"));
        EXPECT_EQ(DateiInhalt(prm), c.datei);
        EXPECT_FALSE(QFile::exists(log));
    }

    // A temp folder that does not exist makes writing the parameter file fail, reported as
    // EFehler.
    satz.ProgrammPfade.TEMPPATH = ordner.wurzel() + QStringLiteral("/fehlt/");
    t_TaskObjekt task;
    VerarbeitungTaskInitialisieren(task, satz.ProgrammPfade.LOGPATH);
    QString a;
    EXPECT_THROW(KommandozeileErstellen(task, a), EFehler);
}

TEST_F(KommandozeileTest, DatePlaceholders)
{
    uhr.set(QDate(2027, 1, 5), QTime(23, 4, 5));
    // Placeholders are matched in any case, so [MM] is the month while [NN] is the minute;
    // repeated ones are all replaced and an unknown one such as [yyy] stays. In the second case
    // the seven give year, two-digit year, month, day, hour, minute and second in turn.
    struct {
        const char *text;
        const char *erwartet;
    } const kCases[] = {
        {"Report [dd].[mm].[yyyy].txt", "Report 05.01.2027.txt"},
        {"[YYYY][Yy][MM][DD][HH][NN][SS]", "202727010523" "0405"},
        {"[dd][dd] [yyy]", "0505 [yyy]"},
        {"ohne", "ohne"},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(DatumPlatzhalterErsetzen(QLatin1String(c.text)), QLatin1String(c.erwartet)) << c.text;
}
