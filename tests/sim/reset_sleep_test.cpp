/*
 * Checks what a reset does to the simulated device and what it leaves alone. A test sends command
 * bytes through the line, lets simulated time pass, then looks at the replies and at the device's
 * own state. In the first fixture a low pulse on RTS resets the device, which boots before it
 * answers again; in the second a ping does so and is answered at once. The line works on the
 * device, so both fixtures declare the device first.
 */
#include "DeviceProtocol.h"
#include "DeviceModel.h"
#include "LinkTimings.h"
#include "ModelLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class Reset : public testing::Test {
protected:
    DeviceModel device{5};
    ModelLine line{device};
};

// The boot bytes come while the link waits for the restart, so that its drain takes them.
TEST_F(Reset, SendsBootBytesBeforeTheLinkHasSettledThenAnswersPing)
{
    line.pulseRts(ResetLowMs);
    const Millis raised = line.now();
    // Moves the device on directly, since takeSent gives each boot byte with the time it was sent,
    // which the limits below need.
    device.advanceTo(raised + ResetSettleMs);
    const std::vector<DeviceModel::SentByte> boot = device.takeSent();
    ASSERT_THAT(boot, SizeIs(2));
    for (const DeviceModel::SentByte& byte : boot) {
        EXPECT_GT(byte.at, raised);
        EXPECT_LT(byte.at, raised + ResetSettleMs);
    }
    line.wait(ResetSettleMs + ReadLimitMs); // the handshake's wait and the drain's empty read
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
}

TEST_F(Reset, IgnoresRequestsWhileBooting)
{
    line.pulseRts(ResetLowMs);
    line.wait(10);
    EXPECT_THAT(line.send({cmdPing, 22}), IsEmpty());
    EXPECT_EQ(device.state(), DeviceModel::State::Booting);
    // Booting began at least 10 ms ago, so a full boot time from here passes its end. What the
    // device sends meanwhile goes into wait's unused result and leaves the 32 alone in the next
    // reply.
    line.wait(DeviceModel::kBootMs);
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
}

TEST_F(Reset, ShortGlitchOnRtsDoesNotReset)
{
    line.setRts(true);
    line.wait(300);
    // The lit LED is the witness: a reset would switch it off and send boot bytes.
    line.send({cmdLedOn});
    line.pulseRts(5);
    EXPECT_THAT(line.wait(300), IsEmpty());
    EXPECT_EQ(device.ledMode(), DeviceModel::LedMode::On);
}

TEST_F(Reset, RtsHeldLowDoesNotStopTheDevice)
{
    line.setRts(false);
    line.wait(5000);
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
    EXPECT_THAT(line.send({22}), SizeIs(1));
}

TEST_F(Reset, SwitchesEverythingOffButKeepsTheCells)
{
    line.send({cmdSetData, 99, cmdStoreData, 40});
    // Asking for channel 24 sets the noise measurement going, so the reset has three things to
    // switch off.
    line.send({cmdLedBlink, cmdOutputOn, 24});
    line.pulseRts(ResetLowMs);
    line.wait(400);
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    EXPECT_EQ(device.ledMode(), DeviceModel::LedMode::Off);
    EXPECT_FALSE(device.outputOn());
    EXPECT_FALSE(device.noiseMeasuring());
    EXPECT_THAT(line.send({cmdReadCell, 40}), ElementsAre(99));
}

TEST_F(Reset, DropsAHalfReceivedCommand)
{
    // Left without its argument: if the reset kept the command, the ping below would be taken as
    // that argument and echoed.
    line.send({cmdSetData});
    line.pulseRts(ResetLowMs);
    line.wait(400);
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
}

TEST_F(Reset, AbortsAStoredMeasurementWithoutEndByte)
{
    line.send({cmdSetData, 22, cmdStoreData, 0, cmdSetData, 0, cmdStoreData, 1});
    line.send({cmdSetData, 16, cmdStoreData, 2, cmdStartLogging});
    // The interval is 0 * 256 + 16 sixteenths, one second. Readings fall at 0, 1, ... 10 s, which
    // makes the 11 that are still counted after the reset.
    line.wait(10'500);
    line.pulseRts(ResetLowMs);
    line.wait(400);
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    EXPECT_EQ(device.loggedReadings(), 11);
    EXPECT_THAT(line.wait(120'000), IsEmpty());
}

TEST_F(Reset, SleepingDeviceAnswersNothingUntilReset)
{
    line.send({cmdLedOn, cmdSleep});
    EXPECT_EQ(device.state(), DeviceModel::State::Asleep);
    EXPECT_EQ(device.ledMode(), DeviceModel::LedMode::Off);
    // A ready device would reply to each of these requests, so the silence comes from sleep alone.
    EXPECT_THAT(line.send({cmdPing, 22, 26, cmdReadCell, 3, cmdSetData, 1}), IsEmpty());
    EXPECT_THAT(line.wait(60'000), IsEmpty());
    EXPECT_EQ(device.state(), DeviceModel::State::Asleep);

    // The stored measurement's start: sleep, then the reset handshake.
    line.pulseRts(ResetLowMs);
    line.wait(ResetSettleMs);
    line.wait(ReadLimitMs);
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
}

// Served without an RTS line, the device takes the handshake's ping as its reset.
class ResetByPing : public testing::Test {
protected:
    DeviceModel device{5, DeviceModel::ResetLine::PingInstead};
    ModelLine line{device};
};

TEST_F(ResetByPing, WakesFromSleepAndAnswersAtOnce)
{
    line.send({cmdSleep});
    EXPECT_THAT(line.send({22, cmdLedOn}), IsEmpty());
    // The 32 stands alone and needs no wait before it: this kind of reset sends no boot bytes.
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    EXPECT_THAT(line.send({22}), SizeIs(1));
}

TEST_F(ResetByPing, AbortsAStoredMeasurement)
{
    line.send({cmdSetData, 22, cmdStoreData, 0, cmdSetData, 0, cmdStoreData, 1});
    line.send({cmdSetData, 16, cmdStoreData, 2, cmdStartLogging});
    line.wait(5000);
    // A ping during the measurement would go unread on a device with an RTS line; here it ends the
    // run 5 s into its 60.
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    EXPECT_THAT(line.wait(120'000), IsEmpty());
}

TEST_F(ResetByPing, SwitchesLedAndOutputOff)
{
    line.send({cmdLedOn, cmdOutputOn});
    EXPECT_THAT(line.send({cmdPing}), ElementsAre(32));
    EXPECT_EQ(device.ledMode(), DeviceModel::LedMode::Off);
    EXPECT_FALSE(device.outputOn());
}

TEST_F(ResetByPing, PingAsArgumentStaysAnArgument)
{
    line.send({cmdLedOn});
    // The echo shows that the byte was taken as data, and the LED still lit that it did not reset
    // the device.
    EXPECT_THAT(line.send({cmdSetData, cmdPing}), ElementsAre(cmdPing));
    EXPECT_EQ(device.ledMode(), DeviceModel::LedMode::On);
}

} // namespace
