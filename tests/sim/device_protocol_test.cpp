/*
 * Checks DeviceModel against the device's command bytes, without a terminal or real time. Each
 * test gets its own model and a ModelLine over it, whose send and wait move the clock on and
 * return the bytes the model sent meanwhile. Where replies are checked, the whole list is matched,
 * so a surplus byte fails a test as a missing one does; effects without a reply are read from the
 * model's own state. The two parameterized suites run tables of silent commands and of cell writes
 * through the same fixture.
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

class DeviceProtocol : public testing::Test {
protected:
    DeviceModel device{7};
    // Holds a reference to the device, so it must stay declared after it.
    ModelLine line{device};
};

TEST_F(DeviceProtocol, PingIsAnsweredWith32)
{
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
}

TEST_F(DeviceProtocol, EveryChannelCodeIsAnsweredWithExactlyOneByte)
{
    for (int round = 0; round < 3; ++round) {
        for (int channel = 20; channel <= 26; ++channel)
            EXPECT_THAT(line.send({channel}), SizeIs(1)) << "channel " << channel;
        line.wait(700);
    }
}

// Commands without a reply, and what each does to the device.
struct SilentCommand {
    int command;
    DeviceModel::LedMode led;
    bool output;
    int beeps;
};

class SilentCommands : public DeviceProtocol, public testing::WithParamInterface<SilentCommand> {};

TEST_P(SilentCommands, SendNothingBackAndChangeTheirState)
{
    const SilentCommand c = GetParam();
    // From a device with the LED blinking and the output on.
    line.send({cmdLedBlink, cmdOutputOn});
    EXPECT_THAT(line.send({c.command}), IsEmpty());
    // send covers only the 2 ms after the byte; this catches a reply that comes later.
    EXPECT_THAT(line.wait(500), IsEmpty());
    EXPECT_EQ(device.ledMode(), c.led);
    EXPECT_EQ(device.outputOn(), c.output);
    EXPECT_EQ(device.beepCount(), c.beeps);
}

// Each row gives the whole state expected afterwards, so whatever the command leaves alone must
// still read as set up: Blinking, output on, no beeps. Sleep, for one, puts the LED out but leaves
// the output on.
INSTANTIATE_TEST_SUITE_P(
    Device, SilentCommands,
    testing::Values(SilentCommand{cmdOutputOn, DeviceModel::LedMode::Blinking, true, 0},
                    SilentCommand{cmdOutputOff, DeviceModel::LedMode::Blinking, false, 0},
                    SilentCommand{cmdLedOn, DeviceModel::LedMode::On, true, 0},
                    SilentCommand{cmdLedOff, DeviceModel::LedMode::Off, true, 0},
                    SilentCommand{cmdBeep, DeviceModel::LedMode::Blinking, true, 1},
                    SilentCommand{cmdNoiseEnd, DeviceModel::LedMode::Blinking, true, 0},
                    SilentCommand{cmdLedBlink, DeviceModel::LedMode::Blinking, true, 0},
                    SilentCommand{cmdSleep, DeviceModel::LedMode::Off, true, 0},
                    // Bytes that are no command are ignored.
                    SilentCommand{0, DeviceModel::LedMode::Blinking, true, 0},
                    SilentCommand{3, DeviceModel::LedMode::Blinking, true, 0},
                    SilentCommand{99, DeviceModel::LedMode::Blinking, true, 0},
                    SilentCommand{255, DeviceModel::LedMode::Blinking, true, 0}));

TEST_F(DeviceProtocol, BlinkingLedAlternatesEveryQuarterSecond)
{
    line.send({cmdLedBlink});
    // send moves the clock 2 ms past its byte, so this is the moment the command arrived, from
    // which the blinking counts: lit from 0 to 249 ms, dark from 250, lit again at 500.
    const Millis start = line.now() - 2;
    EXPECT_TRUE(device.ledLit(start));
    EXPECT_TRUE(device.ledLit(start + 249));
    EXPECT_FALSE(device.ledLit(start + 250));
    EXPECT_TRUE(device.ledLit(start + 500));
    line.send({cmdLedOn});
    // The same moment was dark while blinking: ledLit goes by the present mode, even for a time
    // already past.
    EXPECT_TRUE(device.ledLit(start + 250));
}

// A cell write answers once after the value and once after the address.
struct CellCase {
    int address;
    int value;
};

class CellWrites : public DeviceProtocol, public testing::WithParamInterface<CellCase> {};

TEST_P(CellWrites, StoreTheValueAndReadItBack)
{
    const CellCase c = GetParam();
    EXPECT_THAT(line.send({cmdSetData, c.value}), SizeIs(1));
    EXPECT_THAT(line.send({cmdStoreData, c.address}), SizeIs(1));
    EXPECT_EQ(device.cell(static_cast<std::uint8_t>(c.address)), c.value);
    EXPECT_THAT(line.send({cmdReadCell, c.address}), ElementsAre(c.value));
}

// 0 and 255 are the ends of a byte's range, tried both as address and as value.
INSTANTIATE_TEST_SUITE_P(Device, CellWrites,
                         testing::Values(CellCase{0, 22}, CellCase{1, 0}, CellCase{2, 255},
                                         CellCase{63, 128}, CellCase{255, 1}));

TEST_F(DeviceProtocol, CellWritesLeaveOtherCellsAlone)
{
    line.send({cmdSetData, 90, cmdStoreData, 1});
    line.send({cmdSetData, 17, cmdStoreData, 2});
    EXPECT_THAT(line.send({cmdReadCell, 1}), ElementsAre(90));
    EXPECT_THAT(line.send({cmdReadCell, 2}), ElementsAre(17));
    // A cell that was never written reads 0.
    EXPECT_THAT(line.send({cmdReadCell, 3}), ElementsAre(0));
}

TEST_F(DeviceProtocol, ByteAfterACommandWithArgumentIsAlwaysTheArgument)
{
    // The value 1 is not a ping, the address 128 not a sleep, the address 53 not a start.
    EXPECT_THAT(line.send({cmdSetData, cmdPing}), ElementsAre(cmdPing));
    // Stores the 1 set just before in cell 128, where the read below finds it.
    EXPECT_THAT(line.send({cmdStoreData, cmdSleep}), SizeIs(1));
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    EXPECT_THAT(line.send({cmdReadCell, cmdSleep}), ElementsAre(cmdPing));
    EXPECT_THAT(line.send({cmdReadCell, cmdStartLogging}), ElementsAre(0));
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    // An answered ping shows that no command is still waiting for its argument.
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
}

TEST_F(DeviceProtocol, ArgumentMayComeLate)
{
    EXPECT_THAT(line.send({cmdReadCell}), IsEmpty());
    // Five seconds do not cancel the pending read: the next byte is still its address, here of an
    // unwritten cell.
    line.wait(5000);
    EXPECT_THAT(line.send({cmdStartLogging}), ElementsAre(0));
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
}

TEST_F(DeviceProtocol, NoiseMeasurementRunsFromTheFirstNoiseReadingUntilNoiseEnd)
{
    EXPECT_FALSE(device.noiseMeasuring());
    line.send({24});
    EXPECT_TRUE(device.noiseMeasuring());
    // Readings of other channels do not end the noise measurement.
    line.send({22, 26});
    EXPECT_TRUE(device.noiseMeasuring());
    line.send({cmdNoiseEnd});
    EXPECT_FALSE(device.noiseMeasuring());
}

TEST_F(DeviceProtocol, NoiseReadingHoldsThePeakSinceTheReadingBefore)
{
    line.send({24});
    line.send({cmdBeep});
    line.wait(1000); // the beep is long over
    const std::vector<int> peak = line.send({24});
    ASSERT_THAT(peak, SizeIs(1));
    EXPECT_GE(peak[0], 80);
}

TEST_F(DeviceProtocol, NoiseReadingAfterNoiseEndStartsAfresh)
{
    line.send({24});
    // The only step that differs from the test before: the beep now falls outside a measurement,
    // so the next reading must not show it.
    line.send({cmdNoiseEnd});
    line.send({cmdBeep});
    line.wait(1000);
    const std::vector<int> level = line.send({24});
    ASSERT_THAT(level, SizeIs(1));
    EXPECT_LT(level[0], 80);
}

} // namespace
