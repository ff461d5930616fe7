#include "KonfigVerwaltung.h"

#include "BedienerAufzeichnung.h"
#include "Environment.h"
#include "FakeClock.h"
#include "IniFile.h"
#include "KR_Konf.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Writes a short string of its capacity at the offset of a record built in the test.
void Text(QByteArray &b, int off, const QByteArray &t)
{
    b[off] = static_cast<char>(t.size());
    b.replace(off + 1, t.size(), t);
}

class KonfigVerwaltungTest : public UmgebungTest {
protected:
    void SetUp() override { KonfigGeaendert = false; }

    WertGuard<bool> geaendert{KonfigGeaendert};

    std::unique_ptr<t_KonfigVerwaltung> starten(const QStringList &argumente = {})
    {
        return std::make_unique<t_KonfigVerwaltung>(nullptr, argumente);
    }
    [[nodiscard]] QString prog(const QString &relativ = {}) const { return ordner.programm() + u'/' + relativ; }
    [[nodiscard]] QString knf() const { return prog(QStringLiteral("Dorvant.KNF")); }

    // A task list with the given number of program tasks.
    static void Liste(const QString &pfad, int tasks)
    {
        t_ParameterListe l;
        for (int i = 0; i < tasks; ++i)
            l.TaskAnhaengen(ta_Programm);
        ASSERT_TRUE(l.ListeSchreiben(pfad));
    }

    // The ring log lines about the configuration file since the line given.
    static QStringList KonfigurationsZeilen(qsizetype ab)
    {
        QStringList zeilen;
        for (const QString &z : ProtokollZeilen().mid(ab)) {
            if (z.startsWith(QStringLiteral("Konfigurationsdatei ")))
                zeilen.append(z);
        }
        return zeilen;
    }

    static void UsrKonfig(const QString &pfad)
    {
        ASSERT_TRUE(IniFile(platform::programIniPath()).writeString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), pfad));
    }

    t_BedienerAufzeichnung bediener;
    FakeClock uhr;
};

} // namespace

TEST_F(KonfigVerwaltungTest, FirstStartWritesTheDefaultsAndCreatesTheStandardList)
{
    {
        const auto v = starten();
        EXPECT_EQ(Konfiguration->Taskliste, &v->Benutzerliste());
        EXPECT_FALSE(v->ErsterStart);
        EXPECT_FALSE(v->Stapelbetrieb);

        // Built from the record table alone.
        QByteArray kopfText = " Dorvant Version " + platform::programVersion().left(4).toLatin1()
                              + " Konfigurationsdatei\x1A";
        QByteArray erwartet(81 + 2922, '\0');
        Text(erwartet, 0, kopfText.leftJustified(80, ' '));
        const QByteArray p = prog().toUtf8();
        Text(erwartet, 81 + 0, p);
        Text(erwartet, 81 + 256, "STANDARD");
        Text(erwartet, 81 + 512, p + "Lumivar.EXE");
        Text(erwartet, 81 + 768, p + "Corbalt.EXE");
        Text(erwartet, 81 + 1024, "QuesSA.EXE");
        Text(erwartet, 81 + 1280, "Mirtonel.EXE");
        Text(erwartet, 81 + 1536, "*.AGR");
        erwartet[81 + 1792 + 89] = 1; // Einheit: hours
        const char ansicht[7] = {1, 1, 1, 0, 1, 0, 1};
        erwartet.replace(81 + 2915, 7, QByteArray(ansicht, 7));
        EXPECT_EQ(DateiInhalt(knf()), erwartet);

        EXPECT_EQ(DateiInhalt(prog(QStringLiteral("STANDARD.TLI"))).size(), 83);
        EXPECT_TRUE(v->AktuelleListe.Bestaetigt);
        EXPECT_EQ(v->AktuelleListe.Pfad, prog());
        EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("STANDARD.TLI"));
        EXPECT_FALSE(v->Benutzerliste().Geaendert);
        EXPECT_TRUE(bediener.eintraege.isEmpty());
    }
    EXPECT_EQ(Konfiguration, nullptr);
    EXPECT_EQ(KonfigVerwaltung, nullptr);
    // The end stores the list folder in "UsrKonfig".
    EXPECT_EQ(IniFile(platform::programIniPath()).readString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad")), prog());
}

TEST_F(KonfigVerwaltungTest, AConfigurationOfAnotherVersionIsReplacedByTheDefaults)
{
    QDir().mkpath(prog(QStringLiteral("Para")));
    t_KonfigSatz alt;
    alt.ListenName = QStringLiteral("ALT");
    KonfigGeaendert = true;
    SchreibeKonfiguration(prog(), QStringLiteral("Dorvant"), QStringLiteral("2.0.0.1"), alt.Packen());

    const auto v = starten();
    EXPECT_EQ(Konfiguration->ListenName, QStringLiteral("STANDARD"));
    EXPECT_EQ(Konfiguration->ListenPfad, prog(QStringLiteral("Para/")));
    EXPECT_TRUE(DateiInhalt(knf()).mid(1).startsWith(" Dorvant Version " + platform::programVersion().left(4).toLatin1()));
    EXPECT_EQ(DateiInhalt(prog(QStringLiteral("Para/STANDARD.TLI"))).size(), 83);

    // A readable configuration is taken as it is, and nothing is searched anew.
    Konfiguration->ListenName = QStringLiteral("EIGENE");
    Konfiguration->LumivarProgramm = QStringLiteral("/opt/lv/Lumivar.EXE");
    KonfigGeaendert = true;
    v->KonfigurationSpeichern();
    const auto zweite = starten();
    EXPECT_EQ(Konfiguration->LumivarProgramm, QStringLiteral("/opt/lv/Lumivar.EXE"));
    EXPECT_EQ(Konfiguration->ProgrammPfade.VIEW_PROG, QStringLiteral("/opt/lv/"));
}

