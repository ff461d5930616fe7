/*
 * A base dialog that refuses a second modal showing of the same instance and counts the shown
 * dialogs in a shared static. It can lock itself while it waits. Each t_Warten raises a nesting
 * count: the first disables the direct child widgets and sets a busy cursor, and the last enables
 * them again and restores the focus. While waiting, accept, done, Escape and close are refused. An
 * end requested meanwhile is stored and retried on a timer until it can run.
 */
#include "DV_Dialog.h"

#include "Bediener.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopeGuard>

// The number of dialogs currently inside ModalZeigen, across all instances.
int TDV_Dialog::s_angezeigt = 0;

namespace {

// How often a pending end looks whether the dialog is free for it.
constexpr int kAusstehendMs = 50;

} // namespace

TDV_Dialog::TDV_Dialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    m_ausstehendPruefen.setInterval(kAusstehendMs);
    connect(&m_ausstehendPruefen, &QTimer::timeout, this, &TDV_Dialog::AusstehendesPruefen);
}

TDV_Dialog::~TDV_Dialog() = default;

bool TDV_Dialog::ZeigenErlaubt() const
{
    // Showing a dialog that is already shown beeps and yields Rejected.
    if (!m_angezeigt)
        return true;
    t_Bediener::Instanz().Piepen();
    return false;
}

int TDV_Dialog::ModalZeigen()
{
    if (!ZeigenErlaubt())
        return QDialog::Rejected;
    m_angezeigt = true;
    ++s_angezeigt;
    // The guard undoes the flag and count and drops a pending end however exec returns, including
    // by an exception.
    const auto ende = qScopeGuard([this] {
        m_angezeigt = false;
        --s_angezeigt;
        m_ausstehend.reset();
        m_ausstehendPruefen.stop();
    });
    return exec();
}

void TDV_Dialog::accept()
{
    // Accepting also needs EingabenPruefen to pass; otherwise the dialog stays open.
    if (!Wartet() && EingabenPruefen())
        QDialog::accept();
}

void TDV_Dialog::done(int ergebnis)
{
    if (!Wartet())
        QDialog::done(ergebnis);
}

void TDV_Dialog::keyPressEvent(QKeyEvent *ereignis)
{
    if (Wartet() && ereignis->key() == Qt::Key_Escape) {
        t_Bediener::Instanz().Piepen();
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TDV_Dialog::closeEvent(QCloseEvent *ereignis)
{
    if (Wartet()) {
        // Only a close from the window system beeps; a close from code during the wait is ignored
        // silently.
        if (ereignis->spontaneous())
            t_Bediener::Instanz().Piepen();
        ereignis->ignore();
        return;
    }
    QDialog::closeEvent(ereignis);
}

void TDV_Dialog::BeendenNachWarten(int ergebnis)
{
    if (!m_angezeigt)
        return;
    // Only the latest result is kept; a second call replaces it.
    m_ausstehend = ergebnis;
    AusstehendesPruefen();
}

void TDV_Dialog::AusstehendesPruefen()
{
    if (!m_ausstehend)
        return;
    // A wait, or another modal widget on top, defers the end; the timer retries every 50 ms.
    if (Wartet() || QApplication::activeModalWidget() != this) {
        m_ausstehendPruefen.start();
        return;
    }
    const int ergebnis = *m_ausstehend;
    m_ausstehend.reset();
    m_ausstehendPruefen.stop();
    QDialog::done(ergebnis);
}

TDV_Dialog::t_Warten::t_Warten(TDV_Dialog &dialog) : m_dialog(&dialog)
{
    // Only the outermost of nested t_Warten objects locks the dialog, and only the last one
    // destroyed unlocks it.
    if (dialog.m_warten++ == 0)
        dialog.WartenBeginnen();
}

TDV_Dialog::t_Warten::~t_Warten()
{
    if (m_dialog && --m_dialog->m_warten == 0)
        m_dialog->WartenBeenden();
}

void TDV_Dialog::WartenBeginnen()
{
    m_fokus = focusWidget();
    m_gesperrt.clear();
    // Disabling a control whose own state is disabled already would enable it at the end.
    for (QWidget *teil : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Child windows and widgets in m_offen stay usable; m_gesperrt records exactly what is
        // disabled here.
        if (teil->isWindow() || m_offen.contains(teil) || teil->testAttribute(Qt::WA_ForceDisabled))
            continue;
        teil->setEnabled(false);
        m_gesperrt.append(teil);
    }
    setCursor(Qt::BusyCursor);
}

void TDV_Dialog::WartenBeenden()
{
    // Entries whose widget was deleted during the wait are null and skipped.
    for (const QPointer<QWidget> &teil : std::as_const(m_gesperrt)) {
        if (teil)
            teil->setEnabled(true);
    }
    m_gesperrt.clear();
    unsetCursor();
    // The focus goes back only to a widget that is enabled again.
    if (m_fokus && m_fokus->isEnabled())
        m_fokus->setFocus(Qt::OtherFocusReason);
    m_fokus.clear();
}
