#include "EndeSignale.h"

#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <csignal>

namespace {

constexpr std::array kSignale = {SIGTERM, SIGINT, SIGHUP};

// The signal that the handler of the test's own saw last.
volatile std::sig_atomic_t g_gesehen = 0;

extern "C" void EigenerHandler(int signal)
{
    g_gesehen = signal;
}

// Installs the test's own handler for the three signals and puts back the ones before.
class EigeneHandler {
public:
    EigeneHandler()
    {
        struct sigaction eigene { };
        eigene.sa_handler = EigenerHandler;
        sigemptyset(&eigene.sa_mask);
        for (std::size_t i = 0; i < kSignale.size(); ++i)
            ::sigaction(kSignale[i], &eigene, &m_vorher[i]);
    }
    ~EigeneHandler()
    {
        for (std::size_t i = 0; i < kSignale.size(); ++i)
            ::sigaction(kSignale[i], &m_vorher[i], nullptr);
    }
    EigeneHandler(const EigeneHandler &) = delete;
    EigeneHandler &operator=(const EigeneHandler &) = delete;

private:
    std::array<struct sigaction, kSignale.size()> m_vorher{};
};

} // namespace

TEST(EndeSignale, TheSignalsReachTheEventLoopInOrderAndTheHandlersBeforeComeBack)
{
    const EigeneHandler eigene;
    {
        QList<int> empfangen;
        const platform::EndeSignale signale([&](int signal) { empfangen.append(signal); });
        for (const int signal : {SIGHUP, SIGTERM, SIGINT})
            ASSERT_EQ(::raise(signal), 0);
        // Nothing happens inside the handler: the reaction waits for the event loop.
        EXPECT_TRUE(empfangen.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return empfangen.size() == 3; }, 5000));
        EXPECT_EQ(empfangen, (QList<int>{SIGHUP, SIGTERM, SIGINT}));
        EXPECT_EQ(g_gesehen, 0);
    }
    for (const int signal : kSignale) {
        g_gesehen = 0;
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(g_gesehen, signal);
    }
}
