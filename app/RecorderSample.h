#pragma once

#include <cstddef>
#include <cstdint>

// One sample of the online recorder: the raw reading and when it was taken.
struct TRecorderSample {
    std::uint8_t Reading = 0;
    std::uint32_t TimeMs = 0;
};

// Room for the largest recording of the recorder table.
inline constexpr std::size_t RecorderSampleRoom = 1500;
