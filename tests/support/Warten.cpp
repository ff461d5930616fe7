#include "Warten.h"

#include <QDeadlineTimer>
#include <QThread>

bool WartenBis(const std::function<bool()> &bedingung, int ms)
{
    const QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}
