#pragma once

#include "Dienst.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// The one source of the current date and time. Code below the windows reads the time
// only through Clock::Instanz(); tests install a clock they set by hand. The standard
// clock is the system's.
class Clock : public Dienst<Clock> {
public:
    virtual ~Clock() = default;

    // Local date and time.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Milliseconds from an arbitrary start, never going back (the tick count).
    [[nodiscard]] virtual qint64 tickCount() const = 0;

    [[nodiscard]] QDate today() const { return now().date(); }
    [[nodiscard]] QTime timeOfDay() const { return now().time(); }
};

template <>
Clock &Dienst<Clock>::Standard();

class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 tickCount() const override;
};
