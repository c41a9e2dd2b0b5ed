// A run's points for the chart, its counts' values worked out once, are
// SamplePoint's of each sample, for every channel, shown in counts or units.
#include "Channels.h"
#include "SamplePoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Every count a byte gives, twice and in no order, and counts beyond them.
std::vector<TSample> EveryCount()
{
    std::vector<TSample> samples;
    std::uint32_t timeMs = 0;
    for (int round = 0; round < 2; ++round)
        for (std::int32_t count = 0; count <= 255; ++count)
            samples.push_back({timeMs += 20, (count * 37 + round) % 256});
    for (std::int32_t count : {-1, -3, 256, 300, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()})
        samples.push_back({timeMs += 20, count});
    return samples;
}

TEST(SamplePoints, AreEachSamplesPoint)
{
    const std::vector<TSample> samples = EveryCount();
    for (TChannel channel : ChannelCodes) {
        for (bool units : {false, true}) {
            SCOPED_TRACE(testing::Message() << "channel " << channel << (units ? " in units" : " in counts"));
            std::vector<QPointF> expected;
            for (const TSample& sample : samples)
                expected.push_back(SamplePoint(sample, channel, units));
            const std::vector<QPointF> points = SamplePoints(samples, channel, units);
            ASSERT_EQ(points.size(), expected.size());
            for (std::size_t k = 0; k < points.size(); ++k) {
                EXPECT_EQ(points[k].x(), expected[k].x()) << k;
                EXPECT_EQ(points[k].y(), expected[k].y()) << k;
            }
        }
    }
}

} // namespace
