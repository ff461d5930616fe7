#include "Protokoll.h"
#include "PtkDatei.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace {

struct Log {
    int max = -1, anzahl = -1, naechste = -1;
    QStringList zeilen; // oldest first
};

// Reads a log file from the byte layout alone: counters at 81, 83 and 85 (16-bit
// little-endian), slots of 133 bytes from 87, the oldest in slot naechste - 1 once the
// ring is full.
Log unabhaengigLesen(const QString &pfad)
{
    QFile f(pfad);
    Log log;
    if (!f.open(QIODevice::ReadOnly))
        return log;
    const QByteArray b = f.readAll();
    const auto wort = [&](int at) { return quint8(b[at]) | (quint8(b[at + 1]) << 8); };
    if (b.size() < 87)
        return log;
    log.max = wort(81);
    log.anzahl = wort(83);
    log.naechste = wort(85);
    for (int i = 0; i < log.anzahl; ++i) {
        const int s = (log.naechste - 1 + i) % log.anzahl;
        const int at = 87 + 133 * s;
        if (at + 133 > b.size())
            break;
        log.zeilen.append(QString::fromLatin1(b.mid(at + 1, quint8(b[at]))));
    }
    return log;
}

QStringList lesenUeberDieSchnittstelle()
{
    QStringList zeilen;
    ProtokollModus(true);
    const quint16 n = ProtokollAnzahl();
    for (quint16 i = 1; i <= n; ++i) {
        QString z;
        if (!ProtokollLesen(i, z))
            break;
        zeilen.append(z);
    }
    ProtokollSchliessen();
    return zeilen;
}

QStringList nummern(const char *praefix, int von, int bis)
{
    QStringList out;
    for (int i = von; i <= bis; ++i)
        out.append(QString::fromLatin1(praefix) + QString::number(i));
    return out;
}

// The tests name the log; the name is put back at the end.
class ProtokollTest : public UmgebungTest {
protected:
    AmEnde protokollName{[alt = ProtokollName()] { ProtokollNameSetzen(alt); }};
};

} // namespace

TEST_F(ProtokollTest, ProtokollZeileCreatesTheLogInTheWindowsFolder)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    EXPECT_EQ(ProtokollDatei(), ordner.windows() + QStringLiteral("/MARVIK.PTK"));
    ProtokollZeile(QStringLiteral("16.12.2026 12:00:00 Start der Taskliste"));
    EXPECT_FALSE(ProtokollAktiv());
    EXPECT_EQ(QFile(ProtokollDatei()).size(), 220);
    const Log log = unabhaengigLesen(ProtokollDatei());
    EXPECT_EQ(log.max, 200);
    EXPECT_EQ(log.anzahl, 1);
    EXPECT_EQ(log.naechste, 1);
    EXPECT_EQ(log.zeilen, QStringList{QStringLiteral("16.12.2026 12:00:00 Start der Taskliste")});
}

// Text from peers reaches the log (a mail server's answer, a task's parameters, a
// message of a run without operator): the file holds no control character, each stands
// escaped in the line, and the line keeps its 132 characters without an escape cut in
// half. The record format stays as it is.
TEST_F(ProtokollTest, ControlCharactersFromPeersAreWrittenEscaped)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    const struct {
        QByteArray text;  // as a peer sent it
        QByteArray zeile; // as the file holds it
    } kFaelle[] = {
        {QByteArray("554 b\0se\x1b[2J\r\n", 14), "554 b<00>se<1B>[2J<0D><0A>"},
        {"Fehler: \x01\x7f"
         "Ende",
         "Fehler: <01><7F>Ende"},
        {"Programm: /bin/x\rParameter: a b", "Programm: /bin/x<0D>Parameter: a b"},
        {QByteArray(129, 'x') + "\r", QByteArray(129, 'x')},
        {QByteArray(128, 'x') + "\ry", QByteArray(128, 'x') + "<0D>"},
    };
    for (const auto &f : kFaelle)
        ProtokollZeile(QString::fromLatin1(f.text));
    QFile datei(ProtokollDatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray alles = datei.readAll();
    // Every slot: a length byte, then the text; what follows a line's text is zero.
    for (int i = 0; i < int(std::size(kFaelle)); ++i) {
        const QByteArray slot = alles.mid(87 + 133 * i, 133);
        ASSERT_EQ(slot.size(), 133);
        const QByteArray zeile = slot.mid(1, quint8(slot[0]));
        EXPECT_EQ(zeile, kFaelle[i].zeile);
        EXPECT_TRUE(std::none_of(zeile.begin(), zeile.end(), [](char c) { return quint8(c) < 0x20 || c == 0x7f; }));
    }
    EXPECT_EQ(unabhaengigLesen(ProtokollDatei()).anzahl, int(std::size(kFaelle)));
}

