#include "Modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

// A dialog that the action left open fails the test and is closed, so that the test
// ends instead of waiting for ever.
constexpr int kNotbremseMs = 5000;

} // namespace

void ImModalenDialog(std::function<void(QWidget *dialog)> aktion)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, aktion = std::move(aktion)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        aktion(dialog);
        QTimer::singleShot(kNotbremseMs, qApp, [offen = QPointer<QWidget>(dialog)] {
            if (!offen || !offen->isVisible())
                return;
            ADD_FAILURE() << "the dialog " << offen->windowTitle().toStdString() << " stayed open";
            if (auto *d = qobject_cast<QDialog *>(offen.data()))
                d->reject();
            else
                offen->close();
        });
    });
    timer->start();
}
