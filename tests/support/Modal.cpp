#include "Modal.h"

#include <QApplication>
#include <QTimer>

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
    });
    timer->start();
}
