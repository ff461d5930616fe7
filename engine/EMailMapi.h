#pragma once

#include "EmailSettings.h"

#include <QString>
#include <QStringList>

// Hands one message to the local mail system through Simple MAPI (SimpleMapi.h), without
// any dialog: logon with the settings' user name as profile and its password, one
// recipient "SMTP:" + the whole recipient text, one file per attachment entry (at most
// 101), then logoff. Returns 0 when the mail system took the message, 1 when a failure
// was reported through the status callback; without a callback a failure is thrown as
// EFehler, after the logoff.
//
// Status texts 202, 0, 1, [2,] 3, 4, then 5 in every case (after a failure too: a failed
// logon gives 202, 0, 100, 5).
qint32 SendMailMapi(TEmailSettings &settings, const QString &recipients, const QString &subject,
                    const QString &body, QStringList *attachments);

// The text of a Simple MAPI result code: text 12000 + code for the codes 1 to 26, else
// text 12000 as a format filled with the code.
QString MapiErrorText(quint32 code);
