#include "DV_EMailTest.h"

#include "BedienerAufzeichnung.h"
#include "DialogTestHilfe.h"
#include "EmailSettings.h"
#include "EnvGuard.h"
#include "Environment.h"
#include "FakeClock.h"
#include "LocaleGuard.h"
#include "MailTestHilfe.h"
#include "Modal.h"
#include "TestUmgebung.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);

QStringList logZeilen(QWidget *dialog)
{
    const auto *memo = Kind<QPlainTextEdit>(dialog, "Memo1");
    return memo ? memo->toPlainText().split(u'\n', Qt::SkipEmptyParts) : QStringList{};
}

// The log lines without their date and time; a line without that prefix fails the test.
QStringList ohneZeit(const QStringList &zeilen)
{
    static const QRegularExpression kZeit(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d: "));
    QStringList texte;
    for (const QString &z : zeilen) {
        const QRegularExpressionMatch m = kZeit.match(z);
        EXPECT_TRUE(m.hasMatch()) << z.toStdString();
        texte.append(m.hasMatch() ? z.mid(m.capturedLength()) : z);
    }
    return texte;
}

class SendTestEMail : public UmgebungTest {
protected:
    SendTestEMail() { ordner.schreibe(QStringLiteral("programm/TESTANHANG.TXT"), "Anhang des Tests\r\n"); }

    // The settings send to the tests' SMTP server on loopback.
    void UeberDenServer(const QString &empfaenger = QStringLiteral("empfaenger@example.org"))
    {
        settings.SendVia = 1;
        settings.Host = QStringLiteral("127.0.0.1");
        settings.FromAddress = QStringLiteral("dorvant@example.org");
        settings.TestAddress = empfaenger;
    }

    // A server that takes the connection and never answers, and a limit short enough
    // that the sending gives up within the test.
    void UeberEinenStummenServer(const QString &empfaenger = QStringLiteral("empfaenger@example.org"))
    {
        t_SmtpTestServer::Optionen stumm;
        stumm.schweigen = t_SmtpTestServer::t_Schweigen::Immer;
        stummerServer.emplace(ordner.wurzel() + QStringLiteral("/smtp"), stumm);
        frist.emplace(std::chrono::milliseconds(1500));
        UeberDenServer(empfaenger);
    }

    const LocaleGuard locale{kDeutsch};
    t_MailTexte texte;
    TEmailSettings settings;
    std::optional<t_SmtpTestServer> stummerServer;
    std::optional<t_FristGuard> frist;
};

} // namespace

TEST_F(SendTestEMail, TextsComeFromTheLanguageModule)
{
    TFoSendTestEMail form;
    EXPECT_EQ(FoSendTestEMail, &form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Test-EMail senden"));
    const struct {
        const char *name;
        QString text;
    } kFaelle[] = {
        {"Button1", QStringLiteral("Senden")},
        {"Button2", QStringLiteral("Schliesen")},
    };
    for (const auto &f : kFaelle)
        EXPECT_EQ(Kind<QPushButton>(&form, f.name)->text(), f.text) << f.name;
    EXPECT_EQ(Kind<QLineEdit>(&form, "Edit2")->text(), QStringLiteral("Test"));
    EXPECT_TRUE(Kind<QLineEdit>(&form, "Edit2")->isReadOnly());
    EXPECT_EQ(Kind<QPlainTextEdit>(&form, "Memo2")->toPlainText(), QStringLiteral("Testnachricht von DorVANT!"));
    EXPECT_EQ(Kind<QPlainTextEdit>(&form, "Memo3")->toPlainText(), QStringLiteral("TESTANHANG.TXT"));
    EXPECT_TRUE(logZeilen(&form).isEmpty());
    EXPECT_FALSE(Kind<QPushButton>(&form, "Button1")->isEnabled());
}

// Senden needs at least one character on each side of the first "@".
TEST_F(SendTestEMail, SendEnabledOnlyForTextAtText)
{
    const struct {
        const char *adresse;
        bool senden;
    } kFaelle[] = {
        {"", false},         {"anna", false},     {"@", false},
        {"anna@", false},    {"@host", false},    {"a@b", true},
        {"anna@host.de", true}, {"a@@b", true},   {"@a@b", false},
    };
    TFoSendTestEMail form;
    form.SettingsSetzen(&settings);
    form.show();
    auto *edit = Kind<QLineEdit>(&form, "Edit1");
    for (const auto &f : kFaelle) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(f.adresse));
        EXPECT_EQ(Kind<QPushButton>(&form, "Button1")->isEnabled(), f.senden) << f.adresse;
    }
}

