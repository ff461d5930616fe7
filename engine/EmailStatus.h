#pragma once

#include "EmailSettings.h"
#include "Fehler.h"

#include <QString>

#include <chrono>

// The status protocol that every sender follows. The texts come from the language
// module by number: the settings' TextBase + k.
//
//   k = 200, 201, 202   first: the method (Outlook, SMTP, the local mail system)
//   k = 0, 1            before and after connecting, logging on or getting hold of Outlook
//   k = 2               before the attachments are added (only when there are any)
//   k = 3, 4            before and after the message is handed over
//   k = 5               last: after disconnecting, logging off or releasing Outlook
//   k = 100             a failure: a format filled with the failure's message

// How long one sending may take before it gives up: the connection, the server's every
// answer and the whole exchange of SMTP, and the local sendmail program from its start
// to its end. 60 seconds unless set otherwise (tests shorten it); read by the sender's
// thread, so it is set only while no message is being sent.
[[nodiscard]] std::chrono::milliseconds EmailFrist();
void EmailFristSetzen(std::chrono::milliseconds frist);

// Reports the text TextBase + k when the settings carry a status callback.
void EmailStatusMelden(const TEmailSettings &settings, int k);

// Reports a failure as text TextBase + 100 filled with the message, cut to 255 characters.
void EmailFehlerMelden(const TEmailSettings &settings, const QString &meldung);

// Fills the first placeholder of a text from the language module ("%s", "%d",
// "%0:s", "%5d" ...) with the argument; "%%" becomes "%". A text without a placeholder
// comes back unchanged.
QString EmailFormat(const QString &format, const QString &argument);

// Runs the reported part of a sender. A failure (EFehler) in it is reported as text 100
// and swallowed when the settings carry a status callback, and passed on otherwise.
// Returns false when a failure was reported.
template <typename Teil>
bool EmailBerichtet(const TEmailSettings &settings, Teil &&teil)
{
    try {
        teil();
        return true;
    } catch (const EFehler &fehler) {
        if (!settings.OnStatus)
            throw;
        EmailFehlerMelden(settings, fehler.text());
        return false;
    }
}