TEST_F(KonfigVerwaltungTest, ADamagedRecordIsKeptBesideAndTheDefaultsAreUsed)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    QDir().mkpath(prog(QStringLiteral("Para")));
    const QString defekt = knf() + QStringLiteral(".defekt");
    // A valid record at the edges: a list folder of 255 characters with umlauts (in
    // folders of at most 100 characters, 200 bytes each).
    QString ordnerPfad = ordner.wurzel();
    while (ordnerPfad.size() < 254)
        ordnerPfad += u'/' + QString(std::min<qsizetype>(100, 254 - ordnerPfad.size() - 1), u'ü');
    ordnerPfad += u'/';
    ASSERT_EQ(ordnerPfad.size(), 255);
    QDir().mkpath(ordnerPfad);
    Liste(ordnerPfad + QStringLiteral("NACHT.TLI"), 1);
    t_KonfigSatz gut;
    gut.ListenPfad = ordnerPfad;
    gut.ListenName = QStringLiteral("NACHT");
    gut.QuessaProgramm = QStringLiteral("/opt/quessa/QuesSA.EXE");
    gut.UeberwachungsMaske = QStringLiteral("/daten/*.DAT");
    gut.AutoStart.StartZeit = QStringLiteral("02:00:00");
    const QByteArray gutRoh = gut.Packen();
    struct {
        const char *fall;
        int offset; // in the record
        QByteArray bytes;
        bool beschaedigt;
    } const kCases[] = {
        {"a path of 255 characters with umlauts", 0, {}, false},
        {"a path with a control character", 8, "\x01", true},
        {"a name with a line break", 257 + 2, "\n", true},
        {"a mask with a tab", 1536 + 3, "\t", true},
        {"a path with a character 0", 1024 + 5, QByteArray(1, '\0'), true},
        {"a start time without an end", 1834, "\x15", true},
        {"a query date without an end", 1913, "\xff", true},
        {"a query date with DEL", 1892, QByteArray("\x01\x7f", 2), true},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        QFile::remove(defekt);
        QByteArray roh = gutRoh;
        roh.replace(c.offset, c.bytes.size(), c.bytes);
        KonfigGeaendert = true;
        SchreibeKonfiguration(prog(), QStringLiteral("Dorvant"), platform::programVersion(), roh);
        const QByteArray datei = DateiInhalt(knf());
        const qsizetype zeilenVorher = ProtokollZeilen().size();
        {
            const auto v = starten();
            EXPECT_EQ(Konfiguration->ListenName, c.beschaedigt ? QStringLiteral("STANDARD") : QStringLiteral("NACHT"));
            EXPECT_EQ(Konfiguration->ListenPfad, c.beschaedigt ? prog(QStringLiteral("Para/")) : gut.ListenPfad);
        }
        const QStringList zeilen = ProtokollZeilen().mid(zeilenVorher);
        if (c.beschaedigt) {
            // The file's automatic mode was off already: no line says it was switched off.
            EXPECT_EQ(zeilen, QStringList{QStringLiteral("Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte "
                                                         "gesetzt; die Datei ist als Dorvant.KNF.defekt gesichert.")});
            EXPECT_EQ(DateiInhalt(defekt), datei);
            EXPECT_NE(DateiInhalt(knf()), datei); // the defaults
        } else {
            EXPECT_EQ(zeilen, QStringList{});
            EXPECT_FALSE(QFile::exists(defekt));
        }
    }
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

// A configuration file that is there but does not read, however it is damaged, is kept
// byte for byte before the defaults replace it, each damaged version under a name of its
// own, so that a later damage never overwrites the copy of an earlier one. The ring log
// names the copy.
TEST_F(KonfigVerwaltungTest, EveryConfigurationThatDoesNotReadIsKeptBeforeTheDefaultsReplaceIt)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    {
        const auto v = starten();
        Konfiguration->LumivarProgramm = QStringLiteral("/opt/lv/Lumivar.EXE");
        KonfigGeaendert = true;
        v->KonfigurationSpeichern();
    }
    const QByteArray gut = DateiInhalt(knf());
    ASSERT_EQ(gut.size(), 81 + 2922);
    // The header's version, replaced by one of the same length that holds no "1.".
    const QByteArray version = " Version " + platform::programVersion().left(4).toLatin1();
    const struct {
        const char *fall;
        QByteArray inhalt;
        const char *zeile;
    } kFaelle[] = {
        {"one byte short", gut.chopped(1),
         "Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte gesetzt; die Datei ist als Dorvant.KNF.defekt "
         "gesichert."},
        {"one byte long", gut + '\0',
         "Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte gesetzt; die Datei ist als Dorvant.KNF.defekt.2 "
         "gesichert."},
        {"cut in the record", gut.left(1500),
         "Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte gesetzt; die Datei ist als Dorvant.KNF.defekt.3 "
         "gesichert."},
        {"cut in the header", gut.left(40),
         "Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte gesetzt; die Datei ist als Dorvant.KNF.defekt.4 "
         "gesichert."},
        {"empty", QByteArray(),
         "Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte gesetzt; die Datei ist als Dorvant.KNF.defekt.5 "
         "gesichert."},
        {"a control character in a path", QByteArray(gut).replace(81 + 520, 1, "\x07"),
         "Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte gesetzt; die Datei ist als Dorvant.KNF.defekt.6 "
         "gesichert."},
        {"a header without the program's name", QByteArray(gut).replace(" Dorvant ", " Xorvant "),
         "Konfigurationsdatei Dorvant.KNF nicht lesbar, Standardwerte gesetzt; die Datei ist als "
         "Dorvant.KNF.defekt.7 gesichert."},
        {"a header of another version", QByteArray(gut).replace(version, " Version 7.0."),
         "Konfigurationsdatei Dorvant.KNF nicht lesbar, Standardwerte gesetzt; die Datei ist als "
         "Dorvant.KNF.defekt.8 gesichert."},
    };
    const QStringList kopien = {QStringLiteral(".defekt"),   QStringLiteral(".defekt.2"), QStringLiteral(".defekt.3"),
                                QStringLiteral(".defekt.4"), QStringLiteral(".defekt.5"), QStringLiteral(".defekt.6"),
                                QStringLiteral(".defekt.7"), QStringLiteral(".defekt.8")};
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        ordner.schreibe(QStringLiteral("programm/Dorvant.KNF"), f.inhalt);
        const qsizetype vorher = ProtokollZeilen().size();
        {
            const auto v = starten();
            EXPECT_EQ(Konfiguration->LumivarProgramm, prog(QStringLiteral("Lumivar.EXE")));
        }
        EXPECT_EQ(KonfigurationsZeilen(vorher), QStringList{QString::fromUtf8(f.zeile)});
        QByteArray satz;
        EXPECT_EQ(LeseKonfiguration(prog(), QStringLiteral("Dorvant"), satz, t_KonfigSatz::Groesse), 0);
    }
    for (qsizetype i = 0; i < kopien.size(); ++i)
        EXPECT_EQ(DateiInhalt(knf() + kopien[i]), kFaelle[i].inhalt) << kFaelle[i].fall;
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

