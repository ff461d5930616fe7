#pragma once

#include "Clock.h"

// A clock that stands still until the test moves it. Installed for its lifetime; the
// clock installed before comes back at its end.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    ~FakeClock() override;
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    [[nodiscard]] QDateTime now() const override { return m_now; }
    [[nodiscard]] qint64 tickCount() const override { return m_ticks; }

    void set(const QDateTime &now) { m_now = now; }
    void set(const QDate &date, const QTime &time = QTime(12, 0)) { m_now = QDateTime(date, time); }
    // Moves both the time and the tick count forward.
    void advanceMs(qint64 ms)
    {
        m_now = m_now.addMSecs(ms);
        m_ticks += ms;
    }

private:
    QDateTime m_now;
    qint64 m_ticks = 1000000;
    DienstGuard<Clock> m_installiert{*this};
};
