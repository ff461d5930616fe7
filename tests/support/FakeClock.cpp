/*
 * The start time is moved into m_now, and the tick count starts at its initializer.
 */
#include "FakeClock.h"

FakeClock::FakeClock(QDateTime now)
    : m_now(std::move(now))
{
}

FakeClock::~FakeClock() = default;