// When the damaged file cannot be kept (every name for a copy is taken), it is not
// replaced, neither at the start nor at the end: the program works on the defaults, and
// one ring log line says so.
TEST_F(KonfigVerwaltungTest, AConfigurationThatCannotBeKeptIsNotReplaced)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    starten();
    for (const char *name : {".defekt", ".defekt.2", ".defekt.3", ".defekt.4", ".defekt.5", ".defekt.6", ".defekt.7",
                             ".defekt.8", ".defekt.9"})
        ASSERT_TRUE(QDir().mkdir(knf() + QLatin1String(name)));
    QByteArray kaputt = DateiInhalt(knf());
    kaputt.chop(1);
    ordner.schreibe(QStringLiteral("programm/Dorvant.KNF"), kaputt);
    const qsizetype vorher = ProtokollZeilen().size();
    {
        const auto v = starten();
        EXPECT_EQ(Konfiguration->ListenName, QStringLiteral("STANDARD"));
        Konfiguration->NachholMinuten = 9;
        KonfigGeaendert = true;
        v->KonfigurationSpeichern();
        EXPECT_EQ(DateiInhalt(knf()), kaputt);
    }
    EXPECT_EQ(DateiInhalt(knf()), kaputt);
    EXPECT_EQ(KonfigurationsZeilen(vorher),
              QStringList{QStringLiteral("Konfigurationsdatei Dorvant.KNF beschädigt, Standardwerte gesetzt; die "
                                         "Datei bleibt, da sie nicht gesichert werden kann.")});
}

