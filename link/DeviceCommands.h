#pragma once

#include <cstdint>

// Command bytes of the Kavto's serial protocol. Shared by the program's link
// and the device simulator, so this header holds the constants and nothing else.

inline constexpr int32_t cmdPing = 1;
inline constexpr int32_t cmdSetData = 2;
inline constexpr int32_t cmdOutputOn = 10;
inline constexpr int32_t cmdOutputOff = 11;
inline constexpr int32_t cmdLedOn = 12;
inline constexpr int32_t cmdLedOff = 13;
inline constexpr int32_t cmdBeep = 14;
inline constexpr int32_t cmdNoiseEnd = 16;
inline constexpr int32_t cmdLedBlink = 17;
inline constexpr int32_t cmdStoreData = 50;
inline constexpr int32_t cmdReadCell = 52;
inline constexpr int32_t cmdStartLogging = 53;
inline constexpr int32_t cmdSleep = 128;
