/*
 * Drives modal dialogs and nested loops by polling from 5 ms timers parented to qApp. Each timer
 * is tracked through a QPointer in one static list. A timer deletes itself once its condition has
 * held. ModaleDialogeVergessen deletes whatever is still alive at the end of a test. After a
 * dialog is answered, a single-shot emergency brake checks it once more, 5 seconds later.
 */
#include "Modal.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// A dialog that the action left open fails the test and is closed, so that the test
// ends instead of waiting for ever.
constexpr int kNotbremseMs = 5000;

// The timers of the current test: the ones still waiting for their dialog and the
// emergency brakes of the dialogs already answered.
QList<QPointer<QTimer>> &laufendeTimer()
{
    // The QPointers turn null once a timer's deleteLater has run, so the list may hold nulls until
    // it is cleared.
    static QList<QPointer<QTimer>> timer;
    return timer;
}

QTimer *neuerTimer(int ms)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(ms);
    laufendeTimer().append(timer);
    return timer;
}

} // namespace

void ImModalenDialog(std::function<void(QWidget *dialog)> aktion)
{
    QTimer *timer = neuerTimer(5);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, aktion = std::move(aktion)] {
        QWidget *dialog = QApplication::activeModalWidget();
        // A modal widget can be active before it is shown, so polling waits until it is visible.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping before the action means a nested event loop inside the action cannot fire this
        // timer a second time. Deletion is deferred because the timer is still emitting.
        timer->stop();
        timer->deleteLater();
        aktion(dialog);
        QTimer *notbremse = neuerTimer(kNotbremseMs);
        notbremse->setSingleShot(true);
        // The QPointer turns null if the dialog was deleted, so the check then counts it as
        // closed.
        QObject::connect(notbremse, &QTimer::timeout, qApp, [notbremse, offen = QPointer<QWidget>(dialog)] {
            notbremse->deleteLater();
            if (!offen || !offen->isVisible())
                return;
            ADD_FAILURE() << "the dialog " << offen->windowTitle().toStdString() << " stayed open";
            // reject() ends a QDialog's exec(). Other widgets are simply closed.
            if (auto *d = qobject_cast<QDialog *>(offen.data()))
                d->reject();
            else
                offen->close();
        });
        notbremse->start();
    });
    timer->start();
}

void Sobald(std::function<bool()> bedingung, std::function<void()> aktion)
{
    QTimer *timer = neuerTimer(5);
    QObject::connect(timer, &QTimer::timeout, qApp,
                     [timer, bedingung = std::move(bedingung), aktion = std::move(aktion)] {
                         if (!bedingung())
                             return;
                         // Same order as in ImModalenDialog: stop first, so the action runs
                         // exactly once even if it spins an event loop.
                         timer->stop();
                         timer->deleteLater();
                         aktion();
                     });
    timer->start();
}

void ModaleDialogeVergessen()
{
    // std::as_const keeps the static list from detaching while it is iterated. Null pointers are
    // timers that already deleted themselves.
    for (const QPointer<QTimer> &timer : std::as_const(laufendeTimer())) {
        if (timer) {
            timer->stop();
            // Deleting at once, not later, ensures no pending timeout of this test fires in the
            // next one.
            delete timer.data();
        }
    }
    laufendeTimer().clear();
}

void DateiAnnehmen(QWidget *dialog, const QString &name, QString *vorgeschlagen)
{
    // Kind already records a failure when the field is missing, so the call just returns.
    QLineEdit *feld = Kind<QLineEdit>(dialog, "fileNameEdit");
    if (!feld)
        return;
    if (vorgeschlagen)
        *vorgeschlagen = feld->text();
    feld->setFocus();
    feld->setText(name);
    QTest::keyClick(feld, Qt::Key_Return);
}
