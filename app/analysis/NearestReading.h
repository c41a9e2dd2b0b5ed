#pragma once

#include "Measurement.h"

#include <cstddef>
#include <optional>
#include <vector>

// The reading a cursor at this time on the chart stands on: the one whose
// time is nearest, the earlier of two as near; none without readings. The
// samples are in the order of their times, as every measurement keeps them.
std::optional<std::size_t> NearestReading(const std::vector<TSample>& samples, double seconds);
