/*
 * Sends mail through SendMailSmtp to t_SmtpTestServer, a local server started per test that keeps
 * each received message as a JSON object under postfach. Its options can demand a login, offer
 * STARTTLS with a given certificate, or stop answering at a chosen point. Tests compare the
 * envelope, headers, body and attachments that arrived, the status numbers from
 * t_StatusAufzeichnung and the failure text. Several tests repeat a failure without a status
 * callback to see the EFehler reach the caller. Successful sends report 201, 0, 1, 3, 4, 5, with
 * text 2 right after 201 when attachments are given, while failures end at 100 without a 5.
 */
#include "EMailSmtp.h"

#include "Fehler.h"
#include "MailTestHilfe.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class SmtpTest : public UmgebungTest {
protected:
    // FromAddress becomes both MAIL FROM and the From header, and its domain ends the Message-ID,
    // as the tests check.
    TEmailSettings settings() const
    {
        TEmailSettings s;
        s.Host = QStringLiteral("127.0.0.1");
        s.FromAddress = QStringLiteral("dorvant@example.org");
        s.TextBase = 10000;
        return s;
    }

    QString postfach() const { return ordner.wurzel() + QStringLiteral("/postfach"); }

    // One instance lives through each test, next to the fixture's server and settings.
    t_StatusTexte texte;
};

// Collects one field from each object of a JSON array. QJsonValue::toString gives an empty string
// for a missing field, so a recipient without a display name shows as an empty name.
QStringList namen(const QJsonArray &liste, const char *feld)
{
    QStringList aus;
    for (const QJsonValue &v : liste)
        aus.append(v[QLatin1String(feld)].toString());
    return aus;
}

} // namespace

TEST_F(SmtpTest, AMessageWithTwoRecipientsAndTwoAttachmentsArrivesWhole)
{
    t_SmtpTestServer server(postfach());
    QByteArray binaer;
    for (int i = 0; i < 256; ++i)
        binaer += char(i);
    const QStringList anhaenge{ordner.schreibe(QStringLiteral("daten/werte.bin"), binaer),
                               ordner.schreibe(QStringLiteral("daten/Bericht ä.txt"), "Zeile\n")};
    TEmailSettings s = settings();
    s.SenderAddress = QStringLiteral("Büro Müller, Köln");
    s.Port = 587; // never used: the client connects to port 25 (here the test's port)
    t_StatusAufzeichnung status(s);
    QStringList liste = anhaenge;

    EXPECT_EQ(SendMailSmtp(s, QStringLiteral("anna@example.org; Bert Bauer <bert@example.org>"),
                           QStringLiteral("Grüße aus Köln – Messwerte"),
                           QStringLiteral("Erste Zeile\nZweite Zeile mit ü\n.\nEnde"), &liste),
              0);

    EXPECT_EQ(status.nummern(), (QList<int>{201, 2, 0, 1, 3, 4, 5}));
    // The attachment list the caller passed is left unchanged.
    EXPECT_EQ(liste, anhaenge);
    const QList<QJsonObject> post = server.nachrichten();
    ASSERT_EQ(post.size(), 1);
    const QJsonObject &m = post[0];
    EXPECT_TRUE(m[QLatin1String("ascii")].toBool());
    EXPECT_TRUE(m[QLatin1String("defects")].toArray().isEmpty());
    EXPECT_EQ(m[QLatin1String("mail_from")].toString(), QStringLiteral("dorvant@example.org"));
    EXPECT_EQ(m[QLatin1String("rcpt_tos")].toVariant().toStringList(),
              (QStringList{QStringLiteral("anna@example.org"), QStringLiteral("bert@example.org")}));
    EXPECT_EQ(namen(m[QLatin1String("to")].toArray(), "address"),
              (QStringList{QStringLiteral("anna@example.org"), QStringLiteral("bert@example.org")}));
    EXPECT_EQ(namen(m[QLatin1String("to")].toArray(), "name"), (QStringList{QString(), QStringLiteral("Bert Bauer")}));
    EXPECT_EQ(m[QLatin1String("subject")].toString(), QStringLiteral("Grüße aus Köln – Messwerte"));
    // The sender name is the From display name, encoded for the header; no Sender header.
    EXPECT_EQ(m[QLatin1String("from_name")].toString(), QStringLiteral("Büro Müller, Köln"));
    EXPECT_EQ(m[QLatin1String("from_address")].toString(), QStringLiteral("dorvant@example.org"));
    EXPECT_TRUE(m[QLatin1String("sender")].isNull());
    EXPECT_TRUE(m[QLatin1String("message_id")].toString().endsWith(QStringLiteral("@example.org>")))
        << m[QLatin1String("message_id")].toString().toStdString();
    // Line ends arrive as CRLF here, so the carriage returns are removed before comparing.
    EXPECT_EQ(m[QLatin1String("body")].toString().remove(u'\r'),
              QStringLiteral("Erste Zeile\nZweite Zeile mit ü\n.\nEnde"));
    const QJsonArray dateien = m[QLatin1String("attachments")].toArray();
    EXPECT_EQ(namen(dateien, "filename"), (QStringList{QStringLiteral("werte.bin"), QStringLiteral("Bericht ä.txt")}));
    ASSERT_EQ(dateien.size(), 2);
    EXPECT_EQ(QByteArray::fromBase64(dateien[0][QLatin1String("data")].toString().toLatin1()), binaer);
    EXPECT_EQ(QByteArray::fromBase64(dateien[1][QLatin1String("data")].toString().toLatin1()), QByteArray("Zeile\n"));
}

