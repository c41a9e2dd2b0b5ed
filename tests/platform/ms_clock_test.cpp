/*
 * Checks millisecond counts of 32 bits that wrap to 0 after 4294967295. The clocks start a few
 * counts before the wrap, so that a short sleep crosses it. Lower bounds are one millisecond under
 * the nominal time because counts are whole, and upper bounds leave room for a busy machine.
 */
#include "MsClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kLastCount = std::numeric_limits<uint32_t>::max();

TEST(MsElapsed, IsTakenModuloTwoToThe32)
{
    EXPECT_EQ(MsElapsed(10, 15), 5u);
    // Unsigned subtraction carries over the wrap: 3 - 4294967294 is 5 modulo 2 to the 32.
    EXPECT_EQ(MsElapsed(kLastCount - 1, 3), 5u);
    EXPECT_EQ(MsElapsed(kLastCount, 0), 1u);
    EXPECT_EQ(MsElapsed(7, 7), 0u);
}

TEST(MsClock, StartsAtItsStartCountAndWrapsAround)
{
    const MsClock clock(kLastCount - 4);
    const uint32_t first = clock.Now();
    EXPECT_LE(MsElapsed(kLastCount - 4, first), 2u);

    std::this_thread::sleep_for(30ms);
    const uint32_t later = clock.Now();
    // Starting at 4294967291, a sleep of 30 ms ends near count 25.
    EXPECT_LT(later, first) << "the count has wrapped";
    EXPECT_GE(MsElapsed(first, later), 29u);
    EXPECT_LT(MsElapsed(first, later), 500u);
}

TEST(MsStopwatch, CountsFromItsResetAcrossTheWrap)
{
    const MsClock clock(kLastCount - 4);
    MsStopwatch stopwatch([clock] { return clock.Now(); });
    EXPECT_EQ(stopwatch.Reset(), 0u);
    std::this_thread::sleep_for(30ms);
    EXPECT_GE(stopwatch.Read(), 29u);
    EXPECT_LT(stopwatch.Read(), 500u);
    stopwatch.Reset();
    // Without a new starting point this would still read at least 29.
    EXPECT_LT(stopwatch.Read(), 29u);
}

TEST(MsClock, SystemCountAdvancesInMilliseconds)
{
    const uint32_t first = timeGetTime();
    std::this_thread::sleep_for(20ms);
    const uint32_t elapsed = MsElapsed(first, timeGetTime());
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 500u);
}

TEST(SpinWaitMs, LastsAsLongAcrossTheWrapAsAnywhereElse)
{
    // From the second start the wait ends at count 16, below where it began, so comparing plain
    // counts would fail.
    for (const uint32_t start : {uint32_t{1000}, kLastCount - 3}) {
        const MsClock clock(start);
        const auto begin = Clock::now();
        SpinWaitMs(clock, 20);
        const auto took = Clock::now() - begin;
        EXPECT_GE(took, 19ms) << "starting at " << start;
        EXPECT_LT(took, 300ms) << "starting at " << start;
    }
}

TEST(SpinWaitMs, OfZeroReturnsAtOnce)
{
    const auto begin = Clock::now();
    for (int i = 0; i < 100; ++i)
        SpinWaitMs(MsClock(kLastCount), 0);
    // Waiting even one millisecond per call would take 100 ms.
    EXPECT_LT(Clock::now() - begin, 50ms);
}

} // namespace