// The test address is taken at the show and becomes the new one at the close, only when
// it is valid; the close box counts like Schliesen.
TEST_F(SendTestEMail, RemembersOnlyAValidAddress)
{
    const struct {
        const char *vorher;
        const char *getippt;
        bool schliesen; // false: the window's close box
        const char *nachher;
    } kFaelle[] = {
        {"alt@host", "neu@host", true, "neu@host"},
        {"alt@host", "neu@host", false, "neu@host"},
        {"alt@host", "neu@", true, "alt@host"},
        {"alt@host", "", false, "alt@host"},
    };
    for (const auto &f : kFaelle) {
        settings.TestAddress = QString::fromUtf8(f.vorher);
        QString gezeigt;
        ImModalenDialog([&](QWidget *dialog) {
            auto *edit = Kind<QLineEdit>(dialog, "Edit1");
            gezeigt = edit->text();
            edit->clear();
            QTest::keyClicks(edit, QString::fromUtf8(f.getippt));
            if (f.schliesen)
                Klick(dialog, "Button2");
            else
                dialog->close();
        });
        ShowSendTestEMail(settings, nullptr);
        EXPECT_EQ(gezeigt, QString::fromUtf8(f.vorher));
        EXPECT_EQ(settings.TestAddress, QString::fromUtf8(f.nachher)) << f.getippt;
        EXPECT_FALSE(settings.OnStatus) << "the callback outlives the dialog";
        EXPECT_EQ(FoSendTestEMail, nullptr);
    }
}

TEST_F(SendTestEMail, LogLinesCarryDateAndTimeAndAreCut)
{
    const FakeClock uhr(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)));
    TFoSendTestEMail form;
    form.LogStatus(QStringLiteral("Verbindung hergestellt."));
    form.LogStatus(QString(300, u'x'));
    const QStringList zeilen = logZeilen(&form);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], QStringLiteral("14.12.2026 09:05:07: Verbindung hergestellt."));
    EXPECT_EQ(zeilen[1], QStringLiteral("14.12.2026 09:05:07: ") + QString(234, u'x'));
}

// A peer's answer shows in the log with its control characters escaped, one line each.
TEST_F(SendTestEMail, ControlCharactersOfAStatusShowEscaped)
{
    const FakeClock uhr(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)));
    TFoSendTestEMail form;
    form.LogStatus(QStringLiteral("Fehler: 554 b\rse\x1b[2J\nx\x01\x7f"));
    EXPECT_EQ(logZeilen(&form),
              QStringList{QStringLiteral("14.12.2026 09:05:07: Fehler: 554 b<0D>se<1B>[2J<0A>x<01><7F>")});
}