TEST_F(SmtpTest, AMessageWithoutAttachmentsArrivesAsWritten)
{
    t_SmtpTestServer server(postfach());
    // Covers an empty body, bodies with and without a final CRLF, an empty last line, and lone
    // dots including a final dot with no line end. Each body must come back exactly, CRs included.
    // The size check shows that each call delivered one message, in order.
    const char *const kTexte[] = {"", "Text", "Text\r\n", "Zeile 1\r\nZeile 2", "Zeile 1\r\n\r\n", "Punkt\r\n.\r\n."};
    for (const char *text : kTexte) {
        TEmailSettings s = settings();
        EXPECT_EQ(
            SendMailSmtp(s, QStringLiteral("a@example.org"), QStringLiteral("Test"), QString::fromUtf8(text), nullptr),
            0);
    }
    const QList<QJsonObject> post = server.nachrichten();
    ASSERT_EQ(post.size(), std::size(kTexte));
    for (qsizetype i = 0; i < post.size(); ++i)
        EXPECT_EQ(post[i][QLatin1String("body")].toString(), QString::fromUtf8(kTexte[i])) << i;
}

// Blanks and tabs around FromAddress must be absent from MAIL FROM, from the From header and from
// the Message-ID domain.
TEST_F(SmtpTest, BlanksAroundTheSenderAddressAreNoPartOfIt)
{
    t_SmtpTestServer server(postfach());
    TEmailSettings s = settings();
    s.FromAddress = QStringLiteral("  dorvant@example.org \t");

    EXPECT_EQ(SendMailSmtp(s, QStringLiteral("a@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), nullptr),
              0);

    const QList<QJsonObject> post = server.nachrichten();
    ASSERT_EQ(post.size(), 1);
    EXPECT_EQ(post[0][QLatin1String("mail_from")].toString(), QStringLiteral("dorvant@example.org"));
    EXPECT_EQ(post[0][QLatin1String("from")].toString(), QStringLiteral("dorvant@example.org"));
    EXPECT_TRUE(post[0][QLatin1String("message_id")].toString().endsWith(QStringLiteral("@example.org>")));
}

// CR and LF in the sender name, the recipient's display name and the subject are removed rather
// than starting new header lines. The header list therefore holds only the eight fields the client
// writes, in that order, and no Bcc. The recipient still goes to its bracketed address.
TEST_F(SmtpTest, LineBreaksInHeaderFieldsCannotAddHeaders)
{
    t_SmtpTestServer server(postfach());
    TEmailSettings s = settings();
    s.SenderAddress = QStringLiteral("a@example.org\r\nBcc: c@example.org");

    SendMailSmtp(s, QStringLiteral("Anna\r\nBcc: bert@example.org <anna@example.org>"),
                 QStringLiteral("Betreff\r\nBcc: dora@example.org"), QStringLiteral("Text"), nullptr);

    const QList<QJsonObject> post = server.nachrichten();
    ASSERT_EQ(post.size(), 1);
    const QJsonObject &m = post[0];
    EXPECT_EQ(m[QLatin1String("header_names")].toVariant().toStringList(),
              (QStringList{QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Subject"), QStringLiteral("Date"),
                           QStringLiteral("Message-ID"), QStringLiteral("MIME-Version"), QStringLiteral("Content-Type"),
                           QStringLiteral("Content-Transfer-Encoding")}));
    EXPECT_EQ(m[QLatin1String("subject")].toString(), QStringLiteral("BetreffBcc: dora@example.org"));
    EXPECT_EQ(namen(m[QLatin1String("to")].toArray(), "name"), QStringList{QStringLiteral("AnnaBcc: bert@example.org")});
    EXPECT_EQ(m[QLatin1String("rcpt_tos")].toVariant().toStringList(), QStringList{QStringLiteral("anna@example.org")});
}

// An empty or blank-only user name means no AUTH at all. A name with blanks around it logs in with
// LOGIN and keeps the blanks. The status numbers are the same in every case.
TEST_F(SmtpTest, TheLoginDependsOnTheTrimmedUserNameAndKeepsItsBlanks)
{
    // The server accepts the user name " anna " with the password geheim.
    t_SmtpTestServer server(postfach(), {QStringLiteral(" anna "), QStringLiteral("geheim"), {}, {}});
    struct {
        const char *user;
        const char *login; // nullptr: no AUTH
    } const kCases[] = {
        {"", nullptr},
        {" \t ", nullptr},
        {" anna ", " anna "},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.user);
        TEmailSettings s = settings();
        s.UserName = QString::fromUtf8(c.user);
        s.Password = QStringLiteral("geheim");
        t_StatusAufzeichnung status(s);

        SendMailSmtp(s, QStringLiteral("anna@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), nullptr);

        EXPECT_EQ(status.nummern(), (QList<int>{201, 0, 1, 3, 4, 5}));
        // Each sending adds one message, so the last one belongs to the current case.
        const QJsonValue auth = server.nachrichten().last()[QLatin1String("auth")];
        if (c.login) {
            EXPECT_EQ(auth[QLatin1String("login")].toString(), QString::fromUtf8(c.login));
            EXPECT_EQ(auth[QLatin1String("mechanism")].toString(), QStringLiteral("LOGIN"));
        } else {
            EXPECT_TRUE(auth.isNull());
        }
    }
    // All three cases were delivered, including the two that sent without logging in.
    EXPECT_EQ(server.nachrichten().size(), 3);
}

// The server's 535 reply goes into the failure text right after text 0. The wrong password appears
// in no status text and no exception text, and nothing is delivered.
TEST_F(SmtpTest, ARefusedLoginEndsWithTheServersAnswerAndNoText5)
{
    t_SmtpTestServer server(postfach(), {QStringLiteral("anna"), QStringLiteral("geheim"), {}, {}});
    TEmailSettings s = settings();
    s.UserName = QStringLiteral("anna");
    s.Password = QStringLiteral("Falsches-Kennwort");
    t_StatusAufzeichnung status(s);

    EXPECT_EQ(SendMailSmtp(s, QStringLiteral("bert@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), nullptr), 1);

    EXPECT_EQ(status.nummern(), (QList<int>{201, 0, 100}));
    EXPECT_TRUE(status.fehler().contains(QStringLiteral("535 5.7.8 Authentication credentials invalid"))) << status.fehler().toStdString();
    EXPECT_FALSE(status.texte.join(u'\n').contains(QStringLiteral("Falsches-Kennwort")));
    EXPECT_TRUE(server.nachrichten().isEmpty());

    // Without a status callback the failure reaches the caller.
    s.OnStatus = nullptr;
    try {
        SendMailSmtp(s, QStringLiteral("bert@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EFehler &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("535"))) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QStringLiteral("Falsches-Kennwort")));
    }
}

TEST_F(SmtpTest, NoServerAndNoHostFailAtConnecting)
{
    // The port of a server that has stopped: nothing listens there any more.
    quint16 frei = 0;
    {
        // Destroying the server frees its port, which SmtpTestPortSetzen then hands to the client.
        const t_SmtpTestServer beendet(postfach());
        frei = beendet.port();
    }
    ASSERT_NE(frei, 0);
    SmtpTestPortSetzen(frei);
    struct {
        const char *host;
    } const kCases[] = {{"127.0.0.1"}, {""}};
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.host);
        TEmailSettings s = settings();
        s.Host = QString::fromUtf8(c.host);
        t_StatusAufzeichnung status(s);
        EXPECT_EQ(SendMailSmtp(s, QStringLiteral("a@example.org"), {}, {}, nullptr), 1);
        EXPECT_EQ(status.nummern(), (QList<int>{201, 0, 100}));
        EXPECT_FALSE(status.fehler().isEmpty());

        s.OnStatus = nullptr;
        EXPECT_THROW(SendMailSmtp(s, QStringLiteral("a@example.org"), {}, {}, nullptr), EFehler);
    }
    // Sets the port back to 0 so the dead port does not carry over to later tests.
    SmtpTestPortSetzen(0);
}

// A 550 reply to RCPT TO or to MAIL FROM ends the sending after text 3. The failure text carries
// that reply, not the 221 that answers QUIT. Here a comma separates the recipients.
TEST_F(SmtpTest, ARefusedSenderOrRecipientReportsTheServersOwnAnswer)
{
    t_SmtpTestServer server(postfach());
    struct {
        const char *fall;
        const char *von;
        const char *an;
        const char *antwort;
    } const kCases[] = {
        {"recipient", "dorvant@example.org", "anna@example.org, refused@example.org",
         "550 5.1.1 <refused@example.org>: Recipient address rejected"},
        {"sender", "refused-sender@example.org", "anna@example.org",
         "550 5.7.1 <refused-sender@example.org>: Sender address rejected"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        TEmailSettings s = settings();
        s.FromAddress = QString::fromUtf8(c.von);
        t_StatusAufzeichnung status(s);

        EXPECT_EQ(SendMailSmtp(s, QString::fromUtf8(c.an), QStringLiteral("Test"), QStringLiteral("Text"), nullptr), 1);

        EXPECT_EQ(status.nummern(), (QList<int>{201, 0, 1, 3, 100}));
        EXPECT_TRUE(status.fehler().contains(QString::fromUtf8(c.antwort))) << status.fehler().toStdString();
        EXPECT_FALSE(status.fehler().contains(QStringLiteral("221"))) << "not the reply to QUIT";
    }
    // Nothing is delivered, even in the recipient case where the first address was accepted.
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

// An address with angle brackets, a blank or a control character inside would carry
// text of its own past the brackets: an ESMTP parameter into the envelope, a word into
// the To header. Such a recipient or sender is refused before any connection (no text 0),
// with the failure naming the address (control characters escaped).
TEST_F(SmtpTest, AnAddressThatCouldCarryAParameterIsRefusedBeforeConnecting)
{
    t_SmtpTestServer server(postfach());
    struct {
        const char *fall;
        const char *von;
        const char *an;
        const char *genannt;
    } const kCases[] = {
        {"a parameter after the recipient", "dorvant@example.org", "anna@example.org, to3@x.de> NOTIFY=SUCCESS",
         "\"to3@x.de> NOTIFY=SUCCESS\""},
        {"a blank in the brackets", "dorvant@example.org", "Anna <an na@example.org>", "\"an na@example.org\""},
        {"an opening bracket", "dorvant@example.org", "anna<@example.org", "\"anna<@example.org\""},
        {"control characters", "dorvant@example.org", "an\x1b[31mna@example.org\x01",
         "\"an<1B>[31mna@example.org<01>\""},
        {"a parameter after the sender", "dorvant@example.org> SIZE=1", "anna@example.org",
         "\"dorvant@example.org> SIZE=1\""},
        {"a tab in the sender", "dor\tvant@example.org", "anna@example.org", "\"dor<09>vant@example.org\""},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        TEmailSettings s = settings();
        s.FromAddress = QString::fromUtf8(c.von);
        t_StatusAufzeichnung status(s);

        EXPECT_EQ(SendMailSmtp(s, QString::fromUtf8(c.an), QStringLiteral("Test"), QStringLiteral("Text"), nullptr), 1);

        EXPECT_EQ(status.nummern(), (QList<int>{201, 100}));
        EXPECT_TRUE(status.fehler().contains(QStringLiteral("E-Mail-Adresse ") + QString::fromUtf8(c.genannt)))
            << status.fehler().toStdString();
    }
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

// The server takes the connection but never sends its greeting. The lower bound of 1400 ms shows
// the client did wait for the 1.5 s limit, and the failure text names the host and the limit.
TEST_F(SmtpTest, AServerThatNeverAnswersIsGivenUpWithinTheLimit)
{
    const t_FristGuard frist(std::chrono::milliseconds(1500));
    t_SmtpTestServer server(postfach(), {{}, {}, {}, {}, t_SmtpTestServer::t_Schweigen::Immer});
    TEmailSettings s = settings();
    t_StatusAufzeichnung status(s);
    QElapsedTimer uhr;
    uhr.start();

    EXPECT_EQ(SendMailSmtp(s, QStringLiteral("a@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), nullptr), 1);

    EXPECT_GE(uhr.elapsed(), 1400);
    EXPECT_LT(uhr.elapsed(), 4000);
    EXPECT_EQ(status.nummern(), (QList<int>{201, 0, 100}));
    EXPECT_TRUE(status.fehler().startsWith(
        QStringLiteral("Der SMTP-Server \"127.0.0.1\" hat nicht innerhalb von 1.5 Sekunden geantwortet")))
        << status.fehler().toStdString();
}

TEST_F(SmtpTest, AServerThatFallsSilentAfterTheMessageHoldsTheSendingNoLongerThanTheLimit)
{
    // Curl waits 120 s for the answer to the QUIT that closes a connection, and looks at
    // the clock there once a second only. The whole sending ends within its limit all the
    // same, the closing included, and the QUIT waits for its answer two seconds at most,
    // however long the limit. The ceiling of a 1.5 s limit leaves room for a slow machine
    // (a sanitizer build) and stays below the 2.5 s that a sending held a second
    // beyond its limit takes.
    struct {
        // When the final dot goes unanswered, the sending fails with result 1 and ends at 100. An
        // unanswered QUIT still counts as sent, with result 0 and texts 4 and 5. With the 20 s
        // limit only the two-second wait for QUIT bounds the time, hence the ceiling of 2800.
        const char *name;
        t_SmtpTestServer::t_Schweigen schweigen;
        int fristMs;
        qint32 ergebnis;
        QList<int> nummern;
        qint64 hoechstensMs;
    } const kCases[] = {
        {"no answer to the final dot", t_SmtpTestServer::t_Schweigen::NachDaten, 1500, 1, {201, 0, 1, 3, 100}, 2200},
        {"no answer to the QUIT, limit first",
         t_SmtpTestServer::t_Schweigen::BeimQuit,
         1500,
         0,
         {201, 0, 1, 3, 4, 5},
         2200},
        {"no answer to the QUIT", t_SmtpTestServer::t_Schweigen::BeimQuit, 20000, 0, {201, 0, 1, 3, 4, 5}, 2800},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        const t_FristGuard frist{std::chrono::milliseconds(c.fristMs)};
        // Appending the case name gives each case its own postfach folder, so messages from an
        // earlier case are not counted.
        t_SmtpTestServer server(postfach() + QString::fromUtf8(c.name), {{}, {}, {}, {}, c.schweigen});
        TEmailSettings s = settings();
        t_StatusAufzeichnung status(s);
        QElapsedTimer uhr;
        uhr.start();

        EXPECT_EQ(
            SendMailSmtp(s, QStringLiteral("a@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), nullptr),
            c.ergebnis);

        EXPECT_LT(uhr.elapsed(), c.hoechstensMs);
        EXPECT_EQ(status.nummern(), c.nummern) << status.texte.join(u'|').toStdString();
        // The server received the message in every case, even when the reply to the dot never
        // came.
        EXPECT_EQ(server.nachrichten().size(), 1);
    }
}

// The missing attachment is only found once the connection is up, after text 3, so text 2 still
// appears first. The failure names the file and nothing is delivered.
TEST_F(SmtpTest, AMissingAttachmentFailsTheSendingAfterTheConnection)
{
    t_SmtpTestServer server(postfach());
    TEmailSettings s = settings();
    t_StatusAufzeichnung status(s);
    QStringList liste{ordner.wurzel() + QStringLiteral("/fehlt.pdf")};

    SendMailSmtp(s, QStringLiteral("a@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), &liste);

    EXPECT_EQ(status.nummern(), (QList<int>{201, 2, 0, 1, 3, 100}));
    EXPECT_TRUE(status.fehler().contains(QStringLiteral("fehlt.pdf")));
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

TEST_F(SmtpTest, OfferedStartTlsIsUsedWithCertificateChecks)
{
    // A self-signed certificate: the client must refuse it rather than send in clear.
    const QString zertifikat = ordner.wurzel() + QStringLiteral("/cert.pem");
    const QString schluessel = ordner.wurzel() + QStringLiteral("/key.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-keyout"), schluessel, QStringLiteral("-out"), zertifikat});
    // Key creation gets up to 30 seconds. A failed start, a timeout or a non-zero exit stops the
    // test here with openssl's error output.
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

    // The server requires a login and offers STARTTLS with that certificate. The client's
    // certificate check fails right after text 0 with an error that mentions the certificate, and
    // nothing is delivered.
    t_SmtpTestServer server(postfach(), {QStringLiteral("anna"), QStringLiteral("geheim"), zertifikat, schluessel});
    TEmailSettings s = settings();
    s.UserName = QStringLiteral("anna");
    s.Password = QStringLiteral("geheim");
    t_StatusAufzeichnung status(s);

    SendMailSmtp(s, QStringLiteral("a@example.org"), QStringLiteral("Test"), QStringLiteral("Text"), nullptr);

    EXPECT_EQ(status.nummern(), (QList<int>{201, 0, 100}));
    EXPECT_TRUE(status.fehler().contains(QStringLiteral("certificate"))) << status.fehler().toStdString();
    EXPECT_TRUE(server.nachrichten().isEmpty());
}
