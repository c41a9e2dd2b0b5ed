#include "RecorderSchedule.h"

#include <algorithm>

TRecorderRow RecorderRow(int durationIndex)
{
    return RecorderSchedule[static_cast<std::size_t>(std::clamp(durationIndex, 0, int(RecorderSchedule.size()) - 1))];
}

std::optional<int> RecorderDurationIndex(std::int64_t durationMs)
{
    const auto found = std::find_if(RecorderSchedule.begin(), RecorderSchedule.end(),
                                    [&](const TRecorderRow& row) { return row.DurationMs == durationMs; });
    if (found == RecorderSchedule.end())
        return std::nullopt;
    return static_cast<int>(found - RecorderSchedule.begin());
}
