// The link's protocol against the device model run in-process through a
// TLinkLine: RTS reaches the model directly, and every wait passes on the
// model's clock, so a reset costs no real quarter of a second.
#include "DeviceModel.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

// The model's serial line: bytes go in at the line's time, the model's
// replies come out when it sent them.
class ModelLinkLine : public TLinkLine {
public:
    explicit ModelLinkLine(DeviceModel& device) : device_(device) {}

    void SendByte(uint8_t value) override { device_.receive(value, now_); }

    int32_t ReadByte(uint32_t limitMs) override
    {
        const Millis until = now_ + limitMs;
        for (;;) {
            for (const DeviceModel::SentByte& byte : device_.takeSent())
                replies_.push_back(byte);
            if (!replies_.empty() && replies_.front().at <= until) {
                now_ = std::max(now_, replies_.front().at);
                const int32_t value = replies_.front().value;
                replies_.pop_front();
                return value;
            }
            const auto next = device_.nextEventAt();
            if (!replies_.empty() || !next || *next > until) {
                now_ = until;
                device_.advanceTo(now_);
                return -1;
            }
            device_.advanceTo(std::max(now_, *next));
        }
    }

    uint32_t NowMs() const override { return static_cast<uint32_t>(now_); }
    void WaitMs(uint32_t ms) override
    {
        now_ += ms;
        device_.advanceTo(now_);
    }
    void SetRts(bool on) override { device_.setRts(on, now_); }
    void SetDtr(bool) override {}

    Millis Now() const { return now_; }

private:
    DeviceModel& device_;
    Millis now_ = 1000;
    std::deque<DeviceModel::SentByte> replies_;
};

class LinkModelLine : public testing::Test {
protected:
    LinkModelLine() { ComUseLine(&line); }
    ~LinkModelLine() override { ComUseLine(nullptr); }

    DeviceModel device{7};
    ModelLinkLine line{device};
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
    DeviceSleep();
    const Millis start = line.Now();
    EXPECT_EQ(DeviceReadCell(3), -1);
    EXPECT_EQ(line.Now() - start, 2 + 2 + 210);
}

} // namespace
