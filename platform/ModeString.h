#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OnePointFive, Two };

// Line settings named by a mode string. A setting the string leaves out stays
// as the port has it.
struct LineSettings {
    std::optional<uint32_t> baudRate;
    std::optional<Parity> parity;
    std::optional<int> dataBits;
    std::optional<StopBits> stopBits;

    bool operator==(const LineSettings&) const = default;
};

// The port number n of a mode string that starts with "COMn" (any case),
// e.g. 3 for "COM3:9600,N,8,2"; nothing when it names no port.
std::optional<int> ModePortNumber(std::string_view mode);

// Reads a mode string the way the Windows mode syntax writes it, with or
// without a leading "COMn:":
//   positional  "9600,N,8,2"  (baud[,parity[,data bits[,stop bits]]])
//   keyed       "baud=9600 parity=N data=8 stop=2"  (any subset, any order)
// Baud is a decimal rate or one of the old two-digit abbreviations ("96" for
// 9600); parity N, E, O, M or S; data bits 5 to 8; stop bits 1, 1.5 or 2.
// Anything else makes the string malformed: the result is then empty.
std::optional<LineSettings> ParseModeString(std::string_view mode);
