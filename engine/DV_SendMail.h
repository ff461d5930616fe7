#pragma once

#include "EmailSettings.h"

#include <QString>
#include <QStringList>

// Sends one message by the settings' method (0 Outlook, 1 SMTP, 2 the local mail
// system) and returns the sender's result: 0 when it was sent, not 0 when a failure was
// reported through the status callback. Any other method sends nothing and fails like a
// sender: reported as text 100 with result 1, or EFehler without a callback.
// Recipients and subject are short strings (cut to 255 characters); the body is sent
// whole, however long. The settings' TextBase becomes 10000. A given attachment list is
// expanded in place first (ExpandAttachments), and the expanded list is what the sender
// gets.
//
// The sender runs beside the caller's event loop (ImHintergrundSenden): the windows stay
// responsive, the status callback is called on the caller's thread, and the call returns
// when the sender has ended (within EmailFrist()). Nothing is caught here: a failure the
// sender passes on, and an overflowing hour count in the attachment list (EFehler, before
// any sender runs), reach the caller.
qint32 SendMail(TEmailSettings &settings, const QString &recipients, const QString &subject,
                const QString &body, QStringList *attachments = nullptr);

// Rewrites an attachment list. An entry without "*" and without ";[H" stays as given
// (cut to 255 characters, empty entries too, not tested for existence). Any other entry
// is a mask, optionally followed by ";[H" and an hour count ("/data/*.csv;[H24]"), and
// is replaced by the files that AddMatchingFiles finds.
void ExpandAttachments(QStringList &liste);

// Appends the files that match the mask ("*" and "?" in its last part, letters compared
// without regard to case, as the Windows file search does), sorted by name, as folder of
// the mask + name. Only files: folders, "." and ".." are never added. The hours text
// starts with the hour count (digits up to the first other character; none means no age
// limit); with a count, only files written in the last that many hours are added. A count
// above 2147483647 throws EFehler (integer overflow).
void AddMatchingFiles(const QString &maske, const QString &stundenText, QStringList &liste);