// Two copies on one program folder, each with the file as it read it. One changes a
// program path and the catch-up minutes and ends; the other, which runs the schedule,
// writes a start's bookkeeping afterwards: it writes only what it changed, into the file
// as it is then, and the first one's settings stay. Where both changed one field, the
// second is asked: No keeps the file's value and the question comes again at the next
// save, Yes overwrites it.
TEST_F(KonfigVerwaltungTest, ASaveWritesOnlyWhatThisCopyChangedAndAsksWhereBothChangedAField)
{
    starten(); // the first start
    const auto a = starten();
    t_KonfigSatz &satzA = *Konfiguration;
    auto b = starten();
    Konfiguration->LumivarProgramm = QStringLiteral("/usr/bin/true");
    Konfiguration->NachholMinuten = 5;
    KonfigGeaendert = true;
    b.reset(); // ends: saves

    satzA.AutoStart.LetztesDatum = QStringLiteral("16.12.2026");
    satzA.AutoStart.LetzteZeit = QStringLiteral("12:00:00");
    satzA.AutoStart.StartZeit = QStringLiteral("13:00:00");
    KonfigGeaendert = true;
    a->KonfigurationSpeichern();
    const auto gespeichert = [&] {
        QByteArray block;
        EXPECT_EQ(LeseKonfiguration(prog(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
        t_KonfigSatz satz;
        EXPECT_TRUE(satz.Entpacken(block));
        return satz;
    };
    EXPECT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(gespeichert().NachholMinuten, 5);
    EXPECT_EQ(gespeichert().AutoStart.LetztesDatum, QStringLiteral("16.12.2026"));
    EXPECT_EQ(gespeichert().AutoStart.StartZeit, QStringLiteral("13:00:00"));
    EXPECT_TRUE(bediener.eintraege.isEmpty());

    // A third copy and this one both change the display program's path.
    {
        const auto c = starten();
        Konfiguration->LumivarProgramm = QStringLiteral("/opt/c/Lumivar.EXE");
        KonfigGeaendert = true;
    }
    satzA.LumivarProgramm = QStringLiteral("/opt/a/Lumivar.EXE");
    satzA.LinksAufloesen = true;
    bediener.antworten = {kn_Nein};
    KonfigGeaendert = true;
    a->KonfigurationSpeichern();
    ASSERT_EQ(bediener.eintraege.size(), 1);
    const t_Nachricht &frage = bediener.eintraege[0].nachricht;
    EXPECT_EQ(frage.text,
              QStringLiteral("Die Konfigurationsdatei wurde inzwischen von einem anderen Programm geändert: ") + knf()
                  + QStringLiteral("\nSollen die Einstellungen, die auch hier geändert wurden, "
                                   "überschrieben werden? Die Änderungen in der Datei gehen dann verloren."));
    EXPECT_EQ(frage.knoepfe, kn_Ja | kn_Nein);
    EXPECT_EQ(frage.standard, kn_Nein);
    EXPECT_EQ(frage.jaFolge, t_JaFolge::DateiAendern);
    EXPECT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/opt/c/Lumivar.EXE"));
    EXPECT_TRUE(gespeichert().LinksAufloesen); // not changed by the other copy: written

    bediener.antworten = {kn_Ja};
    KonfigGeaendert = true;
    a->KonfigurationSpeichern();
    EXPECT_EQ(bediener.eintraege.size(), 2);
    EXPECT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/opt/a/Lumivar.EXE"));
    EXPECT_EQ(gespeichert().NachholMinuten, 5);
}

// The defaults have no automatic mode: when they replace a configuration file that does
// not read and whose automatic mode was on, the ring log says that the mode is off. A
// file whose mode was off already, a file too short to hold the mode and a first start
// without a file say nothing about it.
TEST_F(KonfigVerwaltungTest, DefaultsReplacingAConfigurationThatDoesNotReadSwitchTheModeOffWithALogLine)
{
    const QString zeile = QStringLiteral(
        "Automatische Ausführung abgeschaltet: Konfigurationsdatei Dorvant.KNF nicht lesbar, "
        "Standardwerte gesetzt.");
    const auto mitModus = [&](quint8 modus, const QString &version) {
        t_KonfigSatz alt;
        alt.AutoStart.Modus = modus;
        alt.AutoStart.StartDatum = QStringLiteral("16.12.2026");
        alt.AutoStart.StartZeit = QStringLiteral("02:00:00");
        KonfigGeaendert = true;
        SchreibeKonfiguration(prog(), QStringLiteral("Dorvant"), version, alt.Packen());
    };
    const auto kuerzen = [&](qint64 um) {
        QFile f(knf());
        ASSERT_TRUE(f.resize(f.size() - um));
    };
    // A control character in the start time: the record is damaged.
    const auto beschaedigen = [&] {
        QFile f(knf());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(81 + 1835));
        ASSERT_EQ(f.write("\x01", 1), 1);
    };
    const struct {
        const char *fall;
        std::function<void()> vorher;
        int zeilen;
        quint8 modus;
    } kFaelle[] = {
        {"no file", [&] { QFile::remove(knf()); }, 0, 0},
        {"one byte short, mode 1",
         [&] {
             mitModus(1, platform::programVersion());
             kuerzen(1);
         },
         1, 0},
        {"one byte short, mode 0",
         [&] {
             mitModus(0, platform::programVersion());
             kuerzen(1);
         },
         0, 0},
        {"too short to hold the mode",
         [&] {
             mitModus(2, platform::programVersion());
             kuerzen(2000);
         },
         0, 0},
        {"another version, mode 2", [&] { mitModus(2, QStringLiteral("2.0.0.1")); }, 1, 0},
        {"another version, mode 0", [&] { mitModus(0, QStringLiteral("2.0.0.1")); }, 0, 0},
        {"a damaged record, mode 1",
         [&] {
             mitModus(1, platform::programVersion());
             beschaedigen();
         },
         1, 0},
        {"readable", [&] { mitModus(1, platform::programVersion()); }, 0, 1},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        f.vorher();
        ProtokollNameSetzen(QStringLiteral("MARVIK"));
        const qsizetype vorher = ProtokollZeilen().size();
        const auto v = starten();
        const QStringList neu = ProtokollZeilen().mid(vorher);
        EXPECT_EQ(neu.count(zeile), f.zeilen) << neu.join(u'\n').toStdString();
        EXPECT_EQ(Konfiguration->AutoStart.Modus, f.modus);
    }
}

TEST_F(KonfigVerwaltungTest, BatchModeFromTheCommandLine)
{
    const QString x = ordner.wurzel() + QStringLiteral("/x/");
    const QString f = ordner.wurzel() + QStringLiteral("/f/");
    QDir().mkpath(x);
    QDir().mkpath(f);
    Liste(x + QStringLiteral("l.tli"), 2);
    Liste(f + QStringLiteral("l.tli"), 5);
    Liste(f + QStringLiteral("STANDARD.TLI"), 1);
    UsrKonfig(f); // the operator's folder never replaces the list of the command line
    IniFile(platform::programIniPath()).writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Aktiv"), QStringLiteral("1"));

    struct {
        const char *fall;
        QStringList argumente;
        bool stapel;
        int tasks;
    } const kCases[] = {
        {"a list in lower case", {x + QStringLiteral("l.tli")}, true, 2},
        {"two arguments", {x + QStringLiteral("l.tli"), QStringLiteral("b")}, false, 1},
        {"another extension", {x + QStringLiteral("l.txt")}, false, 1},
        {"a missing list runs nothing", {x + QStringLiteral("fehlt.TLI")}, true, 0},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        const QByteArray iniVorher = DateiInhalt(platform::programIniPath());
        {
            const auto v = starten(c.argumente);
            EXPECT_EQ(v->Stapelbetrieb, c.stapel);
            EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), c.tasks);
            if (c.stapel) {
                EXPECT_EQ(v->AktuelleListe.Pfad, x);
                EXPECT_EQ(v->AktuelleListe.Bestaetigt, c.tasks > 0);
            }
        }
        if (c.stapel) {
            EXPECT_EQ(DateiInhalt(platform::programIniPath()), iniVorher) << "batch mode writes nothing at the end";
        }
    }
    EXPECT_TRUE(bediener.eintraege.isEmpty()) << "batch mode asks nothing";
    EXPECT_EQ(ProtokollZeilen().last(), QStringLiteral("Parameterdatei ") + x + QStringLiteral("fehlt.TLI nicht gefunden."));
}

TEST_F(KonfigVerwaltungTest, ABatchListBeyondTheRecordsFieldsRunsFromThePathGiven)
{
    starten(); // a configuration whose list folder is the program folder
    QString tief = ordner.wurzel();
    while (tief.size() < 300)
        tief += QStringLiteral("/ordner-mit-langem-namen");
    QDir().mkpath(tief);
    Liste(tief + QStringLiteral("/NACHT.TLI"), 2);

    const auto v = starten({tief + QStringLiteral("/NACHT.TLI")});
    EXPECT_TRUE(v->Stapelbetrieb);
    EXPECT_TRUE(v->AktuelleListe.Bestaetigt);
    EXPECT_EQ(v->AktuelleListe.Pfad, tief + u'/');
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("NACHT.TLI"));
    EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), 2);
    // The record keeps what it held rather than a cut path.
    EXPECT_EQ(Konfiguration->ListenPfad, prog());
    EXPECT_EQ(Konfiguration->ListenName, QStringLiteral("STANDARD"));
}

