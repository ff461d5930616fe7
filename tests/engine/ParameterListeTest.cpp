/*
 * Tests the task-list file of t_ParameterListe: the exact bytes it writes, the headers and record
 * forms it accepts, the operator question and backup copies when a file does not read, saving that
 * keeps the old file on failure, position operations, task identity, duplication with side files,
 * robustness against damaged bytes, refusal of non-regular files, and unchanged round trips.
 * Expected files are built independently with Satz, Kopf and Datei as an 81-byte header, a
 * two-byte little-endian count, then one record per task. Each test sets bediener.antworten before
 * any call that may ask the operator.
 */
#include "ParameterListe.h"

#include "BedienerAufzeichnung.h"
#include "Environment.h"
#include "FakeClock.h"
#include "IniFile.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <utility>
#include <sys/stat.h>
#include <sys/resource.h>

namespace {

// A task record built from the record table alone, independent of the code's packing.
struct Satz {
    // A new-format record is 1336 zero bytes; Satz(1076) builds an earlier-format record without
    // the trailing 260 bytes.
    explicit Satz(int groesse = 1336) : b(groesse, '\0') {}

    Satz &u8(int off, int v)
    {
        b[off] = static_cast<char>(v);
        return *this;
    }
    // Little-endian: u16(1080, 30) puts 0x1E at 1080 and 0 at 1081; 0xFFFF gives two 0xFF bytes.
    Satz &u16(int off, int v) { return u8(off, v & 0xFF).u8(off + 1, (v >> 8) & 0xFF); }
    // The unsigned cast makes negative values come out as two's complement bytes, e.g. -1 as four
    // 0xFF bytes.
    Satz &i32(int off, qint32 v)
    {
        for (int i = 0; i < 4; ++i)
            u8(off + i, (static_cast<quint32>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    // A length byte, then the text: text(771, "/opt/tool") puts 9 at 771 and the text at 772 to
    // 780, leaving the bytes after it unchanged.
    Satz &text(int off, const QByteArray &t)
    {
        u8(off, static_cast<int>(t.size()));
        b.replace(off + 1, t.size(), t);
        return *this;
    }

    QByteArray b;
};

// Byte 0 holds the text length, the text starts at byte 1 and the rest of the 81 bytes stays zero.
QByteArray Kopf(const QByteArray &text)
{
    QByteArray k(81, '\0');
    k[0] = static_cast<char>(text.size());
    k.replace(1, text.size(), text);
    return k;
}

QByteArray EigenerKopf()
{
    // The version comes from the running build, so the header matches what the writer produces;
    // padding to 62 bytes fixes the length byte at 62 for any shorter text.
    QByteArray text = " Dorvant Version " + platform::programVersion().toLatin1() + " Taskliste\x1A";
    return Kopf(text.leftJustified(62, ' '));
}

// The count is written independently of the records passed, so a test can give a count that does
// not match them; with the 83 bytes of header and count, a file has 83 + n * 1336 bytes.
QByteArray Datei(const QByteArray &kopf, int anzahl, const QList<QByteArray> &saetze)
{
    QByteArray d = kopf;
    d.append(static_cast<char>(anzahl & 0xFF)).append(static_cast<char>((anzahl >> 8) & 0xFF));
    for (const QByteArray &s : saetze)
        d += s;
    return d;
}

class ParameterListeTest : public UmgebungTest {
protected:
    [[nodiscard]] QString pfad(const QString &name = QStringLiteral("L.TLI")) const
    {
        return ordner.wurzel() + u'/' + name;
    }

    // Members are built in declaration order, so the recording operator and the fake clock exist
    // before the list and outlive it.
    t_BedienerAufzeichnung bediener;
    FakeClock uhr{QDateTime(QDate(2027, 3, 15), QTime(9, 30))};
    t_ParameterListe liste;
};

} // namespace

TEST_F(ParameterListeTest, WritesTheRecordLayoutByteForByte)
{
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Lumivar));
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Datenabruf));
    t_ParameterListe::TaskZeiger a, b, c;
    ASSERT_TRUE(liste.TaskLesen(1, a));
    ASSERT_TRUE(liste.TaskLesen(2, b));
    ASSERT_TRUE(liste.TaskLesen(3, c));

    // Longer values first, so that a packer that kept old bytes would show them.
    BeschreibungSetzen(*a, true, QString(200, u'x'), true, QString(100, u's'), QString(90, u'f'));
    // "ä" is expected as the single Latin-1 byte 0xE4, giving a length byte of 4 in satzA.
    BeschreibungSetzen(*a, true, QStringLiteral("-x ä"), true, QStringLiteral("Std"), QStringLiteral("Frei"));
    ProgrammdateiSetzen(*a, QStringLiteral("/opt/tool"));
    a->Timeout = 30;
    AnzeigeTaskSetzen(*b, 4, QStringLiteral("01.02.2027"), QStringLiteral("28.02.2027"), 3, 1, 5, 3, -1,
                      QStringLiteral("aus.csv"));
    BeschreibungSetzen(*b, true, QStringLiteral("p b.VPA"), false, QStringLiteral("Anz"), {});
    b->Timeout = 60;
    b->AbfrageBeruecksichtigen = true;
    b->VormonatAmErsten = true;
    b->TageAnzahl = 7;
    // Byte 0 is Flags: 3 for a and b, 2 for c, whose first flag is false; the 2 is the bit the
    // writer sets in memory, as checked below.
    BeschreibungSetzen(*c, false, QStringLiteral("c.VPA"), false, {}, {});
    AbrufNummerSetzen(*c, 5);

    ASSERT_TRUE(liste.ListeSchreiben(pfad()));

    // Fixed offsets: text fields of a length byte and up to 255 bytes at 1, 258 and 514, a flag
    // byte at 257 that the second flag of BeschreibungSetzen sets, the kind at 770, kind-specific
    // data from 771, and the timeout as 16 bits at 1080.
    const QByteArray satzA = Satz()
                                 .u8(0, 3)
                                 .text(1, "-x \xE4")
                                 .u8(257, 1)
                                 .text(258, "Std")
                                 .text(514, "Frei")
                                 .u8(770, 0)
                                 .text(771, "/opt/tool")
                                 .u16(1080, 30)
                                 .b;
    const QByteArray satzB = Satz()
                                 .u8(0, 3)
                                 .text(1, "p b.VPA")
                                 .text(258, "Anz")
                                 .u8(770, 4)
                                 .u8(771, 4)
                                 .text(772, "01.02.2027")
                                 .text(793, "28.02.2027")
                                 .u8(814, 3)
                                 .u8(815, 5)
                                 .u8(816, 3)
                                 .u16(818, 0xFFFF)
                                 .text(820, "aus.csv")
                                 .i32(1076, 1)
                                 .u16(1080, 60)
                                 .u8(1082, 1)
                                 .u8(1083, 1)
                                 .u16(1084, 7)
                                 .b;
    // Kind 2 with the value 5 set by AbrufNummerSetzen at offset 771.
    const QByteArray satzC = Satz().u8(0, 2).text(1, "c.VPA").u8(770, 2).u8(771, 5).b;
    const QByteArray erwartet = Datei(EigenerKopf(), 3, {satzA, satzB, satzC});
    // 83 + 3 * 1336 = 4091 bytes.
    ASSERT_EQ(erwartet.size(), 83 + 3 * 1336);
    EXPECT_EQ(DateiInhalt(pfad()), erwartet);
    EXPECT_EQ(a->Flags, 3) << "the writer sets the new-format bit in memory";
    EXPECT_EQ(c->Flags, 2);

    // And back: the file read gives the same bytes again.
    t_ParameterListe zurueck;
    ASSERT_TRUE(zurueck.ListeLesen(pfad(), false));
    ASSERT_TRUE(zurueck.ListeSchreiben(pfad(QStringLiteral("M.TLI"))));
    EXPECT_EQ(DateiInhalt(pfad(QStringLiteral("M.TLI"))), erwartet);
}

