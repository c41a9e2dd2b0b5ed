#include "LinkFixture.h"
#include "SimProcess.h"

namespace {

using namespace std::chrono_literals;

// The link against the simulated device on its pseudo-terminal.
class LinkWithSimulator : public LinkTest {
protected:
    void SetUp() override { OpenAsCom7(sim.devicePath()); }

    SimProcess sim;
};

TEST_F(LinkWithSimulator, ResetFindsTheDeviceReady)
{
    EXPECT_EQ(DeviceReset(), ResetOkText);
}

TEST_F(LinkWithSimulator, EveryChannelAnswersWithOneByte)
{
    ASSERT_EQ(DeviceReset(), ResetOkText);
    for (int32_t channel = 20; channel <= 26; ++channel) {
        ComSendByte(channel);
        const int32_t reading = ComReadByte();
        EXPECT_GE(reading, 0) << "channel " << channel;
        EXPECT_LE(reading, 255) << "channel " << channel;
    }
    EXPECT_EQ(ComReadByte(), -1) << "one byte per request, no more";
}

TEST_F(LinkWithSimulator, CellsKeepWhatIsWrittenToThem)
{
    ASSERT_EQ(DeviceReset(), ResetOkText);
    DeviceWriteCell(22, 0);
    DeviceWriteCell(0x01, 1);
    DeviceWriteCell(0xE0, 2);
    EXPECT_EQ(DeviceReadCell(0), 22);
    EXPECT_EQ(DeviceReadCell(1), 0x01);
    EXPECT_EQ(DeviceReadCell(2), 0xE0);
}

TEST_F(LinkWithSimulator, CommandsWithoutReplyLeaveTheLineQuiet)
{
    ASSERT_EQ(DeviceReset(), ResetOkText);
    for (const int32_t command : {cmdLedOn, cmdOutputOn, cmdBeep, cmdLedBlink, cmdOutputOff, cmdLedOff})
        DeviceCommand(command);
    DeviceNoiseEnd();
    EXPECT_EQ(ComReadByte(), -1);
    ComSendByte(21);
    EXPECT_GE(ComReadByte(), 0) << "the device still answers readings";
}

TEST_F(LinkWithSimulator, DeviceThatGoesAwayGivesNoBytesAndNoHang)
{
    ASSERT_EQ(DeviceReset(), ResetOkText);
    sim.stop();
    const auto took = TimeOf([] {
        ComSendByte(21);
        EXPECT_EQ(ComReadByte(), -1);
        EXPECT_EQ(DeviceReset(), ResetFailedText);
    });
    EXPECT_LT(took, 2500ms);
}

} // namespace
