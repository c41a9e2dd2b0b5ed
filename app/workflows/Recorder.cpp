#include "Recorder.h"

#include "Channels.h"
#include "KeptCounts.h"
#include "TimerInterval.h"
#include "comphard.h"

#include <QDateTime>

#include <utility>

TRecorder::TRecorder(TMsClock clock)
    : clock_(std::move(clock))
{
    // Each tick is due a whole interval after the last was due, however long
    // the last one's exchange took, so a recording keeps its pace.
    timer_.setTimerType(Qt::PreciseTimer);
    measurement_.Kind = TMeasurementKind::Recorded;
    measurement_.Channel = channel_;
    measurement_.Samples.reserve(RecorderSampleRoom);
}

std::uint32_t TRecorder::ElapsedMs() const { return clock_.Read(); }

TChannel TRecorder::AxisChannel() const
{
    return measurement_.Samples.empty() ? channel_ : measurement_.Channel;
}

void TRecorder::ChooseChannel(TChannel channel, TChannel directChannel)
{
    if (directChannel == chNoise)
        DeviceNoiseEnd();
    if (channel_ == chNoise)
        DeviceNoiseEnd();
    channel_ = channel;
}

std::string TRecorder::Start(int durationIndex)
{
    std::string reset = DeviceReset();
    row_ = RecorderRow(durationIndex);
    measurement_.Samples.clear();
    measurement_.Channel = channel_;
    measurement_.DurationMs = row_.DurationMs;
    measurement_.Ended = QDateTime();
    SetTimerInterval(timer_, row_.IntervalMs());
    if (!timer_.isActive())
        timer_.start();
    return reset;
}

void TRecorder::Stop() { timer_.stop(); }

TRecorderTick TRecorder::Tick()
{
    const TChannel channel = measurement_.Channel;
    ComSendByte(channel);
    const std::int32_t reply = ComReadByte();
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
    timer_.stop();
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
