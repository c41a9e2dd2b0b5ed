#pragma once

#include <cstdint>

// One sample of the online recorder: the raw reading and when it was taken.
struct TRecorderSample {
    std::uint8_t Reading = 0;
    std::uint32_t TimeMs = 0;
};

inline constexpr int RecorderCapacity = 1500;
