/*
 * Looks up rows of the recorder's duration list by index or by length, and translates their
 * captions.
 */
#include "RecorderSchedule.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The context of the recorder's texts in the catalogue.
struct RecorderDurations {
    // The struct's name is the translation context and must match the one in RecorderSchedule's
    // entries, else the captions stay untranslated.
    Q_DECLARE_TR_FUNCTIONS(RecorderDurations)
};

} // namespace

QString RecorderDurationText(const TRecorderRow& row)
{
    return RecorderDurations::tr(row.Caption);
}

TRecorderRow RecorderRow(int durationIndex)
{
    // An index of -1 gives row 0, and 23 gives row 22.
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
