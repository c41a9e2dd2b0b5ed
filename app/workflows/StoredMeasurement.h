#pragma once

#include "DeviceProtocol.h"
#include "LineTurns.h"
#include "LoggerSchedule.h"
#include "Measurement.h"
#include "StoredProgress.h"
#include "TickSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TResetHandshake;

// What one look at the end watch found.
enum class TStoredWatch {
    Waiting,
    // The device sent its end byte.
    Ended,
    // A reset stopped the device's run before its end.
    Reset,
};

// The stored measurement of "Messen": programs the device to take 61
// readings on its own, watches for the byte with which it ends, and reads
// the readings out of its memory cells.
class TStoredMeasurement {
public:
    // 61 readings of 0 at the times of the first duration, not yet measured.
    TStoredMeasurement(const TTickSourceFactory& ticks, TLineTurns& line);
    // The link stops watching for an end that nobody awaits any more, and a
    // start under way ends.
    ~TStoredMeasurement();
    TStoredMeasurement(const TStoredMeasurement&) = delete;
    TStoredMeasurement& operator=(const TStoredMeasurement&) = delete;

    // The handler that looks for the end, on each tick of the end watch.
    void OnTick(std::function<void()> handler) { ticks_->OnTick(std::move(handler)); }
    // The handler of each step of a read-out, which runs ReadNextCell.
    void OnReadOutStep(std::function<void()> handler) { readOutSteps_->OnTick(std::move(handler)); }
    int WatchIntervalMs() const { return ticks_->IntervalMs(); }
    const TMeasurement& Measurement() const { return measurement_; }
    // Waiting for the device's end.
    bool Running() const { return ticks_->IsActive(); }
    // The port the awaited run was started on; 0 when none is awaited.
    int Port() const { return Running() ? run_->Port : 0; }
    // How many readings the last run took before a reset stopped it; none
    // when no reset stopped it.
    std::optional<int> TakenBeforeReset() const { return run_ ? run_->TakenBeforeReset : std::nullopt; }
    // How far the awaited run is by now, on the line's clock, also while its
    // port is lost; none while no run is awaited, or once it was read out.
    std::optional<TStoredProgress> Progress() const;

    // The duration list's choice. Before the first read-out the readings'
    // times follow it; a measurement read out or opened keeps its own.
    void ChooseDuration(int durationIndex);
    // Sends the device to sleep and resets it; when it answers ready, programs
    // the channel and the interval of the duration and starts it, and the end
    // watch runs. All of it is one sequence on the line; at its end, started
    // gets the reset's text: ResetOkText when the run started. Another
    // sequence that replaces it calls abandoned instead. The port is where
    // the device is, for the questions about the wait.
    void Start(int durationIndex, TChannel channel, int port, std::function<void(const std::string&)> started,
               std::function<void()> abandoned = {});
    bool Starting() const { return starting_; }
    // One look for the end; anything but Waiting ends the watch.
    TStoredWatch WatchForEnd();
    // Stops waiting without a word to the device: its run goes on there and
    // a read-out by hand fetches it later.
    void GiveUpWaiting();
    // Begins to read the 61 readings out of the device's cells, one cell a
    // step, so that the window goes on between them: -1 for a cell that gave
    // no reply, and for noise three times the byte. The channel is the one
    // the list shows now, whatever the device measured; the duration is that
    // of the run started last, else the list's. Readings a reset kept the
    // device from taking count as missing. The measurement stays as it was
    // until the last cell is in.
    void StartReadOut(TChannel channel);
    // One step: reads the next cell; after the last, the readings become the measurement.
    void ReadNextCell();
    // Ends the read-out at once: the cells not read yet count as missing.
    void CancelReadOut();
    bool ReadingOut() const { return readOut_.has_value(); }
    // The cells read so far, and how many of the last ones gave no reply.
    std::size_t CellsRead() const { return readOut_ ? readOut_->Next : 0; }
    int SilentCellsInARow() const { return readOut_ ? readOut_->SilentInARow : 0; }
    // Takes in a stored measurement of 61 readings, such as one opened from
    // a file; not while the end is awaited, nor while a read-out brings one.
    bool Adopt(TMeasurement measurement);

private:
    // The run started last: what the device was programmed with, and when.
    struct TRun {
        TLoggerInterval Interval;
        int Port = 0;
        // The line's clock when cmdStartLogging had gone out.
        std::uint32_t StartedMs = 0;
        std::optional<int> TakenBeforeReset;
        bool ReadOut = false;
    };

    // A read-out under way: the readings so far, and which cell is next.
    struct TReadOut {
        TChannel Channel;
        std::vector<std::int32_t> Counts;
        // The readings a reset let the device take; past them, the cells
        // hold an earlier run's. None when no reset stopped the run.
        std::optional<std::size_t> StoppedAfter;
        std::size_t Next = 0;
        int SilentInARow = 0;
    };

    // The start's sequence: the sleep, the reset, the three cells' two
    // halves each, the start.
    struct TStartSteps {
        TLoggerInterval Interval;
        TChannel Channel;
        int Port;
        std::function<void(const std::string&)> Started;
        std::unique_ptr<TResetHandshake> Reset;
        int HalvesWritten = 0;
    };

    bool StartStep(TStartSteps& start);
    void SetDuration(std::int64_t durationMs);
    void FinishReadOut();

    TLineTurns& line_;
    bool starting_ = false;
    std::unique_ptr<TTickSource> ticks_;
    std::unique_ptr<TTickSource> readOutSteps_;
    std::optional<TReadOut> readOut_;
    TMeasurement measurement_;
    // The list's choice, for a read-out without a run of this session.
    int durationIndex_ = 0;
    std::optional<TRun> run_;
};
