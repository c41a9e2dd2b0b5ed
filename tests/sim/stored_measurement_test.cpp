/*
 * Checks the measurement the device runs by itself: programmed through its cells, started by one
 * command, then silent until a single end byte. A run takes 61 readings, the first with the start
 * and the last 60 intervals later, and puts them into cells 3 to 63. Some tests move the device's
 * clock directly to check times to the millisecond; the others go through the line as a program
 * would.
 */
#include "DeviceProtocol.h"
#include "DeviceModel.h"
#include "ModelLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Programs a stored measurement as the program does: cells 0 to 2, then the start.
void startStoredMeasurement(ModelLine& line, int channel, int intervalSixteenths)
{
    line.send({cmdSetData, channel, cmdStoreData, 0});
    // A cell holds one byte, so the interval is split into a high and a low part: 320 sixteenths,
    // 20 s, become 1 and 64.
    line.send({cmdSetData, intervalSixteenths / 256, cmdStoreData, 1});
    line.send({cmdSetData, intervalSixteenths % 256, cmdStoreData, 2});
    line.send({cmdStartLogging});
}

TEST(StoredMeasurement, TakesEachReadingAtItsTimeIntoItsCell)
{
    DeviceModel device(3);
    ModelLine line(device);
    // Mark the reading cells; the digital input reads only 0 or 255.
    for (int cell = 3; cell <= 64; ++cell)
        line.send({cmdSetData, 7, cmdStoreData, cell});
    startStoredMeasurement(line, 26, 16);
    // The line's clock is already 2 ms past the start when send returns; the exact times below
    // count from the start itself.
    const Millis start = line.now() - 2;

    for (int k = 0; k < 61; ++k) {
        const Millis due = start + k * 1000;
        if (k > 0) { // reading 0 is taken with the start
            // One millisecond early the count must still be k, which pins the reading to its exact
            // time.
            device.advanceTo(due - 1);
            EXPECT_EQ(device.loggedReadings(), k) << "before reading " << k;
        }
        device.advanceTo(due);
        EXPECT_EQ(device.loggedReadings(), k + 1) << "at reading " << k;
        // Reading k goes into cell k + 3, so the mark 7 survives only above it: after reading 0 in
        // cells 4 to 64, after reading 60 in cell 64 alone.
        for (int cell = 3; cell <= 64; ++cell)
            EXPECT_EQ(device.cell(static_cast<std::uint8_t>(cell)) == 7, cell > k + 3) << "cell " << cell;
        // The end byte comes together with reading 60 and is left for the check after the loop.
        if (k < 60) {
            EXPECT_THAT(device.takeSent(), IsEmpty()) << "after reading " << k;
        }
    }
    const std::vector<DeviceModel::SentByte> end = device.takeSent();
    ASSERT_THAT(end, SizeIs(1));
    EXPECT_EQ(end.front().at, start + 60'000);
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
}

TEST(StoredMeasurement, KeepsSilentUntilItEndsThenAnswersAgain)
{
    DeviceModel device(3);
    ModelLine line(device);
    startStoredMeasurement(line, 22, 2);
    EXPECT_EQ(device.state(), DeviceModel::State::Logging);
    // Requests meanwhile are not read; 7.5 s after the start the end byte comes.
    for (int i = 0; i < 7; ++i) {
        EXPECT_THAT(line.send({cmdPing, 22, cmdReadCell, 3}), IsEmpty());
        EXPECT_THAT(line.wait(990), IsEmpty());
    }
    // Seven waits of 990 ms make 6.93 s, still before the end; 600 ms more pass 7.5 s even if the
    // sends took no time.
    EXPECT_THAT(line.wait(600), SizeIs(1));
    // The requests sent during the run are not answered late either.
    EXPECT_THAT(line.wait(60'000), IsEmpty());
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
}

TEST(StoredMeasurement, ReadingsAreTheChannelsCountsInCells3To63)
{
    DeviceModel device(9);
    ModelLine line(device);
    startStoredMeasurement(line, 22, 160); // ten minutes
    line.wait(600'000);
    EXPECT_EQ(device.loggedReadings(), 61);
    for (int cell = 3; cell <= 63; ++cell) {
        const std::vector<int> reading = line.send({cmdReadCell, cell});
        ASSERT_THAT(reading, SizeIs(1));
        // The same limits as for this channel when it is read directly.
        EXPECT_GE(reading[0], 100) << "cell " << cell;
        EXPECT_LE(reading[0], 135) << "cell " << cell;
    }
    EXPECT_THAT(line.send({cmdReadCell, 64}), ElementsAre(0));
}

// The end byte comes 60 intervals after the start.
struct Duration {
    int intervalSixteenths;
    Millis endAfterMs;
};

class StoredMeasurementDuration : public testing::TestWithParam<Duration> {};

TEST_P(StoredMeasurementDuration, EndsAfterSixtyIntervals)
{
    const Duration d = GetParam();
    DeviceModel device(1);
    ModelLine line(device);
    startStoredMeasurement(line, 21, d.intervalSixteenths);
    const Millis start = line.now() - 2;
    std::vector<DeviceModel::SentByte> sent;
    // Jumps from event to event, so that even a run of a whole day is quick. Should no event be
    // left before the end byte, the assertion ends the test instead of letting it loop forever.
    while (sent.empty()) {
        const std::optional<Millis> next = device.nextEventAt();
        ASSERT_TRUE(next.has_value());
        device.advanceTo(*next);
        sent = device.takeSent();
    }
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent.front().at - start, d.endAfterMs);
    EXPECT_EQ(device.loggedReadings(), 61);
    EXPECT_FALSE(device.nextEventAt().has_value());
}

// One sixteenth is 62.5 ms, and 60 of them are 3750 ms. Rounding each interval to 62 or 63 ms
// would give 3720 or 3780, so the half milliseconds must not be lost.
INSTANTIATE_TEST_SUITE_P(Device, StoredMeasurementDuration,
                         testing::Values(Duration{1, 3750}, Duration{2, 7500}, Duration{16, 60'000},
                                         Duration{320, 1'200'000}, Duration{23040, 86'400'000}));

TEST(StoredMeasurement, OfTheNoiseChannelEndsWithTheMicrophoneOff)
{
    DeviceModel device(2);
    ModelLine line(device);
    // Sets the noise measurement going before the run, which must then leave it switched off.
    line.send({24});
    startStoredMeasurement(line, 24, 2);
    line.wait(8000);
    EXPECT_EQ(device.loggedReadings(), 61);
    EXPECT_FALSE(device.noiseMeasuring());
}

} // namespace
