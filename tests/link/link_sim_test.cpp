#include "LinkFixture.h"
#include "SimProcess.h"

#include <QTemporaryDir>

#include <string>

namespace {

using namespace std::chrono_literals;

// The link against the simulated device on its pseudo-terminal. The device is
// ready from its start: only the test of the reset resets it, as each reset
// waits a real quarter of a second and a read limit.
//
// The port is named by the simulator's link, as an adapter by its stable name:
// the link goes with the simulator, so a terminal of another program that gets
// the freed number cannot stand in for the device that went away.
class LinkWithSimulator : public LinkTest {
protected:
    void SetUp() override { OpenAsCom7(link); }

    QTemporaryDir dir;
    const std::string link = dir.filePath("kavto").toStdString();
    SimProcess sim{{"--link", link}};
};

TEST_F(LinkWithSimulator, ResetFindsTheDeviceReady)
{
    EXPECT_EQ(DeviceReset(), ResetOkText);
}

TEST_F(LinkWithSimulator, EveryChannelAnswersWithOneByte)
{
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
    DeviceWriteCell(22, 0);
    DeviceWriteCell(0x01, 1);
    DeviceWriteCell(0xE0, 2);
    EXPECT_EQ(DeviceReadCell(0), 22);
    EXPECT_EQ(DeviceReadCell(1), 0x01);
    EXPECT_EQ(DeviceReadCell(2), 0xE0);
}

TEST_F(LinkWithSimulator, CommandsWithoutReplyLeaveTheLineQuiet)
{
    for (const int32_t command : {cmdLedOn, cmdOutputOn, cmdBeep, cmdLedBlink, cmdOutputOff, cmdLedOff})
        DeviceCommand(command);
    DeviceNoiseEnd();
    EXPECT_EQ(ComReadByte(), -1);
    ComSendByte(21);
    EXPECT_GE(ComReadByte(), 0) << "the device still answers readings";
}

TEST_F(LinkWithSimulator, DeviceThatGoesAwayGivesNoBytesAndNoHang)
{
    ComSendByte(21);
    ASSERT_GE(ComReadByte(), 0);
    sim.stop();
    const auto took = TimeOf([] {
        ComSendByte(21);
        EXPECT_EQ(ComReadByte(), -1);
        EXPECT_EQ(DeviceReset(), ResetFailedText);
    });
    EXPECT_LT(took, 2500ms);
}

} // namespace
