#pragma once

#include "DeviceProtocol.h"
#include "LineTurns.h"
#include "LoggerSchedule.h"
#include "Measurement.h"
#include "StoredProgress.h"
#include "StoredStart.h"
#include "TickSource.h"

#include <array>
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

// What a read-out found in cells 0 to 2, which the device keeps from the
// start that programmed it, against the start this program knows.
enum class TStoredFinding {
    // The cells are the known start's: the readings are its, from its start on.
    KnownStart,
    // The cells name a measurement this program can make, but not the start
    // it knows, or it knows none: someone else started it, when is unknown.
    OtherStart,
    // Cells 0 to 2 gave no reply: the known start stands in for them.
    SilentCellsKnownStart,
    // No measurement of this program: the cells name no channel of the list,
    // an interval of 0 or of no listed duration, or gave no reply and no start
    // is known. Its counts are kept as they are, never taken for a channel's.
    Foreign,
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
    // The start the device was last programmed with, by this run of the
    // program or one before it (Resume); none while none is known.
    std::optional<TStoredStart> KnownStart() const { return run_ ? std::optional(run_->Start) : std::nullopt; }
    // The port of that start; 0 when none is known.
    int KnownPort() const { return run_ ? run_->Port : 0; }
    // Takes up a start that an earlier run of the program made at this port,
    // on the same device. While its duration has not passed on the wall
    // clock, it is awaited as if started now: true. Past its duration its end
    // byte went nowhere: it is left for a read-out, and not awaited.
    bool Resume(const TStoredStart& start, int port);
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
    // Begins to read the device's cells out, one cell a step, so that the
    // window goes on between them: cells 0 to 2 first, which say what was
    // measured (TStoredFinding), then the 61 readings, -1 for a cell that gave
    // no reply, and for noise three times the byte. Readings a reset kept the
    // device from taking count as missing. The measurement stays as it was
    // until the last cell is in. The port is where the device is: only a
    // start made there is known to the read-out.
    void StartReadOut(int port);
    // One step: reads the next cell; after the last, the readings become the measurement.
    void ReadNextCell();
    // Ends the read-out at once: the cells not read yet count as missing.
    void CancelReadOut();
    bool ReadingOut() const { return readOut_.has_value(); }
    // The readings read so far, and how many of the last cells gave no reply.
    std::size_t CellsRead() const;
    int SilentCellsInARow() const { return readOut_ ? readOut_->SilentInARow : 0; }
    // Takes in a stored measurement of 61 readings, such as one opened from
    // a file; not while the end is awaited, nor while a read-out brings one.
    bool Adopt(TMeasurement measurement);
    // What the last read-out found in cells 0 to 2, and their bytes (-1 for no reply).
    TStoredFinding Finding() const { return finding_; }
    const std::array<std::int32_t, 3>& HeadCells() const { return headCells_; }
    // Whether the last read-out read every cell it asked for; not when it was cancelled.
    bool ReadOutWhole() const { return readOutWhole_; }

private:
    // The run started last: what the device was programmed with, and when.
    struct TRun {
        TStoredStart Start;
        int Port = 0;
        // The line's clock when cmdStartLogging had gone out.
        std::uint32_t StartedMs = 0;
        std::optional<int> TakenBeforeReset;
        // How long it ran until a reset stopped it.
        std::uint32_t StoppedAfterMs = 0;
        bool ReadOut = false;
    };

    // A read-out under way: the readings so far, and which cell is next.
    struct TReadOut {
        int Port = 0;
        std::array<std::int32_t, 3> Head{-1, -1, -1};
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
    void FinishReadOut(bool whole);
    TStoredFinding FindingOf(const TReadOut& readOut) const;
    // When the known run ended: at its reset, else after its duration.
    QDateTime KnownEnd() const;

    TLineTurns& line_;
    bool starting_ = false;
    std::unique_ptr<TTickSource> ticks_;
    std::unique_ptr<TTickSource> readOutSteps_;
    std::optional<TReadOut> readOut_;
    TMeasurement measurement_;
    std::optional<TRun> run_;
    TStoredFinding finding_ = TStoredFinding::KnownStart;
    std::array<std::int32_t, 3> headCells_{-1, -1, -1};
    bool readOutWhole_ = false;
};
