#include "DirectMode.h"

#include "Channels.h"
#include "comphard.h"

namespace {

constexpr int OnlinePollMs = 50;

} // namespace

// Until the device answers, the pace of one that does not.
TDirectMode::TDirectMode(const TTickSourceFactory& ticks, TLineSequence& line, std::chrono::milliseconds offlinePoll)
    : ticks_(ticks(TTicker::DirectPoll))
    , line_(line)
    , offlinePollMs_(static_cast<int>(offlinePoll.count()))
{
    ticks_->SetIntervalMs(offlinePollMs_);
}

void TDirectMode::ChooseChannel(TChannel channel)
{
    if (channel_ == chNoise)
        line_.WhenFree(&DeviceNoiseEnd);
    channel_ = channel;
}

TDirectPoll TDirectMode::Poll()
{
    if (!ComIsOpen())
        return {};
    if (line_.HoldsLine())
        return {TDirectPoll::TOutcome::Held, 0, false, {}};
    ComSendByte(channel_);
    const std::int32_t reply = ComReadByte();
    if (reply < 0) {
        ticks_->SetIntervalMs(offlinePollMs_);
        return {TDirectPoll::TOutcome::Offline, 0, false, {}};
    }
    ticks_->SetIntervalMs(OnlinePollMs);
    const std::int32_t count = channel_ == chNoise ? TripledNoise(reply) : reply;
    ComSendByte(chInput);
    const bool inputLow = ComReadByte() == 0;
    return {TDirectPoll::TOutcome::Reading, count, inputLow, FormatReading(channel_, count).Text};
}

void TDirectMode::Send(std::int32_t command)
{
    line_.WhenFree([command] { DeviceCommand(command); });
}

void TDirectMode::Reset() { line_.RunReset(); }
