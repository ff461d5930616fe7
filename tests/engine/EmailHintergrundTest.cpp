#include "EmailHintergrund.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Waits on the sender's thread, at most five seconds, until the caller's thread has set
// the flag; false when it never came.
bool WartenAuf(const std::atomic<bool> &flagge)
{
    const QDeadlineTimer frist(5000);
    while (!flagge.load()) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

// A caller whose window goes away during the sending clears the status callback (as the
// test e-mail form does when it is destroyed); the reports that still arrive are dropped,
// as a sender on the caller's own thread would not have called an empty callback.
TEST(EmailHintergrund, AStatusCallbackClearedDuringTheSendingIsNoLongerCalled)
{
    TEmailSettings settings;
    QStringList angekommen;
    std::atomic<bool> geloescht{false};
    settings.OnStatus = [&](const QString &text) {
        angekommen.append(text);
        // Cleared from the event loop, not from inside the callback that runs.
        QTimer::singleShot(0, [&] {
            settings.OnStatus = nullptr;
            geloescht.store(true);
        });
        return 0;
    };
    bool gewartet = false;
    const qint32 ergebnis = ImHintergrundSenden(settings, [&](TEmailSettings &s) -> qint32 {
        s.OnStatus(QStringLiteral("eins"));
        gewartet = WartenAuf(geloescht);
        s.OnStatus(QStringLiteral("zwei"));
        return 7;
    });
    EXPECT_TRUE(gewartet);
    EXPECT_EQ(ergebnis, 7);
    EXPECT_EQ(angekommen, QStringList{QStringLiteral("eins")});
}