TEST_F(ParameterListeTest, ReadsTheFileFormats)
{
    const QByteArray kopf = EigenerKopf();
    // A program record with timeout 5, read as {0, 0, 5, 0, 0}.
    const QByteArray programm = Satz().u8(0, 3).u8(770, 0).text(771, "/bin/prog").u16(1080, 5).b;
    // An earlier-format display record: kind 1, 1076 bytes, no extension.
    const QByteArray alt1 = Satz(1076).u8(0, 1).u8(770, 1).u8(771, 8).text(820, "a.xls").b;
    // An earlier-format record of kind 4 still has its extension.
    const QByteArray alt4 = Satz().u8(0, 1).u8(770, 4).i32(1076, 3).u16(1084, 9).b;
    // Three job records with 0, 17 and 16 at offset 771: 0 and 17 are read as 1, while 16 is kept.
    const QByteArray job0 = Satz().u8(0, 2).u8(770, 2).u8(771, 0).b;
    const QByteArray job17 = Satz().u8(0, 2).u8(770, 2).u8(771, 17).b;
    const QByteArray job16 = Satz().u8(0, 2).u8(770, 2).u8(771, 16).b;

    struct {
        const char *fall;
        QByteArray datei;
        bool ergebnis;
        QString meldung; // the start of the question when reading fails
        QList<QList<int>> tasks; // per task: Art, Nummer, Timeout, TageAnzahl, AbrufNummer
    } const kCases[] = {
        {"name in capitals, version 1.5",
         Datei(Kopf(" DORVANT Version 1.5 Taskliste\x1A"), 1, {programm}), true, {}, {{0, 0, 5, 0, 0}}},
        {"version 2.0", Datei(Kopf(" Dorvant Version 2.0 Taskliste\x1A"), 1, {programm}), false,
         QStringLiteral("Die Datei %1 wurde mit einer anderen Programmversion erstellt."), {}},
        {"another program", Datei(Kopf(" Lumivar Version 1.0 Taskliste\x1A"), 1, {programm}), false,
         QStringLiteral("Die Datei %1 gehört nicht zu diesem Programmpaket."), {}},
        {"earlier-format kind 1 followed directly by the next record", Datei(kopf, 2, {alt1, programm}), true, {},
         {{4, 2, 0, 2, 0}, {0, 0, 5, 0, 0}}},
        {"earlier-format kind 4 keeps its extension", Datei(kopf, 2, {alt4, programm}), true, {},
         {{4, 3, 0, 9, 0}, {0, 0, 5, 0, 0}}},
        {"job numbers 0 and 17 become 1", Datei(kopf, 3, {job0, job17, job16}), true, {},
         {{2, 0, 0, 0, 1}, {2, 0, 0, 0, 1}, {2, 0, 0, 0, 16}}},
        {"one byte too many", Datei(kopf, 1, {programm}) + '\0', false,
         QStringLiteral("Fehler beim Lesen der Parameterdatei %1 aufgetreten."), {}},
        {"count 2 with one record", Datei(kopf, 2, {programm}), false,
         QStringLiteral("Fehler beim Lesen der Parameterdatei %1 aufgetreten."), {}},
        {"83 bytes, count 0", Datei(kopf, 0, {}), true, {}, {}},
        {"shorter than the header", kopf.left(40), false,
         QStringLiteral("Fehler beim Lesen der Parameterdatei %1 aufgetreten."), {}},
        {"a header without the end mark: only the name and the version count",
         Datei(Kopf(" Dorvant Version 1.5 Taskliste"), 1, {programm}), true, {}, {{0, 0, 5, 0, 0}}},
        {"a length byte above 80 reads as 80",
         Datei(Kopf(" Dorvant Version 1.5 Taskliste").replace(0, 1, "\xC8"), 1, {programm}), true, {},
         {{0, 0, 5, 0, 0}}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        ordner.schreibe(QStringLiteral("L.TLI"), c.datei);
        // A task is appended before each read, so the expected task lists also show that a read
        // replaces the whole list and leaves it empty when it fails.
        ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm)); // whatever was there goes
        liste.Geaendert = false;
        bediener.eintraege.clear();
        // No to the create question must leave the file untouched; a success must ask nothing, a
        // failure exactly once.
        bediener.antworten = {kn_Nein};

        EXPECT_EQ(liste.ListeLesen(pfad(), false), c.ergebnis);
        EXPECT_TRUE(liste.Geaendert);
        ASSERT_EQ(liste.TaskAnzahl(), c.tasks.size());
        for (int i = 0; i < c.tasks.size(); ++i) {
            t_ParameterListe::TaskZeiger t;
            ASSERT_TRUE(liste.TaskLesen(i + 1, t));
            const QList<int> ist = {t->Art, t->Nummer, t->Timeout, t->TageAnzahl, t->AbrufNummer};
            EXPECT_EQ(ist, c.tasks[i]) << "task " << i + 1;
        }
        if (c.ergebnis) {
            EXPECT_TRUE(bediener.eintraege.isEmpty());
        } else {
            ASSERT_EQ(bediener.eintraege.size(), 1);
            const t_Nachricht &n = bediener.eintraege[0].nachricht;
            // The question is the case's reason with the path filled in, plus the create question,
            // with the error symbol and Yes and No buttons.
            EXPECT_EQ(n.text, c.meldung.arg(pfad()) + QStringLiteral(" Soll die Datei neu angelegt werden?"));
            EXPECT_EQ(n.symbol, t_Symbol::Fehler);
            EXPECT_EQ(n.knoepfe, kn_Ja | kn_Nein);
            EXPECT_EQ(DateiInhalt(pfad()), c.datei) << "No leaves the file alone";
        }
    }
    // The earlier-format display record keeps its display fields.
    ordner.schreibe(QStringLiteral("L.TLI"), Datei(kopf, 1, {alt1}));
    ASSERT_TRUE(liste.ListeLesen(pfad(), false));
    t_ParameterListe::TaskZeiger t;
    ASSERT_TRUE(liste.TaskLesen(1, t));
    EXPECT_EQ(t->Zeitraum.Code, 8);
    EXPECT_EQ(t->Ausgabe.Ausgabedatei, QStringLiteral("a.xls"));
}

