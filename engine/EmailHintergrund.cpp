#include "EmailHintergrund.h"

#include "Execute.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <exception>
#include <memory>

namespace {

// How long the caller's thread waits for the worker between two rounds of events once
// its event loop no longer runs (the application quits).
constexpr unsigned long kTaktMs = 250;

} // namespace

qint32 ImHintergrundSenden(TEmailSettings &settings, const std::function<qint32(TEmailSettings &)> &senden)
{
    // Everything the worker hands back goes through calls queued to this object, which
    // lives in the caller's thread; queued calls to one object arrive in order, so every
    // status text comes before the end.
    QObject empfaenger;
    QEventLoop schleife;
    bool fertig = false;
    qint32 ergebnis = 0;
    std::exception_ptr fehler;

    TEmailSettings kopie = settings;
    if (settings.OnStatus) {
        kopie.OnStatus = [&empfaenger, &settings](const QString &text) {
            // The callback is looked up when the report arrives: the caller may have
            // cleared it meanwhile (its window went away), and then the report is dropped.
            QMetaObject::invokeMethod(
                &empfaenger,
                [&settings, text] {
                    if (settings.OnStatus)
                        settings.OnStatus(text);
                },
                Qt::QueuedConnection);
            return 0;
        };
    }
    const std::unique_ptr<QThread> arbeiter(QThread::create([&] {
        try {
            ergebnis = senden(kopie);
        } catch (...) {
            fehler = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &empfaenger,
            [&] {
                fertig = true;
                schleife.quit();
            },
            Qt::QueuedConnection);
    }));
    arbeiter->start();
    schleife.exec();
    // The loop also ends when the application quits: the sender is waited for all the
    // same, with its reports still delivered, and no program starts after it.
    if (!fertig)
        AnwendungEndetSetzen();
    while (!fertig) {
        arbeiter->wait(kTaktMs);
        QCoreApplication::processEvents();
    }
    arbeiter->wait();
    if (fehler)
        std::rethrow_exception(fehler);
    return ergebnis;
}
