#include "ViewerTestHilfe.h"

#include "Modal.h"

#include <QTest>

// Does nothing when no button of that name exists below the widget.
void Klicken(QWidget *w, const char *name)
{
    if (QAbstractButton *knopf = Kind<QAbstractButton>(w, name))
        knopf->click();
}
