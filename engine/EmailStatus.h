#pragma once

#include "EmailSettings.h"
#include "Fehler.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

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

// Ends every sending that is on its way now, at once: an SMTP transfer is cut off, the
// local sendmail program is ended with its process group. Such a sending fails like any
// other, with EmailAbbruchText() as its message. A sending that begins later is not
// touched. Called when the program ends on a signal; safe from any thread.
void EmailAbbrechen();
[[nodiscard]] QString EmailAbbruchText();

// Held by a sender while it waits for a server or the mail system, so that EmailAbbrechen
// reaches it. The wake-up runs on the thread that calls EmailAbbrechen, while the
// registry of the waits is locked: it only wakes the waiting sender and must not block.
class t_EmailAbbruch {
public:
    explicit t_EmailAbbruch(std::function<void()> wecken = {});
    ~t_EmailAbbruch();
    t_EmailAbbruch(const t_EmailAbbruch &) = delete;
    t_EmailAbbruch &operator=(const t_EmailAbbruch &) = delete;

    // EmailAbbrechen was called since this wait began.
    [[nodiscard]] bool Abgebrochen() const { return m_abgebrochen.load(); }

private:
    friend void EmailAbbrechen();
    std::atomic<bool> m_abgebrochen{false};
    std::function<void()> m_wecken;
};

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
