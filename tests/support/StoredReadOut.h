#pragma once

#include "DeviceProtocol.h"
#include "LoggerSchedule.h"
#include "StoredMeasurement.h"

#include <cstdint>
#include <functional>
#include <optional>

// A whole read-out at the port, step after step as the read-out's ticks run them.
inline void ReadOutWhole(TStoredMeasurement& stored, int port)
{
    stored.StartReadOut(port);
    while (stored.ReadingOut())
        stored.ReadNextCell();
}

using TCellContent = std::function<std::optional<std::uint8_t>(std::uint8_t address)>;

// A device's cells after a start of the channel over the list's duration:
// cells 0 to 2 as the start wrote them, the readings' cells as given.
inline TCellContent StoredCells(TChannel channel, int durationIndex, TCellContent readings)
{
    const TLoggerInterval interval = LoggerIntervalCount(durationIndex);
    return [channel, interval, readings = std::move(readings)](std::uint8_t address) -> std::optional<std::uint8_t> {
        switch (address) {
        case ChannelCell: return static_cast<std::uint8_t>(channel);
        case IntervalHighCell: return interval.High;
        case IntervalLowCell: return interval.Low;
        default: return readings(address);
        }
    };
}

inline std::optional<std::uint8_t> CellAddress(std::uint8_t address) { return address; }
