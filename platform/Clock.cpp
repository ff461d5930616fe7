/*
 * Makes the system clock the standard Clock: a single SystemClock, created on first use, that
 * gives local time and a millisecond count that never goes back.
 */
#include "Clock.h"

#include <chrono>

template <>
Clock &Dienst<Clock>::Standard()
{
    static SystemClock systemUhr;
    return systemUhr;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::tickCount() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
