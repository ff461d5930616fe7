/*
 * Tests for ExpandAttachments and SendMail. The first group uses the AnhangTest folder, whose file
 * ages are measured against a fixed fake clock, to check how attachment masks and ";[H…]" age
 * filters expand. The rest check how SendMail picks a sender by SendVia and reports through
 * OnStatus or by throwing EFehler. They also check that the caller's event loop keeps running
 * during a send, that EmailAbbrechen cuts off a send already under way, and that a long body
 * arrives whole.
 */
#include "DV_SendMail.h"

#include "EmailStatus.h"
#include "EnvGuard.h"
#include "FakeAutomatisierung.h"
#include "FakeClock.h"
#include "Fehler.h"
#include "MailTestHilfe.h"
#include "Prozesse.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A folder of files with set ages against a clock standing at 16.12.2026 12:00.
class AnhangTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        // Every file is written below "anh", so d in the tests below points at this folder.
        dir = ordner.wurzel() + QStringLiteral("/anh");
        const struct {
            const char *name;
            // The age in minutes before the clock's 12:00. For example, b.txt at 179 falls just
            // inside three hours, and c.CSV at 181 falls just outside.
            int alterMinuten;
        } kDateien[] = {
            {"a.txt", 60}, {"b.txt", 179}, {"c.CSV", 181}, {".versteckt.txt", 30}, {"ohne", 10}, {"x[1].log", 10},
        };
        for (const auto &d : kDateien) {
            const QString pfad = ordner.schreibe(QStringLiteral("anh/") + QLatin1String(d.name), "inhalt");
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Sets the modification time to the clock minus the age, e.g. 60 minutes gives 11:00.
            // The age filters are measured against this time.
            ASSERT_TRUE(f.setFileTime(uhr.now().addSecs(-60 * d.alterMinuten), QFileDevice::FileModificationTime));
        }
        // A folder whose name matches *.txt, so the mask cases show that folders are skipped.
        ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/unter.txt")));
    }

    QString dir;
    FakeClock uhr{QDateTime(QDate(2026, 12, 16), QTime(12, 0))};
};

} // namespace

TEST_F(AnhangTest, ExpandAttachmentsKeepsPlainEntriesAndExpandsMasksToFiles)
{
    const QString d = dir + u'/';
    // An entry of 300 characters, used to show that plain entries are cut to their first 255.
    const QString lang(300, u'q');
    struct {
        const char *name;
        QStringList eintraege;
        QStringList erwartet;
    } const kCases[] = {
        {"plain entries stay as given, not tested, case kept",
         {QStringLiteral("/fehlt/Report.PDF"), QString(), d + QStringLiteral("?.txt")},
         {QStringLiteral("/fehlt/Report.PDF"), QString(), d + QStringLiteral("?.txt")}},
        {"plain entries are cut to 255", {lang}, {lang.left(255)}},
        {"* adds files, hidden ones too, never folders, sorted by name",
         {d + QStringLiteral("*.txt")},
         {d + QStringLiteral(".versteckt.txt"), d + QStringLiteral("a.txt"), d + QStringLiteral("b.txt")}},
        {"a lone * adds every file and no . or ..",
         {d + QStringLiteral("*")},
         {d + QStringLiteral(".versteckt.txt"), d + QStringLiteral("a.txt"), d + QStringLiteral("b.txt"),
          d + QStringLiteral("c.CSV"), d + QStringLiteral("ohne"), d + QStringLiteral("x[1].log")}},
        {"*.* also matches names without extension",
         {d + QStringLiteral("o*.*")}, {d + QStringLiteral("ohne")}},
        {"letters match without regard to case", {d + QStringLiteral("*.csv")}, {d + QStringLiteral("c.CSV")}},
        {"brackets are plain characters", {d + QStringLiteral("x[1]*")}, {d + QStringLiteral("x[1].log")}},
        {";[H2] keeps files of the last two hours",
         {d + QStringLiteral("*.txt;[H2]")}, {d + QStringLiteral(".versteckt.txt"), d + QStringLiteral("a.txt")}},
        {";[H3] with a closing bracket and a lower-case h",
         {d + QStringLiteral("*;[h3]")},
         {d + QStringLiteral(".versteckt.txt"), d + QStringLiteral("a.txt"), d + QStringLiteral("b.txt"),
          d + QStringLiteral("ohne"), d + QStringLiteral("x[1].log")}},
        {"a single file with an age filter", {d + QStringLiteral("a.txt;[H2]")}, {d + QStringLiteral("a.txt")}},
        {"a single file too old", {d + QStringLiteral("b.txt;[H2]")}, {}},
        {"a missing file with an age filter", {d + QStringLiteral("fehlt.txt;[H2]")}, {}},
        {"? is a wildcard in a mask", {d + QStringLiteral("?.txt;[H0]")},
         {d + QStringLiteral("a.txt"), d + QStringLiteral("b.txt")}},
        {";[H without digits means no limit", {d + QStringLiteral("c*;[H]")}, {d + QStringLiteral("c.CSV")}},
        {"a folder that does not exist adds nothing", {d + QStringLiteral("fehlt/*")}, {}},
        {"entries keep their order",
         {QStringLiteral("/z"), d + QStringLiteral("c*"), QString(), d + QStringLiteral("a*")},
         {QStringLiteral("/z"), d + QStringLiteral("c.CSV"), QString(), d + QStringLiteral("a.txt")}},
    };
    // Each case works on its own copy, because ExpandAttachments changes the list in place.
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        QStringList liste = c.eintraege;
        ExpandAttachments(liste);
        EXPECT_EQ(liste, c.erwartet);
    }
}

