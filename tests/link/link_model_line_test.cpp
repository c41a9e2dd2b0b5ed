// The link's protocol against the device model run in-process through a
// TLinkLine: RTS reaches the model directly, and every wait passes on the
// model's clock, so a reset costs no real quarter of a second.
#include "ModelLinkLine.h"

#include <gtest/gtest.h>

namespace {

class LinkModelLine : public testing::Test {
protected:
    DeviceModel device{7};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
};

TEST_F(LinkModelLine, ResetsTheModelByItsRtsLineOnTheLinesClock)
{
    device.receive(cmdSleep, line.Now());
    ASSERT_EQ(device.state(), DeviceModel::State::Asleep);

    EXPECT_EQ(DeviceReset(), ResetOkText);
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    // RTS low 50 ms and 200 ms to settle, before the flush and the ping.
    EXPECT_GE(line.Now() - 1000, 250);
}

TEST_F(LinkModelLine, WritesAndReadsBackMemoryCells)
{
    ASSERT_EQ(DeviceReset(), ResetOkText);
    for (const uint8_t value : {0, 99, 255}) {
        DeviceWriteCell(value, 40);
        EXPECT_EQ(DeviceReadCell(40), value);
    }
}

TEST_F(LinkModelLine, ReadsNothingFromASleepingModelAfterTheReadLimit)
{
    ASSERT_EQ(DeviceReset(), ResetOkText);
    DeviceCommand(cmdSleep);
    const Millis start = line.Now();
    EXPECT_EQ(DeviceReadCell(3), -1);
    EXPECT_EQ(line.Now() - start, 2 + 2 + 210);
}

} // namespace
