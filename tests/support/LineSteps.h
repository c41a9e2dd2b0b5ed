#pragma once

#include "LineTurns.h"
#include "Recorder.h"
#include "StoredMeasurement.h"

#include <stdexcept>
#include <string>

// The sequence that holds the line, step after step as its ticks run them,
// the window having its turn before each, until it is over; one that never
// ends fails the test.
inline void FinishSequence(TLineTurns& line)
{
    constexpr int kMostSteps = 100'000;
    for (int step = 0; line.HoldsLine(); ++step) {
        if (step == kMostSteps)
            throw std::logic_error("the line's sequence never ended");
        line.WindowHadItsTurn();
        line.Step();
    }
}

// A whole start and its outcome: the reset's text.
inline std::string StartWhole(TStoredMeasurement& stored, TLineTurns& line, int durationIndex, TChannel channel,
                              int port = 1)
{
    std::string outcome;
    stored.Start(durationIndex, channel, port, [&outcome](const std::string& reset) { outcome = reset; });
    FinishSequence(line);
    return outcome;
}

inline std::string StartWhole(TRecorder& recorder, TLineTurns& line, int durationIndex,
                              TRecorderStart how = TRecorderStart::Anew)
{
    std::string outcome;
    recorder.Start(durationIndex, [&outcome](const std::string& reset) { outcome = reset; }, how);
    FinishSequence(line);
    return outcome;
}
