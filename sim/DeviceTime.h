#pragma once

#include <cstdint>

// Time on the device's side: milliseconds since it was powered on. The model
// never reads a clock; whoever drives it says what time it is.
using Millis = std::int64_t;
