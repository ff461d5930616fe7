#pragma once

#include "EmailSettings.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

// A real SMTP server (python3 with aiosmtpd, smtp_server.py) on 127.0.0.1 with a free
// port, started by the constructor and stopped by the destructor. Every message it takes
// is summarised by Python's e-mail parser (see smtp_server.py) into a JSON file of its
// folder. While it runs, the SMTP client is pointed at its port. Sender and recipient
// addresses that begin with "refused" are refused with 550 naming the address.
class t_SmtpTestServer {
public:
    // Where the server falls silent (takes no further command and answers none).
    enum class t_Schweigen {
        Nie,
        Immer,     // accepts connections and never answers
        NachDaten, // takes the message and never answers its final "." nor anything after it
        BeimQuit,  // answers the message, never the QUIT that follows
    };
    struct Optionen {
        QString benutzer; // empty: no AUTH offered
        QString passwort;
        QString zertifikat; // with schluessel: STARTTLS offered
        QString schluessel;
        t_Schweigen schweigen = t_Schweigen::Nie;
    };

    t_SmtpTestServer(const QString &ordner, const Optionen &optionen);
    explicit t_SmtpTestServer(const QString &ordner) : t_SmtpTestServer(ordner, Optionen{}) {}
    ~t_SmtpTestServer();
    t_SmtpTestServer(const t_SmtpTestServer &) = delete;
    t_SmtpTestServer &operator=(const t_SmtpTestServer &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    // The summaries of the messages taken so far, in order.
    [[nodiscard]] QList<QJsonObject> nachrichten() const;

private:
    QString m_ordner;
    QProcess m_prozess;
    quint16 m_port = 0;
};

// The summary of a MIME message file, by the same parser as the server's.
QJsonObject MailAuswerten(const QString &datei);

// A language module in the program folder (loaded for the object's lifetime) in which
// text 10100 is "Fehler: %s" and text 12000 "Unbekannter MAPI-Fehler %d"; every other
// text reads "str" and its number.
class t_StatusTexte {
public:
    t_StatusTexte();
    ~t_StatusTexte();
    t_StatusTexte(const t_StatusTexte &) = delete;
    t_StatusTexte &operator=(const t_StatusTexte &) = delete;
};

// Shortens the time limit of sending for its lifetime (EmailFristSetzen) and restores it.
class t_FristGuard {
public:
    explicit t_FristGuard(std::chrono::milliseconds frist);
    ~t_FristGuard();
    t_FristGuard(const t_FristGuard &) = delete;
    t_FristGuard &operator=(const t_FristGuard &) = delete;

private:
    std::chrono::milliseconds m_alt;
};

// Records the status texts of a sending through the settings' callback.
struct t_StatusAufzeichnung {
    explicit t_StatusAufzeichnung(TEmailSettings &settings);
    t_StatusAufzeichnung(const t_StatusAufzeichnung &) = delete;
    t_StatusAufzeichnung &operator=(const t_StatusAufzeichnung &) = delete;

    QStringList texte;

    // The status numbers k of the texts: "str10201" gives 201, a failure text 100.
    [[nodiscard]] QList<int> nummern() const;
    // The message of the first failure text, empty without one.
    [[nodiscard]] QString fehler() const;
};
