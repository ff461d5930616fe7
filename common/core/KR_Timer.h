#pragma once

#include <QtGlobal>

// Short waits measured in hundredths of a second from the local time of day, correct
// across midnight.

// Hundredths of a second in a day.
inline constexpr qint32 kHundertstelProTag = 8640000;

// Start lies in 0 .. kHundertstelProTag - 1; Ende = Start + duration and lies beyond a
// day when the interval runs past midnight.
struct t_Intervall {
    qint32 Start = 0;
    qint32 Ende = 0;
};

// The local time of day in hundredths of a second (from the program's clock).
qint32 JetztHundertstel();

// Starts an interval of the duration (in hundredths of a second) now.
void IntervallSetzen(t_Intervall &intervall, qint32 dauer);

// True once the interval's end has passed. A time of day before the start means that
// midnight has passed since the start.
bool IntervallAbgelaufen(const t_Intervall &intervall);