TEST_F(ParameterListeTest, AFailedReadAsksAndYesCreatesTheFileAnew)
{
    // The file that does not read is kept before the empty list replaces it, each
    // damaged version under a name of its own.
    for (const char *inhalt : {"kaputt", "auch kaputt"}) {
        // With Yes the damaged file is replaced by an empty list of 83 bytes, and each damaged
        // version goes to a new backup name: first .defekt, then .defekt.2.
        ordner.schreibe(QStringLiteral("L.TLI"), inhalt);
        bediener.antworten = {kn_Ja};
        EXPECT_TRUE(liste.ListeLesen(pfad(), false));
        EXPECT_EQ(DateiInhalt(pfad()), Datei(EigenerKopf(), 0, {}));
    }
    EXPECT_EQ(DateiInhalt(pfad(QStringLiteral("L.TLI.defekt"))), QByteArray("kaputt"));
    EXPECT_EQ(DateiInhalt(pfad(QStringLiteral("L.TLI.defekt.2"))), QByteArray("auch kaputt"));

    // A missing file, not silent: the question names the parameter file.
    bediener.antworten = {kn_Nein};
    EXPECT_FALSE(liste.ListeLesen(pfad(QStringLiteral("fehlt.TLI")), false));
    EXPECT_EQ(bediener.texte().last(), QStringLiteral("Parameterdatei ") + pfad(QStringLiteral("fehlt.TLI"))
                                           + QStringLiteral(" nicht gefunden. Soll die Datei neu angelegt werden?"));
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("fehlt.TLI"))));
}