// The test message with its attachment reaches a real server; the log shows the steps
// in the order of the sending, and a second send logs only itself.
TEST_F(SendTestEMail, SendsTheTestMessageThroughSmtpAndLogsTheSteps)
{
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"));
    UeberDenServer();
    QStringList ersterLauf;
    QStringList zweiterLauf;
    ImModalenDialog([&](QWidget *dialog) {
        Klick(dialog, "Button1");
        ersterLauf = logZeilen(dialog);
        Klick(dialog, "Button1");
        zweiterLauf = logZeilen(dialog);
        EXPECT_TRUE(Kind<QPushButton>(dialog, "Button1")->isEnabled());
        EXPECT_TRUE(Kind<QPushButton>(dialog, "Button2")->isEnabled());
        Klick(dialog, "Button2");
    });
    ShowSendTestEMail(settings, nullptr);

    const QStringList erwartet{
        QStringLiteral("SMTP"),
        QStringLiteral("Anhänge werden hinzugefügt ..."),
        QStringLiteral("Verbindung wird aufgebaut ..."),
        QStringLiteral("Verbindung hergestellt."),
        QStringLiteral("Nachricht wird übergeben ..."),
        QStringLiteral("Nachricht übergeben."),
        QStringLiteral("Verbindung beendet."),
    };
    EXPECT_EQ(ohneZeit(ersterLauf), erwartet);
    EXPECT_EQ(ohneZeit(zweiterLauf), erwartet);

    const QList<QJsonObject> mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 2);
    const QJsonObject &mail = mails[0];
    EXPECT_EQ(mail[u"subject"].toString(), QStringLiteral("Test"));
    EXPECT_EQ(mail[u"body"].toString().trimmed(), QStringLiteral("Testnachricht von DorVANT!"));
    EXPECT_EQ(mail[u"rcpt_tos"].toArray().first().toString(), QStringLiteral("empfaenger@example.org"));
    const QJsonArray anhaenge = mail[u"attachments"].toArray();
    ASSERT_EQ(anhaenge.size(), 1);
    EXPECT_EQ(anhaenge[0].toObject()[u"filename"].toString(), QStringLiteral("TESTANHANG.TXT"));
    EXPECT_EQ(QByteArray::fromBase64(anhaenge[0].toObject()[u"data"].toString().toLatin1()),
              QByteArray("Anhang des Tests\r\n"));
    EXPECT_EQ(settings.TestAddress, QStringLiteral("empfaenger@example.org"));
}

// Out of the box: the build puts the attachment beside the programs, so the test e-mail
// sent from the build's own program folder arrives with it (the folder is only read).
TEST_F(SendTestEMail, TheBuildPutsTheAttachmentBesideThePrograms)
{
    const EnvGuard programmOrdner("MARVIK_PROGRAMM_DIR", MARVIK_PROGRAMM_ORDNER);
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"));
    UeberDenServer();
    QStringList zeilen;
    ImModalenDialog([&](QWidget *dialog) {
        Klick(dialog, "Button1");
        zeilen = ohneZeit(logZeilen(dialog));
        Klick(dialog, "Button2");
    });
    ShowSendTestEMail(settings, nullptr);

    EXPECT_EQ(zeilen.value(zeilen.size() - 1), QStringLiteral("Verbindung beendet."))
        << zeilen.join(u'\n').toStdString();
    const QList<QJsonObject> mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 1);
    const QJsonArray anhaenge = mails[0][u"attachments"].toArray();
    ASSERT_EQ(anhaenge.size(), 1);
    EXPECT_EQ(anhaenge[0].toObject()[u"filename"].toString(), QStringLiteral("TESTANHANG.TXT"));
    EXPECT_EQ(QByteArray::fromBase64(anhaenge[0].toObject()[u"data"].toString().toLatin1()),
              QByteArray("Testanhang von DorVANT\r\n"));
}

