#pragma once

#include <functional>
#include <utility>

// Keeps the value of a shared variable (a file ending, a page orientation, a flag of the
// process) and puts it back at the end of the scope, so that a test that sets it leaves
// it as it found it. A fixture holds one as a member and sets the variable in SetUp.
template <class T>
class WertGuard {
public:
    explicit WertGuard(T &variable) : m_variable(variable), m_alt(variable) {}
    ~WertGuard() { m_variable = std::move(m_alt); }
    WertGuard(const WertGuard &) = delete;
    WertGuard &operator=(const WertGuard &) = delete;

private:
    T &m_variable;
    T m_alt;
};

// Puts back shared state that is read and set through functions: the action, made with
// the value read at the start, runs at the end of the scope.
//   AmEnde logName([alt = ProtokollName()] { ProtokollNameSetzen(alt); });
class AmEnde {
public:
    explicit AmEnde(std::function<void()> zuruecksetzen) : m_zuruecksetzen(std::move(zuruecksetzen)) {}
    ~AmEnde() { m_zuruecksetzen(); }
    AmEnde(const AmEnde &) = delete;
    AmEnde &operator=(const AmEnde &) = delete;

private:
    std::function<void()> m_zuruecksetzen;
};
