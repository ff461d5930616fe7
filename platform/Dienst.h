#pragma once

#include <cstddef>
#include <utility>

// A process-wide service that tests swap for a fake: the clock, the machine, the
// automation server, the operator. The service's interface derives from
// Dienst<itself>:
//
//   class Clock : public Dienst<Clock> { ... };
//   template <> Clock &Dienst<Clock>::Standard(); // defined in Clock.cpp
//
// Instanz() is the installed implementation, or the standard one while none is
// installed. Setzen installs one (not owned; nullptr goes back to the standard one) and
// returns the one installed before. Whoever installs one for a while (a test, a program's
// main) holds a DienstGuard, which always puts the old one back. Not thread-safe: install
// before other threads use the service.
template <class Schnittstelle>
class Dienst {
public:
    [[nodiscard]] static Schnittstelle &Instanz() { return s_installiert ? *s_installiert : Standard(); }
    static Schnittstelle *Setzen(Schnittstelle *neu) { return std::exchange(s_installiert, neu); }

protected:
    Dienst() = default;
    ~Dienst() = default;

private:
    // The implementation in use while none is installed, defined once per service beside
    // its interface. It lives until the program ends.
    static Schnittstelle &Standard();

    static inline Schnittstelle *s_installiert = nullptr;
};

// Installs an implementation of a service for its lifetime and puts back the one that
// was installed before, also when the scope is left by an exception:
//
//   DienstGuard<t_Bediener> bediener(aufzeichnung); // the recording operator
//   DienstGuard<t_Bediener> still(nullptr);         // the standard operator
//
// The fakes of the tests (FakeClock, FakeMachine, ...) hold one for their lifetime.
template <class Schnittstelle>
class DienstGuard {
public:
    explicit DienstGuard(Schnittstelle &ersatz) : m_vorher(Dienst<Schnittstelle>::Setzen(&ersatz)) {}
    // Goes back to the standard implementation for the lifetime.
    explicit DienstGuard(std::nullptr_t) : m_vorher(Dienst<Schnittstelle>::Setzen(nullptr)) {}
    ~DienstGuard() { Dienst<Schnittstelle>::Setzen(m_vorher); }
    DienstGuard(const DienstGuard &) = delete;
    DienstGuard &operator=(const DienstGuard &) = delete;

private:
    Schnittstelle *m_vorher;
};
