#include "KR_Timer.h"

#include "Clock.h"

#include <QTime>

#include <limits>

qint32 JetztHundertstel()
{
    const QTime t = Clock::Instanz().timeOfDay();
    return (t.hour() * 3600 + t.minute() * 60 + t.second()) * 100 + t.msec() / 10;
}

void IntervallSetzen(t_Intervall &intervall, qint32 dauer)
{
    intervall.Start = JetztHundertstel();
    // A duration beyond the integer range ends at the largest end instead of wrapping
    // to a negative one, which would be over at once.
    if (qAddOverflow(intervall.Start, dauer, &intervall.Ende))
        intervall.Ende = std::numeric_limits<qint32>::max();
}

bool IntervallAbgelaufen(const t_Intervall &intervall)
{
    const qint32 jetzt = JetztHundertstel();
    if (jetzt > intervall.Ende)
        return true;
    if (jetzt >= intervall.Start)
        return false;
    return jetzt + kHundertstelProTag > intervall.Ende;
}
