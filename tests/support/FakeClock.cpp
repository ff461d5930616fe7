#include "FakeClock.h"

FakeClock::FakeClock(QDateTime now)
    : m_now(std::move(now))
{
    Clock::install(this);
}

FakeClock::~FakeClock()
{
    Clock::install(nullptr);
}
