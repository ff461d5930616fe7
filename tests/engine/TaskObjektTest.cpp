/*
 * Tests the free functions that preset and change t_TaskObjekt, and the byte form of
 * t_TaskHauptblock. The fixture points the global Konfiguration at a local t_KonfigSatz for each
 * test and clears it afterwards, and a FakeClock fixes 15 March 2027 so that date presets are
 * known. E-mail task numbers come from the integer "intrawkey" in section "Einstellungen" of the
 * store file beside the program, which each initialisation reads, raises and writes back.
 */
#include "TaskObjekt.h"

#include "BedienerAufzeichnung.h"
#include "Environment.h"
#include "FakeClock.h"
#include "Fehler.h"
#include "IniFile.h"
#include "KonfigSatz.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class TaskObjektTest : public UmgebungTest {
protected:
    // Konfiguration must be reset in TearDown because satz is destroyed with the fixture.
    void SetUp() override { Konfiguration = &satz; }
    void TearDown() override { Konfiguration = nullptr; }

    // The settings store of the e-mail numbers: program folder + program name, no extension.
    [[nodiscard]] IniFile store() const { return IniFile(ordner.programm() + QStringLiteral("/Dorvant")); }

    t_KonfigSatz satz;
    FakeClock uhr{QDateTime(QDate(2027, 3, 15), QTime(9, 30))};
};

} // namespace

TEST_F(TaskObjektTest, PresetsByKind)
{
    satz.ProgrammPfade.LOGPATH = QStringLiteral("/var/log/quessa/");
    const QString p = ordner.programm() + u'/';

    // Kind 1 becomes 4, kinds 8 and 255 become 0 with flags 0, and kind 5 gets a fixed parameter
    // text built from the given log path.
    struct {
        quint8 art;
        quint8 artDanach;
        quint8 flags;
        QString parameter;
    } const kCases[] = {
        {0, 0, 1, {}},
        {1, 4, 1, p + QStringLiteral("Para/STANDARD.VPA")},
        {2, 2, 1, p + QStringLiteral("Para/STANDARD.VPA")},
        {3, 3, 1, p + QStringLiteral("Para/STANDARD.VPA")},
        {4, 4, 1, p + QStringLiteral("Para/STANDARD.VPA")},
        {5, 5, 1,
         QStringLiteral("LOGFILE=/var/log/quessa/MIRTONEL.LOG\r\nPROCTYPE=A\r\nPROC_OF=2D\r\n"
                        "PROCONLYUNPROCESSED=1\r\n")},
        {6, 6, 1, {}},
        {7, 7, 1, p + QStringLiteral("Para/STANDARD.VPA")},
        {8, 0, 0, {}},
        {255, 0, 0, {}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.art);
        t_TaskObjekt task;
        TaskNachArtVorbelegen(task, c.art, QStringLiteral("/var/log/quessa/"));
        EXPECT_EQ(task.Art, c.artDanach);
        EXPECT_EQ(task.Flags, c.flags);
        EXPECT_EQ(task.Parameter, c.parameter);

        // Kinds 4 and 7 are checked for the display presets: a range covering the whole current
        // year, the output file STANDARD.XLS, and Nummer and TageAnzahl of 2.
        const bool anzeige = c.artDanach == 4 || c.artDanach == 7;
        if (anzeige) {
            // The new display task of 15 March 2027.
            EXPECT_EQ(task.Zeitraum.Code, 1);
            EXPECT_EQ(task.Zeitraum.Von, QStringLiteral("01.01.2027"));
            EXPECT_EQ(task.Zeitraum.Bis, QStringLiteral("31.12.2027"));
            EXPECT_EQ(task.Inhalt, 0);
            EXPECT_EQ(task.Ausgabe.Typ, 0);
            EXPECT_EQ(task.Ausgabe.Drucker, 0);
            EXPECT_EQ(task.Ausgabe.Ausgabedatei, p + QStringLiteral("STANDARD.XLS"));
        }
        // Nummer is 1 only for kind 6, apart from the display kinds, and AbrufNummer is 1 only for
        // kind 2.
        EXPECT_EQ(task.Nummer, anzeige ? 2 : c.artDanach == 6 ? 1 : 0);
        EXPECT_EQ(task.TageAnzahl, anzeige ? 2 : 0);
        EXPECT_EQ(task.AbrufNummer, c.artDanach == 2 ? 1 : 0);
    }
}

