/*
 * Counts milliseconds of the monotonic clock in 32 bits, shifted by a fixed offset per clock.
 */
#include "MsClock.h"

#include <ctime>

namespace {

uint32_t MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

} // namespace

// The offset wraps: starting at 10 when the count is 1000 stores 2^32 - 990, and Now gives 10.
MsClock::MsClock(uint32_t startCount)
    : offset_(startCount - MonotonicMs())
{
}

uint32_t MsClock::Now() const { return MonotonicMs() + offset_; }

uint32_t timeGetTime() { return MsClock().Now(); }

void SpinWaitMs(const MsClock& clock, uint32_t ms)
{
    const uint32_t start = clock.Now();
    while (MsElapsed(start, clock.Now()) < ms) {
    }
}
