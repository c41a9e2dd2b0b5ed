#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// The millisecond clock the device protocol's waits and the recorder's time
// stamps run on: a monotonic count as unsigned 32 bits that wraps around after
// about 49.7 days. Differences are taken modulo 2^32 (MsElapsed), so a wrap
// between two readings costs nothing.
class MsClock {
public:
    // The system's count: milliseconds of the monotonic clock, like timeGetTime.
    MsClock() = default;
    // A clock that reads startCount now and counts on from there, e.g. just
    // below the wrap-around.
    explicit MsClock(uint32_t startCount);

    uint32_t Now() const;

private:
    uint32_t offset_ = 0;
};

// Milliseconds from one reading to a later one, across a wrap as well.
constexpr uint32_t MsElapsed(uint32_t from, uint32_t to) { return to - from; }

// The system clock's present count.
uint32_t timeGetTime();

// Any millisecond count that wraps like timeGetTime: the system's, a serial
// line's, or one a test runs by hand.
using TMsClock = std::function<uint32_t()>;

// A stopwatch on a millisecond clock: Reset starts it from 0, Read gives the
// milliseconds since, across a wrap of the clock as well.
class MsStopwatch {
public:
    explicit MsStopwatch(TMsClock clock)
        : clock_(std::move(clock))
    {
    }

    uint32_t Reset()
    {
        start_ = clock_();
        return 0;
    }
    uint32_t Read() const { return MsElapsed(start_, clock_()); }

private:
    TMsClock clock_;
    uint32_t start_ = 0;
};

// Spins until the clock has advanced by at least ms. It neither sleeps nor
// yields: the device protocol's short gaps are timed by it.
void SpinWaitMs(const MsClock& clock, uint32_t ms);