TEST_F(KonfigVerwaltungTest, TheStoredFolderWinsAndStandardIsTheFallback)
{
    const QString f = ordner.wurzel() + QStringLiteral("/f/");
    QDir().mkpath(f);
    starten(); // first start
    {
        const auto v = starten();
        v->AktuelleListe.Pfad = f;
        v->AktuelleListe.Dateiname = QStringLiteral("a.b.TLI");
    } // stores folder f and the name a.b
    Liste(f + QStringLiteral("a.b.tli"), 3);
    {
        const auto v = starten();
        EXPECT_EQ(Konfiguration->ListenName, QStringLiteral("a.b"));
        EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("a.b.tli")) << "the extension in any case";
        EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), 3);
    }
    QFile::remove(f + QStringLiteral("a.b.tli"));
    Liste(f + QStringLiteral("STANDARD.TLI"), 4);
    bediener.antworten = {kn_Nein}; // do not create a.b.TLI anew
    const auto v = starten();
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("STANDARD.TLI"));
    EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), 4);
    EXPECT_TRUE(v->AktuelleListe.Bestaetigt);
}

TEST_F(KonfigVerwaltungTest, ListCommands)
{
    const auto v = starten();
    t_ParameterListe &liste = v->Benutzerliste();
    const QString standard = prog(QStringLiteral("STANDARD.TLI"));

    // "Neu" while unchanged: emptied, named STANDARD.TLI, nothing written, then asked.
    liste.TaskAnhaengen(ta_Programm);
    ASSERT_TRUE(v->TasklisteSpeichern());
    v->TasklisteMerken();
    ASSERT_TRUE(v->TasklisteNeu(QStringLiteral("STANDARD")));
    EXPECT_EQ(liste.TaskAnzahl(), 0);
    EXPECT_TRUE(liste.Geaendert);
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("STANDARD.TLI"));
    EXPECT_EQ(DateiInhalt(standard).size(), 83 + 1336);
    EXPECT_TRUE(bediener.eintraege.isEmpty());

    // "Neu" with unsaved changes, Yes, the save dialog cancelled: the kept list is read
    // again and the changes are lost.
    liste.TaskAnhaengen(ta_Programm);
    liste.TaskAnhaengen(ta_Programm);
    v->TasklisteMerken();
    bediener.antworten = {kn_Ja};
    bediener.dateiAntworten = {{false, {}, 0}};
    EXPECT_FALSE(v->TasklisteNeu(QStringLiteral("STANDARD")));
    ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::NachVorne), 1);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::DateiSpeichern), 1);
    EXPECT_TRUE(v->GemerkteTasklisteLaden());
    EXPECT_EQ(liste.TaskAnzahl(), 1);
    EXPECT_FALSE(liste.Geaendert);

    // "SpeichernUnter" writes an unchanged list; a name without extension gets ".TLI".
    const QString neu = ordner.wurzel() + QStringLiteral("/neu");
    bediener.dateiAntworten = {{true, neu, 0}};
    EXPECT_TRUE(v->TasklisteSpeichernUnter());
    EXPECT_EQ(DateiInhalt(neu + QStringLiteral(".TLI")).size(), 83 + 1336);
    EXPECT_EQ(v->AktuelleListe.Pfad, ordner.wurzel() + u'/');
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("neu.TLI"));
    EXPECT_FALSE(liste.Geaendert);

    // The completed name of an existing list needs the overwrite question: No keeps the
    // file and the list's name, Yes writes.
    const QByteArray alt = DateiInhalt(neu + QStringLiteral(".TLI"));
    v->AktuelleListe.Dateiname = QStringLiteral("anders.TLI");
    liste.TaskAnhaengen(ta_Programm);
    bediener.eintraege.clear();
    bediener.dateiAntworten = {{true, neu, 0}};
    bediener.antworten = {kn_Nein};
    EXPECT_FALSE(v->TasklisteSpeichernUnter());
    ASSERT_EQ(bediener.texte().size(), 1);
    EXPECT_TRUE(bediener.texte().constFirst().contains(QStringLiteral("existiert schon")));
    EXPECT_EQ(DateiInhalt(neu + QStringLiteral(".TLI")), alt);
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("anders.TLI"));
    bediener.dateiAntworten = {{true, neu, 0}};
    bediener.antworten = {kn_Ja};
    EXPECT_TRUE(v->TasklisteSpeichernUnter());
    EXPECT_EQ(DateiInhalt(neu + QStringLiteral(".TLI")).size(), 83 + 2 * 1336);
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("neu.TLI"));

    // "Oeffnen" through the file picker.
    bediener.dateiAntworten = {{true, standard, 0}};
    EXPECT_TRUE(v->TasklisteOeffnen());
    EXPECT_EQ(v->AktuelleListe.Pfad, prog());
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("STANDARD.TLI"));
    EXPECT_EQ(bediener.eintraege.last().anfrage.dateiname, QStringLiteral("neu.TLI")) << "starts at the open list";

    // A save that fails keeps the changes: closing must not go on.
    liste.TaskAnhaengen(ta_Programm);
    bediener.antworten = {kn_Ja};
    bediener.dateiAntworten = {{true, ordner.wurzel() + QStringLiteral("/fehlt/x.TLI"), 0}};
    bediener.antworten.append(kn_Ok); // message 45
    EXPECT_FALSE(v->AenderungenSichern());
    EXPECT_TRUE(liste.Geaendert);
    EXPECT_EQ(liste.TaskAnzahl(), 2);

    // No drops the changes.
    bediener.antworten = {kn_Nein};
    EXPECT_TRUE(v->AenderungenSichern());
}

