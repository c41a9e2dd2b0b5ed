#include "StoredMeasurement.h"

#include "Channels.h"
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

// Cells 0 to 2 come before the readings.
constexpr std::size_t HeadCellCount = FirstReadingCell;
constexpr std::size_t CellCount = HeadCellCount + LoggerReadings;

// The interval that cells 1 and 2 hold, both of which answered.
TLoggerInterval IntervalOfCells(const std::array<std::int32_t, 3>& head)
{
    return {static_cast<std::uint8_t>(head[IntervalHighCell]), static_cast<std::uint8_t>(head[IntervalLowCell])};
}

// Whether the read-out is of the start this program knows.
bool OfKnownStart(TStoredFinding finding)
{
    return finding == TStoredFinding::KnownStart || finding == TStoredFinding::SilentCellsKnownStart;
}

// The wall clock now, with its offset from UTC, as records and files keep it.
QDateTime WallClockNow()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setOffsetFromUtc(now.offsetFromUtc());
    return now;
}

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
        run_ = TRun{TStoredStart{start.Channel, start.Interval, WallClockNow()}, start.Port, ComNowMs(),
                    std::nullopt, 0, false};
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
        run_->TakenBeforeReset = ReadingsTakenBefore(run_->Start.Interval, run_->StartedMs, ComEndWatchResetMs());
        run_->StoppedAfterMs = MsElapsed(run_->StartedMs, ComEndWatchResetMs());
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
    return TStoredProgress{MsElapsed(run_->StartedMs, ComNowMs()), run_->Start.Interval.DurationMs()};
}

bool TStoredMeasurement::Resume(const TStoredStart& start, int port)
{
    // A start in the future is one the clock went back from: it began now at the latest.
    const std::int64_t elapsed = std::max<std::int64_t>(0, start.Started.msecsTo(QDateTime::currentDateTime()));
    const std::int64_t duration = start.Interval.DurationMs();
    const std::uint32_t startedMs = ComNowMs() - static_cast<std::uint32_t>(std::min(elapsed, duration));
    run_ = TRun{start, port, startedMs, std::nullopt, 0, false};
    if (elapsed >= duration)
        return false;
    ComAwaitEndByte();
    ticks_->Start();
    return true;
}

void TStoredMeasurement::GiveUpWaiting()
{
    ComStopAwaitingEndByte();
    ticks_->Stop();
}

void TStoredMeasurement::StartReadOut(int port)
{
    readOut_ = TReadOut{port, {-1, -1, -1}, std::vector<std::int32_t>(LoggerReadings, -1), std::nullopt, 0, 0};
    readOutSteps_->Start();
}

std::size_t TStoredMeasurement::CellsRead() const
{
    return readOut_ && readOut_->Next > HeadCellCount ? readOut_->Next - HeadCellCount : 0;
}

void TStoredMeasurement::ReadNextCell()
{
    // The cell waits while the line is not free (LineTurns.h); its step comes again.
    if (!readOut_ || !line_.MayExchange(TTicker::ReadOutStep))
        return;
    TReadOut& readOut = *readOut_;
    const bool head = readOut.Next < HeadCellCount;
    const std::size_t reading = readOut.Next - (head ? 0 : HeadCellCount);
    if (head || reading < readOut.StoppedAfter.value_or(LoggerReadings)) {
        const std::int32_t byte = DeviceReadCell(static_cast<std::uint8_t>(readOut.Next));
        line_.AfterExchange(TTicker::ReadOutStep);
        (head ? readOut.Head[readOut.Next] : readOut.Counts[reading]) = byte;
        readOut.SilentInARow = byte < 0 ? readOut.SilentInARow + 1 : 0;
    }
    // Past the readings a reset let the known run take, its cells still hold
    // an earlier run's: they are not asked for.
    if (++readOut.Next == HeadCellCount) {
        if (OfKnownStart(FindingOf(readOut)) && run_->TakenBeforeReset)
            readOut.StoppedAfter = static_cast<std::size_t>(*run_->TakenBeforeReset);
    }
    if (readOut.Next == CellCount)
        FinishReadOut(true);
}

TStoredFinding TStoredMeasurement::FindingOf(const TReadOut& readOut) const
{
    const std::array<std::int32_t, 3>& head = readOut.Head;
    const bool startKnown = run_ && run_->Port == readOut.Port;
    if (std::ranges::any_of(head, [](std::int32_t byte) { return byte < 0; }))
        return startKnown ? TStoredFinding::SilentCellsKnownStart : TStoredFinding::Foreign;
    const TLoggerInterval interval = IntervalOfCells(head);
    // Only a duration of the list is one this program starts; a count of 0 is none.
    if (!ChannelIndex(head[ChannelCell]) || interval.Count() == 0 || !LoggerDurationIndex(interval.DurationMs()))
        return TStoredFinding::Foreign;
    if (startKnown && run_->Start.Channel == head[ChannelCell] && run_->Start.Interval == interval)
        return TStoredFinding::KnownStart;
    return TStoredFinding::OtherStart;
}

QDateTime TStoredMeasurement::KnownEnd() const
{
    const std::int64_t lasted = run_->TakenBeforeReset ? run_->StoppedAfterMs : run_->Start.Interval.DurationMs();
    return run_->Start.Started.addMSecs(lasted);
}

void TStoredMeasurement::CancelReadOut()
{
    if (readOut_)
        FinishReadOut(false);
}

void TStoredMeasurement::FinishReadOut(bool whole)
{
    readOutSteps_->Stop();
    readOutWhole_ = whole;
    const TReadOut readOut = std::move(*readOut_);
    readOut_.reset();
    headCells_ = readOut.Head;
    finding_ = FindingOf(readOut);
    const bool known = OfKnownStart(finding_);
    if (finding_ == TStoredFinding::Foreign) {
        // Counts of no known channel: the cells' bytes as they are, by number.
        measurement_.Channel = readOut.Head[ChannelCell];
        SetDuration(0);
        for (std::size_t k = 0; k < measurement_.Samples.size(); ++k)
            measurement_.Samples[k].Count = readOut.Counts[k];
    } else {
        const TChannel channel = known ? run_->Start.Channel : readOut.Head[ChannelCell];
        const TLoggerInterval interval = known ? run_->Start.Interval : IntervalOfCells(readOut.Head);
        measurement_.Channel = channel;
        SetDuration(interval.DurationMs());
        for (std::size_t k = 0; k < measurement_.Samples.size(); ++k)
            measurement_.Samples[k].Count = *KeptCount(TMeasurementKind::Stored, channel, readOut.Counts[k]);
    }
    measurement_.StoppedAfter = readOut.StoppedAfter;
    measurement_.Foreign = finding_ == TStoredFinding::Foreign;
    measurement_.StartUnknown = !known;
    measurement_.Ended = known ? KnownEnd() : WallClockNow();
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
