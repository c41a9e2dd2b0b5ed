#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// One direction of a serial line. A byte takes byteTime on the wire and bytes
// go one after another, so a byte put on a busy line arrives only after those
// before it. With a byte time of zero every byte arrives the moment it is put.
class PacedLine {
public:
    using Clock = std::chrono::steady_clock;

    // A byte and the moment it is (or was) fully through the wire.
    struct Arrival {
        std::uint8_t byte;
        Clock::time_point at;
        bool operator==(const Arrival&) const = default;
    };

    explicit PacedLine(Clock::duration byteTime);

    void put(std::uint8_t byte, Clock::time_point now);
    // The bytes that have fully arrived by now, in the order they were put,
    // each with its arrival: a reader that comes late still knows when.
    std::vector<Arrival> takeArrived(Clock::time_point now);
    // When the next byte still on the wire arrives.
    std::optional<Clock::time_point> nextArrival() const;

private:
    Clock::duration byteTime_;
    Clock::time_point wireFreeAt_{};
    std::deque<Arrival> onWire_;
};

// A byte at 9600 baud with a start bit, 8 data bits and 2 stop bits: 11 bits.
inline constexpr PacedLine::Clock::duration Kavto9600ByteTime = std::chrono::nanoseconds(11'000'000'000 / 9600);
