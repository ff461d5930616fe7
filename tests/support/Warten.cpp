/*
 * The condition is asked before the deadline is checked, so one that already holds returns true
 * even with ms 0.
 */
#include "Warten.h"

#include <QDeadlineTimer>
#include <QThread>

bool WartenBis(const std::function<bool()> &bedingung, int ms, int abstandMs)
{
    const QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(abstandMs);
    }
    return true;
}