namespace {

// The operator of another copy's moment: while a question is open, another copy of the
// program saves a file (once, at the first question); the recording operator answers.
class t_SpeichertBeiDerFrage final : public t_Bediener {
public:
    // Delegates every operator call to the recording operator; only Nachricht adds the one-time
    // save.
    t_SpeichertBeiDerFrage(t_BedienerAufzeichnung &aufzeichnung, std::function<void()> speichern)
        : m_aufzeichnung(aufzeichnung), m_speichern(std::move(speichern))
    {
    }

    t_Knopf Nachricht(const t_Nachricht &nachricht) override
    {
        // std::exchange empties m_speichern before the old function runs, so the save happens
        // once, even if a question is asked during it.
        if (m_speichern)
            std::exchange(m_speichern, {})();
        return m_aufzeichnung.Nachricht(nachricht);
    }
    void Piepen() override { m_aufzeichnung.Piepen(); }
    t_DateiAntwort DateiOeffnen(const t_DateiAnfrage &a) override { return m_aufzeichnung.DateiOeffnen(a); }
    t_DateiAntwort DateiSpeichern(const t_DateiAnfrage &a) override { return m_aufzeichnung.DateiSpeichern(a); }
    t_DateiAntwort OrdnerWaehlen(const t_DateiAnfrage &a) override { return m_aufzeichnung.OrdnerWaehlen(a); }
    void NachVorne() override { m_aufzeichnung.NachVorne(); }

private:
    t_BedienerAufzeichnung &m_aufzeichnung;
    std::function<void()> m_speichern;
    // Declared last, so it is built after the two members it relies on are set.
    DienstGuard<t_Bediener> m_installiert{*this};
};

} // namespace

