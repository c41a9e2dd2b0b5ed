/*
 * Polls one channel of the device and gathers the readings in a single measurement, which can
 * consist of several parts. Start fixes the row and paces the ticks while the device's reset runs
 * on the shared line; each Tick then exchanges a byte each way, stamps the reading and keeps it
 * until the part's time or room is used up. restartPending_ carries a continuing start over to the
 * tick that gets the first reply.
 */
#include "Recorder.h"

#include "Channels.h"
#include "KeptCounts.h"
#include "comphard.h"

#include <QDateTime>

#include <algorithm>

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
    // The reset's callbacks capture this, so it must not outlive the recorder.
    if (resetting_)
        line_.Abandon();
}

void TRecorder::OnTick(std::function<void()> handler)
{
    // Copied before the move, because Tick also hands the line a callback that runs tick_.
    tick_ = handler;
    ticks_->OnTick(std::move(handler));
}

std::uint32_t TRecorder::ElapsedMs() const { return clock_.Read(); }

std::uint32_t TRecorder::PartStartMs() const
{
    return partBegin_ < measurement_.Samples.size() ? measurement_.Samples[partBegin_].TimeMs : 0;
}

TChannel AxisChannel(const TMeasurement& recording, TChannel next)
{
    return recording.Samples.empty() ? next : recording.Channel;
}

void TRecorder::ChooseChannel(TChannel channel, TChannel directChannel)
{
    if (directChannel == chNoise)
        line_.WhenFree(&DeviceNoiseEnd);
    // channel_ still holds the old choice here. A recording under way is not touched, as it polls
    // measurement_.Channel.
    if (channel_ == chNoise)
        line_.WhenFree(&DeviceNoiseEnd);
    channel_ = channel;
}

void TRecorder::Start(int durationIndex, std::function<void(const std::string&)> outcome, TRecorderStart how)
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
    // Must come before row_ is replaced, since MayGoOn compares the new row with the old one.
    restartPending_ = how == TRecorderStart::GoOn && MayGoOn(durationIndex);
    row_ = RecorderRow(durationIndex);
    if (!restartPending_) {
        partBegin_ = 0;
        measurement_.Samples.clear();
        measurement_.RestartsMs.clear();
        measurement_.Channel = channel_;
        measurement_.DurationMs = row_.DurationMs;
        measurement_.Ended = QDateTime();
    }
    ticks_->SetIntervalMs(row_.IntervalMs());
    ticks_->Start();
}

bool TRecorder::MayGoOn(int durationIndex) const
{
    const TRecorderRow row = RecorderRow(durationIndex);
    const std::size_t samples = measurement_.Samples.size();
    // With a row of 1500 samples, 13500 kept ones still allow going on (15000 in all), 13501 do
    // not.
    return samples > 0 && row.DurationMs == row_.DurationMs && channel_ == measurement_.Channel &&
           samples + static_cast<std::size_t>(row.Capacity) <= GoingOnSampleBound;
}

void TRecorder::Stop()
{
    ticks_->Stop();
    if (resetting_)
        line_.Abandon();
}

TRecorderTick TRecorder::Tick()
{
    // Stop may come before the line calls back, so the handler runs only while the recorder is
    // still running.
    if (!line_.MayExchange(TTicker::RecorderTick, [this] {
            if (Running())
                tick_();
        }))
        return {TRecorderTick::TOutcome::Held, std::nullopt};
    std::vector<TSample>& samples = measurement_.Samples;
    // A part's ticks take their pace from its first reading: the tick that
    // finds the line free after the reset comes off the timer's phase, which
    // would cut the next interval short.
    if ((samples.empty() || restartPending_) && ticks_->IsActive()) {
        ticks_->Stop();
        ticks_->Start();
    }
    const TChannel channel = measurement_.Channel;
    ComSendByte(channel);
    const std::int32_t reply = ComReadByte();
    line_.AfterExchange(TTicker::RecorderTick);
    // Without a reply the samples and restartPending_ stay as they are, so the next answered tick
    // can still open the part.
    if (reply < 0)
        return {};

    // The recording's time runs from its first sample.
    const TSample sample{samples.empty() ? clock_.Reset() : clock_.Read(), *KeptCount(TMeasurementKind::Recorded, channel, reply)};
    TRecorderTick tick{TRecorderTick::TOutcome::Kept, std::nullopt};
    if (restartPending_) {
        // A new part: its line begins at this sample.
        restartPending_ = false;
        tick.BeganPart = true;
        partBegin_ = samples.size();
        measurement_.RestartsMs.push_back(sample.TimeMs);
        // A part of 10000 ms that begins at 12000 ms stretches the whole recording to 22000 ms.
        measurement_.DurationMs = static_cast<std::int32_t>(sample.TimeMs) + row_.DurationMs;
    } else if (!samples.empty()) {
        tick.Segment = TSampleSegment{samples.back(), sample};
    }
    const std::size_t partSamples = samples.size() - partBegin_;
    // A part's first sample is not stored yet, so PartStartMs would give 0; a 10000 ms part
    // beginning at 12000 ms would then be over at once.
    const std::uint32_t partStartMs = partSamples == 0 ? sample.TimeMs : PartStartMs();
    // Both limits exclude their end: with 1000 ms and 50 samples, a reading 1000 ms after the
    // part's first is not kept, nor is a 51st.
    if (partSamples < static_cast<std::size_t>(row_.Capacity) &&
        sample.TimeMs - partStartMs < static_cast<std::uint32_t>(row_.DurationMs)) {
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
    const std::size_t room = measurement.RestartsMs.empty() ? RecorderSampleRoom : GoingOnSampleBound;
    if (Running() || measurement.Kind != TMeasurementKind::Recorded || measurement.Samples.size() > room)
        return false;
    measurement_ = std::move(measurement);
    measurement_.Samples.reserve(RecorderSampleRoom);
    const std::vector<TSample>& samples = measurement_.Samples;
    const std::uint32_t partStart = measurement_.RestartsMs.empty() ? 0 : measurement_.RestartsMs.back();
    // Without restarts the first sample matches, so the part begins at 0; if no sample reaches the
    // last restart, it begins past the end.
    partBegin_ = static_cast<std::size_t>(
        std::find_if(samples.begin(), samples.end(), [partStart](const TSample& s) { return s.TimeMs >= partStart; }) -
        samples.begin());
    // The channel list shows the recording's channel, and the next recording polls what it shows.
    channel_ = measurement_.Channel;
    return true;
}
