#pragma once

#include <array>
#include <cstdint>

// The recorder's durations, by the item index of its duration list: how long a
// recording lasts, how many samples it keeps at most, and the chart's X grid
// step in seconds (0: ten steps over the range).
inline constexpr std::array<std::int32_t, 23> RecorderDurations{
    1000,    2000,    5000,    10000,   20000,    30000,    50000,    60000,    120000,   300000,   600000,  1200000,
    1800000, 3000000, 3600000, 7200000, 10800000, 14400000, 21600000, 28800000, 36000000, 43200000, 86400000};
inline constexpr std::array<std::int32_t, 23> RecorderCapacities{
    50, 100, 250, 500, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1500,
    1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
inline constexpr std::array<std::int32_t, 23> RecorderXdivs{
    0, 0, 0, 0, 0, 2, 5, 5, 10, 30, 50, 100, 200, 500, 600, 0, 0, 0, 0, 0, 0, 0, 0};

struct TRecorderRow {
    std::int32_t DurationMs = 0;
    std::int32_t Capacity = 0;
    std::int32_t Xdiv = 0;

    std::int32_t IntervalMs() const { return DurationMs / Capacity; }
    // The chart's X range: the duration in whole seconds.
    double XmaxSeconds() const { return DurationMs / 1000; }
};

// The row at a list index; an index outside the list takes its nearest end.
TRecorderRow RecorderRow(int durationIndex);
