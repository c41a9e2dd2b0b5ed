#pragma once

#include "DeviceProtocol.h"
#include "LinkLine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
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
    // Plugs it in again.
    void Reopen() { open_ = true; }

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

// Answers each request found in the table with its byte and leaves the others
// unanswered; the test may change the table as it goes.
inline ScriptedLine::Script AnswerFrom(const std::map<std::uint8_t, std::uint8_t>& replies)
{
    return [&replies](std::uint8_t request) {
        const auto reply = replies.find(request);
        return reply == replies.end() ? ScriptedLine::Bytes{} : ScriptedLine::Bytes{reply->second};
    };
}

// Memory cells: the byte after cmdReadCell is a cell's address, and the cell
// answers with what cell(address) gives, or not at all. Nothing else is answered.
inline ScriptedLine::Script CellReads(std::function<std::optional<std::uint8_t>(std::uint8_t address)> cell)
{
    return [cell = std::move(cell), addressNext = false](std::uint8_t request) mutable {
        if (!std::exchange(addressNext, !addressNext && request == cmdReadCell))
            return ScriptedLine::Bytes{};
        const std::optional<std::uint8_t> content = cell(request);
        return content ? ScriptedLine::Bytes{*content} : ScriptedLine::Bytes{};
    };
}