TEST_F(KonfigVerwaltungTest, TwoManagersSavingOneListAskBeforeEitherDropsTheOthersChanges)
{
    starten(); // the first start creates STANDARD.TLI
    const QString standard = prog(QStringLiteral("STANDARD.TLI"));
    const auto a = starten();
    const auto b = starten();
    const auto tasks = [&] { return (DateiInhalt(standard).size() - 83) / 1336; };

    // Nobody else saved meanwhile: no question.
    a->Benutzerliste().TaskAnhaengen(ta_Programm);
    EXPECT_TRUE(a->TasklisteSpeichern());
    EXPECT_TRUE(bediener.eintraege.isEmpty());
    EXPECT_EQ(tasks(), 1);

    // The other copy saved since this one read the file: No keeps the file and the
    // changes of this copy, Yes overwrites.
    b->Benutzerliste().TaskAnhaengen(ta_Programm);
    b->Benutzerliste().TaskAnhaengen(ta_Programm);
    bediener.antworten = {kn_Nein};
    EXPECT_FALSE(b->TasklisteSpeichern());
    ASSERT_EQ(bediener.eintraege.size(), 1);
    const t_Nachricht &frage = bediener.eintraege[0].nachricht;
    EXPECT_EQ(frage.text, QStringLiteral("Die Datei wurde inzwischen geändert: ") + standard
                              + QStringLiteral(
                                  "\nSoll sie überschrieben werden? Die Änderungen in der Datei gehen dann verloren."));
    EXPECT_EQ(frage.knoepfe, kn_Ja | kn_Nein);
    EXPECT_EQ(frage.standard, kn_Nein);
    EXPECT_EQ(frage.jaFolge, t_JaFolge::DateiAendern);
    EXPECT_EQ(tasks(), 1);
    EXPECT_TRUE(b->Benutzerliste().Geaendert);
    bediener.antworten = {kn_Ja};
    EXPECT_TRUE(b->TasklisteSpeichern());
    EXPECT_EQ(tasks(), 2);
    EXPECT_FALSE(b->Benutzerliste().Geaendert);

    // Now the first copy's version is the old one; after reading the file anew it saves
    // without a question.
    a->Benutzerliste().TaskAnhaengen(ta_Programm);
    bediener.antworten = {kn_Nein};
    EXPECT_FALSE(a->TasklisteSpeichern());
    EXPECT_EQ(bediener.eintraege.size(), 3);
    ASSERT_TRUE(a->TasklisteLaden(a->AktuelleListe));
    a->Benutzerliste().TaskAnhaengen(ta_Programm);
    EXPECT_TRUE(a->TasklisteSpeichern());
    EXPECT_EQ(tasks(), 3);
    EXPECT_EQ(bediener.eintraege.size(), 3);
}

TEST_F(KonfigVerwaltungTest, ClosingTheListStoresAnEmptyName)
{
    {
        const auto v = starten();
        v->TasklisteSchliessen();
        EXPECT_FALSE(v->AktuelleListe.Bestaetigt);
        EXPECT_EQ(v->AktuelleListe.Dateiname, QString());
    }
    const auto v = starten();
    EXPECT_EQ(Konfiguration->ListenName, QString());
    EXPECT_FALSE(v->AktuelleListe.Bestaetigt);
    EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), 0);
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

// A new list's save asks for the name (proposing the new list's), so that it never
// replaces a list of that name without a question: cancelled, nothing is written; a name
// chosen, the list is saved there, and from then on Speichern writes it without a dialog.
TEST_F(KonfigVerwaltungTest, ANewListIsSavedUnderTheNameTheOperatorChooses)
{
    const QString standard = prog(QStringLiteral("STANDARD.TLI"));
    Liste(standard, 7);
    const QByteArray sieben = DateiInhalt(standard);
    const auto v = starten();
    ASSERT_EQ(v->Benutzerliste().TaskAnzahl(), 7);
    ASSERT_TRUE(v->TasklisteNeu(QStringLiteral("STANDARD")));

    bediener.dateiAntworten = {{false, {}, 0}};
    EXPECT_FALSE(v->TasklisteSpeichern());
    ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::DateiSpeichern), 1);
    EXPECT_EQ(bediener.eintraege.last().anfrage.dateiname, QStringLiteral("STANDARD.TLI"));
    EXPECT_EQ(DateiInhalt(standard), sieben);
    EXPECT_TRUE(v->Benutzerliste().Geaendert);

    const QString neu = prog(QStringLiteral("NEU.TLI"));
    bediener.dateiAntworten = {{true, neu, 0}};
    EXPECT_TRUE(v->TasklisteSpeichern());
    EXPECT_EQ(DateiInhalt(neu).size(), 83);
    EXPECT_EQ(DateiInhalt(standard), sieben);
    EXPECT_EQ(v->AktuelleListe.Dateiname, QStringLiteral("NEU.TLI"));

    v->Benutzerliste().TaskAnhaengen(ta_Programm);
    EXPECT_TRUE(v->TasklisteSpeichern());
    EXPECT_EQ(DateiInhalt(neu).size(), 83 + 1336);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::DateiSpeichern), 2);
    EXPECT_TRUE(bediener.texte().isEmpty());
}

