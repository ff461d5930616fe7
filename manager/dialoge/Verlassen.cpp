/*
 * Reports focus loss of a control through an event filter that is the control's child. Von finds
 * it again by object name, so each control gets one filter, and AlleEntfernen deletes every filter
 * below a form.
 */
#include "Verlassen.h"

#include <QEvent>
#include <QWidget>

TVerlassenMelder::TVerlassenMelder(QWidget *control) : QObject(control)
{
    setObjectName(QStringLiteral("VerlassenMelder"));
    control->installEventFilter(this);
}

TVerlassenMelder *TVerlassenMelder::Von(QWidget *control)
{
    if (auto *melder =
            control->findChild<TVerlassenMelder *>(QStringLiteral("VerlassenMelder"), Qt::FindDirectChildrenOnly))
        return melder;
    return new TVerlassenMelder(control);
}

bool TVerlassenMelder::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        emit verlassen();
    // The event is passed on and never consumed, so the control still handles its focus loss.
    return QObject::eventFilter(objekt, event);
}

void TVerlassenMelder::AlleEntfernen(QWidget *form)
{
    const QList<TVerlassenMelder *> melder = form->findChildren<TVerlassenMelder *>();
    qDeleteAll(melder);
}
