#pragma once

#include <QString>

#include <cstdint>

// How far an awaited stored measurement is on the line's clock: the time
// since it started against the duration it was programmed with. The device
// decides when it is done, so past its duration a run is overdue, never over.
struct TStoredProgress {
    std::int64_t ElapsedMs = 0;
    std::int64_t DurationMs = 0;

    bool Overdue() const { return ElapsedMs >= DurationMs; }
    // Whole seconds left, rounded up: while any time is left, at least 1.
    std::int64_t SecondsLeft() const;
    // The part of the duration gone, 0 to 1000.
    int Permille() const;
};

// A time of day's way of writing seconds: "1:23:45" from an hour on, else "3:07".
QString ClockText(std::int64_t seconds);
