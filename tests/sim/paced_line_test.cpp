#include "PacedLine.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Arrivals = std::vector<PacedLine::Arrival>;

const PacedLine::Clock::time_point t0{};

TEST(PacedLine, BytesFollowOneAnotherOnTheWire)
{
    PacedLine line(1ms);
    line.put(1, t0);
    line.put(2, t0);        // waits for the first
    line.put(3, t0 + 5ms);  // the wire is free again by then
    EXPECT_EQ(line.nextArrival(), t0 + 1ms);
    EXPECT_EQ(line.takeArrived(t0 + 999us), Arrivals{});
    // Taken late, each byte still tells when it came.
    EXPECT_EQ(line.takeArrived(t0 + 4ms), (Arrivals{{1, t0 + 1ms}, {2, t0 + 2ms}}));
    EXPECT_EQ(line.nextArrival(), t0 + 6ms);
    EXPECT_EQ(line.takeArrived(t0 + 6ms), (Arrivals{{3, t0 + 6ms}}));
    EXPECT_EQ(line.nextArrival(), std::nullopt);
}

TEST(PacedLine, WithoutAByteTimeEveryByteIsThereAtOnce)
{
    PacedLine line(PacedLine::Clock::duration{});
    line.put(7, t0 + 3ms);
    line.put(8, t0 + 3ms);
    EXPECT_EQ(line.takeArrived(t0 + 3ms), (Arrivals{{7, t0 + 3ms}, {8, t0 + 3ms}}));
}

} // namespace
