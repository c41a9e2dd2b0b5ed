#pragma once

#include "Kavto.h"

#include <gtest/gtest.h>

#include <cstdint>

// The window's recording as the simulated device gives it at room
// temperature: the first sample at time 0, each later one later, all within
// durationMs.
inline void ExpectRoomTemperatureSamples(const TForm1& form, std::uint32_t durationMs)
{
    EXPECT_EQ(form.RecorderSamples[0].TimeMs, 0u);
    for (std::int32_t i = 0; i < form.RecorderCount; ++i) {
        const TRecorderSample& sample = form.RecorderSamples[static_cast<std::size_t>(i)];
        if (i > 0) {
            EXPECT_GT(sample.TimeMs, form.RecorderSamples[static_cast<std::size_t>(i - 1)].TimeMs);
        }
        EXPECT_LT(sample.TimeMs, durationMs);
        EXPECT_GE(sample.Reading, 100) << "room temperature";
        EXPECT_LE(sample.Reading, 135) << "room temperature";
    }
}
