#pragma once

#include "Measurement.h"

#include <QString>

#include <cstdint>
#include <optional>

// One run of a tab's experiment: a finished stored measurement, a recording
// or an opened file, kept for the session.
struct TRun {
    // 1, 2, ... per tab in this session; never reused, so that "Lauf 3" stays
    // the same run after others are removed.
    int Number = 0;
    // Empty: titled by channel and time.
    QString Name = {};
    TMeasurement Measurement;
    // Saved (or opened from a file) and unchanged since.
    bool Saved = false;
    // Its journal in the window's store, if any.
    std::optional<std::uint64_t> Journal = std::nullopt;
};

// When a recording began: its end less its last reading's time, and one
// without readings its end. A stored measurement: its end less its duration;
// one a reset broke off by its end, one whose start is unknown by its read-out.
QDateTime RunStarted(const TMeasurement& measurement);
// The measurement's channel in the user's language; "Rohwerte" for counts of
// no known channel.
QString MeasurementChannelName(const TMeasurement& measurement);
// "Lauf 3: Temperatur, 10:42" (the channel in the user's language, the time
// RunStarted gives in local time), with " (Start unbekannt)" where it is not
// known, or with a name "Lauf 3: <name>".
QString RunTitle(const TRun& run);
// The legend's text for a run: "Lauf 3", or its name.
QString RunLegendText(const TRun& run);
