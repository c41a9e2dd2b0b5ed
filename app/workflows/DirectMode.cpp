/*
 * Polls one channel and the digital input over a line shared with other flows. A tick runs the
 * handler, which calls Poll; that asks the line for permission, and Exchange sets the next
 * interval by whether a reply came. Commands and resets go through the same line.
 */
#include "DirectMode.h"

#include "Channels.h"
#include "comphard.h"

namespace {

constexpr int OnlinePollMs = 50;

} // namespace

// Until the device answers, the pace of one that does not.
TDirectMode::TDirectMode(const TTickSourceFactory& ticks, TLineTurns& line, std::chrono::milliseconds offlinePoll)
    : ticks_(ticks(TTicker::DirectPoll))
    , line_(line)
    , offlinePollMs_(static_cast<int>(offlinePoll.count()))
{
    ticks_->SetIntervalMs(offlinePollMs_);
}

void TDirectMode::OnTick(std::function<void()> handler)
{
    // Kept as well as handed to the ticks, because a poll sent back runs it again without a tick.
    poll_ = handler;
    ticks_->OnTick(std::move(handler));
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
    // The retry runs later, when polling may have stopped, so it checks again.
    if (!line_.MayExchange(TTicker::DirectPoll, [this] {
            if (Polling())
                poll_();
        }))
        return {TDirectPoll::TOutcome::Held, 0, false, {}};
    const TDirectPoll poll = Exchange();
    line_.AfterExchange(TTicker::DirectPoll);
    return poll;
}

TDirectPoll TDirectMode::Exchange()
{
    ComSendByte(channel_);
    const std::int32_t reply = ComReadByte();
    // A negative reply means none came; returning here spares a second wait for the input.
    if (reply < 0) {
        ticks_->SetIntervalMs(offlinePollMs_);
        return {TDirectPoll::TOutcome::Offline, 0, false, {}};
    }
    ticks_->SetIntervalMs(OnlinePollMs);
    const std::int32_t count = channel_ == chNoise ? TripledNoise(reply) : reply;
    ComSendByte(chInput);
    // An unanswered read is negative, so it counts as not low.
    const bool inputLow = ComReadByte() == 0;
    return {TDirectPoll::TOutcome::Reading, count, inputLow, FormatReading(channel_, count).Text};
}

void TDirectMode::Send(std::int32_t command)
{
    line_.WhenFree([command] { DeviceCommand(command); });
}

void TDirectMode::Reset() { line_.RunReset(); }
