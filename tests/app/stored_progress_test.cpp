/*
 * Checks the time display of a stored measurement at its edges: seconds turned into clock text,
 * and elapsed and total milliseconds turned into seconds left, a permille share and an overdue
 * flag.
 */
#include "StoredProgress.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ClockText, WritesMinutesAndSecondsThenHours)
{
    // Minutes carry no leading zero until hours appear: 5025 s is 1 h, 23 min and 45 s. Hours run
    // on past a day's end.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "0:00"}, {8, "0:08"}, {75, "1:15"}, {3599, "59:59"}, {3600, "1:00:00"},
                 {5025, "1:23:45"}, {86400, "24:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
}

TEST(StoredProgress, CountsWholeSecondsUpAndIsOverdueOnlyOnceTheDurationIsGone)
{
    // Seconds left round up while permille rounds down: at 7499 of 7500 ms, 1 ms shows as 1 s and
    // 999.87 as 999.
    const struct {
        std::int64_t elapsedMs;
        std::int64_t durationMs;
        std::int64_t secondsLeft;
        int permille;
        bool overdue;
    } cases[] = {
        {0, 7500, 8, 0, false},            // 7.5 s left: shown as 8
        {7499, 7500, 1, 999, false},       // a millisecond left is still time left
        {7500, 7500, 0, 1000, true},
        {90'000, 7500, 0, 1000, true},     // long past: still only expected
        {43'200'000, 86'400'000, 43'200, 500, false},
    };
    for (const auto& c : cases) {
        const TStoredProgress progress{c.elapsedMs, c.durationMs};
        EXPECT_EQ(progress.SecondsLeft(), c.secondsLeft) << c.elapsedMs << " of " << c.durationMs;
        EXPECT_EQ(progress.Permille(), c.permille) << c.elapsedMs << " of " << c.durationMs;
        EXPECT_EQ(progress.Overdue(), c.overdue) << c.elapsedMs << " of " << c.durationMs;
    }
}

} // namespace
