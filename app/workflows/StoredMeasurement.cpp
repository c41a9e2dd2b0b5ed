#include "StoredMeasurement.h"

#include "KeptCounts.h"
#include "MsClock.h"
#include "comphard.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Reading k of a run counts as taken when the device took it at least one
// tick of its clock before the reset: k intervals after the start. In ticks:
// k * interval + 1 <= the time to the reset.
int ReadingsTakenBefore(const TLoggerInterval& interval, std::uint32_t startedMs, std::uint32_t resetMs)
{
    const std::int64_t ticks = std::int64_t{MsElapsed(startedMs, resetMs)} * DeviceTicksPerSecond / 1000;
    if (ticks < 1)
        return 0;
    const std::int64_t taken = (ticks - 1) / interval.Count() + 1;
    return static_cast<int>(std::min<std::int64_t>(taken, LoggerReadings));
}

// The end watch looks twice a second.
constexpr int EndWatchMs = 500;

} // namespace

TStoredMeasurement::TStoredMeasurement(const TTickSourceFactory& ticks, TLineTurns& line)
    : line_(line)
    , ticks_(ticks(TTicker::EndWatch))
    , readOutSteps_(ticks(TTicker::ReadOutStep))
{
    ticks_->SetIntervalMs(EndWatchMs);
    readOutSteps_->SetIntervalMs(0);
    measurement_.Samples.resize(LoggerReadings);
    ChooseDuration(0);
}

TStoredMeasurement::~TStoredMeasurement()
{
    if (starting_)
        line_.Abandon();
    if (Running())
        ComStopAwaitingEndByte();
}

void TStoredMeasurement::ChooseDuration(int durationIndex)
{
    durationIndex_ = durationIndex;
    if (!measurement_.Measured())
        SetDuration(LoggerIntervalCount(durationIndex).DurationMs());
}

void TStoredMeasurement::SetDuration(std::int64_t durationMs)
{
    measurement_.DurationMs = static_cast<std::int32_t>(durationMs);
    for (std::size_t k = 0; k < measurement_.Samples.size(); ++k)
        measurement_.Samples[k].TimeMs = static_cast<std::uint32_t>(
            LoggerReadingTimeMs(measurement_.DurationMs, static_cast<std::int64_t>(k)));
}

void TStoredMeasurement::Start(int durationIndex, TChannel channel, int port,
                               std::function<void(const std::string&)> started, std::function<void()> abandoned)
{
    auto start = std::make_shared<TStartSteps>(
        TStartSteps{LoggerIntervalCount(durationIndex), channel, port, std::move(started), nullptr, 0});
    line_.Run([this, start] { return StartStep(*start); },
              [this, abandoned = std::move(abandoned)] {
                  starting_ = false;
                  if (abandoned)
                      abandoned();
              });
    starting_ = true;
}

bool TStoredMeasurement::StartStep(TStartSteps& start)
{
    if (!start.Reset) {
        DeviceCommand(cmdSleep);
        // Begun after the sleep, whose send may yet take a run's end byte.
        start.Reset = std::make_unique<TResetHandshake>();
        return true;
    }
    // The step that ends the handshake holds its last exchange: the writes
    // begin with the next.
    if (start.Reset->Outcome().empty()) {
        start.Reset->Step();
        return true;
    }
    const std::string& reset = start.Reset->Outcome();
    if (reset == ResetOkText) {
        const std::array<std::pair<std::uint8_t, std::uint8_t>, 3> cells{
            {{static_cast<std::uint8_t>(start.Channel), ChannelCell},
             {start.Interval.High, IntervalHighCell},
             {start.Interval.Low, IntervalLowCell}}};
        if (start.HalvesWritten < 2 * static_cast<int>(cells.size())) {
            const auto& [value, address] = cells[static_cast<std::size_t>(start.HalvesWritten / 2)];
            if (start.HalvesWritten++ % 2 == 0)
                DeviceSetData(value);
            else
                DeviceStoreData(address);
            return true;
        }
        ComSendByte(cmdStartLogging);
        ComAwaitEndByte();
        run_ = TRun{start.Interval, start.Port, ComNowMs(), std::nullopt, false};
        // Already on after a read-out by hand: the end watch keeps its pace.
        ticks_->Start();
    }
    starting_ = false;
    if (start.Started)
        start.Started(reset);
    return false;
}