TEST_F(TaskObjektTest, EMailNumbersFollowTheStoreAndSkipNumbersInUse)
{
    // The store starts at 12. Each initialisation takes the next number and writes it back, so a
    // gets 13, b gets 14, and the store holds 14.
    ASSERT_TRUE(store().writeInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 12));
    t_TaskObjekt a;
    t_TaskObjekt b;
    EMailTaskInitialisieren(a);
    EMailTaskInitialisieren(b);
    EXPECT_EQ(a.Nummer, 13);
    EXPECT_EQ(b.Nummer, 14);
    EXPECT_EQ(store().readInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0), 14);

    // Files of numbers 15 and 16 exist already (an older store, a restored backup): they
    // belong to other tasks.
    ordner.schreibe(QStringLiteral("programm/15.EMI"), "alt");
    ordner.schreibe(QStringLiteral("programm/16.EMA"), "alt");
    t_TaskObjekt c;
    EMailTaskInitialisieren(c);
    EXPECT_EQ(c.Nummer, 17);
    EXPECT_EQ(store().readInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0), 17);
}

// The number store cannot be written anywhere (the file next to the program, the
// registry and the temporary folder all refuse it, as a full disk would): with no store
// to write to, the number counts from nothing, is given out all the same, and the
// failure is a ring log line and a message.
TEST_F(TaskObjektTest, AnEMailNumberThatCannotBeStoredIsLoggedAndShown)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    ASSERT_TRUE(store().writeInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 12));
    // The registry file and a temporary store holding 40 are created first so that setPermissions
    // has files to make read-only.
    const QString registry = ordner.schreibe(QStringLiteral("config/Marvik/registry.ini"), {});
    const QString temp = platform::privateTempFolder() + QStringLiteral("/Dorvant");
    ASSERT_TRUE(
        IniFile(temp).writeString(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), QStringLiteral("40")));
    for (const QString &datei : {store().fileName(), registry, temp})
        ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner));

    t_BedienerAufzeichnung bediener;
    t_TaskObjekt task;
    EMailTaskInitialisieren(task);
    // Neither 12 nor 40 is used. The store keeps 12, so the failed write changed nothing.
    EXPECT_EQ(task.Nummer, 1);
    EXPECT_EQ(store().readInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0), 12);
    // The log line names the store by its bare name, while the operator message, shown with the
    // error symbol, gives the full file name.
    EXPECT_EQ(
        ProtokollZeilen().filter(QStringLiteral("Fehler beim Schreiben")),
        QStringList{QStringLiteral("Fehler beim Schreiben der Einstellungen [Einstellungen] in Dorvant aufgetreten.")});
    ASSERT_EQ(bediener.eintraege.size(), 1);
    EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Fehler);
    EXPECT_EQ(bediener.eintraege[0].nachricht.text,
              QStringLiteral("Fehler beim Schreiben der Einstellungen [Einstellungen] in ") + store().fileName()
                  + QStringLiteral(" aufgetreten."));
}

TEST_F(TaskObjektTest, EMailNumberOverflowIsAnError)
{
    // 2147483647 is the largest qint32, so raising it would overflow; the function throws instead
    // of giving out a number.
    ASSERT_TRUE(store().writeInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 2147483647));
    t_TaskObjekt task;
    EXPECT_THROW(EMailTaskInitialisieren(task), EFehler);
}

