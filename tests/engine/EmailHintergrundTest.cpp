#include "EmailHintergrund.h"

#include "Execute.h"
#include "Warten.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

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
        // Waits on the sender's thread until the caller's thread has cleared it.
        gewartet = WartenBis([&] { return geloescht.load(); }, 5000);
        s.OnStatus(QStringLiteral("zwei"));
        return 7;
    });
    EXPECT_TRUE(gewartet);
    EXPECT_EQ(ergebnis, 7);
    EXPECT_EQ(angekommen, QStringList{QStringLiteral("eins")});
}

// The application quits while a message is on its way: the call still returns only when
// the sender has ended, with its result and every report before it; and the quit counts
// for the program starts that follow.
TEST(EmailHintergrund, AQuittingApplicationDoesNotEndTheSendingEarly)
{
    TEmailSettings settings;
    QStringList angekommen;
    settings.OnStatus = [&](const QString &text) {
        angekommen.append(text);
        return 0;
    };
    std::atomic<bool> beendet{false};
    QTimer::singleShot(0, [&] {
        QCoreApplication::exit(0);
        beendet.store(true);
    });
    bool gewartet = false;
    const qint32 ergebnis = ImHintergrundSenden(settings, [&](TEmailSettings &s) -> qint32 {
        s.OnStatus(QStringLiteral("vorher"));
        gewartet = WartenBis([&] { return beendet.load(); }, 5000);
        // Still on its way after the quit.
        QThread::msleep(300);
        s.OnStatus(QStringLiteral("nachher"));
        return 5;
    });
    EXPECT_TRUE(gewartet);
    EXPECT_EQ(ergebnis, 5);
    EXPECT_EQ(angekommen, (QStringList{QStringLiteral("vorher"), QStringLiteral("nachher")}));

    // The quit was seen: as after a wait for a program, no program starts from then on.
    EXPECT_TRUE(AnwendungEndet());
    t_ProzessInfo info;
    EXPECT_FALSE(ProzessStarten(QStringLiteral(START_HELFER), {}, info));
    EXPECT_EQ(ProzessFehlerCode(), 31u);
    EXPECT_EQ(info.prozess, nullptr);

    // The event loop and the starter as they were for the tests that follow.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    AnwendungEndetZuruecksetzen();
}
