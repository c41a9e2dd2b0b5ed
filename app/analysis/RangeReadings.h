#pragma once

#include "Measurement.h"
#include "RangeFigures.h"

#include <cstddef>
#include <optional>
#include <vector>

// The readings from first to last (both included, within the measurement) as
// the chart shows them: seconds, and counts or with units the channel's unit.
// A reading without a reply, or one a reset kept the device from taking, is
// none.
std::vector<std::optional<TReadingPoint>> RangeReadings(const TMeasurement& measurement, std::size_t first,
                                                        std::size_t last, bool units);
