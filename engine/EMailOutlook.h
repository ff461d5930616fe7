#pragma once

#include "EmailSettings.h"

#include <QString>
#include <QStringList>

// Sends one message through Outlook's automation ("Outlook.Application"): the running
// instance, else a new one; a mail item with the whole recipient text as one recipient,
// the subject, the body and each attachment entry (as path and display name); then
// "Send". The settings' account fields play no part. Returns 0 when it was sent.
//
// Status texts 200, 0, 1, [2,] 3, 4, 5. Getting hold of Outlook lies outside the
// reporting: when that fails (always on Linux), the EFehler reaches the caller even with
// a status callback. A failure of Outlook's calls is reported as text 100 (no text 5)
// with a callback, and the result is 1; without a callback it is thrown.
qint32 SendMailOutlook(TEmailSettings &settings, const QString &recipients, const QString &subject,
                       const QString &body, QStringList *attachments);
