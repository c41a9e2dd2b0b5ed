#pragma once

#include "DeviceProtocol.h"
#include "LoggerSchedule.h"

#include <QDateTime>

// What a start of this program wrote into the device's cells 0 to 2, and
// when the device began: all a read-out needs to present the readings as
// they were measured, also after the program ended in between.
struct TStoredStart {
    TChannel Channel = chTemperature;
    TLoggerInterval Interval;
    // The wall clock, with its offset from UTC, when the start was over.
    QDateTime Started;

    bool operator==(const TStoredStart&) const = default;
};
