/*
 * Finds the window that opens a dialog now, and lends a reused form to that window for one modal
 * show, giving its own parent back afterwards.
 */
#include "DialogEltern.h"

#include <QApplication>
#include <QMainWindow>

QWidget *DialogEltern()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *aktiv = QApplication::activeWindow())
        return aktiv;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    }
    return nullptr;
}

t_UeberDemOeffner::t_UeberDemOeffner(QWidget &form) : m_form(form), m_eigenerElter(form.parentWidget())
{
    QWidget *oeffner = DialogEltern();
    // Nothing to do without an opener, or when the form itself or its parent opens it.
    if (!oeffner || oeffner == &form || oeffner == form.parentWidget())
        return;
    // Passing the form's own window flags keeps it a separate window.
    m_form.setParent(oeffner, m_form.windowFlags());
    m_umgehaengt = true;
}

t_UeberDemOeffner::~t_UeberDemOeffner()
{
    if (m_umgehaengt)
        m_form.setParent(m_eigenerElter, m_form.windowFlags());
}