// The question whether to create a list anew stays open as long as the operator likes.
// When another copy saves the list meanwhile, the Yes does not go on silently over that
// save: the operator is asked as at any save over a changed file, and a No keeps it. A
// good file saved meanwhile is no damaged file to keep.
TEST_F(ParameterListeTest, AListSavedWhileTheCreateQuestionIsOpenIsAskedAbout)
{
    // Each case uses its own file, F1.TLI to F4.TLI, so no case sees the file an earlier case
    // left.
    const struct {
        const char *fall;
        const char *vorher; // nullptr: missing
        t_Knopf ueberschreiben;
    } kFaelle[] = {
        {"missing, No", nullptr, kn_Nein},
        {"missing, Yes", nullptr, kn_Ja},
        {"damaged, No", "kaputt", kn_Nein},
        {"damaged, Yes", "kaputt", kn_Ja},
    };
    int nummer = 0;
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        const QString name = QStringLiteral("F%1.TLI").arg(++nummer);
        if (f.vorher)
            ordner.schreibe(name, f.vorher);
        QByteArray fremd;
        // Another list saves one task over the file at the first question and keeps the bytes in
        // fremd; an ASSERT inside the lambda leaves only the lambda.
        t_SpeichertBeiDerFrage andereKopie(bediener, [&] {
            t_ParameterListe andere;
            ASSERT_TRUE(andere.TaskAnhaengen(ta_Programm));
            ASSERT_TRUE(andere.ListeSchreiben(pfad(name)));
            fremd = DateiInhalt(pfad(name));
        });
        bediener.eintraege.clear();
        // Yes to the create question, then the case's answer to the changed-file question.
        bediener.antworten = {kn_Ja, f.ueberschreiben};

        EXPECT_EQ(liste.ListeLesen(pfad(name), false), f.ueberschreiben == kn_Ja);

        const QStringList texte = bediener.texte();
        ASSERT_EQ(texte.size(), 2);
        EXPECT_TRUE(texte[0].endsWith(QStringLiteral("Soll die Datei neu angelegt werden?")));
        EXPECT_TRUE(texte[1].startsWith(QStringLiteral("Die Datei wurde inzwischen geändert: ") + pfad(name)));
        // Yes writes the empty list over the other save; No keeps the other save's bytes.
        EXPECT_EQ(DateiInhalt(pfad(name)), f.ueberschreiben == kn_Ja ? Datei(EigenerKopf(), 0, {}) : fremd);
        // No backup, because at save time the file on disk is a good list.
        EXPECT_FALSE(QFile::exists(pfad(name + QStringLiteral(".defekt"))));
    }
}

// No keeps the list that does not read; a later save of the list over it still keeps it
// first, and one over what the list itself wrote there keeps nothing.
TEST_F(ParameterListeTest, ALaterSaveOverAListThatDidNotReadKeepsItFirst)
{
    // No to the create question keeps the damaged file.
    ordner.schreibe(QStringLiteral("L.TLI"), "kaputt");
    bediener.antworten = {kn_Nein};
    EXPECT_FALSE(liste.ListeLesen(pfad(), false));
    EXPECT_EQ(DateiInhalt(pfad()), QByteArray("kaputt"));

    ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));
    // The first save copies the damaged file to .defekt; the second overwrites what the list
    // itself wrote and makes no .defekt.2.
    EXPECT_TRUE(liste.ListeSchreiben(pfad()));
    EXPECT_TRUE(liste.ListeSchreiben(pfad()));
    EXPECT_EQ(DateiInhalt(pfad()).size(), 83 + 1336);
    EXPECT_EQ(DateiInhalt(pfad(QStringLiteral("L.TLI.defekt"))), QByteArray("kaputt"));
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("L.TLI.defekt.2"))));
    // Only the create question was asked; neither save asked anything.
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
}

TEST_F(ParameterListeTest, SilentReadCreatesOnlyAMissingFile)
{
    // A silent read of a missing file creates the empty list without asking.
    EXPECT_TRUE(liste.ListeLesen(pfad(), true));
    EXPECT_EQ(DateiInhalt(pfad()), Datei(EigenerKopf(), 0, {}));

    const QByteArray fremd = Datei(Kopf(" Lumivar Version 1.0 Taskliste\x1A"), 0, {});
    // The header says 3 records but only one follows, so this file does not read.
    const QByteArray kaputt = Datei(EigenerKopf(), 3, {Satz().b});
    for (const QByteArray &inhalt : {fremd, kaputt}) {
        ordner.schreibe(QStringLiteral("L.TLI"), inhalt);
        // Files that do not read stay unchanged in silent mode, the list is empty, and no question
        // is asked.
        EXPECT_FALSE(liste.ListeLesen(pfad(), true));
        EXPECT_EQ(DateiInhalt(pfad()), inhalt) << "an operator's list is never overwritten at a first start";
        EXPECT_EQ(liste.TaskAnzahl(), 0);
    }
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(ParameterListeTest, AWriteThatFailsHalfWayKeepsTheOldFile)
{
    const QByteArray alt = Datei(EigenerKopf(), 0, {});
    ordner.schreibe(QStringLiteral("L.TLI"), alt);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));

    // The file size limit makes the write stop after 2000 bytes, as on a full disk.
    rlimit vorher{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    // With SIGXFSZ ignored, crossing the limit makes the write fail instead of ending the test
    // process.
    const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = vorher;
    grenze.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
    const bool ergebnis = liste.ListeSchreiben(pfad());
    // Limit and handler are restored before any check, so a failed expectation cannot leave them
    // in place.
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, alterHandler);

    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(DateiInhalt(pfad()), alt);
    ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
    EXPECT_EQ(bediener.eintraege[0].nachricht.knoepfe, kn_Ok) << "message 45 as an error message";
    EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Fehler);
    // The folder must hold only the original file after the failed save.
    EXPECT_EQ(QDir(ordner.wurzel()).entryList(QDir::Files), QStringList{QStringLiteral("L.TLI")})
        << "no temporary file is left behind";
}

