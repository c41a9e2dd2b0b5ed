#include "RecorderSchedule.h"

#include <algorithm>

TRecorderRow RecorderRow(int durationIndex)
{
    const auto row = static_cast<std::size_t>(std::clamp(durationIndex, 0, int(RecorderDurations.size()) - 1));
    return {RecorderDurations[row], RecorderCapacities[row], RecorderXdivs[row]};
}
