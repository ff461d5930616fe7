#pragma once

#include "EmailSettings.h"

#include <QtGlobal>

#include <functional>

// Runs one sending beside the event loop of the calling thread, so that the windows stay
// responsive while a server is slow: the sender works on a worker thread with a copy of
// the settings, and the caller's thread processes its events meanwhile (at least every
// 250 ms), as the wait for a started program does. The call returns when the sender has
// ended, never earlier: a quitting application does not end it (the senders give up
// within EmailFrist(), and at once after EmailAbbrechen), and a quit seen here stops
// later program starts (AnwendungEndet).
//
// What the caller sees is what it saw of a sender run on its own thread: the settings'
// status callback is called on the caller's thread, in the order of the sender's
// reports and before the call returns, as long as the caller has not cleared it (a
// report that arrives after the callback was cleared is dropped, as a sender on the
// caller's thread would not have reported it); the sender's result is returned, and a failure
// it throws is thrown again on the caller's thread. The sender must not touch anything
// but its arguments and read-only state (the language module, the clock).
qint32 ImHintergrundSenden(TEmailSettings &settings, const std::function<qint32(TEmailSettings &)> &senden);