// "Speichern unter" and "Öffnen" take the chosen path whole, however long: never the name
// that the path cut to 255 characters would give (a file of that name is left alone), and
// the next start opens that list. A path whose folder or name the configuration cannot
// hold (more than 255 characters, a character outside Windows-1252) is refused with a
// message: nothing is written or opened, and the next start opens the list that was open.
TEST_F(KonfigVerwaltungTest, TheChosenListIsTakenWholeOrRefused)
{
    const QString heim = ordner.wurzel() + QStringLiteral("/home/");
    const QString tief = heim + QString(200, u'A') + u'/' + QString(60, u'B') + u'/';
    const QString fremd = heim + QStringLiteral("Ωmega/");
    for (const QString &o : {tief, fremd})
        ASSERT_TRUE(QDir().mkpath(o));
    const QString lang = heim + QString(246, u'T') + QStringLiteral(".TLI");
    ASSERT_GT(lang.size(), 255);
    const QString koeder = ordner.schreibe(lang.left(255).mid(ordner.wurzel().size() + 1), "KOEDER");

    const QString warnung = QStringLiteral("Der Pfad kann nicht gespeichert werden: ");
    const QString zeichen = QStringLiteral("Er enthält Zeichen, die nicht gespeichert werden können: ");
    const QString zuLang = QStringLiteral("Ordner und Dateiname dürfen je höchstens 255 Zeichen lang sein.");
    const struct {
        const char *fall;
        QString gewaehlt;
        QString datei; // with ".TLI" where the dialog adds it
        QString grund;
        bool oeffnen; // whether a file of that name can be there to be opened
    } kAbgelehnt[] = {
        {"a folder of more than 255 characters", tief + QStringLiteral("LISTE.TLI"), tief + QStringLiteral("LISTE.TLI"),
         zuLang, true},
        {"a name of more than 255 characters", heim + QString(252, u'N'),
         heim + QString(252, u'N') + QStringLiteral(".TLI"), zuLang, false},
        {"a name with a character outside Windows-1252", heim + QStringLiteral("ŁISTE.TLI"),
         heim + QStringLiteral("ŁISTE.TLI"), zeichen + QStringLiteral("Ł"), true},
        {"a folder with one", fremd + QStringLiteral("LISTE.TLI"), fremd + QStringLiteral("LISTE.TLI"),
         zeichen + QStringLiteral("Ω"), true},
    };
    for (const auto &f : kAbgelehnt) {
        SCOPED_TRACE(f.fall);
        const QString &datei = f.datei;
        const QString meldung = warnung + datei + u'\n' + f.grund;
        bediener.eintraege.clear();
        {
            const auto v = starten();
            const TPfadAuswahl vorher = v->AktuelleListe;
            v->Benutzerliste().TaskAnhaengen(ta_Programm);
            bediener.dateiAntworten = {{true, f.gewaehlt, 0}};
            EXPECT_FALSE(v->TasklisteSpeichernUnter());
            EXPECT_EQ(bediener.texte(), QStringList{meldung});
            EXPECT_EQ(v->AktuelleListe, vorher);
            EXPECT_FALSE(QFile::exists(datei));

            // Opening such a list (one that is there) is refused the same way.
            v->Benutzerliste().Geaendert = false;
            if (f.oeffnen) {
                Liste(datei, 2);
                bediener.dateiAntworten = {{true, datei, 0}};
                EXPECT_FALSE(v->TasklisteOeffnen());
                EXPECT_EQ(bediener.texte(), (QStringList{meldung, meldung}));
                EXPECT_EQ(v->AktuelleListe, vorher);
                EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), 1);
                QFile::remove(datei);
            }
        }
        const auto v = starten();
        EXPECT_EQ(v->AktuelleListe.Pfad + v->AktuelleListe.Dateiname, prog(QStringLiteral("STANDARD.TLI")));
    }

    // A long path opens the very list chosen, and is saved under its very name, also when
    // ".TLI" completes it.
    Liste(lang, 3);
    {
        const auto v = starten();
        bediener.eintraege.clear();
        bediener.dateiAntworten = {{true, lang, 0}};
        EXPECT_TRUE(v->TasklisteOeffnen());
        EXPECT_EQ(v->AktuelleListe.Pfad + v->AktuelleListe.Dateiname, lang);
        EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), 3);
        for (const QString &gewaehlt : {lang, lang.chopped(4)}) {
            SCOPED_TRACE(gewaehlt.right(4).toStdString());
            QFile::remove(lang);
            v->Benutzerliste().TaskAnhaengen(ta_Programm);
            bediener.dateiAntworten = {{true, gewaehlt, 0}};
            EXPECT_TRUE(v->TasklisteSpeichernUnter());
            EXPECT_EQ(v->AktuelleListe.Pfad + v->AktuelleListe.Dateiname, lang);
        }
        EXPECT_EQ(DateiInhalt(lang).size(), 83 + 5 * 1336);
        EXPECT_EQ(DateiInhalt(koeder), QByteArray("KOEDER"));
        EXPECT_TRUE(bediener.texte().isEmpty());
    }
    const auto v = starten();
    EXPECT_EQ(v->AktuelleListe.Pfad + v->AktuelleListe.Dateiname, lang);
    EXPECT_EQ(v->Benutzerliste().TaskAnzahl(), 5);
}

TEST_F(KonfigVerwaltungTest, AutoKonfigInTheProgramIni)
{
    IniFile ini(platform::programIniPath());
    ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Pfad"), QStringLiteral("/auto/"));
    ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Datei"), QStringLiteral("A.TLI"));
    ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Aktiv"), QStringLiteral("1"));
    {
        const auto v = starten();
        EXPECT_EQ(Konfiguration->AutoKonfig.Pfad, QStringLiteral("/auto/"));
        EXPECT_EQ(Konfiguration->AutoKonfig.Datei, QStringLiteral("A.TLI"));
        EXPECT_TRUE(Konfiguration->AutoKonfig.Aktiv);
        Konfiguration->AutoKonfig = {QStringLiteral("/neu/"), QStringLiteral("N.TLI"), false};
    }
    EXPECT_EQ(ini.readString(QStringLiteral("AutoKonfig"), QStringLiteral("Pfad")), QStringLiteral("/auto/"));
    EXPECT_EQ(ini.readString(QStringLiteral("AutoKonfig"), QStringLiteral("Datei")), QStringLiteral("A.TLI"));
    EXPECT_EQ(ini.readString(QStringLiteral("AutoKonfig"), QStringLiteral("Aktiv")), QStringLiteral("0"));
}

