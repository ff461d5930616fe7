/*
 * Tests the Dienst template, which gives a service class one process-wide instance. Instanz
 * returns the one installed by Setzen, or the Standard object while none is. DienstGuard installs
 * one for its scope and puts the previous one back.
 */
#include "Dienst.h"

#include "Clock.h"
#include "FakeClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A service of the test alone, so that the template is seen without a real one.
class Zaehler : public Dienst<Zaehler> {
public:
    explicit Zaehler(int nummer) : nummer(nummer) {}
    virtual ~Zaehler() = default;
    int nummer;
};

} // namespace

// Zaehler's fallback has number 0, so each check can tell the standard apart from an installed
// one.
template <>
Zaehler &Dienst<Zaehler>::Standard()
{
    static Zaehler standard(0);
    return standard;
}

TEST(Dienst, TheStandardServesUntilOneIsInstalledAndSetzenHandsBackThePrevious)
{
    EXPECT_EQ(Zaehler::Instanz().nummer, 0);
    Zaehler eins(1);
    // Setzen returns the pointer it replaces, nullptr while the standard was serving; setting
    // nullptr brings the standard back.
    EXPECT_EQ(Zaehler::Setzen(&eins), nullptr);
    EXPECT_EQ(Zaehler::Instanz().nummer, 1);
    EXPECT_EQ(Zaehler::Setzen(nullptr), &eins);
    EXPECT_EQ(Zaehler::Instanz().nummer, 0);
}

TEST(Dienst, GuardsNestAndPutBackTheOneBeforeThem)
{
    Zaehler eins(1), zwei(2);
    {
        const DienstGuard<Zaehler> aussen(eins);
        EXPECT_EQ(Zaehler::Instanz().nummer, 1);
        {
            const DienstGuard<Zaehler> innen(zwei);
            EXPECT_EQ(Zaehler::Instanz().nummer, 2);
            {
                // A guard over nullptr puts the standard in place for its scope, even inside other
                // guards.
                const DienstGuard<Zaehler> standard(nullptr);
                EXPECT_EQ(Zaehler::Instanz().nummer, 0);
            }
            EXPECT_EQ(Zaehler::Instanz().nummer, 2);
        }
        EXPECT_EQ(Zaehler::Instanz().nummer, 1);
    }
    EXPECT_EQ(Zaehler::Instanz().nummer, 0);
}

TEST(Dienst, AGuardPutsBackTheOldOneWhenAnExceptionLeavesItsScope)
{
    Zaehler eins(1);
    try {
        const DienstGuard<Zaehler> guard(eins);
        throw std::runtime_error("weg");
    } catch (const std::runtime_error &) {
    }
    // The guard's destructor runs during unwinding, so the standard serves again after the catch.
    EXPECT_EQ(Zaehler::Instanz().nummer, 0);
}

// The fakes hold a guard: a second fake clock ends with the first one in place again.
TEST(Dienst, ANestedFakeClockLeavesTheOuterOneInstalled)
{
    FakeClock aussen(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    {
        FakeClock innen(QDateTime(QDate(2030, 5, 6), QTime(7, 8)));
        EXPECT_EQ(Clock::Instanz().today(), QDate(2030, 5, 6));
    }
    // Once the inner fake is gone, the outer date answers again.
    EXPECT_EQ(Clock::Instanz().today(), QDate(2026, 1, 2));
}