TEST_F(ParameterListeTest, PositionOperations)
{
    // Insert: position 1 of an empty list appends; 3 of two tasks beeps; 2 of two inserts.
    EXPECT_TRUE(liste.TaskEinfuegen(1, ta_Programm));
    EXPECT_TRUE(liste.TaskAnhaengen(ta_Internet));
    EXPECT_FALSE(liste.TaskEinfuegen(3, ta_Datenabruf));
    // Positions are 1-based: 0 beeps like 3 does with two tasks, which makes the two beeps counted
    // below.
    EXPECT_FALSE(liste.TaskEinfuegen(0, ta_Datenabruf));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 2);
    EXPECT_TRUE(liste.TaskEinfuegen(2, ta_Datenabruf));
    ASSERT_EQ(liste.TaskAnzahl(), 3);
    QList<int> arten;
    for (int i = 1; i <= 3; ++i) {
        t_ParameterListe::TaskZeiger t;
        ASSERT_TRUE(liste.TaskLesen(i, t));
        arten.append(t->Art);
    }
    // The kinds read back as 0, 2 and 3: Datenabruf inserted at 2 pushed Internet to 3.
    EXPECT_EQ(arten, (QList<int>{0, 2, 3}));

    // Read and write out of range change nothing.
    t_ParameterListe::TaskZeiger t;
    EXPECT_FALSE(liste.TaskLesen(0, t));
    EXPECT_FALSE(liste.TaskLesen(4, t));
    // A failed read leaves the pointer as it was, here still null.
    EXPECT_EQ(t, nullptr);
    liste.Geaendert = false;
    t_TaskObjekt leer;
    EXPECT_FALSE(liste.TaskSchreiben(0, leer, leer));
    EXPECT_FALSE(liste.TaskSchreiben(4, leer, leer));
    EXPECT_FALSE(liste.Geaendert);

    // Each task's stored data written into the other's place.
    t_ParameterListe::TaskZeiger oben, unten;
    ASSERT_TRUE(liste.TaskLesen(1, oben));
    ASSERT_TRUE(liste.TaskLesen(2, unten));
    // The copy is taken before position 1 is written, since oben points at the stored task and may
    // show the new data.
    const t_TaskObjekt kopie = *oben;
    EXPECT_TRUE(liste.TaskSchreiben(1, *unten, *unten));
    EXPECT_TRUE(liste.TaskSchreiben(2, kopie, kopie));
    EXPECT_TRUE(liste.Geaendert);
    ASSERT_TRUE(liste.TaskLesen(1, t));
    EXPECT_EQ(t->Art, 2);
    // The moved task is the Datenabruf one, with the AbrufNummer 1 it got on creation.
    EXPECT_EQ(t->AbrufNummer, 1);

    // Delete: above the count beeps.
    const int piepen = bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen);
    // Deleting above the count beeps, while duplicating out of range only returns false.
    EXPECT_FALSE(liste.TaskLoeschen(4));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), piepen + 1);
    EXPECT_TRUE(liste.TaskLoeschen(1));
    EXPECT_EQ(liste.TaskAnzahl(), 2);

    // Duplicate out of range: false without a beep.
    EXPECT_FALSE(liste.TaskDuplizieren(3));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), piepen + 1);
}

// A task is known by itself: swapped tasks keep their identity and are found at their
// new places; an equal copy is not the task, and a task the list dropped has no place.
TEST_F(ParameterListeTest, SwappedTasksAreFoundAtTheirNewPlaces)
{
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Internet));
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Datenabruf));
    t_ParameterListe::TaskZeiger erste, dritte, t;
    ASSERT_TRUE(liste.TaskLesen(1, erste));
    ASSERT_TRUE(liste.TaskLesen(3, dritte));
    const t_TaskObjekt gleich = *erste;
    EXPECT_EQ(liste.TaskPosition(*erste), 1);
    // TaskPosition finds the object itself: an equal copy gives 0, meaning not in the list.
    EXPECT_EQ(liste.TaskPosition(gleich), 0);

    liste.Geaendert = false;
    EXPECT_TRUE(liste.TaskTauschen(1, 3));
    EXPECT_TRUE(liste.Geaendert);
    EXPECT_EQ(liste.TaskPosition(*erste), 3);
    EXPECT_EQ(liste.TaskPosition(*dritte), 1);
    ASSERT_TRUE(liste.TaskLesen(1, t));
    EXPECT_EQ(t->Art, ta_Datenabruf);

    liste.Geaendert = false;
    // Swaps with a position outside 1 to 3 fail and leave Geaendert and the order unchanged.
    EXPECT_FALSE(liste.TaskTauschen(0, 1));
    EXPECT_FALSE(liste.TaskTauschen(2, 4));
    EXPECT_FALSE(liste.Geaendert);
    EXPECT_EQ(liste.TaskPosition(*erste), 3);

    ASSERT_TRUE(liste.TaskLoeschen(3));
    // Once deleted, the task has no position, but the pointer still reads its data.
    EXPECT_EQ(liste.TaskPosition(*erste), 0);
    EXPECT_EQ(erste->Art, ta_Programm);
}

