#include "PacedLine.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

const PacedLine::Clock::time_point t0{};

TEST(PacedLine, BytesFollowOneAnotherOnTheWire)
{
    PacedLine line(1ms);
    line.put(1, t0);
    line.put(2, t0);        // waits for the first
    line.put(3, t0 + 5ms);  // the wire is free again by then
    EXPECT_EQ(line.nextArrival(), t0 + 1ms);
    EXPECT_EQ(line.takeArrived(t0 + 999us), Bytes{});
    EXPECT_EQ(line.takeArrived(t0 + 2ms), (Bytes{1, 2}));
    EXPECT_EQ(line.nextArrival(), t0 + 6ms);
    EXPECT_EQ(line.takeArrived(t0 + 6ms), Bytes{3});
    EXPECT_EQ(line.nextArrival(), std::nullopt);
}

TEST(PacedLine, WithoutAByteTimeEveryByteIsThereAtOnce)
{
    PacedLine line(PacedLine::Clock::duration{});
    line.put(7, t0 + 3ms);
    line.put(8, t0 + 3ms);
    EXPECT_EQ(line.takeArrived(t0 + 3ms), (Bytes{7, 8}));
}

} // namespace
