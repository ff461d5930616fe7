/*
 * Runs a Python SMTP script as a child process for mail tests, reads back its JSON summaries, and
 * provides scope helpers that install a test language module, shorten the sending time limit and
 * record status texts. The server constructor turns the options into script arguments, waits up to
 * 15 seconds for a "PORT <n>" line on standard output and passes that port to SmtpTestPortSetzen;
 * the destructor sets it back to 0 before stopping the process. The failure prefix is shared:
 * t_StatusTexte writes it into text 10100, and t_StatusAufzeichnung recognises failure texts by
 * it.
 */
#include "MailTestHilfe.h"

#include "EMailSmtp.h"
#include "EmailStatus.h"
#include "Environment.h"
#include "KR_Sprache.h"
#include "SprachModulFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Fixed interpreter path, used both for the server and for the one-shot parser run.
const QString kPython = QStringLiteral("/usr/bin/python3");
// Script path comes from a macro set at build time.
const QString kSkript = QStringLiteral(MARVIK_SMTP_SERVER_PY);
const QString kFehlerVorsatz = QStringLiteral("Fehler: ");

// A parse error adds a non-fatal test failure but still returns doc.object(), which is an empty
// object for invalid input, so callers carry on with empty data.
QJsonObject jsonLesen(const QByteArray &daten)
{
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(daten, &fehler);
    EXPECT_EQ(fehler.error, QJsonParseError::NoError) << fehler.errorString().toStdString();
    return doc.object();
}

} // namespace

t_SmtpTestServer::t_SmtpTestServer(const QString &ordner, const Optionen &optionen)
    : m_ordner(ordner)
{
    // Created before the start so the script can write its files; an existing folder is fine.
    QDir().mkpath(ordner);
    QStringList argumente{kSkript, QStringLiteral("--dir"), ordner};
    // The password is passed only together with a non-empty user; an empty user adds no AUTH
    // arguments at all.
    if (!optionen.benutzer.isEmpty())
        argumente << QStringLiteral("--user") << optionen.benutzer << QStringLiteral("--password") << optionen.passwort;
    // Only the certificate is checked; the key is always appended as the argument after it.
    if (!optionen.zertifikat.isEmpty())
        argumente << QStringLiteral("--tls") << optionen.zertifikat << optionen.schluessel;
    switch (optionen.schweigen) {
    case t_Schweigen::Nie:
        break;
    case t_Schweigen::Immer:
        argumente << QStringLiteral("--silent");
        break;
    case t_Schweigen::NachDaten:
        argumente << QStringLiteral("--mute-after") << QStringLiteral("data");
        break;
    case t_Schweigen::BeimQuit:
        argumente << QStringLiteral("--mute-after") << QStringLiteral("message");
        break;
    }
    // The script's stderr goes straight to the test output, so standard output carries only the
    // port line.
    m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_prozess.start(kPython, argumente);

    // The server prints "PORT <n>" once it listens.
    QByteArray ausgabe;
    // The loop ends at the first newline, at the deadline, or when the process has exited; each
    // wait gets only the time still left of the 15 seconds.
    const QDeadlineTimer frist(15000);
    while (!ausgabe.contains('\n') && !frist.hasExpired() && m_prozess.state() != QProcess::NotRunning) {
        m_prozess.waitForReadyRead(int(frist.remainingTime()));
        ausgabe += m_prozess.readAllStandardOutput();
    }
    // Example: "PORT 40123\n" gives mid(5) = "40123\n", trimmed 40123. Any other output, or digits
    // toUInt cannot read, leaves m_port at 0.
    if (ausgabe.startsWith("PORT "))
        m_port = quint16(ausgabe.mid(5).trimmed().toUInt());
    if (m_port == 0)
        ADD_FAILURE() << "SMTP test server did not start: " << ausgabe.toStdString();
    // Reached even when the start failed, so the client is then given port 0.
    SmtpTestPortSetzen(m_port);
}

t_SmtpTestServer::~t_SmtpTestServer()
{
    // The client stops pointing at the port before the process goes away.
    SmtpTestPortSetzen(0);
    m_prozess.terminate();
    // Five seconds after terminate the process is killed, then waited for with the default
    // timeout.
    if (!m_prozess.waitForFinished(5000)) {
        m_prozess.kill();
        m_prozess.waitForFinished();
    }
}

QList<QJsonObject> t_SmtpTestServer::nachrichten() const
{
    QList<QJsonObject> liste;
    // File numbers start at 1 and the list ends at the first number without a readable file.
    for (int n = 1;; ++n) {
        QFile f(m_ordner + QStringLiteral("/mail-%1.json").arg(n));
        if (!f.open(QIODevice::ReadOnly))
            return liste;
        liste.append(jsonLesen(f.readAll()));
    }
}

// Runs the script in --parse mode; a timeout over 15 seconds or a non-zero exit code gives a test
// failure and an empty object.
QJsonObject MailAuswerten(const QString &datei)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(kPython, {kSkript, QStringLiteral("--parse"), datei});
    if (!python.waitForFinished(15000) || python.exitCode() != 0) {
        ADD_FAILURE() << "cannot parse " << datei.toStdString();
        return {};
    }
    return jsonLesen(python.readAllStandardOutput());
}

t_StatusTexte::t_StatusTexte()
{
    // Writes a module file with the two texts into the program folder's SPR directory before
    // loading it by its prefix.
    SprachModulSchreiben(platform::programFolder() + QStringLiteral("/SPR/DV_DE.DLL"),
                         QMap<quint16, QString>{{10100, kFehlerVorsatz + QStringLiteral("%s")},
                                                {12000, QStringLiteral("Unbekannter MAPI-Fehler %d")}});
    EXPECT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
}

t_StatusTexte::~t_StatusTexte()
{
    // A prefix without a module unloads the module.
    LadeSprachDll(QStringLiteral("FEHLT_"));
}

// The current limit is taken before the new one is set, so the destructor restores exactly that
// value; nested guards undo in reverse order.
t_FristGuard::t_FristGuard(std::chrono::milliseconds frist)
    : m_alt(EmailFrist())
{
    EmailFristSetzen(frist);
}

t_FristGuard::~t_FristGuard()
{
    EmailFristSetzen(m_alt);
}

t_StatusAufzeichnung::t_StatusAufzeichnung(TEmailSettings &settings)
{
    // The lambda captures this, so the recorder must outlive every send that uses these settings;
    // each text returns 0.
    settings.OnStatus = [this](const QString &text) {
        texte.append(text);
        return 0;
    };
}

QList<int> t_StatusAufzeichnung::nummern() const
{
    QList<int> liste;
    // Example: "str10201" gives mid(3) = "10201", minus 10000 = 201; a failure text gives 100, the
    // number of text 10100 minus 10000; anything else gives -1, and "str" followed by no number
    // gives -10000.
    for (const QString &t : texte) {
        if (t.startsWith(kFehlerVorsatz))
            liste.append(100);
        else if (t.startsWith(QStringLiteral("str")))
            liste.append(t.mid(3).toInt() - 10000);
        else
            liste.append(-1);
    }
    return liste;
}

QString t_StatusAufzeichnung::fehler() const
{
    // Example: "Fehler: timeout" gives "timeout"; later failure texts are ignored.
    for (const QString &t : texte) {
        if (t.startsWith(kFehlerVorsatz))
            return t.mid(kFehlerVorsatz.size());
    }
    return {};
}
