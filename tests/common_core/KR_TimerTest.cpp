/*
 * Tests the hundredths-of-a-second clock and the intervals of KR_Timer against a FakeClock that
 * each test sets to fixed moments. JetztHundertstel counts hundredths since midnight.
 * IntervallSetzen stores the start and the end in those units. IntervallAbgelaufen compares the
 * current time with that end, also when midnight lies between them.
 */
#include "KR_Timer.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

namespace {

// Builds a moment on day tag of December 2026, so going from day 16 to 17 crosses midnight.
QDateTime um(int tag, int h, int m, int s, int ms)
{
    return QDateTime(QDate(2026, 12, tag), QTime(h, m, s, ms));
}

} // namespace

TEST(KR_Timer, JetztHundertstelCountsFromMidnight)
{
    FakeClock uhr;
    // Milliseconds are cut to hundredths, so 9 ms gives 0 and 10 gives 1. For 12:34:56.789 the
    // count is (12*3600 + 34*60 + 56) * 100 + 78 = 4529678.
    struct {
        QDateTime zeit;
        qint32 hundertstel;
    } const kCases[] = {
        {um(16, 0, 0, 0, 0), 0},
        {um(16, 0, 0, 0, 9), 0},
        {um(16, 0, 0, 0, 10), 1},
        {um(16, 12, 34, 56, 789), 4529678},
        {um(16, 23, 59, 59, 999), 8639999},
    };
    for (const auto &c : kCases) {
        uhr.set(c.zeit);
        EXPECT_EQ(JetztHundertstel(), c.hundertstel) << c.zeit.toString().toStdString();
    }
}

// An interval of 200 started 50 hundredths before midnight ends 150 after it.
TEST(KR_Timer, IntervalAcrossMidnight)
{
    FakeClock uhr(um(16, 23, 59, 59, 500));
    t_Intervall i;
    IntervallSetzen(i, 200);
    // 23:59:59.500 is 8639950, and the end 8639950 + 200 = 8640150 runs past the day's 8640000
    // instead of wrapping.
    EXPECT_EQ(i.Start, 8639950);
    EXPECT_EQ(i.Ende, 8640150);
    // Moments after midnight are compared as the next day, so 00:00:01.500 counts as 8640150. That
    // equals the end and is not yet expired; only a later moment is.
    struct {
        QDateTime zeit;
        bool abgelaufen;
    } const kCases[] = {
        {um(16, 23, 59, 59, 500), false},
        {um(16, 23, 59, 59, 900), false}, // 10 before midnight
        {um(17, 0, 0, 0, 0), false},
        {um(17, 0, 0, 1, 0), false},      // 100 after: 8640100 is not beyond the end
        {um(17, 0, 0, 1, 500), false},    // 150 after: exactly the end
        {um(17, 0, 0, 1, 600), true},     // 160 after
    };
    for (const auto &c : kCases) {
        uhr.set(c.zeit);
        EXPECT_EQ(IntervallAbgelaufen(i), c.abgelaufen) << c.zeit.toString().toStdString();
    }
}

TEST(KR_Timer, IntervalOnOneDay)
{
    FakeClock uhr(um(16, 12, 0, 0, 0));
    t_Intervall null;
    // An interval of 0 is not expired at its own start but is one hundredth later, because expiry
    // needs the time to be beyond the end.
    IntervallSetzen(null, 0);
    t_Intervall zwei;
    IntervallSetzen(zwei, 200);
    EXPECT_FALSE(IntervallAbgelaufen(null));
    uhr.set(um(16, 12, 0, 0, 10));
    EXPECT_TRUE(IntervallAbgelaufen(null));
    EXPECT_FALSE(IntervallAbgelaufen(zwei));
    uhr.set(um(16, 12, 0, 2, 0));
    EXPECT_FALSE(IntervallAbgelaufen(zwei));
    uhr.set(um(16, 12, 0, 2, 10));
    EXPECT_TRUE(IntervallAbgelaufen(zwei));

    t_Intervall endlos;
    // With the largest qint32 as length, the end stays at that maximum instead of overflowing, and
    // the interval does not expire.
    IntervallSetzen(endlos, std::numeric_limits<qint32>::max());
    EXPECT_EQ(endlos.Ende, std::numeric_limits<qint32>::max());
    EXPECT_FALSE(IntervallAbgelaufen(endlos));
}
