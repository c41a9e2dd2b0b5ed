#pragma once

#include "LinkLine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

// A device played by the test on an in-process line with a clock of its own:
// every byte the program sends is noted, and the script's reply to it waits
// at once to be read. A read that finds nothing lets its whole limit pass on
// the line's clock, as a silent device would; nothing ever sleeps.
class ScriptedLine : public TLinkLine {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Script = std::function<Bytes(std::uint8_t request)>;

    explicit ScriptedLine(Script script = {}) : script_(std::move(script)) {}

    void SetScript(Script script) { script_ = std::move(script); }
    // A byte the device sends of its own, such as the end of a stored measurement.
    void Send(std::uint8_t value) { replies_.push_back(value); }
    // Pulls the plug: sends go nowhere and reads find nothing at once.
    void Close() { open_ = false; }

    // Every byte the program sent, oldest first.
    const Bytes& Received() const { return received_; }
    Bytes ReceivedSince(std::size_t before) const
    {
        return Bytes(received_.begin() + static_cast<std::ptrdiff_t>(before), received_.end());
    }

    bool IsOpen() const override { return open_; }
    void SendByte(std::uint8_t value) override
    {
        received_.push_back(value);
        if (script_)
            for (const std::uint8_t reply : script_(value))
                replies_.push_back(reply);
    }
    std::int32_t ReadByte(std::uint32_t limitMs) override
    {
        if (replies_.empty()) {
            now_ += limitMs;
            return -1;
        }
        const std::uint8_t value = replies_.front();
        replies_.pop_front();
        return value;
    }
    void SetRts(bool) override {}
    void SetDtr(bool) override {}
    std::uint32_t NowMs() const override { return now_; }
    void WaitMs(std::uint32_t ms) override { now_ += ms; }

private:
    Script script_;
    bool open_ = true;
    std::uint32_t now_ = 1000;
    Bytes received_;
    std::deque<std::uint8_t> replies_;
};
