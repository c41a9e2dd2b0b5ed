/*
 * Checks that the simulated sensors give believable counts: within their ranges, changing at a
 * believable pace and the same again for the same seed. Readings go through the line as a program
 * would ask for them, one channel number out and one count back, and simulated time passes only as
 * the tests use the line. The last two tests switch a load or a light on and compare averages,
 * because a single count can hide so small an effect.
 */
#include "DeviceProtocol.h"
#include "DeviceModel.h"
#include "ModelLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Returns -1 when no reply came, which no byte can be. The failure is recorded without ending the
// test, so callers must be ready to go on with that value.
int readChannel(ModelLine& line, int channel)
{
    const std::vector<int> reply = line.send({channel});
    EXPECT_EQ(reply.size(), 1u) << "channel " << channel;
    return reply.empty() ? -1 : reply.front();
}

// What a classroom in the morning gives: about 1.5 V at the voltage input,
// some hundred lux, 18 to 25 degrees, 4.7 kilo-ohm, a quiet room, a battery of
// three fresh cells, and the input either active (0) or not (255).
struct PlausibleRange {
    // Both limits belong to the range.
    int channel;
    int low;
    int high;
};

class PlausibleReadings : public testing::TestWithParam<PlausibleRange> {};

TEST_P(PlausibleReadings, StayInTheirRangeOverAnHour)
{
    const PlausibleRange r = GetParam();
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        DeviceModel device(seed);
        ModelLine line(device);
        for (int minute = 0; minute < 60; ++minute) {
            const int count = readChannel(line, r.channel);
            // The range 0 to 255 lets every byte through, so the digital input needs this stricter
            // check.
            if (r.channel == 26) {
                EXPECT_TRUE(count == 0 || count == 255) << count;
            }
            EXPECT_GE(count, r.low) << "seed " << seed << " minute " << minute;
            EXPECT_LE(count, r.high) << "seed " << seed << " minute " << minute;
            line.wait(60'000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sensors, PlausibleReadings,
                         testing::Values(PlausibleRange{20, 80, 96}, PlausibleRange{21, 50, 200},
                                         PlausibleRange{22, 100, 135}, PlausibleRange{23, 76, 88},
                                         PlausibleRange{24, 0, 80}, PlausibleRange{25, 110, 125},
                                         PlausibleRange{26, 0, 255}));

TEST(Sensors, TemperatureWandersSlowly)
{
    DeviceModel device(4);
    ModelLine line(device);
    std::set<int> seen;
    int previous = readChannel(line, 22);
    for (int i = 0; i < 120; ++i) {
        line.wait(30'000);
        const int count = readChannel(line, 22);
        // Over 120 steps of 30 s, one hour, neighbouring readings may differ by 3 counts at most,
        // while the three distinct counts asked for below rule out a constant.
        EXPECT_LE(std::abs(count - previous), 3) << "step " << i;
        seen.insert(count);
        previous = count;
    }
    EXPECT_GE(seen.size(), 3u);
}

TEST(Sensors, DigitalInputChangesNowAndThen)
{
    DeviceModel device(5);
    ModelLine line(device);
    int changes = 0;
    int previous = readChannel(line, 26);
    for (int i = 0; i < 3000; ++i) { // ten minutes, every 200 ms
        line.wait(200);
        const int count = readChannel(line, 26);
        // Adds 1 for a changed reading. Two changes within one 200 ms step cancel out and are not
        // counted.
        changes += count != previous;
        previous = count;
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 200);
}

TEST(Sensors, SameSeedGivesSameReadings)
{
    DeviceModel first(11);
    DeviceModel second(11);
    DeviceModel other(12);
    ModelLine a(first);
    ModelLine b(second);
    ModelLine c(other);
    std::vector<int> readingsA;
    std::vector<int> readingsB;
    std::vector<int> readingsC;
    for (int i = 0; i < 50; ++i) {
        // All three devices get the same requests and waits in the same order, so only the seed
        // can make their readings differ.
        for (int channel = 20; channel <= 26; ++channel) {
            readingsA.push_back(readChannel(a, channel));
            readingsB.push_back(readChannel(b, channel));
            readingsC.push_back(readChannel(c, channel));
        }
        a.wait(5000);
        b.wait(5000);
        c.wait(5000);
    }
    EXPECT_EQ(readingsA, readingsB);
    EXPECT_NE(readingsA, readingsC);
}

// Needs at least one value: an empty list gives 0.0 / 0, which is not a number and fails the
// comparisons below.
double meanOf(const std::vector<int>& values)
{
    double sum = 0;
    for (const int v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

TEST(Sensors, BatterySagsWhileTheOutputIsOn)
{
    DeviceModel device(6);
    ModelLine line(device);
    std::vector<int> idle;
    std::vector<int> loaded;
    for (int i = 0; i < 40; ++i) {
        // Idle and loaded readings alternate, so that a slow drift of the battery falls on both
        // averages alike.
        idle.push_back(readChannel(line, 25));
        line.send({cmdOutputOn});
        loaded.push_back(readChannel(line, 25));
        line.send({cmdOutputOff});
        line.wait(50);
    }
    EXPECT_GT(meanOf(idle) - meanOf(loaded), 1.0);
}

TEST(Sensors, LitLedBrightensTheLightSensor)
{
    DeviceModel device(8);
    ModelLine line(device);
    std::vector<int> dark;
    std::vector<int> lit;
    for (int i = 0; i < 40; ++i) {
        dark.push_back(readChannel(line, 21));
        line.send({cmdLedOn});
        lit.push_back(readChannel(line, 21));
        line.send({cmdLedOff});
        line.wait(50);
    }
    // Half a count shows only in the average: over 40 pairs the lit readings must add up to more
    // than 20 counts above the dark ones.
    EXPECT_GT(meanOf(lit) - meanOf(dark), 0.5);
}

} // namespace