TEST_F(SendTestEMail, RefusedLoginShowsTheFailureInTheLog)
{
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"),
                                  {QStringLiteral("anna"), QStringLiteral("richtig"), {}, {}});
    UeberDenServer();
    settings.UserName = QStringLiteral("anna");
    settings.Password = QStringLiteral("falsch");
    QStringList zeilen;
    ImModalenDialog([&](QWidget *dialog) {
        Klick(dialog, "Button1");
        zeilen = ohneZeit(logZeilen(dialog));
        Klick(dialog, "Button2");
    });
    ShowSendTestEMail(settings, nullptr);

    ASSERT_GE(zeilen.size(), 4);
    EXPECT_EQ(zeilen.mid(0, 3), (QStringList{QStringLiteral("SMTP"), QStringLiteral("Anhänge werden hinzugefügt ..."),
                                             QStringLiteral("Verbindung wird aufgebaut ...")}));
    EXPECT_TRUE(zeilen.last().startsWith(QStringLiteral("Fehler: "))) << zeilen.last().toStdString();
    EXPECT_FALSE(zeilen.contains(QStringLiteral("Verbindung beendet.")));
    EXPECT_FALSE(zeilen.join(u'\n').contains(QStringLiteral("falsch"))) << "the password reached the log";
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

// After the dialog is gone the settings report to nobody: a later sending with them
// logs nothing and calls no callback.
TEST_F(SendTestEMail, NoCallbackAfterTheDialogIsGone)
{
    settings.SendVia = 3; // sends nothing
    ImModalenDialog([](QWidget *dialog) { dialog->close(); });
    ShowSendTestEMail(settings, nullptr);
    EXPECT_FALSE(settings.OnStatus);

    auto form = std::make_unique<TFoSendTestEMail>();
    form->SettingsSetzen(&settings);
    form->show();
    EXPECT_TRUE(settings.OnStatus);
    form.reset();
    EXPECT_FALSE(settings.OnStatus);
}

TEST_F(SendTestEMail, RendersOffscreen)
{
    settings.TestAddress = QStringLiteral("empfaenger@example.org");
    TFoSendTestEMail form;
    form.SettingsSetzen(&settings);
    form.show();
    form.ProtokollZeile(QStringLiteral("SMTP"));
    form.ProtokollZeile(QStringLiteral("Verbindung wird aufgebaut ..."));
    Abbilden(&form, QStringLiteral("TFoSendTestEMail"));
}

// Getting hold of Outlook lies outside the reported steps: its failure reaches the
// application's error display after the buttons are enabled again.
TEST_F(SendTestEMail, OutlookFailsWithItsMessageAndTheButtonsComeBack)
{
    t_BedienerAufzeichnung bediener;
    settings.SendVia = 0;
    settings.TestAddress = QStringLiteral("empfaenger@example.org");
    QStringList zeilen;
    bool senden = false;
    bool schliesen = false;
    ImModalenDialog([&](QWidget *dialog) {
        Klick(dialog, "Button1");
        zeilen = ohneZeit(logZeilen(dialog));
        senden = Kind<QPushButton>(dialog, "Button1")->isEnabled();
        schliesen = Kind<QPushButton>(dialog, "Button2")->isEnabled();
        Klick(dialog, "Button2");
    });
    ShowSendTestEMail(settings, nullptr);

    EXPECT_EQ(zeilen.value(0), QStringLiteral("Outlook"));
    EXPECT_TRUE(senden);
    EXPECT_TRUE(schliesen);
    ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
    EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Fehler);
    EXPECT_TRUE(bediener.eintraege[0].nachricht.text.contains(QStringLiteral("Outlook")))
        << bediener.eintraege[0].nachricht.text.toStdString();
}

// The sending runs beside the event loop: while a server keeps silent the dialog goes on
// painting and taking events, with both buttons disabled, until the time limit ends the
// sending with a failure in the log.
TEST_F(SendTestEMail, StaysResponsiveWhileAServerKeepsSilent)
{
    UeberEinenStummenServer();
    bool waehrendDesSendens = false;
    bool knoepfeGesperrt = false;
    QStringList zeilen;
    ImModalenDialog([&](QWidget *dialog) {
        // Due at once, but only an event loop runs it: the click below sends before it
        // returns, so the timer fires while the message is on its way, however slow the
        // machine, and only there do both buttons stay disabled.
        QTimer::singleShot(0, dialog, [&, dialog] {
            waehrendDesSendens = true;
            knoepfeGesperrt = !Kind<QPushButton>(dialog, "Button1")->isEnabled()
                              && !Kind<QPushButton>(dialog, "Button2")->isEnabled();
        });
        Klick(dialog, "Button1");
        zeilen = ohneZeit(logZeilen(dialog));
        Klick(dialog, "Button2");
    });
    ShowSendTestEMail(settings, nullptr);

    EXPECT_TRUE(waehrendDesSendens);
    EXPECT_TRUE(knoepfeGesperrt);
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(zeilen.last().startsWith(QStringLiteral("Fehler: "))) << zeilen.join(u'\n').toStdString();
}

