#include "EMailSmtp.h"

#include "Clock.h"
#include "EmailStatus.h"
#include "KR_Text.h"
#include "MimeNachricht.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

constexpr quint16 kSmtpPort = 25;
// How long the QUIT that ends a connection waits for the server's answer at most. Curl's
// own wait for it (120 s) is beyond the limit of the sending.
constexpr std::chrono::milliseconds kQuitFrist{2000};
quint16 g_testPort = 0;

struct CurlFreigeben {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(CURLU *u) const { curl_url_cleanup(u); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using CurlZeiger = std::unique_ptr<CURL, CurlFreigeben>;
using UrlZeiger = std::unique_ptr<CURLU, CurlFreigeben>;
using ListenZeiger = std::unique_ptr<curl_slist, CurlFreigeben>;

void curlStarten()
{
    static const CURLcode kStart = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (kStart != CURLE_OK)
        throw EFehler(QString::fromUtf8(curl_easy_strerror(kStart)));
}

// Keeps one transfer within its end. Curl ends the exchange at its own limit, but not
// every wait within it: it waits for the answer to the closing QUIT up to 120 s and
// looks at the clock there once a second only. When the end has come (the limit, or the
// bound of the QUIT once it went out), or at once when the sending is aborted
// (EmailAbbrechen), the watch shuts the transfer's connections down, so that any wait of
// curl on them returns, and refuses new ones. It opens and closes the sockets for curl,
// so that it never shuts down a socket that curl has closed already.
class t_Waechter {
public:
    enum class t_Grund {
        Keiner,
        Frist,
        Abbruch
    };

    explicit t_Waechter(Uhr::time_point ende) : m_ende(ende), m_faden([this] { Wachen(); }) { }
    ~t_Waechter()
    {
        {
            const std::lock_guard sperre(m_sperre);
            m_fertig = true;
        }
        m_bedingung.notify_one();
        m_faden.join();
    }
    t_Waechter(const t_Waechter &) = delete;
    t_Waechter &operator=(const t_Waechter &) = delete;

    // An earlier end; a later one changes nothing.
    void EndeVorziehen(Uhr::time_point ende)
    {
        {
            const std::lock_guard sperre(m_sperre);
            m_ende = std::min(m_ende, ende);
        }
        m_bedingung.notify_one();
    }
    void Abbrechen()
    {
        {
            const std::lock_guard sperre(m_sperre);
            if (m_grund == t_Grund::Keiner)
                m_grund = t_Grund::Abbruch;
        }
        m_bedingung.notify_one();
    }
    // Why the watch ended the transfer, if it did.
    [[nodiscard]] t_Grund Grund() const
    {
        const std::lock_guard sperre(m_sperre);
        return m_grund;
    }

    // Curl's socket callbacks (CURLOPT_OPENSOCKETFUNCTION, CURLOPT_CLOSESOCKETFUNCTION).
    static curl_socket_t Oeffnen(void *zeiger, curlsocktype, curl_sockaddr *adresse)
    {
        auto &w = *static_cast<t_Waechter *>(zeiger);
        const std::lock_guard sperre(w.m_sperre);
        if (w.m_grund != t_Grund::Keiner)
            return CURL_SOCKET_BAD;
        const int s = ::socket(adresse->family, adresse->socktype | SOCK_CLOEXEC, adresse->protocol);
        if (s >= 0)
            w.m_sockets.insert(s);
        return s >= 0 ? s : CURL_SOCKET_BAD;
    }
    static int Schliessen(void *zeiger, curl_socket_t socket)
    {
        auto &w = *static_cast<t_Waechter *>(zeiger);
        const std::lock_guard sperre(w.m_sperre);
        w.m_sockets.erase(socket);
        return ::close(socket);
    }

private:
    void Wachen()
    {
        std::unique_lock sperre(m_sperre);
        while (!m_fertig && m_grund == t_Grund::Keiner) {
            if (Uhr::now() >= m_ende)
                m_grund = t_Grund::Frist;
            else
                m_bedingung.wait_until(sperre, m_ende);
        }
        if (m_grund == t_Grund::Keiner)
            return;
        for (const int s : m_sockets)
            ::shutdown(s, SHUT_RDWR);
    }

