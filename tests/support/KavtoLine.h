#pragma once

#include "ModeString.h"

// The settings the device's line runs at: 9600 baud, no parity, 8 data bits, 2 stop bits.
inline constexpr LineSettings kKavtoLine{9600, Parity::None, 8, StopBits::Two};
