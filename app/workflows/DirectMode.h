#pragma once

#include "DeviceProtocol.h"
#include "LineTurns.h"
#include "TickSource.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

// What one poll of direct mode found.
struct TDirectPoll {
    enum class TOutcome {
        NoPort,  // nothing was sent, nothing changes
        Held,    // the line is not free (LineTurns.h): likewise
        Offline, // the channel's request went unanswered
        Reading,
    };
    TOutcome Outcome = TOutcome::NoPort;
    // The count as the meter shows it: for noise three times the byte.
    std::int32_t Count = 0;
    // The digital input answered 0, which lights the LED.
    bool InputLow = false;
    // The reading in its unit, as the status bar and the title show it.
    QString Text;
};

// The pace of the polls while the device does not answer.
inline constexpr std::chrono::milliseconds DefaultDirectOfflinePoll{1000};

// Direct mode: while its tab is shown, its ticks poll the chosen channel and
// the digital input; the command buttons send their bytes, once the line is
// free.
class TDirectMode {
public:
    TDirectMode(const TTickSourceFactory& ticks, TLineTurns& line,
                std::chrono::milliseconds offlinePoll = DefaultDirectOfflinePoll);
    TDirectMode(const TDirectMode&) = delete;
    TDirectMode& operator=(const TDirectMode&) = delete;

    // The handler that polls, on each tick while polling, and again when a
    // poll had to let the window have its turn first.
    void OnTick(std::function<void()> handler);
    // While the tab is shown; the poll sets the pace.
    void StartPolling() { ticks_->Start(); }
    void StopPolling() { ticks_->Stop(); }
    bool Polling() const { return ticks_->IsActive(); }
    int PollIntervalMs() const { return ticks_->IntervalMs(); }
    TChannel Channel() const { return channel_; }

    // Leaving the noise channel ends the device's noise measurement, also
    // when noise is chosen again.
    void ChooseChannel(TChannel channel);
    // Asks for the channel and, when it answered, for the input; sets the
    // pace of the next poll by whether the device answered.
    TDirectPoll Poll();
    // A command the device does not answer.
    void Send(std::int32_t command);
    // Begins the reset handshake; its outcome is not shown.
    void Reset();

private:
    // The poll's two requests and their replies.
    TDirectPoll Exchange();

    std::unique_ptr<TTickSource> ticks_;
    std::function<void()> poll_;
    TLineTurns& line_;
    int offlinePollMs_;
    TChannel channel_ = chLight;
};