TEST_F(ParameterListeTest, ATaskReadStaysValidWhileTheListDropsIt)
{
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));
    t_ParameterListe::TaskZeiger t;
    ASSERT_TRUE(liste.TaskLesen(1, t));
    // The pointer keeps the task alive after TaskLoeschen and after ListeLeeren.
    ProgrammdateiSetzen(*t, QStringLiteral("/bin/läuft"));
    ASSERT_TRUE(liste.TaskLoeschen(1));
    EXPECT_EQ(t->Programmdatei, QStringLiteral("/bin/läuft"));

    ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));
    ASSERT_TRUE(liste.TaskLesen(1, t));
    liste.ListeLeeren();
    EXPECT_EQ(liste.TaskAnzahl(), 0);
    EXPECT_EQ(t->Art, ta_Programm);
}

TEST_F(ParameterListeTest, DuplicatingCopiesTheTaskRightAfterIt)
{
    IniFile store(ordner.programm() + QStringLiteral("/Dorvant"));
    // The counter starts at 12, so the duplicate gets number 13 and the counter is set to 13.
    ASSERT_TRUE(store.writeInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 12));
    ordner.schreibe(QStringLiteral("programm/7.EMI"), "Hallo\nzweite Zeile");
    ordner.schreibe(QStringLiteral("programm/7.EMA"), "/daten/a.txt\r\n");

    ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));
    ASSERT_TRUE(liste.TaskAnhaengen(ta_Verarbeitung));
    t_ParameterListe::TaskZeiger email;
    ASSERT_TRUE(liste.TaskLesen(1, email));
    email->Art = ta_EMail;
    email->Nummer = 7;
    // EmpfaengerSetzen stores the recipient in the Programmdatei field, as checked on the copy.
    EmpfaengerSetzen(*email, QStringLiteral("a@b.de"));
    email->Timeout = 20;
    liste.Geaendert = false;

    ASSERT_TRUE(liste.TaskDuplizieren(1));
    EXPECT_TRUE(liste.Geaendert);
    ASSERT_EQ(liste.TaskAnzahl(), 3);
    t_ParameterListe::TaskZeiger kopie, dritte;
    ASSERT_TRUE(liste.TaskLesen(2, kopie));
    ASSERT_TRUE(liste.TaskLesen(3, dritte));
    EXPECT_NE(kopie, email);
    EXPECT_EQ(kopie->Nummer, 13);
    EXPECT_EQ(kopie->Programmdatei, QStringLiteral("a@b.de"));
    EXPECT_EQ(kopie->Timeout, 20);
    EXPECT_EQ(dritte->Art, ta_Verarbeitung);
    // The .EMI text is copied with its line ends turned into CRLF and a final CRLF added; the .EMA
    // file already has CRLF and is copied unchanged.
    EXPECT_EQ(DateiInhalt(ordner.programm() + QStringLiteral("/13.EMI")), QByteArray("Hallo\r\nzweite Zeile\r\n"));
    EXPECT_EQ(DateiInhalt(ordner.programm() + QStringLiteral("/13.EMA")), QByteArray("/daten/a.txt\r\n"));
    EXPECT_EQ(store.readInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0), 13);

    // Another kind is copied block for block; a source without files copies none.
    ASSERT_TRUE(liste.TaskDuplizieren(3));
    t_ParameterListe::TaskZeiger vierte;
    ASSERT_TRUE(liste.TaskLesen(4, vierte));
    EXPECT_EQ(vierte->Parameter, dritte->Parameter);
    // A non-e-mail duplicate has equal parameters and packed main block, and the counter stays at
    // 13.
    EXPECT_EQ(vierte->Hauptblock().Packen(), dritte->Hauptblock().Packen());
    EXPECT_EQ(store.readInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0), 13);
}

