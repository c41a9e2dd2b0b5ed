#pragma once

#include "DeviceProtocol.h"
#include "Measurement.h"

#include <QTimer>

#include <string>

// The stored measurement of "Messen": programs the device to take 61
// readings on its own, watches for the byte with which it ends, and reads
// the readings out of its memory cells.
class TStoredMeasurement {
public:
    // 61 readings of 0 at the times of the first duration, not yet measured.
    TStoredMeasurement();
    // The link stops watching for an end that nobody awaits any more.
    ~TStoredMeasurement();
    TStoredMeasurement(const TStoredMeasurement&) = delete;
    TStoredMeasurement& operator=(const TStoredMeasurement&) = delete;

    // The end watch's timer.
    QTimer& Timer() { return timer_; }
    const TMeasurement& Measurement() const { return measurement_; }
    // Waiting for the device's end byte.
    bool Running() const { return timer_.isActive(); }

    // The duration list's choice: the readings' times follow it, measured or not.
    void ChooseDuration(int durationIndex);
    // Sends the device to sleep and resets it; when it answers ready, programs
    // the channel and the interval of the duration and starts it, and the end
    // watch runs. Gives the reset's text: ResetOkText when it started.
    std::string Start(int durationIndex, TChannel channel);
    // One look for the end byte; true once it came, which ends the watch.
    bool WatchForEnd();
    // Reads the 61 readings out of the device's cells: -1 for a cell that
    // gave no reply, and for noise three times the byte. The channel is the
    // one the list shows now, whatever the device measured.
    void ReadOut(TChannel channel);
    // Takes in a stored measurement of 61 readings, such as one opened from
    // a file; not while the end is awaited.
    bool Adopt(TMeasurement measurement);

private:
    QTimer timer_;
    TMeasurement measurement_;
};
