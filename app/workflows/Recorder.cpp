#include "Recorder.h"

#include "Channels.h"
#include "KeptCounts.h"
#include "comphard.h"

#include <QDateTime>

#include <utility>

TRecorder::TRecorder(TMsClock clock, const TTickSourceFactory& ticks, TLineTurns& line)
    : clock_(std::move(clock))
    , ticks_(ticks(TTicker::RecorderTick))
    , line_(line)
{
    measurement_.Kind = TMeasurementKind::Recorded;
    measurement_.Channel = channel_;
    measurement_.Samples.reserve(RecorderSampleRoom);
}

TRecorder::~TRecorder()
{
    if (resetting_)
        line_.Abandon();
}

void TRecorder::OnTick(std::function<void()> handler)
{
    tick_ = handler;
    ticks_->OnTick(std::move(handler));
}

std::uint32_t TRecorder::ElapsedMs() const { return clock_.Read(); }

TChannel TRecorder::AxisChannel() const
{
    return measurement_.Samples.empty() ? channel_ : measurement_.Channel;
}

void TRecorder::ChooseChannel(TChannel channel, TChannel directChannel)
{
    if (directChannel == chNoise)
        line_.WhenFree(&DeviceNoiseEnd);
    if (channel_ == chNoise)
        line_.WhenFree(&DeviceNoiseEnd);
    channel_ = channel;
}

void TRecorder::Start(int durationIndex, std::function<void(const std::string&)> outcome)
{
    line_.RunReset(
        [this, outcome = std::move(outcome)](const std::string& reset) {
            resetting_ = false;
            if (outcome)
                outcome(reset);
        },
        [this] { resetting_ = false; });
    // After the run it replaced, if that was an earlier start's, let go.
    resetting_ = true;
    row_ = RecorderRow(durationIndex);
    measurement_.Samples.clear();
    measurement_.Channel = channel_;
    measurement_.DurationMs = row_.DurationMs;
    measurement_.Ended = QDateTime();
    ticks_->SetIntervalMs(row_.IntervalMs());
    ticks_->Start();
}

void TRecorder::Stop()
{
    ticks_->Stop();
    if (resetting_)
        line_.Abandon();
}

TRecorderTick TRecorder::Tick()
{
    if (!line_.MayExchange(TTicker::RecorderTick, [this] {
            if (Running())
                tick_();
        }))
        return {TRecorderTick::TOutcome::Held, std::nullopt};
    const TChannel channel = measurement_.Channel;
    ComSendByte(channel);
    const std::int32_t reply = ComReadByte();
    line_.AfterExchange(TTicker::RecorderTick);
    if (reply < 0)
        return {};

    std::vector<TSample>& samples = measurement_.Samples;
    // The recording's time runs from its first sample.
    const TSample sample{samples.empty() ? clock_.Reset() : clock_.Read(), *KeptCount(TMeasurementKind::Recorded, channel, reply)};
    TRecorderTick tick{TRecorderTick::TOutcome::Kept, std::nullopt};
    if (!samples.empty())
        tick.Segment = TSampleSegment{samples.back(), sample};
    if (samples.size() < static_cast<std::size_t>(row_.Capacity) &&
        ElapsedMs() < static_cast<std::uint32_t>(row_.DurationMs)) {
        samples.push_back(sample);
        measurement_.Ended = QDateTime::currentDateTime();
        return tick;
    }
    // Over: this reading is drawn but not kept.
    ticks_->Stop();
    tick.Outcome = TRecorderTick::TOutcome::Over;
    return tick;
}

bool TRecorder::Adopt(TMeasurement measurement)
{
    if (Running() || measurement.Kind != TMeasurementKind::Recorded || measurement.Samples.size() > RecorderSampleRoom)
        return false;
    measurement_ = std::move(measurement);
    measurement_.Samples.reserve(RecorderSampleRoom);
    // The channel list shows the recording's channel, and the next recording polls what it shows.
    channel_ = measurement_.Channel;
    return true;
}