// While a message is on its way the dialog waits: the recipient cannot be typed into, so
// Senden stays disabled and no second sending overlaps the first; the dialog cannot be
// closed. Only the one sending's failure reaches the log.
TEST_F(SendTestEMail, DuringASendingNeitherTypingNorSendenNorClosingActs)
{
    t_BedienerAufzeichnung bediener;
    UeberEinenStummenServer();
    bool sendenWaehrend = true;
    bool offenWaehrend = false;
    QStringList zeilen;
    ImModalenDialog([&](QWidget *dialog) {
        auto *senden = Kind<QPushButton>(dialog, "Button1");
        Sobald([senden] { return !senden->isEnabled(); },
               [&, dialog, senden] {
                   QTest::keyClicks(Kind<QLineEdit>(dialog, "Edit1"), QStringLiteral("x"));
                   sendenWaehrend = senden->isEnabled();
                   Klick(dialog, "Button1");
                   QTest::keyClick(dialog, Qt::Key_Escape);
                   offenWaehrend = dialog->isVisible();
               });
        Klick(dialog, "Button1");
        zeilen = ohneZeit(logZeilen(dialog));
        Klick(dialog, "Button2");
    });
    ShowSendTestEMail(settings, nullptr);

    EXPECT_FALSE(sendenWaehrend);
    EXPECT_TRUE(offenWaehrend);
    EXPECT_EQ(zeilen.filter(QStringLiteral("Fehler: ")).size(), 1) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.value(0), QStringLiteral("SMTP"));
    EXPECT_EQ(settings.TestAddress, QStringLiteral("empfaenger@example.org"));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
}

// Each dialog logs its own sending, also a second one opened while the first still
// sends: the reports reach the dialog whose settings send them.
TEST_F(SendTestEMail, EachDialogLogsItsOwnSending)
{
    UeberEinenStummenServer(QStringLiteral("erster@example.org"));
    TEmailSettings zweite = settings;
    zweite.SendVia = 0; // Outlook: fails at once with its own report
    zweite.TestAddress = QStringLiteral("zweiter@example.org");
    t_BedienerAufzeichnung bediener;
    QStringList ersteZeilen;
    QStringList zweiteZeilen;
    ImModalenDialog([&](QWidget *erster) {
        auto *senden = Kind<QPushButton>(erster, "Button1");
        Sobald([senden] { return !senden->isEnabled(); },
               [&] {
                   ImModalenDialog([&](QWidget *zweiter) {
                       Klick(zweiter, "Button1");
                       zweiteZeilen = ohneZeit(logZeilen(zweiter));
                       Klick(zweiter, "Button2");
                   });
                   ShowSendTestEMail(zweite, nullptr);
               });
        Klick(erster, "Button1");
        ersteZeilen = ohneZeit(logZeilen(erster));
        Klick(erster, "Button2");
    });
    ShowSendTestEMail(settings, nullptr);

    EXPECT_EQ(zweiteZeilen.value(0), QStringLiteral("Outlook"));
    EXPECT_EQ(ersteZeilen.value(0), QStringLiteral("SMTP"));
    EXPECT_FALSE(ersteZeilen.contains(QStringLiteral("Outlook")));
    EXPECT_TRUE(ersteZeilen.last().startsWith(QStringLiteral("Fehler: "))) << ersteZeilen.join(u'\n').toStdString();
}