// The hour count after "[H" must fit in a signed 32-bit int. 2147483647 is the largest value that
// fits; one more overflows.
TEST_F(AnhangTest, AnHourCountBeyond32BitsFailsTheWholeSendingBeforeAnySender)
{
    struct {
        const char *stunden;
        bool ueberlauf;
    } const kCases[] = {
        {"2147483647]", false},
        {"2147483648]", true},
        {"9999999999]", true},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.stunden);
        t_FakeAutomatisierung outlook;
        TEmailSettings s;
        s.SendVia = 0;
        t_StatusAufzeichnung status(s);
        // The closing bracket comes from the case string, so the whole entry reads e.g.
        // "/a.txt;[H2147483648]".
        QStringList liste{dir + QStringLiteral("/a.txt;[H") + QLatin1String(c.stunden)};
        if (c.ueberlauf) {
            // The overflow must throw before anything is reported, and before the fake automation
            // object logs any call.
            EXPECT_THROW(SendMail(s, QStringLiteral("a@example.org"), {}, {}, &liste), EFehler);
            EXPECT_TRUE(status.texte.isEmpty());
            EXPECT_TRUE(outlook.protokoll.isEmpty());
        } else {
            EXPECT_EQ(SendMail(s, QStringLiteral("a@example.org"), {}, {}, &liste), 0);
            // With the largest valid count, a.txt (60 minutes old) is kept and the filter suffix
            // is removed.
            EXPECT_EQ(liste, QStringList{dir + QStringLiteral("/a.txt")});
        }
    }
}

