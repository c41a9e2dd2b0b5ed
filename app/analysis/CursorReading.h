#pragma once

#include "Measurement.h"

#include <QLocale>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// The reading a cursor at this time on the chart stands on: the one whose
// time is nearest, the earlier of two as near; none without readings. The
// samples are in the order of their times, as every measurement keeps them.
std::optional<std::size_t> NearestReading(const std::vector<TSample>& samples, double seconds);

// Where a key takes the cursor among `count` readings: one on or back, held
// at the ends, or to the first or last; without a cursor yet, Next and
// Previous begin at the first and the last. None without readings.
enum class TReadingStep { Previous, Next, First, Last };
std::optional<std::size_t> SteppedReading(std::optional<std::size_t> at, TReadingStep step, std::size_t count);
// Where the range begins once the cursor stepped from `from` to `to`: taken
// along (extend, as with Shift) it keeps its anchor, or begins where the
// cursor was; a step alone leaves no range.
std::optional<std::size_t> RangeAnchor(std::optional<std::size_t> anchor, std::optional<std::size_t> from,
                                       std::optional<std::size_t> to, bool extend);

// The cursor's label: the reading's time in seconds and its value in what
// the chart shows, counts or with units the channel's unit; a reading
// without a value says so. Numbers in the locale's format.
QString CursorLabel(const TSample& sample, TChannel channel, bool units, bool missing, const QString& missingText,
                    const QLocale& locale);
