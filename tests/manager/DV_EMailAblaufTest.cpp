#include "HauptTestHilfe.h"

#include "KonfigSatz.h"
#include "MailTestHilfe.h"
#include "Modal.h"
#include "ParameterListe.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

// The way of an e-mail task through the running program: the operator writes the body
// and the attachment in the e-mail task dialog, sends a test from it, confirms, and the
// list run sends the same message through the program's settings.
TEST_F(HauptTest, AnEMailTaskIsWrittenTestedAndRun)
{
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"));
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                    "[EMAIL]\r\nSMT=1\r\nSRV=127.0.0.1\r\nADR=dorvant@example.org\r\nABS=Leitstand\r\n");
    ordner.schreibe(QStringLiteral("daten/bericht_2026.txt"), "Zahlen\r\n");
    StartListe({{ta_EMail, QStringLiteral("anna@example.org"), QStringLiteral("Bericht"), QStringLiteral("Mail")}});
    Zeigen();
    t_ParameterListe::TaskZeiger task;
    ASSERT_TRUE(Konfiguration->Taskliste->TaskLesen(1, task));
    const qint32 nummer = task->Nummer;

    const QString zeile(150, u'z');
    fenster->ZeileWaehlen(1);
    ImModalenDialog([&](QWidget *dialog) {
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(zeile + u'\n' + zeile);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("Anhang_Liste"))
            ->setPlainText(ordner.wurzel() + QStringLiteral("/daten/bericht_[yyyy].txt"));
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("Test_Knopf")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("OkKnopf")), Qt::LeftButton);
    });
    Ausloesen("Aktion_Bearbeiten");
    ASSERT_EQ(server.nachrichten().size(), 1) << "the test from the dialog";
    EXPECT_EQ(DateiInhalt(ordner.programm() + u'/' + QString::number(nummer) + QStringLiteral(".EMI")),
              QByteArray(150, 'z') + "\r\n" + QByteArray(150, 'z') + "\r\n");

    Ausloesen("Aktion_SofortAusfuehren");
    // The server stores a mail shortly after it took it; a loaded machine may take longer.
    (void)QTest::qWaitFor([&] { return server.nachrichten().size() >= 2; }, 20000);
    const QList<QJsonObject> mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 2) << bediener.texte().join(u'\n').toStdString();
    for (const QJsonObject &mail : mails) {
        EXPECT_EQ(mail[u"subject"].toString(), QStringLiteral("Bericht"));
        QString text = mail[u"body"].toString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(text, zeile + u'\n' + zeile + u'\n');
        const QJsonArray anhaenge = mail[u"attachments"].toArray();
        ASSERT_EQ(anhaenge.size(), 1);
        EXPECT_EQ(anhaenge[0].toObject()[u"filename"].toString(), QStringLiteral("bericht_2026.txt"));
    }
    EXPECT_TRUE(bediener.texte().isEmpty()) << bediener.texte().join(u'\n').toStdString();
}