    mutable std::mutex m_sperre;
    std::condition_variable m_bedingung;
    Uhr::time_point m_ende;
    t_Grund m_grund = t_Grund::Keiner;
    bool m_fertig = false;
    std::set<int> m_sockets;
    std::thread m_faden;
};

// What curl's callbacks of one transfer share. An exception must not cross curl's C
// frames: a callback keeps it here and the transfer re-throws it afterwards.
struct t_Uebertragung {
    const TEmailSettings &settings;
    const t_MimeNachricht &nachricht;
    t_Waechter &waechter;
    QByteArray daten;
    qsizetype gesendet = 0;
    // The server's first refusal (a 4xx or 5xx answer): the answer that names what was
    // refused, not the reply to the QUIT that follows it.
    QByteArray ablehnung;
    std::exception_ptr fehler;
    bool quitGesendet = false;
};

// Called when the connection stands and the login is done, before the envelope goes
// out. The message is built here, so an attachment that cannot be read fails the sending
// as the file is needed, after the connection was reported.
int vorDemSenden(void *zeiger, char *, char *, int, int)
{
    auto &u = *static_cast<t_Uebertragung *>(zeiger);
    try {
        EmailStatusMelden(u.settings, 1);
        EmailStatusMelden(u.settings, 3);
        if (u.nachricht.an.isEmpty())
            throw EFehler(QStringLiteral("Es ist keine Empfängeradresse angegeben."));
        u.daten = MimeNachrichtBauen(u.nachricht, Clock::Instanz().now(), t_Zeilenende::CrLf);
        return CURL_PREREQFUNC_OK;
    } catch (...) {
        u.fehler = std::current_exception();
        return CURL_PREREQFUNC_ABORT;
    }
}

size_t nachrichtLesen(char *puffer, size_t groesse, size_t anzahl, void *zeiger)
{
    auto &u = *static_cast<t_Uebertragung *>(zeiger);
    const qsizetype n = std::min<qsizetype>(qsizetype(groesse * anzahl), u.daten.size() - u.gesendet);
    std::memcpy(puffer, u.daten.constData() + u.gesendet, size_t(n));
    u.gesendet += n;
    return size_t(n);
}

// Curl's verbose output goes only here. Only the server's first refusal is kept (for the
// failure message); everything else, the login exchange included, is dropped unseen.
int protokoll(CURL *, curl_infotype art, char *daten, size_t groesse, void *zeiger)
{
    auto &u = *static_cast<t_Uebertragung *>(zeiger);
    if (art == CURLINFO_HEADER_IN && u.ablehnung.isEmpty()) {
        const QByteArray zeile = QByteArray(daten, qsizetype(groesse)).trimmed();
        if (zeile.startsWith('4') || zeile.startsWith('5'))
            u.ablehnung = zeile;
    }
    if (art == CURLINFO_HEADER_OUT && !u.quitGesendet && QByteArrayView(daten, qsizetype(groesse)).startsWith("QUIT")) {
        u.quitGesendet = true;
        u.waechter.EndeVorziehen(Uhr::now() + kQuitFrist);
    }
    return 0;
}

// Called by curl at least once a second while it waits. Ends the transfer where the
// watch has no connection to shut down yet (while the server's name is resolved).
int fortschritt(void *zeiger, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto &u = *static_cast<const t_Uebertragung *>(zeiger);
    return u.waechter.Grund() == t_Waechter::t_Grund::Keiner ? 0 : 1;
}

void setzen(CURL *curl, CURLoption option, auto wert)
{
    const CURLcode rc = curl_easy_setopt(curl, option, wert);
    if (rc != CURLE_OK)
        throw EFehler(QString::fromUtf8(curl_easy_strerror(rc)));
}

UrlZeiger serverUrl(const QString &host)
{
    const quint16 port = g_testPort != 0 && host == QStringLiteral("127.0.0.1") ? g_testPort : kSmtpPort;
    UrlZeiger url(curl_url());
    if (!url)
        throw EFehler(QStringLiteral("Nicht genug Speicher"));
    const QByteArray portText = QByteArray::number(port);
    CURLUcode rc = curl_url_set(url.get(), CURLUPART_SCHEME, "smtp", 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url.get(), CURLUPART_HOST, host.toUtf8().constData(), 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url.get(), CURLUPART_PORT, portText.constData(), 0);
    if (rc != CURLUE_OK)
        throw EFehler(QStringLiteral("Ungültiger SMTP-Server \"%1\": %2").arg(host, QString::fromUtf8(curl_url_strerror(rc))));
    return url;
}

QByteArray inKlammern(const QString &adresse)
{
    return '<' + OhneZeilenumbruch(adresse).toUtf8() + '>';
}

// The envelope's recipients; the list must outlive the curl handle that uses it.
ListenZeiger empfaengerListe(const QList<t_MailAdresse> &an)
{
    ListenZeiger liste;
    for (const t_MailAdresse &a : an) {
        curl_slist *neu = curl_slist_append(liste.get(), inKlammern(a.adresse).constData());
        if (!neu)
            throw EFehler(QStringLiteral("Nicht genug Speicher"));
        (void)liste.release();
        liste.reset(neu);
    }
    return liste;
}

// Checks the addresses, connects (with login when asked), sends the message and
// disconnects, reporting the texts 0, 1, 3, 4 and 5. Throws EFehler at the first failure.
void uebertragen(const TEmailSettings &settings, const t_MimeNachricht &nachricht, bool anmelden)
{
    // An address that could carry a command or a parameter is refused before any
    // connection, naming it.
    QStringList adressen{nachricht.von};
    for (const t_MailAdresse &a : nachricht.an)
        adressen.append(a.adresse);
    for (const QString &adresse : std::as_const(adressen)) {
        if (const QString fehler = AdressFehler(adresse); !fehler.isEmpty())
            throw EFehler(fehler);
    }
    curlStarten();
    EmailStatusMelden(settings, 0);
    const UrlZeiger url = serverUrl(settings.Host);
    const ListenZeiger empfaenger = empfaengerListe(nachricht.an);
    // The connection, every answer and the whole exchange end within the limit, and so
    // does the closing. The watch outlives the curl handle, which may close a socket as
    // it goes.
    const auto frist = EmailFrist();
    t_Waechter waechter(Uhr::now() + frist);
    const t_EmailAbbruch abbruch([&waechter] { waechter.Abbrechen(); });
    CurlZeiger curl(curl_easy_init());
    if (!curl)
        throw EFehler(QStringLiteral("Nicht genug Speicher"));
    t_Uebertragung u{settings, nachricht, waechter, {}, 0, {}, {}, false};
    char fehlerText[CURL_ERROR_SIZE] = {};

    CURL *c = curl.get();
    setzen(c, CURLOPT_CURLU, url.get());
    setzen(c, CURLOPT_PROTOCOLS_STR, "smtp");
    setzen(c, CURLOPT_NOSIGNAL, 1L);
    setzen(c, CURLOPT_ERRORBUFFER, fehlerText);
    setzen(c, CURLOPT_VERBOSE, 1L);
    setzen(c, CURLOPT_DEBUGFUNCTION, protokoll);
    setzen(c, CURLOPT_DEBUGDATA, &u);
    setzen(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    setzen(c, CURLOPT_SSL_VERIFYPEER, 1L);
    setzen(c, CURLOPT_SSL_VERIFYHOST, 2L);
    setzen(c, CURLOPT_CONNECTTIMEOUT_MS, long(frist.count()));
    setzen(c, CURLOPT_TIMEOUT_MS, long(frist.count()));
    // The connection is closed (QUIT) inside the transfer, where the progress callback
    // bounds the wait for the answer, and never kept for later: curl would close a kept
    // connection when the handle is freed, waiting for that answer up to 120 s.
    setzen(c, CURLOPT_FORBID_REUSE, 1L);
    setzen(c, CURLOPT_NOPROGRESS, 0L);
    setzen(c, CURLOPT_XFERINFOFUNCTION, fortschritt);
    setzen(c, CURLOPT_XFERINFODATA, &u);
    setzen(c, CURLOPT_OPENSOCKETFUNCTION, &t_Waechter::Oeffnen);
    setzen(c, CURLOPT_OPENSOCKETDATA, &waechter);
    setzen(c, CURLOPT_CLOSESOCKETFUNCTION, &t_Waechter::Schliessen);
    setzen(c, CURLOPT_CLOSESOCKETDATA, &waechter);
    if (anmelden) {
        setzen(c, CURLOPT_USERNAME, settings.UserName.toUtf8().constData());
        setzen(c, CURLOPT_PASSWORD, settings.Password.toUtf8().constData());
        setzen(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    setzen(c, CURLOPT_MAIL_FROM, inKlammern(nachricht.von).constData());
    setzen(c, CURLOPT_MAIL_RCPT, empfaenger.get());
    setzen(c, CURLOPT_UPLOAD, 1L);
    setzen(c, CURLOPT_READFUNCTION, nachrichtLesen);
    setzen(c, CURLOPT_READDATA, &u);
    setzen(c, CURLOPT_PREREQFUNCTION, vorDemSenden);
    setzen(c, CURLOPT_PREREQDATA, &u);

    const CURLcode rc = curl_easy_perform(c);
    if (u.fehler)
        std::rethrow_exception(u.fehler);
    if (rc != CURLE_OK) {
        // An end that the watch made shows as curl's failure on the connection it shut.
        const t_Waechter::t_Grund grund = waechter.Grund();
        if (grund == t_Waechter::t_Grund::Abbruch)
            throw EFehler(EmailAbbruchText());
        const CURLcode ursache = grund == t_Waechter::t_Grund::Frist ? CURLE_OPERATION_TIMEDOUT : rc;
        QString meldung = QString::fromUtf8(fehlerText[0] && ursache == rc ? fehlerText : curl_easy_strerror(ursache));
        if (ursache == CURLE_OPERATION_TIMEDOUT) {
            meldung = QStringLiteral("Der SMTP-Server \"%1\" hat nicht innerhalb von %2 Sekunden geantwortet (%3).")
                          .arg(settings.Host)
                          .arg(double(frist.count()) / 1000)
                          .arg(meldung);
        }
        if (!u.ablehnung.isEmpty())
            meldung += QStringLiteral(" (") + QString::fromUtf8(u.ablehnung) + u')';
        throw EFehler(meldung);
    }
    EmailStatusMelden(settings, 4);
    // The transfer has closed the connection already.
    curl.reset();
    EmailStatusMelden(settings, 5);
}

} // namespace

qint32 SendMailSmtp(TEmailSettings &settings, const QString &recipients, const QString &subject,
                    const QString &body, QStringList *attachments)
{
    EmailStatusMelden(settings, 201);
    t_MimeNachricht nachricht;
    nachricht.betreff = subject;
    nachricht.an = MailAdressenTeilen(recipients);
    // The options keep the address as typed; blanks around it are no part of it.
    nachricht.von = LeerzeichenEntfernen(settings.FromAddress);
    nachricht.vonName = settings.SenderAddress;
    nachricht.text = body;
    if (attachments && !attachments->isEmpty()) {
        EmailStatusMelden(settings, 2);
        for (const QString &eintrag : *attachments)
            nachricht.anhaenge.append({eintrag, DateinameTeil(eintrag)});
    }
    const bool anmelden = !LeerzeichenEntfernen(settings.UserName).isEmpty();
    const bool gesendet = EmailBerichtet(settings, [&] { uebertragen(settings, nachricht, anmelden); });
    return gesendet ? 0 : 1;
}

void SmtpTestPortSetzen(quint16 port)
{
    g_testPort = port;
}
