#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The signals by which the system, a scheduler or the terminal asks a program to end:
// SIGTERM, SIGINT and SIGHUP. While an object of this class lives, they no longer end
// the program at once: the signal handler only writes the signal's number into a pipe
// (about all a handler may do), and the event loop of the thread that made the object
// reads it there and calls the reaction with the number, in the order the signals came.
// Every event loop of that thread hears of it, a nested one (a wait, a dialog) as well.
//
// One object at a time; it must live on a thread with an event loop. Its end puts back
// the handlers it found. Started programs get the standard handling (exec resets it; a
// program started by a thread that still holds the signals back would inherit that).
class EndeSignale {
public:
    explicit EndeSignale(std::function<void(int signal)> reaktion);
    ~EndeSignale();
    EndeSignale(const EndeSignale &) = delete;
    EndeSignale &operator=(const EndeSignale &) = delete;

    // The name of a signal: "SIGTERM", "SIGINT", "SIGHUP", else "Signal <n>".
    [[nodiscard]] static QString name(int signal);

    // Holds the three signals back in the calling thread until an object of this class
    // is made there: for a program's first step, before it has threads, so that a signal
    // that comes while the program is set up is neither the standard end (without a
    // word) nor lost. The object's handler takes it as soon as it is in place.
    static void zurueckhalten();
    // Hands a signal that has come, but that the event loop has not read yet, to the
    // reaction now: for a step that must not begin once a signal asked for the end (a
    // program start). Nothing without an object, or while no signal is waiting.
    static void zustellen();

private:
    struct Daten;
    std::unique_ptr<Daten> m_daten;
};

} // namespace platform
