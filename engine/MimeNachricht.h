#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The text without CR and LF, which would let a header field or an SMTP command end early
// and a line of the sender's choosing follow.
QString OhneZeilenumbruch(QString text);

// One address of a recipient text: "name <address>" or a bare address.
struct t_MailAdresse {
    QString name;
    QString adresse;

    friend bool operator==(const t_MailAdresse &, const t_MailAdresse &) = default;
};

// Splits a recipient text into its addresses. Addresses are separated by "," or ";"
// outside quotes and angle brackets; an entry "name <address>" gives both, any other
// entry is a bare address. Blanks around the parts and empty entries are dropped, and so
// are CR and LF, which could otherwise start a header line of their own.
QList<t_MailAdresse> MailAdressenTeilen(const QString &text);

// Why an address cannot go into the envelope or a header field: empty for an address
// that can (an empty one too: the sender of a bounce); else a message that names it. An
// address with "<", ">", a blank or a tab inside or a control character is refused:
// it would carry text of the sender's choosing past its angle brackets, an ESMTP
// parameter into the envelope ("a@example.org> NOTIFY=SUCCESS") or a word into a header.
QString AdressFehler(const QString &adresse);

struct t_MimeAnhang {
    QString pfad; // the file read when the message is built
    QString name; // the file name the recipient sees
};

enum class t_Zeilenende {
    CrLf, // SMTP
    Lf,   // the local sendmail program
};

// The parts of a message.
struct t_MimeNachricht {
    QString von;     // "From" address; no header when empty
    QString vonName; // its display name; none when empty
    QList<t_MailAdresse> an;
    QString betreff;
    QString text;
    QList<t_MimeAnhang> anhaenge;
};

// Builds the message as MIME: the headers (a Message-ID made here among them), then the text as quoted-printable UTF-8, and
// with attachments a multipart/mixed message whose files are base64 parts named by their
// name. The text decodes to exactly the text given, with or without a line break at its
// end (an empty text to an empty one). CR and LF are removed from every header value;
// non-ASCII header text is encoded as RFC 2047 words, non-ASCII file names as RFC 2231
// parameters. The files are read here: a file that cannot be read throws EFehler naming
// it.
QByteArray MimeNachrichtBauen(const t_MimeNachricht &nachricht, const QDateTime &datum,
                              t_Zeilenende zeilenende);