TEST_F(ProtokollTest, ProtokollNameIsCutToEightCharacters)
{
    ProtokollNameSetzen(QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(ProtokollName(), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(ProtokollDatei(), ordner.windows() + QStringLiteral("/ABCDEFGH.PTK"));
    ProtokollZeile(QStringLiteral("x"));
    QFile f(ProtokollDatei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(40), QByteArray("\x3e ABCDEFGH Version 4.82 Protokolldatei\x1a "));
}

TEST_F(ProtokollTest, ProtokollReadsBackThroughTheFrontEndAndAnIndependentReader)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    for (int i = 1; i <= 205; ++i)
        ProtokollZeile(QStringLiteral("Zeile ") + QString::number(i));
    const Log log = unabhaengigLesen(ProtokollDatei());
    EXPECT_EQ(log.anzahl, 200);
    EXPECT_EQ(log.naechste, 6);
    EXPECT_EQ(log.zeilen, nummern("Zeile ", 6, 205));
    EXPECT_EQ(lesenUeberDieSchnittstelle(), nummern("Zeile ", 6, 205));
    EXPECT_FALSE(ProtokollAktiv());
}

TEST_F(ProtokollTest, ProtokollModeStates)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    ProtokollModus(true);
    EXPECT_TRUE(ProtokollAktiv());
    EXPECT_TRUE(ProtokollOffen());
    ProtokollSchreiben(QStringLiteral("eins"));
    // Switching on again closes and reopens: the line is in the file by then.
    ProtokollModus(true);
    EXPECT_TRUE(ProtokollOffen());
    EXPECT_EQ(ProtokollAnzahl(), 1);
    ProtokollModus(false);
    EXPECT_FALSE(ProtokollAktiv());
    EXPECT_FALSE(ProtokollOffen());
    // Without log mode a text is dropped.
    ProtokollSchreiben(QStringLiteral("weg"));
    EXPECT_EQ(unabhaengigLesen(ProtokollDatei()).zeilen, QStringList{QStringLiteral("eins")});

    // A log that cannot be opened drops its lines quietly.
    ProtokollNameSetzen(QStringLiteral("nix/MARVIK"));
    ProtokollModus(true);
    EXPECT_TRUE(ProtokollAktiv());
    EXPECT_FALSE(ProtokollOffen());
    ProtokollSchreiben(QStringLiteral("weg"));
    ProtokollSchliessen();
    EXPECT_FALSE(ProtokollAktiv());
    EXPECT_FALSE(ProtokollOffen());
}

TEST_F(ProtokollTest, ProtokollRecoversAfterAFailingWrite)
{
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    ProtokollZeile(QStringLiteral("vorher"));

    // A file size limit at the current size makes the next line's write fail, even for
    // root.
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = alt;
    grenze.rlim_cur = 220;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    ProtokollModus(true);
    EXPECT_TRUE(ProtokollOffen());
    ProtokollSchreiben(QStringLiteral("scheitert"));
    EXPECT_FALSE(ProtokollOffen());
    ProtokollSchreiben(QStringLiteral("fallengelassen"));
    ProtokollModus(false);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &alt), 0);
    std::signal(SIGXFSZ, altesSignal);

    EXPECT_FALSE(ProtokollAktiv());
    ProtokollZeile(QStringLiteral("nachher"));
    EXPECT_EQ(unabhaengigLesen(ProtokollDatei()).zeilen,
              (QStringList{QStringLiteral("vorher"), QStringLiteral("nachher")}));
}

TEST_F(ProtokollTest, ProtokollTwoProcessesWritingAtOnceLoseNoLine)
{
    // Once in the log of 200 lines that the program creates, once in a log with room for
    // every line, where any line lost between the two writers shows.
    const struct {
        quint16 kapazitaet; // 0: created by the writers
        int zeilen;
    } kFaelle[] = {{0, 200}, {1200, 1000}};
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/ptk_schreiber");
    const QString pfad = ordner.windows() + QStringLiteral("/MARVIK.PTK");
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.kapazitaet);
        QFile::remove(pfad);
        if (f.kapazitaet != 0) {
            t_PtkDatei ptk;
            ptk.Init(pfad, f.kapazitaet);
            ASSERT_EQ(ptk.Oeffnen(), 0);
            ASSERT_EQ(ptk.Schliessen(), 0);
        }
        QProcess a;
        QProcess b;
        a.start(programm, {QStringLiteral("MARVIK"), QStringLiteral("A"), QStringLiteral("500")});
        b.start(programm, {QStringLiteral("MARVIK"), QStringLiteral("B"), QStringLiteral("500")});
        ASSERT_TRUE(a.waitForStarted());
        ASSERT_TRUE(b.waitForStarted());
        a.write("los\n");
        b.write("los\n");
        ASSERT_TRUE(a.waitForBytesWritten());
        ASSERT_TRUE(b.waitForBytesWritten());
        ASSERT_TRUE(a.waitForFinished(60000));
        ASSERT_TRUE(b.waitForFinished(60000));
        ASSERT_EQ(a.exitCode(), 0);
        ASSERT_EQ(b.exitCode(), 0);

        const Log log = unabhaengigLesen(pfad);
        const int kapazitaet = f.kapazitaet != 0 ? f.kapazitaet : 200;
        EXPECT_EQ(QFile(pfad).size(), 87 + 133 * f.zeilen);
        ASSERT_EQ(log.max, kapazitaet);
        ASSERT_EQ(log.anzahl, f.zeilen);
        ASSERT_GE(log.naechste, 1);
        ASSERT_LE(log.naechste, kapazitaet);

        // Without a lost line the log holds the last lines written, so of each writer
        // the tail of its lines, in order, ending with its last.
        QStringList vonA;
        QStringList vonB;
        for (const QString &z : log.zeilen)
            (z.startsWith(u'A') ? vonA : vonB).append(z);
        EXPECT_EQ(vonA.size() + vonB.size(), f.zeilen);
        EXPECT_EQ(vonA.join(u' ').toStdString(), nummern("A", 500 - vonA.size(), 499).join(u' ').toStdString());
        EXPECT_EQ(vonB.join(u' ').toStdString(), nummern("B", 500 - vonB.size(), 499).join(u' ').toStdString());
    }
}
