/*
 * Runs SendMailMapi against a shell script that the MARVIK_SENDMAIL variable points to. The script
 * writes its arguments one per line to one file, copies its standard input into a .eml file and
 * exits with a chosen code. Each test can then check the command line, parse the delivered message
 * with MailAuswerten and compare the status numbers that t_StatusAufzeichnung collects from the
 * settings' status callback. SetUp gives every test a script that exits 0. A test that needs
 * another exit code, or no program at all, replaces it through sendmailSchreiben or
 * sendmailSetzen. In every failing case the number 100 appears among the collected numbers.
 */
#include "EMailMapi.h"

#include "Fehler.h"
#include "MailTestHilfe.h"
#include "Prozesse.h"
#include "TestUmgebung.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// A sendmail program that records its arguments and the message it reads, and ends
// with the exit code given when it is written.
class MapiTest : public UmgebungTest {
protected:
    // Runs before each test, so each one starts with a sendmail that accepts the message and exits
    // 0.
    void SetUp() override { sendmailSchreiben(0); }

    // The script's printf puts each argument on its own line, so the arguments -i, -- and a@x read
    // back as "-i\n--\na@x\n". Both file paths sit inside single quotes in the script, so they
    // must not contain a single quote themselves. exitCode lets a test make the mail system report
    // failure.
    void sendmailSchreiben(int exitCode)
    {
        const QString programm = ordner.schreibe(
            QStringLiteral("bin/sendmail"),
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\ncat > '%2'\nexit %3\n")
                .arg(argumente(), nachricht())
                .arg(exitCode)
                .toUtf8());
        // The execute bit is needed, because without it the path could not be started as a
        // program.
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sendmailSetzen(programm);
    }

    void sendmailSetzen(const QString &programm)
    {
        // The old guard restores the variable, so it goes before the new one sets it.
        sendmail.reset();
        sendmail = std::make_unique<EnvGuard>("MARVIK_SENDMAIL", QFile::encodeName(programm));
    }

    QString argumente() const { return ordner.wurzel() + QStringLiteral("/argumente"); }
    QString nachricht() const { return ordner.wurzel() + QStringLiteral("/nachricht.eml"); }

    // Returns an empty array when the file cannot be opened, so a missing file compares like an
    // empty one.
    QByteArray gelesen(const QString &pfad) const
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // TextBase is the base that status numbers are offset from when their texts are chosen.
    TEmailSettings settings() const
    {
        TEmailSettings s;
        s.TextBase = 10000;
        s.Host = QStringLiteral("spielt.keine.rolle");
        return s;
    }

    t_StatusTexte texte;
    // Owns the environment guard, and destroying or resetting it puts MARVIK_SENDMAIL back the way
    // it was.
    std::unique_ptr<EnvGuard> sendmail;
};

} // namespace

