#pragma once

#include "SichtSchnittstelle.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

// Runs one long walk of the file model at a time on a thread beside the interface, so
// that the view paints and answers while the walk reads the file. An operation waits for
// its walk (ausfuehren); a count that painting needs runs on while the interface goes on
// (starte), and the view hears when it has ended (t_SichtSchnittstelle::NebenlaufFertig).
//
// The thread that makes the object is the interface thread. Without a view, and on any
// other thread, a walk runs at once on the caller's thread. A walk beside the interface
// runs at a lower priority, so that on a busy machine the interface comes first.
class t_Nebenlauf {
public:
    explicit t_Nebenlauf(t_SichtSchnittstelle *sicht);
    // Halts a walk that still runs and waits for it; what it threw is dropped.
    ~t_Nebenlauf();
    t_Nebenlauf(const t_Nebenlauf &) = delete;
    t_Nebenlauf &operator=(const t_Nebenlauf &) = delete;

    // For an operation: runs arbeit and returns when it has ended, passing on what it
    // threw. On the interface thread with a view, arbeit runs beside it while the view
    // waits (t_SichtSchnittstelle::Warten); no other walk may run then.
    void ausfuehren(const std::function<void()> &arbeit);

    // Starts arbeit beside the interface and returns at once; only while no walk runs.
    // Raises std::system_error when no thread can be started.
    void starte(std::function<void()> arbeit);
    // A started walk has not been collected yet.
    [[nodiscard]] bool laeuft() const { return m_thread.joinable(); }
    // A started walk has ended (it may not be collected yet).
    [[nodiscard]] bool fertig() const { return m_fertig.load(std::memory_order_acquire); }
    // Until the started walk has ended, through the view's Warten (on the interface thread
    // with a view; elsewhere abholen waits).
    void abwarten();
    // Asks the started walk to stop at its next step; the walk reads halt().
    void halten() { m_halt.store(true, std::memory_order_relaxed); }
    [[nodiscard]] const std::atomic<bool> &halt() const { return m_halt; }
    // Collects the started walk, waiting for its end, and passes on what it threw.
    void abholen();

private:
    [[nodiscard]] bool hierAusfuehren() const;

    t_SichtSchnittstelle *m_sicht;
    std::thread::id m_heim;
    std::thread m_thread;
    std::atomic<bool> m_fertig{false};
    std::atomic<bool> m_halt{false};
    std::exception_ptr m_fehler;
    bool m_wartet = false; // abwarten runs; read and written on the interface thread only
};
