#include "RecorderSchedule.h"

#include <algorithm>

TRecorderRow RecorderRow(int durationIndex)
{
    return RecorderSchedule[static_cast<std::size_t>(std::clamp(durationIndex, 0, int(RecorderSchedule.size()) - 1))];
}
