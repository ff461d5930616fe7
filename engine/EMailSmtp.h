#pragma once

#include "EmailSettings.h"

#include <QString>
#include <QStringList>

// Sends one message straight to the settings' SMTP server on port 25. The recipient
// text is split into its addresses; the message carries the settings' FromAddress
// (without blanks and control characters around it) as the envelope's sender and as
// "From" with SenderAddress (the sender name of the options) as its display name, a
// Message-ID, the body, and every entry of the attachment list as a file named by its
// file-name part (read when the message is sent). When the user name has more than
// blanks and control characters, the client logs in with AUTH LOGIN (user name as
// stored). STARTTLS with certificate checks is used whenever the server offers it. The
// whole sending, the closing included, ends within EmailFrist(): the connection, every
// answer and the exchange; the closing QUIT waits for its answer two seconds at most and
// never beyond that limit. EmailAbbrechen cuts the connection off at once.
//
// Status texts 201, [2,] 0, 1, 3, 4, 5. A failure while connecting, logging in or
// sending ends the exchange: with a status callback it is reported as text 100 (curl's
// message and the server's refusal, which names the refused address) and 1 is returned;
// without one it is thrown as EFehler. 0 when the message was sent.
qint32 SendMailSmtp(TEmailSettings &settings, const QString &recipients, const QString &subject,
                    const QString &body, QStringList *attachments);

// For tests only: the port the client connects to instead of 25 when the host is the
// loopback address 127.0.0.1, so that a test server needs no privileged port. 0 ends the
// redirection. The programs never call this.
void SmtpTestPortSetzen(quint16 port);
