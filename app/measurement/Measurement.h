#pragma once

#include "DeviceProtocol.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <vector>

// The two kinds of measurement: the device's stored measurement, read out on
// "Messen", and a recording of the "Zeitschreiber".
enum class TMeasurementKind { Stored, Recorded };

// One reading: when it was taken, in milliseconds from the measurement's
// start, and its count as kept: 0 to 255, for noise three times the byte
// capped at 255, and in a stored measurement -1 (noise -3) where the device
// gave no reply.
struct TSample {
    std::uint32_t TimeMs = 0;
    std::int32_t Count = 0;

    bool operator==(const TSample&) const = default;
};

// A measurement as the window shows, copies and saves it. The one place its
// readings live.
struct TMeasurement {
    TMeasurementKind Kind = TMeasurementKind::Stored;
    // The channel its counts belong to.
    TChannel Channel = chTemperature;
    // The duration chosen for it, in milliseconds: a stored measurement's
    // intervals, a recording's row of the duration list.
    std::int32_t DurationMs = 0;
    std::vector<TSample> Samples;
    // A stored measurement that a reset stopped: the readings the device took
    // before it; the rest count as missing and are not drawn.
    std::optional<std::size_t> StoppedAfter = std::nullopt;
    // A recording that began anew at its end ("Autoneustart") and went on as
    // one: the times of the samples at which each later part began, rising.
    // Its times run on from the first part's first sample.
    std::vector<std::uint32_t> RestartsMs = {};
    // When it ended; invalid while nothing has been measured. A stored
    // measurement whose start nobody knows ended some time before it was read
    // out: Ended is then the read-out, and none once it is saved and opened.
    QDateTime Ended;
    bool StartUnknown = false;

    // A stored measurement read from cells that no start of this program
    // wrote: counts of a channel nobody knows at times nobody knows, kept as
    // the cells hold them and shown by their number alone; its duration is 0.
    bool Foreign = false;

    bool Measured() const { return (Ended.isValid() || StartUnknown) && !Samples.empty(); }
    bool operator==(const TMeasurement&) const = default;
};