TEST_F(ParameterListeTest, DamagedFilesNeverCrashTheReader)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(liste.TaskAnhaengen(static_cast<quint8>(2 * i)));
    ASSERT_TRUE(liste.ListeSchreiben(pfad()));
    const QByteArray gut = DateiInhalt(pfad());
    // Offsets that matter most: header, count, flags, kind and the length bytes.
    const QList<int> heikel = {0, 1, 20, 81, 82, 83, 83 + 770, 83 + 771, 83 + 1336, 83 + 1336 + 770};

    // A fixed seed makes the 300 rounds the same in every run.
    QRandomGenerator zufall(4711);
    for (int runde = 0; runde < 300; ++runde) {
        QByteArray d = gut;
        const int aenderungen = 1 + zufall.bounded(4);
        for (int k = 0; k < aenderungen; ++k) {
            // Half the changes hit the sensitive offsets, the rest any byte; a quarter of the
            // rounds also cut the file short.
            const int stelle = zufall.bounded(2) ? heikel[zufall.bounded(heikel.size())] : zufall.bounded(d.size());
            d[stelle] = static_cast<char>(zufall.bounded(256));
        }
        if (zufall.bounded(4) == 0)
            d.truncate(zufall.bounded(d.size()));
        ordner.schreibe(QStringLiteral("F.TLI"), d);

        // A silent read asks nothing, so each round only checks the outcome.
        const bool ok = liste.ListeLesen(pfad(QStringLiteral("F.TLI")), true);
        // The count from bytes 81 and 82; -1 for a file shorter than 83 bytes, so such a file has
        // to fail.
        const int anzahl = d.size() >= 83 ? static_cast<quint8>(d[81]) | (static_cast<quint8>(d[82]) << 8) : -1;
        if (ok)
            EXPECT_EQ(liste.TaskAnzahl(), anzahl) << "round " << runde;
        else
            EXPECT_EQ(liste.TaskAnzahl(), 0) << "round " << runde;
    }
}

TEST_F(ParameterListeTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const QString pipe = pfad(QStringLiteral("pipe.TLI"));
    // A named pipe without a writer, a link to an endless device and a directory: reading any of
    // them could block or never end, so each must be refused within a second.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pfad(QStringLiteral("null.TLI"))));
    ASSERT_TRUE(QDir().mkdir(pfad(QStringLiteral("ordner.TLI"))));
    for (const char *name : {"pipe.TLI", "null.TLI", "ordner.TLI"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(liste.TaskAnhaengen(ta_Programm));
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_EQ(liste.DateiLaden(pfad(QLatin1String(name))), t_ParameterListe::LeseFehler);
        EXPECT_LT(uhr.elapsed(), 1000);
        // A refused file also leaves the list empty.
        EXPECT_EQ(liste.TaskAnzahl(), 0);
    }
}

TEST_F(ParameterListeTest, AListReadAndWrittenAgainIsUnchangedByteForByte)
{
    // Bytes in every reserved area of every kind, and in the extension's reserved bytes.
    const auto reserviert = [](Satz s, int von, int bis) {
        for (int i = von; i < bis; ++i)
            s.u8(i, 0x40 + (i % 50));
        for (int i = 1086; i < 1336; ++i)
            s.u8(i, 0x80 + (i % 100));
        return s;
    };
    // One record per kind, each with the reserved range behind its own fields, so every such byte
    // must pass through read and write unchanged.
    const QList<QByteArray> saetze = {
        reserviert(Satz().u8(0, 3).text(1, "-p").u8(770, ta_Programm).text(771, "/opt/tool"), 1027, 1076)
            .i32(1076, 0).b,
        reserviert(Satz().u8(0, 2).u8(770, ta_Datenabruf).u8(771, 5), 772, 1076).b,
        reserviert(Satz().u8(0, 2).u8(770, ta_Lumivar).u8(771, 4).text(772, "01.02.2027").u8(815, 2), 817, 818)
            .u16(818, 0xFFFF).text(820, "aus.csv").i32(1076, 2).u16(1084, 7).b,
        reserviert(Satz().u8(0, 2).u8(770, ta_Internet), 771, 1076).b,
        reserviert(Satz().u8(0, 3).u8(770, ta_Verarbeitung), 771, 1076).b,
        reserviert(Satz().u8(0, 2).u8(770, ta_EMail).text(771, "a@example.org"), 1027, 1076).i32(1076, 13).b,
        reserviert(Satz().u8(0, 2).u8(770, ta_Abfrage).u8(771, 5), 817, 818).b,
    };
    const QByteArray datei = Datei(EigenerKopf(), int(saetze.size()), saetze);
    ordner.schreibe(QStringLiteral("L.TLI"), datei);

    // DateiLaden reads without any operator question.
    ASSERT_EQ(liste.DateiLaden(pfad()), t_ParameterListe::Ok);
    ASSERT_TRUE(liste.ListeSchreiben(pfad(QStringLiteral("neu.TLI"))));

    EXPECT_EQ(DateiInhalt(pfad(QStringLiteral("neu.TLI"))), datei);
}
