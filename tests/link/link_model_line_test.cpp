// The link's protocol against the device model run in-process through a
// TLinkLine: RTS reaches the model directly, and every wait passes on the
// model's clock, so a reset costs no real quarter of a second.
#include "LinkTimings.h"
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
    const Millis start = line.Now();
    device.receive(cmdSleep, start);
    ASSERT_EQ(device.state(), DeviceModel::State::Asleep);

    EXPECT_EQ(DeviceReset(), ResetOkText);
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
    // The pulse and the restart, the drain's one empty read, and one ping
    // answered at once.
    EXPECT_EQ(line.Now() - start, ResetLowMs + ResetSettleMs + ReadLimitMs + SendGapMs + PingReplyGapMs);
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
    EXPECT_EQ(line.Now() - start, CellReadLimitMs);
}

} // namespace
