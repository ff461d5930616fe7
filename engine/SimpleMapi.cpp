#include "SimpleMapi.h"

#include "Clock.h"
#include "EmailStatus.h"
#include "Environment.h"
#include "Fehler.h"
#include "KR_Text.h"
#include "MimeNachricht.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <mutex>
#include <set>

#include <sys/types.h>
#include <unistd.h>

namespace mapi {
namespace {

// How often the wait for the sendmail program looks whether the sending was aborted.
constexpr int kAbbruchTaktMs = 50;

// The sessions; messages may be sent from several threads.
std::mutex g_sitzungsSperre;
std::set<LHANDLE> g_sitzungen;
LHANDLE g_naechsteSitzung = 1;

// The cause of the last failure of this thread's calls, in words.
thread_local QString t_ursache;

// Whether a path names a program that can be started.
bool ausfuehrbar(const QString &programm)
{
    const QFileInfo info(programm);
    return info.isFile() && info.isExecutable();
}

QString text(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// The addresses of one recipient: its address (without the "SMTP:" type), or its name
// when it has no address, split at "," and ";".
QList<t_MailAdresse> adressen(const MapiRecipDesc &empfaenger)
{
    QString a = empfaenger.lpszAddress ? text(empfaenger.lpszAddress) : text(empfaenger.lpszName);
    if (a.startsWith(QStringLiteral("SMTP:"), Qt::CaseInsensitive))
        a = a.mid(5);
    return MailAdressenTeilen(a);
}

// Checks an attachment before sendmail is started; 0 when it can be read.
quint32 anhangPruefen(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists())
        return MAPI_E_ATTACHMENT_NOT_FOUND;
    if (!info.isFile() || !info.isReadable())
        return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    return SUCCESS_SUCCESS;
}

bool sendmailAufrufen(const QStringList &adressen, const QByteArray &nachricht)
{
    const QString programm = platform::sendmailProgram();
    QProcess prozess;
    prozess.setProgram(programm);
    // "-i": a line of a single "." does not end the message.
    prozess.setArguments(QStringList{QStringLiteral("-i"), QStringLiteral("--")} + adressen);
    prozess.setStandardOutputFile(QProcess::nullDevice());
    prozess.setStandardErrorFile(QProcess::nullDevice());
    // The program leads a process group of its own, so that giving it up ends every
    // process it started, too. Only async-signal-safe calls are allowed here.
    prozess.setChildProcessModifier([] { ::setpgid(0, 0); });
    prozess.start();
    if (!prozess.waitForStarted()) {
        t_ursache = QStringLiteral("Das Mailprogramm \"%1\" kann nicht gestartet werden.").arg(programm);
        return false;
    }
    prozess.write(nachricht);
    prozess.closeWriteChannel();
    const auto frist = EmailFrist();
    const QDeadlineTimer ende(frist);
    const t_EmailAbbruch abbruch;
    // Looked at every few milliseconds, so that an abort ends the program at once.
    while (!prozess.waitForFinished(kAbbruchTaktMs)) {
        if (prozess.state() == QProcess::NotRunning)
            break;
        if (!abbruch.Abgebrochen() && !ende.hasExpired())
            continue;
        // The whole group; a program that ended in time may leave a delivery of its own
        // running in the background, which is not touched.
        ::kill(-static_cast<pid_t>(prozess.processId()), SIGKILL);
        prozess.waitForFinished();
        t_ursache = abbruch.Abgebrochen()
                        ? EmailAbbruchText()
                        : QStringLiteral(
                              "Das Mailprogramm \"%1\" hat die Nachricht nicht innerhalb von %2 Sekunden angenommen.")
                              .arg(programm)
                              .arg(double(frist.count()) / 1000);
        return false;
    }
    return prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0;
}

} // namespace

quint32 MAPILogon(quintptr, const char *, const char *, quint32, quint32, LHANDLE *lplhSession)
{
    *lplhSession = 0;
    t_ursache.clear();
    const QString programm = platform::sendmailProgram();
    if (!ausfuehrbar(programm)) {
        t_ursache = QStringLiteral("Das Mailprogramm \"%1\" wurde nicht gefunden.").arg(programm);
        return MAPI_USER_ABORT;
    }
    const std::lock_guard sperre(g_sitzungsSperre);
    *lplhSession = g_naechsteSitzung++;
    g_sitzungen.insert(*lplhSession);
    return SUCCESS_SUCCESS;
}

quint32 MAPISendMail(LHANDLE lhSession, quintptr, const MapiMessage *lpMessage, quint32, quint32)
{
    t_ursache.clear();
    {
        const std::lock_guard sperre(g_sitzungsSperre);
        if (!g_sitzungen.contains(lhSession))
            return MAPI_E_INVALID_SESSION;
    }
    const MapiMessage &m = *lpMessage;

    // Every recipient, whatever its class, is an addressee.
    t_MimeNachricht nachricht;
    for (quint32 i = 0; i < m.nRecipCount; ++i) {
        if (m.lpRecips[i].ulRecipClass != MAPI_ORIG)
            nachricht.an += adressen(m.lpRecips[i]);
    }
    if (nachricht.an.isEmpty())
        return MAPI_E_INVALID_RECIPS;
    // An address that would put an option or a header word of its own is refused before
    // sendmail is started, naming it.
    for (const t_MailAdresse &a : std::as_const(nachricht.an)) {
        if (const QString fehler = AdressFehler(a.adresse); !fehler.isEmpty()) {
            t_ursache = fehler;
            return MAPI_E_INVALID_RECIPS;
        }
    }
    nachricht.betreff = text(m.lpszSubject);
    nachricht.text = text(m.lpszNoteText);
    for (quint32 i = 0; i < m.nFileCount; ++i) {
        const MapiFileDesc &datei = m.lpFiles[i];
        const QString pfad = datei.lpszPathName ? QFile::decodeName(datei.lpszPathName) : QString();
        if (const quint32 rc = anhangPruefen(pfad))
            return rc;
        const QString name = datei.lpszFileName ? text(datei.lpszFileName) : DateinameTeil(pfad);
        nachricht.anhaenge.append({pfad, name});
    }

    QByteArray mime;
    try {
        mime = MimeNachrichtBauen(nachricht, Clock::Instanz().now(), t_Zeilenende::Lf);
    } catch (const EFehler &) {
        return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    }
    QStringList an;
    for (const t_MailAdresse &a : nachricht.an)
        an.append(a.adresse);
    return sendmailAufrufen(an, mime) ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

quint32 MAPILogoff(LHANDLE lhSession, quintptr, quint32, quint32)
{
    const std::lock_guard sperre(g_sitzungsSperre);
    return g_sitzungen.erase(lhSession) != 0 ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

QString LetzteUrsache()
{
    return t_ursache;
}

} // namespace mapi