TEST_F(KonfigVerwaltungTest, AnAutomaticRunLeavesTheOperatorsListAlone)
{
    const QString spezial = ordner.wurzel() + QStringLiteral("/auto/");
    QDir().mkpath(spezial);
    Liste(spezial + QStringLiteral("A.TLI"), 3);
    const auto v = starten();
    t_ParameterListe &eigene = v->Benutzerliste();
    eigene.TaskAnhaengen(ta_Internet); // unsaved
    Konfiguration->AutoKonfig = {spezial, QStringLiteral("A.TLI"), true};

    EXPECT_TRUE(v->AutoKonfigLaden());
    ASSERT_NE(Konfiguration->Taskliste, &eigene);
    EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 3);
    EXPECT_TRUE(v->TasklisteSpeichern()) << "a save during the run writes the operator's list";
    EXPECT_EQ(DateiInhalt(prog(QStringLiteral("STANDARD.TLI"))).size(), 83 + 1336);
    eigene.TaskAnhaengen(ta_Internet);

    EXPECT_TRUE(v->BenutzerlisteLaden());
    EXPECT_EQ(Konfiguration->Taskliste, &eigene);
    EXPECT_EQ(eigene.TaskAnzahl(), 2);
    EXPECT_TRUE(eigene.Geaendert);
    EXPECT_FALSE(v->BenutzerlisteLaden());

    // The special list is the open list: nothing switches.
    v->AktuelleListe.Pfad = spezial;
    v->AktuelleListe.Dateiname = QStringLiteral("A.TLI");
    v->AktuelleListe.Bestaetigt = true;
    EXPECT_FALSE(v->AutoKonfigLaden());
    EXPECT_EQ(Konfiguration->Taskliste, &eigene);
    EXPECT_FALSE(v->BenutzerlisteLaden());

    // A special list that cannot be read: the run gets the empty list, not the operator's.
    v->AktuelleListe.Dateiname = QStringLiteral("STANDARD.TLI");
    Konfiguration->AutoKonfig.Datei = QStringLiteral("fehlt.TLI");
    bediener.antworten = {kn_Nein};
    EXPECT_FALSE(v->AutoKonfigLaden());
    EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 0);
    EXPECT_TRUE(v->BenutzerlisteLaden());
    EXPECT_EQ(eigene.TaskAnzahl(), 2);
}

TEST(KonfigSatz, StoredPartRoundTripsAndKeepsReservedBytes)
{
    QByteArray roh(2922, '\0');
    for (int i = 0; i < 2; ++i)
        roh[1937 + i] = static_cast<char>(0x40 + i);
    roh[1943] = 'r';
    roh[2921] = 1;
    Text(roh, 0, "/listen/");
    roh[1792 + 84] = 2;                          // Modus
    roh[1792 + 85] = 15;                         // Intervall
    const double zeit = 46372.75;
    memcpy(roh.data() + 1792 + 90, &zeit, 8);    // Dateizeit, little-endian on this machine
    roh[1939] = 5;                               // NachholMinuten
    t_KonfigSatz satz;
    ASSERT_TRUE(satz.Entpacken(roh));
    EXPECT_EQ(satz.ListenPfad, QStringLiteral("/listen/"));
    EXPECT_EQ(satz.AutoStart.Modus, 2);
    EXPECT_EQ(satz.AutoStart.Intervall, 15);
    EXPECT_DOUBLE_EQ(satz.AutoStart.Dateizeit, 46372.75);
    EXPECT_EQ(satz.NachholMinuten, 5);
    EXPECT_TRUE(satz.Ansicht[6]);
    EXPECT_EQ(satz.Packen(), roh);
    EXPECT_FALSE(satz.Entpacken(roh.left(2921)));
}

TEST_F(KonfigVerwaltungTest, ANewProcessingTaskNamesTheLogFolderOfTheProgramPaths)
{
    const auto verwaltung = starten();
    Konfiguration->ProgrammPfade.LOGPATH = QStringLiteral("/q/log/");
    t_ParameterListe &liste = verwaltung->Benutzerliste();
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Verarbeitung));
    t_ParameterListe::TaskZeiger task;
    ASSERT_TRUE(liste.TaskLesen(liste.TaskAnzahl(), task));
    EXPECT_TRUE(task->Parameter.startsWith(QStringLiteral("LOGFILE=/q/log/MIRTONEL.LOG\r\n"))) << task->Parameter.toStdString();
}

TEST_F(KonfigVerwaltungTest, TheProgramsFilesThatAreSymbolicLinksStayLinks)
{
    starten(); // the first start writes the configuration, the program INI and STANDARD.TLI
    const QString echt = ordner.wurzel() + QStringLiteral("/echt/");
    QDir().mkpath(echt);
    const QStringList namen = {QStringLiteral("Dorvant.KNF"), QStringLiteral("Dorvant.INI"),
                               QStringLiteral("STANDARD.TLI")};
    for (const QString &name : namen) {
        ASSERT_TRUE(QFile::rename(prog(name), echt + name)) << name.toStdString();
        ASSERT_TRUE(QFile::link(echt + name, prog(name)));
    }
    {
        const auto v = starten();
        v->Benutzerliste().TaskAnhaengen(ta_Programm);
        ASSERT_TRUE(v->TasklisteSpeichern());
        Konfiguration->AutoKonfig = {QStringLiteral("/auto/"), QStringLiteral("A.TLI"), true};
    } // saves the configuration and the program INI

    for (const QString &name : namen) {
        EXPECT_TRUE(QFileInfo(prog(name)).isSymLink()) << name.toStdString();
        EXPECT_EQ(QFileInfo(prog(name)).symLinkTarget(), echt + name);
    }
    EXPECT_EQ(DateiInhalt(echt + QStringLiteral("STANDARD.TLI")).size(), 83 + 1336);
    EXPECT_EQ(
        IniFile(echt + QStringLiteral("Dorvant.INI")).readString(QStringLiteral("AutoKonfig"), QStringLiteral("Datei")),
        QStringLiteral("A.TLI"));
    QByteArray satz;
    EXPECT_EQ(LeseKonfiguration(echt, QStringLiteral("Dorvant"), satz, t_KonfigSatz::Groesse), 0);
    EXPECT_EQ(
        QDir(prog()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
        (QStringList{QStringLiteral("Dorvant.INI"), QStringLiteral("Dorvant.KNF"), QStringLiteral("STANDARD.TLI")}));
}
