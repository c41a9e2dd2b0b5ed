#pragma once

#include "Measurement.h"

#include <cstdint>
#include <optional>

// What a workflow keeps of the device's reply to a reading of the channel
// (-1 where none came): the stored measurement keeps every reading, noise
// tripled within a byte; the recorder keeps replies only, noise so too, the
// input as one of two counts far apart. None where nothing is kept.
std::optional<std::int32_t> KeptCount(TMeasurementKind kind, TChannel channel, std::int32_t reply);
// Whether some reply keeps this count: the counts a measurement of the kind and
// channel can hold.
bool IsKeptCount(TMeasurementKind kind, TChannel channel, std::int32_t count);
