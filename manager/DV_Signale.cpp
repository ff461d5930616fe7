#include "DV_Signale.h"

#include "DV_Haupt.h"
#include "DV_ListenLauf.h"
#include "EmailStatus.h"
#include "Execute.h"
#include "Protokoll.h"

#include <QApplication>
#include <QDialog>

namespace {

// How often the close is tried again while something holds it back.
constexpr int kTaktMs = 100;

// Closes every modal dialog and message box, unanswered: a message box answers
// "Abbrechen", a dialog counts as cancelled. A dialog that waits for a program refuses
// until the wait has ended.
void DialogeSchliessen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isModal())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    }
}

} // namespace

t_SignalEnde::t_SignalEnde() : m_signale([this](int signal) { Reagieren(signal); })
{
    m_takt.setInterval(kTaktMs);
    QObject::connect(&m_takt, &QTimer::timeout, [this] { Schliessen(); });
}

t_SignalEnde::~t_SignalEnde() = default;

void t_SignalEnde::FensterSetzen(TDV_HauptFormular *fenster)
{
    m_fenster = fenster;
    if (m_empfangen)
        Schliessen();
}

void t_SignalEnde::Reagieren(int signal)
{
    if (m_empfangen)
        return;
    m_empfangen = true;
    ProtokollZeile(QStringLiteral("Programm durch Signal %1 beendet.").arg(platform::EndeSignale::name(signal)));
    Schliessen();
}

void t_SignalEnde::Schliessen()
{
    ProzessBeenden();
    EmailAbbrechen();
    if (m_fenster)
        m_fenster->Lauf().Stoppen(t_ListenLauf::t_StopGrund::Programmende);
    DialogeSchliessen();
    // Before the window is handed over (while it is created) only the above. The close
    // without questions has nobody at the screen, also when it completes later, after a
    // run has returned (TDV_HauptFormular::OhneFragenSchliessen).
    if (m_fenster && m_fenster->OhneFragenSchliessen()) {
        m_takt.stop();
        // Also a window of the program that is no dialog (the page preview) must not
        // keep it running.
        QCoreApplication::quit();
        return;
    }
    m_takt.start();
}
