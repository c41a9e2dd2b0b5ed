#pragma once

#include "DeviceModel.h"
#include "LinkLine.h"
#include "comphard.h"

#include <algorithm>
#include <deque>

// The device model's serial line, run in-process on a clock of its own: bytes
// go in at the line's time, the model's replies come out when it sent them,
// RTS reaches the model directly, and every wait of the link passes on this
// clock, so a reset costs no real quarter of a second.
class ModelLinkLine : public TLinkLine {
public:
    explicit ModelLinkLine(DeviceModel& device, Millis start = 1000) : device_(device), now_(start) {}

    bool IsOpen() const override { return true; }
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
    Millis now_;
    std::deque<DeviceModel::SentByte> replies_;
};
