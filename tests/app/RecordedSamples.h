#pragma once

#include "WindowDriver.h"
#include "Recorder.h"

#include <gtest/gtest.h>

#include <cstdint>

// The window's recording as the simulated device gives it at room
// temperature: the first sample at time 0, each later one later, all within
// durationMs.
inline void ExpectRoomTemperatureSamples(const TWindowDriver& form, std::uint32_t durationMs)
{
    const std::vector<TSample>& samples = form.Window().Recorder().Measurement().Samples;
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples[0].TimeMs, 0u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(samples[i].TimeMs, samples[i - 1].TimeMs);
        }
        EXPECT_LT(samples[i].TimeMs, durationMs);
        EXPECT_GE(samples[i].Count, 100) << "room temperature";
        EXPECT_LE(samples[i].Count, 135) << "room temperature";
    }
}