// The double dash ends sendmail's option parsing, so the second recipient, which begins with -oQ,
// is taken as an address and not as an option. The -i flag keeps the line holding a lone dot from
// ending the message, which is why the body reads back with that line intact. The attachment whose
// name starts with a dash must arrive under that name with its bytes unchanged.
TEST_F(MapiTest, TheMessageGoesToSendmailWithTheAddressesAfterDoubleDash)
{
    const QStringList anhaenge{ordner.schreibe(QStringLiteral("daten/a.csv"), "1;2\n"),
                               ordner.schreibe(QStringLiteral("daten/-b.txt"), "Text")};
    TEmailSettings s = settings();
    t_StatusAufzeichnung status(s);
    QStringList liste = anhaenge;

    EXPECT_EQ(SendMailMapi(s, QStringLiteral("anna@example.org; -oQ/tmp@example.org"), QStringLiteral("Prüfung"),
                           QStringLiteral("Hallo\n.\nEnde"), &liste),
              0);

    // Text 2 appears here because attachments were given. The recipient and timeout cases, which
    // have none, skip it.
    EXPECT_EQ(status.nummern(), (QList<int>{202, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(gelesen(argumente()), QByteArray("-i\n--\nanna@example.org\n-oQ/tmp@example.org\n"));
    const QJsonObject m = MailAuswerten(nachricht());
    EXPECT_TRUE(m[QLatin1String("defects")].toArray().isEmpty());
    EXPECT_EQ(m[QLatin1String("subject")].toString(), QStringLiteral("Prüfung"));
    EXPECT_EQ(m[QLatin1String("body")].toString(), QStringLiteral("Hallo\n.\nEnde"));
    const QJsonArray dateien = m[QLatin1String("attachments")].toArray();
    ASSERT_EQ(dateien.size(), 2);
    EXPECT_EQ(dateien[0][QLatin1String("filename")].toString(), QStringLiteral("a.csv"));
    EXPECT_EQ(dateien[1][QLatin1String("filename")].toString(), QStringLiteral("-b.txt"));
    EXPECT_EQ(QByteArray::fromBase64(dateien[1][QLatin1String("data")].toString().toLatin1()), QByteArray("Text"));
}

// A recipient that would put a header word or an option of its own is refused before
// sendmail is started, with the failure naming it; the mail system's text for invalid
// recipients is not what the operator reads.
TEST_F(MapiTest, ARecipientThatCouldCarryMoreIsRefusedBeforeSendmailStarts)
{
    // Each refused address is named in quotes in the failure text, and the DEL byte 0x7F is
    // written there as <7F>.
    struct {
        const char *an;
        const char *genannt;
    } const kCases[] = {
        {"anna@example.org; to3@x.de> NOTIFY=SUCCESS", "\"to3@x.de> NOTIFY=SUCCESS\""},
        {"Bert <be rt@example.org>", "\"be rt@example.org\""},
        {"anna@example.org\x7f", "\"anna@example.org<7F>\""},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.an);
        TEmailSettings s = settings();
        t_StatusAufzeichnung status(s);

        EXPECT_EQ(SendMailMapi(s, QString::fromUtf8(c.an), QStringLiteral("Test"), QStringLiteral("Text"), nullptr), 1);

        // There is no text 2 because no attachments were given. The refusal comes after text 3,
        // followed by 100 and the closing 5.
        EXPECT_EQ(status.nummern(), (QList<int>{202, 0, 1, 3, 100, 5}));
        EXPECT_TRUE(status.fehler().contains(QStringLiteral("E-Mail-Adresse ") + QString::fromUtf8(c.genannt)))
            << status.fehler().toStdString();
        // Writing the arguments file is the script's first step, so its absence shows sendmail
        // never ran.
        EXPECT_FALSE(QFile::exists(argumente())) << "sendmail was started";
    }
}

// The same file listed 101 times is accepted and delivered as 101 attachments. At 102 the sending
// fails after text 2, before text 3, and no message file is written.
TEST_F(MapiTest, HundredAndOneAttachmentsAreTakenTheNextOneFailsBeforeSending)
{
    const QString datei = ordner.schreibe(QStringLiteral("daten/a.txt"), "a");
    struct {
        int anzahl;
        qint32 ergebnis;
        QList<int> nummern;
    } const kCases[] = {
        {101, 0, {202, 0, 1, 2, 3, 4, 5}},
        {102, 1, {202, 0, 1, 2, 100, 5}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.anzahl);
        // Deletes the message the previous case delivered, so the 102 case's check for a missing
        // file cannot be fooled by it.
        QFile::remove(nachricht());
        TEmailSettings s = settings();
        t_StatusAufzeichnung status(s);
        QStringList liste(c.anzahl, datei);

        EXPECT_EQ(SendMailMapi(s, QStringLiteral("a@example.org"), QStringLiteral("Viele"), {}, &liste), c.ergebnis);

        EXPECT_EQ(status.nummern(), c.nummern);
        if (c.ergebnis == 0)
            EXPECT_EQ(MailAuswerten(nachricht())[QLatin1String("attachments")].toArray().size(), 101);
        else
            EXPECT_FALSE(QFile::exists(nachricht()));
    }
}

// Each failure is passed to the status callback, and SendMailMapi returns 1. A missing program
// fails right after text 0. Attachment problems, an empty recipient list and a refusing sendmail
// all fail after text 3, and text 2 is absent only when no attachments are given. The expected
// texts follow the MapiErrorText pattern, for example str12025 for code 25.
TEST_F(MapiTest, FailuresOfTheMailSystemBecomeItsResultTexts)
{
    const QString ordnerAnhang = ordner.wurzel() + QStringLiteral("/daten");
    ordner.schreibe(QStringLiteral("daten/da.txt"), "x");
    struct {
        const char *name;
        QString empfaenger;
        QStringList anhaenge;
        int sendmailCode; // -1: no sendmail program
        QList<int> nummern;
        QString fehler;
    } const kCases[] = {
        {"no sendmail program: said by name", QStringLiteral("a@example.org"), {}, -1, {202, 0, 100, 5},
         QStringLiteral("Das Mailprogramm \"") + ordner.wurzel() + QStringLiteral("/fehlt\" wurde nicht gefunden.")},
        {"missing attachment", QStringLiteral("a@example.org"), {ordnerAnhang + QStringLiteral("/fehlt.txt")}, 0,
         {202, 0, 1, 2, 3, 100, 5}, QStringLiteral("str12011")},
        {"folder as attachment", QStringLiteral("a@example.org"), {ordnerAnhang}, 0, {202, 0, 1, 2, 3, 100, 5},
         QStringLiteral("str12012")},
        {"no recipient", QString(), {}, 0, {202, 0, 1, 3, 100, 5}, QStringLiteral("str12025")},
        {"recipient without address", QStringLiteral(" ; "), {}, 0, {202, 0, 1, 3, 100, 5}, QStringLiteral("str12025")},
        {"sendmail fails", QStringLiteral("a@example.org"), {ordnerAnhang + QStringLiteral("/da.txt")}, 75,
         {202, 0, 1, 2, 3, 100, 5}, QStringLiteral("str12002")},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        // A negative code points MARVIK_SENDMAIL at a path with no file. Each case sets the
        // program again, so the order of the cases does not matter.
        if (c.sendmailCode < 0)
            sendmailSetzen(ordner.wurzel() + QStringLiteral("/fehlt"));
        else
            sendmailSchreiben(c.sendmailCode);
        TEmailSettings s = settings();
        t_StatusAufzeichnung status(s);
        QStringList liste = c.anhaenge;

        EXPECT_EQ(SendMailMapi(s, c.empfaenger, QStringLiteral("Betreff"), QStringLiteral("Text"), &liste), 1);

        EXPECT_EQ(status.nummern(), c.nummern);
        EXPECT_EQ(status.fehler(), c.fehler);

        // Without a status callback the failure reaches the caller, with the code.
        s.OnStatus = nullptr;
        try {
            // The same list is passed again, and the same text is now expected in the thrown
            // EFehler instead of the callback.
            SendMailMapi(s, c.empfaenger, QStringLiteral("Betreff"), QStringLiteral("Text"), &liste);
            ADD_FAILURE() << "no exception";
        } catch (const EFehler &e) {
            EXPECT_EQ(e.text(), c.fehler);
        }
    }
}

// SendMailMapi must give up on a program that never reads its input once the 1.5 second limit set
// through t_FristGuard has passed. It then fails after text 3, with a message that names the
// program and the limit.
TEST_F(MapiTest, ASendmailThatHangsIsGivenUpWithinTheLimit)
{
    // It starts a child of its own first, which must not outlive it.
    const QString prozesse = ordner.wurzel() + QStringLiteral("/prozesse");
    // $$ is the shell's process number, which exec hands over to the final sleep, and $! is the
    // background sleep's number. The file therefore holds both the started program and its child.
    const QString programm = ordner.schreibe(
        QStringLiteral("bin/haengt"),
        QStringLiteral("#!/bin/sh\nsleep 60 &\necho $$ $! > '%1'\nexec sleep 60\n").arg(prozesse).toUtf8());
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    sendmailSetzen(programm);
    const t_FristGuard frist(std::chrono::milliseconds(1500));
    TEmailSettings s = settings();
    t_StatusAufzeichnung status(s);
    QElapsedTimer uhr;
    uhr.start();

    EXPECT_EQ(SendMailMapi(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text"), nullptr), 1);

    // 4000 ms leaves room above the 1.5 s limit while staying far below the 60 s the script would
    // otherwise sleep.
    EXPECT_LT(uhr.elapsed(), 4000);
    EXPECT_EQ(status.nummern(), (QList<int>{202, 0, 1, 3, 100, 5}));
    EXPECT_EQ(status.fehler(), QStringLiteral("Das Mailprogramm \"") + programm
                                   + QStringLiteral("\" hat die Nachricht nicht innerhalb von 1.5 Sekunden angenommen."));
    const QList<qint64> pids = ProzessNummernLesen(prozesse);
    ASSERT_EQ(pids.size(), 2);
    // Both numbers were written and none is still alive, so the background child was ended
    // together with the program.
    EXPECT_EQ(LebendeNachEnde(pids), QList<qint64>{});
}

// The tested codes 1, 14 and 26 give the text numbered 12000 plus the code. The codes 0, 27 and
// the largest quint32 are printed in the unknown-code format as unsigned decimals, with no wrap to
// a negative value.
TEST_F(MapiTest, MapiErrorTextUsesTheTextsOfTheCodesAndTheFormatForOthers)
{
    struct {
        quint32 code;
        const char *text;
    } const kCases[] = {
        {0, "Unbekannter MAPI-Fehler 0"},
        {1, "str12001"},
        {14, "str12014"},
        {26, "str12026"},
        {27, "Unbekannter MAPI-Fehler 27"},
        {4294967295u, "Unbekannter MAPI-Fehler 4294967295"},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(MapiErrorText(c.code), QString::fromUtf8(c.text)) << c.code;
}
