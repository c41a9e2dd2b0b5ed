#pragma once

#include "ModeString.h"

#include <optional>

#include <termios.h>

// The terminal settings a serial port gets for the device link: the present
// ones made raw (no echo, no line editing, no translation), receiver on,
// modem status ignored, no hardware or software flow control, reads that
// never block by themselves, and the line settings given; settings left out
// stay as they were. Nothing when the settings cannot be had on a UART (an
// unknown rate, 1.5 stop bits with more than five data bits, 2 with five).
std::optional<termios> LineTermios(const termios& present, const LineSettings& settings);

// True when options carry each line setting given (both speeds, character
// size, parity, stop bits); settings left out are not looked at. A driver may
// take only part of a change and still report success.
bool HasLineSettings(const termios& options, const LineSettings& settings);