TEST_F(AnhangTest, SendMailHandsTheExpandedListToTheSenderOfTheMethod)
{
    t_FakeAutomatisierung outlook;
    TEmailSettings s;
    s.SendVia = 0;
    // Starting from 5 shows that SendMail itself sets TextBase to 10000.
    s.TextBase = 5;
    QStringList liste{dir + QStringLiteral("/*.txt;[H2]"), QString()};

    EXPECT_EQ(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text"), &liste), 0);

    EXPECT_EQ(s.TextBase, 10000);
    // Only the hidden file (30 min) and a.txt (60 min) are within two hours. The empty entry stays
    // where it was.
    const QStringList erwartet{dir + QStringLiteral("/.versteckt.txt"), dir + QStringLiteral("/a.txt"), QString()};
    EXPECT_EQ(liste, erwartet);
    for (const QString &eintrag : erwartet)
        EXPECT_TRUE(outlook.protokoll.contains(QStringLiteral("Attachments.Add(%1,1,1,%1)").arg(eintrag)));
    EXPECT_TRUE(outlook.protokoll.contains(QStringLiteral("MailItem.Send()")));
}

using SendMailTest = UmgebungTest;

TEST_F(SendMailTest, SendMailDispatchesBySendVia)
{
    const t_StatusTexte texte;
    // Points the sendmail path at a file that does not exist, so that SendVia 2 fails.
    const EnvGuard keinSendmail("MARVIK_SENDMAIL", QFile::encodeName(ordner.wurzel() + QStringLiteral("/fehlt")));
    struct {
        qint32 sendVia;
        qint32 ergebnis;
        QList<int> nummern;
    } const kCases[] = {
        {1, 1, {201, 0, 100}},    // SMTP: no host
        {2, 1, {202, 0, 100, 5}}, // local mail system: no sendmail program
        {3, 1, {100}},            // no method: a failure like any other
        {-1, 1, {100}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.sendVia);
        TEmailSettings s;
        s.SendVia = c.sendVia;
        t_StatusAufzeichnung status(s);
        EXPECT_EQ(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text")), c.ergebnis);
        EXPECT_EQ(status.nummern(), c.nummern);
        // TextBase is set to 10000 whether the send succeeds or fails.
        EXPECT_EQ(s.TextBase, 10000);

        // Without a status callback the failure reaches the caller.
        s.OnStatus = nullptr;
        // The same failing call is repeated with no callback, so it must throw instead of
        // returning 1.
        EXPECT_THROW(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text")), EFehler);
    }
    TEmailSettings s;
    s.SendVia = 3;
    t_StatusAufzeichnung status(s);
    SendMail(s, QStringLiteral("a@example.org"), {}, {});
    // An unknown method is reported with its number in the error text.
    EXPECT_EQ(status.fehler(), QStringLiteral("Die Versandart 3 gibt es nicht."));
}

TEST_F(SendMailTest, SendMailRunsBesideTheEventLoopAndReportsOnTheCallersThread)
{
    const t_StatusTexte texte;
    const t_FristGuard frist(std::chrono::milliseconds(1500));
    // A server set to stay silent, so the SMTP send waits until it fails.
    t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/postfach"),
                            {{}, {}, {}, {}, t_SmtpTestServer::t_Schweigen::Immer});
    TEmailSettings s;
    s.SendVia = 1;
    s.Host = QStringLiteral("127.0.0.1");
    s.FromAddress = QStringLiteral("dorvant@example.org");
    QList<int> nummern;
    QList<QThread *> threads;
    s.OnStatus = [&](const QString &text) {
        threads.append(QThread::currentThread());
        // Turns each status text into a number: an error text becomes 100, and any other text is
        // read from its fourth character on, minus 10000. For example, a number 10201 read there
        // becomes 201.
        nummern.append(text.startsWith(QStringLiteral("Fehler: ")) ? 100 : text.mid(3).toInt() - 10000);
        return 0;
    };
    // The caller's timer goes on while the server keeps the sender waiting.
    int takte = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] { ++takte; });
    // A 50 ms timer on the caller's thread. It only fires if the event loop runs while SendMail
    // waits.
    takt.start(50);

    EXPECT_EQ(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text")), 1);

    // At least 10 ticks means the loop ran for about half a second or more during the send.
    EXPECT_GE(takte, 10);
    EXPECT_EQ(nummern, (QList<int>{201, 0, 100}));
    // All three callbacks must run on the thread that called SendMail, not on the sender's thread.
    EXPECT_EQ(threads, QList<QThread *>(3, QThread::currentThread()));

    // Without a callback the sender's failure is thrown again on the caller's thread.
    s.OnStatus = nullptr;
    EXPECT_THROW(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text")), EFehler);
}

// EmailAbbrechen (the program ends on a signal) ends a sending on its way at once, by
// either way of sending: the transfer to a server that never answers is cut off, and a
// sendmail that hangs is ended together with the child it started. The sending fails
// like any other; a sending that begins after it is not touched.
TEST_F(SendMailTest, EmailAbbrechenEndsASendingOnItsWayAtOnce)
{
    const t_StatusTexte texte;
    const t_FristGuard frist(std::chrono::seconds(30));
    const t_SmtpTestServer stumm(ordner.wurzel() + QStringLiteral("/stumm"),
                                 {{}, {}, {}, {}, t_SmtpTestServer::t_Schweigen::Immer});
    const QString prozesse = ordner.wurzel() + QStringLiteral("/prozesse");
    // The script starts a background sleep and writes its own process number and the child's to
    // the file. It then uses exec to become a sleep itself, so both process numbers stay valid
    // while it hangs.
    const QString haengt = ordner.schreibe(
        QStringLiteral("bin/haengt"),
        QStringLiteral("#!/bin/sh\nsleep 60 &\necho $$ $! > '%1'\nexec sleep 60\n").arg(prozesse).toUtf8());
    QFile::setPermissions(haengt, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const EnvGuard sendmail("MARVIK_SENDMAIL", QFile::encodeName(haengt));
    const struct {
        const char *name;
        qint32 sendVia;
        QList<int> nummern;
    } kFaelle[] = {
        {"SMTP to a server that never answers", 1, {201, 0, 100}},
        {"sendmail that hangs", 2, {202, 0, 1, 3, 100, 5}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        TEmailSettings s;
        s.SendVia = f.sendVia;
        s.Host = QStringLiteral("127.0.0.1");
        s.FromAddress = QStringLiteral("dorvant@example.org");
        t_StatusAufzeichnung status(s);
        // As the end on a signal does: asked again and again until the sending has ended,
        // from the moment the sending is on its way (the sendmail has written the numbers
        // of its processes), however long a busy machine takes to start it. The time
        // counts from the first request.
        QElapsedTimer uhr;
        QTimer abbrechen;
        QObject::connect(&abbrechen, &QTimer::timeout, [&] {
            if (!uhr.isValid()) {
                QFile gestartet(prozesse);
                // For sendmail, waits until the file ends with the newline that echo writes, so a
                // half-written file does not count as started.
                if (f.sendVia == 2 && !(gestartet.open(QIODevice::ReadOnly) && gestartet.readAll().endsWith('\n')))
                    return;
                // The time is measured from the first abort request, not from the start of the
                // send.
                uhr.start();
            }
            EmailAbbrechen();
        });
        abbrechen.start(100);

        EXPECT_EQ(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text")), 1);

        ASSERT_TRUE(uhr.isValid());
        // The abort must end the send within 1.5 s of the first request.
        EXPECT_LT(uhr.elapsed(), 1500);
        EXPECT_EQ(status.nummern(), f.nummern);
        EXPECT_EQ(status.fehler(), QStringLiteral("Der Versand wurde abgebrochen, das Programm wird beendet."));
    }
    // Only the sendmail case runs the script, so the file holds exactly the shell's number and its
    // child's.
    const QList<qint64> pids = ProzessNummernLesen(prozesse);
    ASSERT_EQ(pids.size(), 2);
    // Both processes must be gone once the send has ended.
    EXPECT_EQ(LebendeNachEnde(pids), QList<qint64>{});

    // A normal server. The send that follows shows that the earlier abort does not carry over to a
    // new send.
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/postfach"));
    TEmailSettings s;
    s.Host = QStringLiteral("127.0.0.1");
    s.FromAddress = QStringLiteral("dorvant@example.org");
    // SendVia is left unset, and the test expects this send to reach the server.
    EXPECT_EQ(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Danach"), QStringLiteral("Text")), 0);
    EXPECT_EQ(server.nachrichten().size(), 1);
}

// SendMail passes the body on whole: a body of 2000 characters in 20 lines reaches the
// server as it was given.
TEST_F(UmgebungTest, SendMailSendsALongBodyWhole)
{
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/postfach"));
    TEmailSettings s;
    s.SendVia = 1;
    s.Host = QStringLiteral("127.0.0.1");
    s.FromAddress = QStringLiteral("dorvant@example.org");
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QString(98, QChar(u'a' + i)) + QStringLiteral("\r\n");

    EXPECT_EQ(SendMail(s, QStringLiteral("a@example.org"), QStringLiteral("Lang"), text), 0);

    const QList<QJsonObject> mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 1);
    QString angekommen = mails[0][u"body"].toString();
    // Line ends are made the same on both sides, so only the text itself is compared.
    angekommen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString erwartet = text;
    erwartet.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(angekommen, erwartet);
    // 20 lines of 98 letters plus one LF each: 20 × 99 = 1980.
    EXPECT_EQ(angekommen.size(), 1980);
}