TEST_F(TaskObjektTest, SettersCutTextsAndCheckThePrinterNumber)
{
    t_TaskObjekt task;
    AnzeigeTaskInitialisieren(task);
    // With the first argument true, Flags 3 becomes 1 and the 300-character text is cut to 255. A
    // later call with false sets Flags to 0.
    task.Flags = 3;
    BeschreibungSetzen(task, true, QString(300, u'p'), true, QStringLiteral("Std"), QStringLiteral("Frei"));
    EXPECT_EQ(task.Flags, 1);
    EXPECT_EQ(task.Parameter, QString(255, u'p'));
    EXPECT_TRUE(task.Beschreibung.Freitext);
    BeschreibungSetzen(task, false, {}, false, {}, {});
    EXPECT_EQ(task.Flags, 0);

    // Von is cut to 20 characters, "01.02.2027 und mehr ", and -32768 is accepted as a printer
    // number.
    AnzeigeTaskSetzen(task, 4, QStringLiteral("01.02.2027 und mehr als zwanzig"), QStringLiteral("28.02.2027"), 3,
                      1, 5, 3, -32768, QStringLiteral("aus.csv"));
    EXPECT_EQ(task.Zeitraum.Code, 4);
    EXPECT_EQ(task.Zeitraum.Von, QStringLiteral("01.02.2027 und mehr "));
    EXPECT_EQ(task.Inhalt, 3);
    EXPECT_EQ(task.Nummer, 1);
    EXPECT_EQ(task.Ausgabe.Drucker, -32768);

    // 32768 and -32769 lie just outside the 16-bit signed range. Both setters throw, and
    // AnzeigeTaskSetzen then leaves the task as it was.
    for (const qint32 drucker : {32768, -32769}) {
        EXPECT_THROW(AnzeigeTaskSetzen(task, 2, {}, {}, 0, 0, 1, 0, drucker, QStringLiteral("x")), EFehler);
        EXPECT_EQ(task.Zeitraum.Code, 4) << "nothing is stored";
        EXPECT_THROW(AusgabeSetzen(task.Ausgabe, 1, 0, drucker, {}), EFehler);
    }
    AusgabeSetzen(task.Ausgabe, 1, 0, 32767, {});
    EXPECT_EQ(task.Ausgabe.Drucker, 32767);
}

TEST(TaskBlock, ShortStringSlackIsWrittenAsZeroAndReservedBytesAsRead)
{
    // A block read from a file whose slack and reserved bytes hold remains of old values.
    QByteArray roh(t_TaskHauptblock::Groesse, '\xAA');
    roh[0] = 1;
    roh[1] = 2; // Parameter "ab"
    roh[2] = 'a';
    roh[3] = 'b';
    roh[257] = 0;
    roh[258] = 0;
    roh[514] = 0;
    roh[770] = 0;   // kind 0
    roh[771] = 1;   // Programmdatei "x"
    roh[772] = 'x';
    t_TaskHauptblock block;
    ASSERT_TRUE(block.Entpacken(roh));
    EXPECT_EQ(block.Parameter, QStringLiteral("ab"));
    EXPECT_EQ(block.Programmdatei, QStringLiteral("x"));

    // The expected block is all zeros except the two strings and the 49 reserved bytes from 1027,
    // which keep 0xAA as read. The slack after "ab" and "x" becomes zero.
    QByteArray erwartet(t_TaskHauptblock::Groesse, '\0');
    erwartet[0] = 1;
    erwartet[1] = 2;
    erwartet[2] = 'a';
    erwartet[3] = 'b';
    erwartet[771] = 1;
    erwartet[772] = 'x';
    // The reserved bytes behind the program file of kind 0.
    erwartet.replace(1027, 49, QByteArray(49, '\xAA'));
    EXPECT_EQ(block.Packen(), erwartet);

    // A 100-byte input is rejected, and the values unpacked earlier stay.
    EXPECT_FALSE(block.Entpacken(roh.left(100)));
    EXPECT_EQ(block.Parameter, QStringLiteral("ab")) << "a short block changes nothing";
}
