#pragma once

#include "DeviceProtocol.h"
#include "LineTurns.h"
#include "Measurement.h"
#include "MsClock.h"
#include "RecorderSchedule.h"
#include "TickSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A line of the recorder's curve, between two samples.
struct TSampleSegment {
    TSample From;
    TSample To;
};

// What one tick of the recorder did.
struct TRecorderTick {
    enum class TOutcome {
        NoReply, // the device did not answer: nothing kept, nothing drawn
        Held,    // the line is not free (LineTurns.h): nothing sent
        Kept,    // the reading is the recording's newest sample
        Over,    // full or out of time: the reading is drawn but not kept, the ticks stop
    };
    TOutcome Outcome = TOutcome::NoReply;
    // From the last kept sample to this tick's reading; none for the first
    // of a part.
    std::optional<TSampleSegment> Segment;
    // The reading is kept as the first of a part after a restart.
    bool BeganPart = false;
};

// The channel whose unit a recording's chart shows: its kept samples' own,
// else the one chosen for the next recording.
TChannel AxisChannel(const TMeasurement& recording, TChannel next);

// How a start treats the recording so far.
enum class TRecorderStart {
    Anew,  // a recording of its own
    GoOn,  // the next part of the same recording, its times running on
};

// A recording goes on across its restarts up to this many samples, then
// begins anew: a night of one-second parts must not fill the memory, and its
// file stays within what the reader takes.
inline constexpr std::size_t GoingOnSampleBound = 10 * RecorderSampleRoom;

// The online recorder of "Zeitschreiber": one reading of its channel per
// tick, time-stamped on its clock from the recording's first
// sample, until the duration of its row is over or its capacity is full.
class TRecorder {
public:
    // Time stamps come from the clock; room for the largest recording is
    // taken at once.
    TRecorder(TMsClock clock, const TTickSourceFactory& ticks, TLineTurns& line);
    // A reset of its own still under way goes with it.
    ~TRecorder();
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

    // The handler that records, one tick per sample while running, and again
    // when a tick had to let the window have its turn first.
    void OnTick(std::function<void()> handler);
    int TickIntervalMs() const { return ticks_->IntervalMs(); }
    // The kept samples of the current or the last recording, on their channel.
    const TMeasurement& Measurement() const { return measurement_; }
    bool Running() const { return ticks_->IsActive(); }
    // The limits of the current or the last recording.
    const TRecorderRow& Row() const { return row_; }
    // Milliseconds on the clock since the recording's first sample.
    std::uint32_t ElapsedMs() const;
    // Where the part under way began: its first sample and that sample's
    // time; the whole recording until it went on past a restart.
    std::size_t PartBegin() const { return partBegin_; }
    std::uint32_t PartStartMs() const;
    // The channel the next recording polls.
    TChannel Channel() const { return channel_; }

    // Ends the device's noise measurement for each of the two channels on
    // noise, direct mode's and the recorder's, then takes the new channel.
    void ChooseChannel(TChannel channel, TChannel directChannel);
    // Begins a reset of the device and starts recording afresh at the pace
    // of the duration's row, whatever the reset says; its ticks skip until
    // the reset is over, which then gives its text to outcome. A running
    // recording keeps its pace. Going on, the samples stay and the next one
    // marks the restart, unless the recording holds none, is of another row
    // or channel, or would pass GoingOnSampleBound.
    void Start(int durationIndex, std::function<void(const std::string&)> outcome = {},
               TRecorderStart how = TRecorderStart::Anew);
    // Whether a start on the row would go on from the recording so far.
    bool MayGoOn(int durationIndex) const;
    // The kept samples stay; a reset of its start still under way ends at once.
    void Stop();
    // One reading. The tick that takes a part's first reading starts the
    // ticks' count anew, so that each interval of the part is its row's.
    TRecorderTick Tick();
    // Takes in a recording, such as one opened from a file, with its channel
    // for the next recording; not while recording, and not more samples
    // than a recording holds.
    bool Adopt(TMeasurement measurement);

private:
    // Runs from the recording's first sample.
    MsStopwatch clock_;
    std::unique_ptr<TTickSource> ticks_;
    std::function<void()> tick_;
    TMeasurement measurement_;
    TRecorderRow row_;
    TChannel channel_ = chTemperature;
    TLineTurns& line_;
    bool resetting_ = false;
    // The next kept sample begins a part of its own.
    bool restartPending_ = false;
    std::size_t partBegin_ = 0;
};