TStoredWatch TStoredMeasurement::WatchForEnd()
{
    // Any byte at all is the device's end of the measurement, also one that
    // another exchange took in the meantime; after a reset none is.
    TStoredWatch outcome = TStoredWatch::Waiting;
    switch (ComEndWatch()) {
    case TEndWatch::Reset:
        run_->TakenBeforeReset = ReadingsTakenBefore(run_->Interval, run_->StartedMs, ComEndWatchResetMs());
        outcome = TStoredWatch::Reset;
        break;
    case TEndWatch::Arrived:
        outcome = TStoredWatch::Ended;
        break;
    case TEndWatch::Awaiting:
    case TEndWatch::Off:
        // A look at what came, without a wait: the end byte, sent unasked,
        // waits for the next look. A sequence's replies are its own.
        if (!line_.HoldsLine() && ComWaitingByte() >= 0)
            outcome = TStoredWatch::Ended;
        break;
    }
    if (outcome != TStoredWatch::Waiting) {
        ComStopAwaitingEndByte();
        ticks_->Stop();
    }
    return outcome;
}

std::optional<TStoredProgress> TStoredMeasurement::Progress() const
{
    if (!Running() || run_->ReadOut)
        return std::nullopt;
    return TStoredProgress{MsElapsed(run_->StartedMs, ComNowMs()), run_->Interval.DurationMs()};
}

void TStoredMeasurement::GiveUpWaiting()
{
    ComStopAwaitingEndByte();
    ticks_->Stop();
}

void TStoredMeasurement::StartReadOut(TChannel channel)
{
    // Past the readings a reset let the device take, its cells still hold an
    // earlier run's: they are not asked for.
    const std::optional<int> taken = TakenBeforeReset();
    readOut_ = TReadOut{channel, std::vector<std::int32_t>(LoggerReadings, -1),
                        taken ? std::optional<std::size_t>(*taken) : std::nullopt, 0, 0};
    readOutSteps_->Start();
}

void TStoredMeasurement::ReadNextCell()
{
    // The cell waits while the line is not free (LineTurns.h); its step comes again.
    if (!readOut_ || !line_.MayExchange(TTicker::ReadOutStep))
        return;
    TReadOut& readOut = *readOut_;
    if (readOut.Next < readOut.StoppedAfter.value_or(LoggerReadings)) {
        const std::int32_t reading = DeviceReadCell(static_cast<std::uint8_t>(FirstReadingCell + readOut.Next));
        line_.AfterExchange(TTicker::ReadOutStep);
        readOut.Counts[readOut.Next] = reading;
        readOut.SilentInARow = reading < 0 ? readOut.SilentInARow + 1 : 0;
    }
    if (++readOut.Next == LoggerReadings)
        FinishReadOut();
}

void TStoredMeasurement::CancelReadOut()
{
    if (readOut_)
        FinishReadOut();
}

void TStoredMeasurement::FinishReadOut()
{
    readOutSteps_->Stop();
    const TReadOut readOut = std::move(*readOut_);
    readOut_.reset();
    for (std::size_t k = 0; k < measurement_.Samples.size(); ++k)
        measurement_.Samples[k].Count = *KeptCount(TMeasurementKind::Stored, readOut.Channel, readOut.Counts[k]);
    measurement_.Channel = readOut.Channel;
    measurement_.StoppedAfter = readOut.StoppedAfter;
    SetDuration(run_ ? run_->Interval.DurationMs() : LoggerIntervalCount(durationIndex_).DurationMs());
    measurement_.Ended = QDateTime::currentDateTime();
    if (run_)
        run_->ReadOut = true;
}

bool TStoredMeasurement::Adopt(TMeasurement measurement)
{
    const bool stored = measurement.Kind == TMeasurementKind::Stored && measurement.Samples.size() == LoggerReadings;
    if (Running() || ReadingOut() || !stored)
        return false;
    measurement_ = std::move(measurement);
    return true;
}
