#pragma once

#include <QObject>

class QWidget;

// The OnExit of a control: `verlassen` is emitted each time the control (or a child of
// it, as the edit of a combo box) loses the focus. The melder is a child of the control.
class TVerlassenMelder : public QObject {
    Q_OBJECT
public:
    // The melder of the control, made at the first call.
    static TVerlassenMelder *Von(QWidget *control);
    // Removes the melders of the form's controls, and so every handler connected to them.
    // A form calls it in its destructor (a task dialog's base does so for every task
    // dialog): the focus leaves a control also while the form's widgets are destroyed,
    // when the form's handlers must no longer run.
    static void AlleEntfernen(QWidget *form);

signals:
    void verlassen();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    explicit TVerlassenMelder(QWidget *control);
};
