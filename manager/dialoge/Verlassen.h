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

signals:
    void verlassen();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    explicit TVerlassenMelder(QWidget *control);
};
