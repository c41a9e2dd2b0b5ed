#pragma once

#include <cstdint>

// The facts of the Kavto's serial protocol: command bytes, channel codes,
// replies and the memory cells of a stored measurement. Shared by the
// program's link and the device simulator, so this header holds the
// constants and nothing else.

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

// A channel code. Sent to the device as a command byte, it asks for one
// reading of that channel.
using TChannel = int32_t;

inline constexpr TChannel chVoltage = 20;
inline constexpr TChannel chLight = 21;
inline constexpr TChannel chTemperature = 22;
inline constexpr TChannel chResistance = 23;
inline constexpr TChannel chNoise = 24;
inline constexpr TChannel chBattery = 25;
inline constexpr TChannel chInput = 26;

// The device's answer to cmdPing when it is ready.
inline constexpr int32_t ReadyReply = 32;

// The device's clock: a stored measurement's interval is a count of its ticks.
inline constexpr int DeviceTicksPerSecond = 16;

// A stored measurement: a reading at the start and one after each of its
// intervals, taken by the device into cells FirstReadingCell onwards.
inline constexpr int LoggerReadings = 61;
inline constexpr int LoggerIntervals = LoggerReadings - 1;
inline constexpr uint8_t ChannelCell = 0;      // the channel measured
inline constexpr uint8_t IntervalHighCell = 1; // the interval in ticks of the device's clock
inline constexpr uint8_t IntervalLowCell = 2;
inline constexpr uint8_t FirstReadingCell = 3;
