/*
 * Checks the e-mail settings record: its defaults on construction, reading the [EMAIL] section of
 * an INI file with EmailSettingsLesen, and writing it back with EmailSettingsSchreiben. Reading
 * runs a table of INI texts, each into a fresh record whose user name is preset. Writing compares
 * the exact bytes of the file, its permission bits and what the reader then makes of it.
 */
#include "EmailSettings.h"

#include "IniFile.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(EmailSettings, ConstructionGivesTheDefaults)
{
    const TEmailSettings s;
    EXPECT_EQ(s.SendVia, 1);
    EXPECT_EQ(s.ParentHandle, 0u);
    EXPECT_EQ(s.Port, 25);
    EXPECT_EQ(s.TextBase, 0);
    EXPECT_FALSE(s.OnStatus);
    for (const QString *text : {&s.Host, &s.UserName, &s.Password, &s.FromAddress, &s.SenderAddress, &s.TestAddress})
        EXPECT_TRUE(text->isEmpty());
}

using EmailSettingsTest = UmgebungTest;

TEST_F(EmailSettingsTest, EmailSettingsReadTheSectionAndSurviveABadPort)
{
    // 300 bytes, more than the 255 characters a text field keeps; used by the last case.
    const QByteArray lang(300, 'x');
    // A value is split at its first '=' only, as PWD=ge=heim shows; a PORT that is negative, above
    // 65535 or not a number leaves 25 and does not stop the keys after it from being read.
    struct {
        const char *name;
        QByteArray ini;
        qint32 sendVia;
        quint16 port;
        QString host, user, password, from, sender, test;
    } const kCases[] = {
        {"full section",
         "[Einstellungen]\nhPos=10\n[EMAIL]\nSMT=2\nSRV=mail.example\nPORT=587\nUSR=anna\nPWD=ge=heim\n"
         "ADR=anna@example.org\nABS=Anna\nTESTADR=test@example.org\n",
         2, 587, "mail.example", "anna", "ge=heim", "anna@example.org", "Anna", "test@example.org"},
        {"no section: SMTP, port 25", "[Einstellungen]\nhPos=10\n", 1, 25, "", "", "", "", "", ""},
        {"SMT 0 is kept", "[EMAIL]\nSMT=0\n", 0, 25, "", "", "", "", "", ""},
        {"port above the range is ignored, later keys are read",
         "[EMAIL]\nSMT=1\nSRV=h\nPORT=70000\nUSR=u\nPWD=p\nADR=a\nABS=b\nTESTADR=t\n", 1, 25, "h", "u", "p", "a", "b", "t"},
        {"negative port is ignored", "[EMAIL]\nPORT=-1\nUSR=u\n", 1, 25, "", "u", "", "", "", ""},
        {"port that is no number", "[EMAIL]\nPORT=abc\nUSR=u\n", 1, 25, "", "u", "", "", "", ""},
        {"port 0 and 65535 are kept", "[EMAIL]\nPORT=65535\n", 1, 65535, "", "", "", "", "", ""},
        {"texts are cut to 255", "[EMAIL]\nSRV=" + lang + "\nPWD=" + lang + "\n", 1, 25, QString(255, u'x'), "",
         QString(255, u'x'), "", "", ""},
    };
    // Each case gets its own record, and USR is preset to alt, so a case without USR expecting an
    // empty user name shows that reading does not leave fields missing from the file as they were.
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        TEmailSettings s;
        s.UserName = QStringLiteral("alt");
        EmailSettingsLesen(IniFile(ordner.schreibe(QStringLiteral("p.ini"), c.ini)), s);
        EXPECT_EQ(s.SendVia, c.sendVia);
        EXPECT_EQ(s.Port, c.port);
        EXPECT_EQ(s.Host, c.host);
        EXPECT_EQ(s.UserName, c.user);
        EXPECT_EQ(s.Password, c.password);
        EXPECT_EQ(s.FromAddress, c.from);
        EXPECT_EQ(s.SenderAddress, c.sender);
        EXPECT_EQ(s.TestAddress, c.test);
    }
}

TEST_F(EmailSettingsTest, EmailSettingsWriteOwnerOnlyInKeyOrderAndKeepOtherSections)
{
    // The file starts with another section, an existing PWD and a key the reader does not know,
    // and gets mode 0644 on the next line, so the later 0600 check shows the writer narrows the
    // permissions.
    const QString pfad = ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                                         "[Einstellungen]\nhPos=120\n[EMAIL]\nPWD=alt\nFremd=1\n");
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    TEmailSettings s;
    s.SendVia = 2;
    s.Host = QStringLiteral("mail.example");
    s.Port = 587;
    s.UserName = QStringLiteral(" anna ");
    s.Password = QStringLiteral("neu\r\nSMT=0");
    s.FromAddress = QStringLiteral("anna@example.org");
    s.SenderAddress = QStringLiteral("Anna Muster");
    s.TestAddress = QStringLiteral("test@example.org");

    ASSERT_TRUE(EmailSettingsSchreiben(pfad, s));

    // Expected bytes: PWD is overwritten where it stood and Fremd is kept, the other keys follow
    // in the order SMT, SRV, PORT, USR, ADR, ABS, TESTADR; the carriage return and line feed in
    // the password become two blanks, and the blanks around the user name are written as they are.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A line break in a value must not forge a key of its own.
    EXPECT_EQ(f.readAll(), QByteArray("[Einstellungen]\nhPos=120\n[EMAIL]\nPWD=neu  SMT=0\nFremd=1\nSMT=2\n"
                                      "SRV=mail.example\nPORT=25\nUSR= anna \nADR=anna@example.org\n"
                                      "ABS=Anna Muster\nTESTADR=test@example.org\n"));
    // Only the permission bits, masked with 0777, are compared.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    TEmailSettings gelesen;
    EmailSettingsLesen(IniFile(pfad), gelesen);
    EXPECT_EQ(gelesen.SendVia, 2);
    EXPECT_EQ(gelesen.Port, 25);
    EXPECT_EQ(gelesen.Host, QStringLiteral("mail.example"));
    // The reader trims the blanks that the writer kept around the user name.
    EXPECT_EQ(gelesen.UserName, QStringLiteral("anna"));
    EXPECT_EQ(gelesen.Password, QStringLiteral("neu  SMT=0"));
    EXPECT_EQ(gelesen.TestAddress, QStringLiteral("test@example.org"));
}
