/*
 * Fills Simple MAPI's C records from Qt strings and drives one logon, send and logoff.
 * t_MapiNachricht owns the UTF-8 copies whose pointers the records hold, so it must live for the
 * whole call. senden runs inside EmailBerichtet, which decides whether a failure is reported or
 * thrown. abschliessen logs off and reports text 5 on both the normal and the failing path.
 */
#include "EMailMapi.h"

#include "EmailStatus.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "SimpleMapi.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The size of the fixed file-record array and the attachment cap; dateienSetzen throws on the
// entry after the last slot.
constexpr qsizetype kMaxDateien = 101;

// The records handed to the mail system and the text copies they point into. The
// copies live as long as the records.
struct t_MapiNachricht {
    mapi::MapiMessage nachricht{};
    mapi::MapiRecipDesc empfaenger{};
    std::array<mapi::MapiFileDesc, kMaxDateien> dateien{};
    QByteArray empfaengerName;
    QByteArray empfaengerAdresse;
    QByteArray betreff;
    QByteArray text;
    std::vector<QByteArray> kopien;
};

void empfaengerSetzen(t_MapiNachricht &m, const QString &recipients)
{
    m.empfaengerName = recipients.toUtf8();
    m.empfaengerAdresse = "SMTP:" + m.empfaengerName;
    m.empfaenger.ulRecipClass = mapi::MAPI_TO;
    m.empfaenger.lpszName = m.empfaengerName.constData();
    m.empfaenger.lpszAddress = m.empfaengerAdresse.constData();
    m.nachricht.nRecipCount = 1;
    m.nachricht.lpRecips = &m.empfaenger;
}

void dateienSetzen(t_MapiNachricht &m, const QStringList &anhaenge)
{
    // Reserves two byte arrays per file up to the cap, so the second emplace_back of an iteration
    // cannot reallocate and leave the reference pfad dangling before its data pointer is stored.
    m.kopien.reserve(size_t(2 * std::min(anhaenge.size(), kMaxDateien)));
    for (qsizetype i = 0; i < anhaenge.size(); ++i) {
        if (i >= kMaxDateien)
            throw EFehler(QStringLiteral("Fehler bei Bereichsprüfung"));
        const QByteArray &pfad = m.kopien.emplace_back(QFile::encodeName(anhaenge[i]));
        const QByteArray &name = m.kopien.emplace_back(DateinameTeil(anhaenge[i]).toUtf8());
        mapi::MapiFileDesc &d = m.dateien[size_t(i)];
        d.nPosition = 0xFFFFFFFFu;
        d.lpszPathName = pfad.constData();
        d.lpszFileName = name.constData();
        m.nachricht.nFileCount = quint32(i + 1);
    }
    m.nachricht.lpFiles = m.dateien.data();
}

// The failure's message: the cause in words where the mail system gives one (a missing
// sendmail program is named, not reported as "cancelled by the user"), else the text of
// the result code.
QString Fehlertext(quint32 rc)
{
    const QString ursache = mapi::LetzteUrsache();
    return ursache.isEmpty() ? MapiErrorText(rc) : ursache;
}

} // namespace

qint32 SendMailMapi(TEmailSettings &settings, const QString &recipients, const QString &subject,
                    const QString &body, QStringList *attachments)
{
    qint32 ergebnis = 1;
    // Without a user name or password in the settings, the logon gets empty C strings rather than
    // null pointers.
    QByteArray profil("");
    QByteArray passwort("");
    mapi::LHANDLE sitzung = 0;
    t_MapiNachricht m;

    const auto senden = [&] {
        EmailStatusMelden(settings, 202);
        EmailStatusMelden(settings, 0);
        if (!settings.UserName.isEmpty())
            profil = settings.UserName.toUtf8();
        if (!settings.Password.isEmpty())
            passwort = settings.Password.toUtf8();
        // The logon writes sitzung. abschliessen passes sitzung to MAPILogoff even when the logon
        // failed, with whatever value it then holds, starting from 0.
        quint32 rc = mapi::MAPILogon(settings.ParentHandle, profil.constData(), passwort.constData(),
                                     mapi::MAPI_NEW_SESSION, 0, &sitzung);
        if (rc != mapi::SUCCESS_SUCCESS)
            throw EFehler(Fehlertext(rc), int(rc));
        EmailStatusMelden(settings, 1);
        if (!recipients.isEmpty())
            empfaengerSetzen(m, recipients);
        if (attachments && !attachments->isEmpty()) {
            EmailStatusMelden(settings, 2);
            dateienSetzen(m, *attachments);
        }
        if (!subject.isEmpty()) {
            m.betreff = subject.toUtf8();
            m.nachricht.lpszSubject = m.betreff.constData();
        }
        if (!body.isEmpty()) {
            m.text = body.toUtf8();
            m.nachricht.lpszNoteText = m.text.constData();
        }
        EmailStatusMelden(settings, 3);
        rc = mapi::MAPISendMail(sitzung, settings.ParentHandle, &m.nachricht, 0, 0);
        if (rc != mapi::SUCCESS_SUCCESS)
            throw EFehler(Fehlertext(rc), int(rc));
        // Set only after the mail system accepted the message, so any reported failure leaves the
        // result at 1.
        ergebnis = 0;
        EmailStatusMelden(settings, 4);
    };
    // Logoff and text 5 follow in every case, also before a failure is passed on.
    const auto abschliessen = [&] {
        mapi::MAPILogoff(sitzung, settings.ParentHandle, 0, 0);
        EmailStatusMelden(settings, 5);
    };
    // A failure that EmailBerichtet passes on is caught only to log off and report text 5 first;
    // the rethrow hands the caller the original exception.
    try {
        EmailBerichtet(settings, senden);
    } catch (...) {
        abschliessen();
        throw;
    }
    abschliessen();
    return ergebnis;
}

QString MapiErrorText(quint32 code)
{
    // Example: code 2 loads text 12002, while code 27 or 0 loads text 12000 and fills it with "27"
    // or "0".
    if (code >= 1 && code <= 26)
        return LadeText(quint16(12000 + code));
    return EmailFormat(LadeText(12000), QString::number(code));
}
