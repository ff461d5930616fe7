#include "Nebenlauf.h"

#include <QScopeGuard>
#include <QtGlobal>

#include <system_error>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The nice value of a walk beside the interface.
constexpr int kNachrangig = 10;

} // namespace

t_Nebenlauf::t_Nebenlauf(t_SichtSchnittstelle *sicht) : m_sicht(sicht), m_heim(std::this_thread::get_id()) { }

t_Nebenlauf::~t_Nebenlauf()
{
    halten();
    if (m_thread.joinable())
        m_thread.join();
}

// While the view waits it calls in only to paint, and painting starts no walk that waits;
// a walk asked for meanwhile runs here rather than wait inside the wait. m_wartet belongs
// to the interface thread: the walk beside it (a block walk's rest) gets its answer from
// the thread alone and never reads it.
bool t_Nebenlauf::hierAusfuehren() const
{
    return !m_sicht || std::this_thread::get_id() != m_heim || m_wartet;
}

void t_Nebenlauf::ausfuehren(const std::function<void()> &arbeit)
{
    if (hierAusfuehren()) {
        arbeit();
        return;
    }
    Q_ASSERT(!laeuft());
    try {
        starte(arbeit);
    } catch (const std::system_error &) {
        // No thread to be had: the walk runs here, only without the interface meanwhile.
        arbeit();
        return;
    }
    abwarten();
    abholen();
}

void t_Nebenlauf::starte(std::function<void()> arbeit)
{
    Q_ASSERT(!laeuft());
    m_fertig.store(false, std::memory_order_relaxed);
    m_halt.store(false, std::memory_order_relaxed);
    m_fehler = nullptr;
    m_thread = std::thread([this, arbeit = std::move(arbeit)] {
        // The walk gives way to the interface when the machine is busy; the threads it
        // starts to scan blocks inherit this.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNachrangig);
        try {
            arbeit();
        } catch (...) {
            m_fehler = std::current_exception();
        }
        m_fertig.store(true, std::memory_order_release);
        if (m_sicht)
            m_sicht->NebenlaufFertig();
    });
}

void t_Nebenlauf::abwarten()
{
    if (!laeuft() || fertig() || hierAusfuehren())
        return;
    m_wartet = true;
    const auto ende = qScopeGuard([this] { m_wartet = false; });
    m_sicht->Warten([this] { return fertig(); });
}

void t_Nebenlauf::abholen()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_fehler)
        std::rethrow_exception(std::exchange(m_fehler, nullptr));
}
