#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

// What goes wrong on the device's side of the line. Shares are 0 to 1 and
// add up to at most 1; times are seconds of wall-clock time.
struct LineFaults {
    double dropShare = 0;    // replies left out
    double garbageShare = 0; // replies replaced by 1 to FaultyLine::kMaxGarbageBytes random bytes
    double lateShare = 0;    // replies sent FaultyLine::kLateMin to kLateMax after they were due
    double streamSeconds = 0; // > 0: every kRepliesPerStream-th reply becomes a stream this long
    double awaySeconds = 0;   // > 0: the device goes away this long ...
    double awayEverySeconds = 0; // ... every this many seconds; 0: once, awaySeconds after the start
};

// The faulty line between the device model and the terminal. The model's
// replies go in as the device makes them; what the line carries instead comes
// out in order, each byte when it is due. The faults are drawn from a random
// generator of their own, seeded, so that a seed repeats the same faults for
// the same sequence of replies and leaves the sensors' wandering as it is.
//
// Every reply meets one fate: it is left out, replaced by garbage, sent late,
// or sent as it is. Bytes keep their order on the line, so a late reply holds
// back those behind it. The kRepliesPerStream-th reply, and every one after
// that many more, is replaced by a stream of random bytes without pause, at
// the pace of the 9600-baud line, for streamSeconds; meanwhile the device is
// stuck and hears nothing.
//
// Away is a pulled cable of a device that runs on its battery: it hears
// nothing, and bytes that come due while it is away are lost; it comes back
// in the state it has reached by then (a stored measurement runs on).
class FaultyLine {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kMaxGarbageBytes = 3;
    static constexpr Clock::duration kLateMin = std::chrono::milliseconds(300);
    static constexpr Clock::duration kLateMax = std::chrono::milliseconds(400);
    static constexpr std::uint64_t kRepliesPerStream = 50;

    FaultyLine(const LineFaults& faults, std::uint32_t seed, Clock::time_point start);

    // Whether the device hears a byte that reaches it now.
    bool listening(Clock::time_point now) const;
    // A reply the device makes now.
    void reply(std::uint8_t byte, Clock::time_point now);
    // The bytes due by now that go on the wire, in order.
    std::vector<std::uint8_t> takeDue(Clock::time_point now);
    // When the next byte is due.
    std::optional<Clock::time_point> nextDue() const;

private:
    struct Due {
        Clock::time_point at;
        std::uint8_t byte;
    };

    bool away(Clock::time_point now) const;
    void put(std::uint8_t byte, Clock::time_point at);
    void stream(Clock::time_point now);
    std::uint8_t randomByte();

    LineFaults faults_;
    Clock::time_point start_;
    std::mt19937 random_;
    std::uint64_t replies_ = 0;
    Clock::time_point streamEnd_{};
    std::deque<Due> due_;
};
