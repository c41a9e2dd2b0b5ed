#pragma once

#include "DeviceProtocol.h"

#include <QString>
#include <QTimer>

#include <cstdint>

// What one poll of direct mode found.
struct TDirectPoll {
    enum class TOutcome {
        NoPort,  // nothing was sent, nothing changes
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

// Direct mode: while its tab is shown, the timer polls the chosen channel and
// the digital input; the command buttons send their bytes.
class TDirectMode {
public:
    TDirectMode() = default;
    TDirectMode(const TDirectMode&) = delete;
    TDirectMode& operator=(const TDirectMode&) = delete;

    // The poll's timer: the window runs it while the tab is shown, the poll sets its pace.
    QTimer& Timer() { return timer_; }
    TChannel Channel() const { return channel_; }

    // Leaving the noise channel ends the device's noise measurement, also
    // when noise is chosen again.
    void ChooseChannel(TChannel channel);
    // Asks for the channel and, when it answered, for the input; sets the
    // pace of the next poll by whether the device answered.
    TDirectPoll Poll();
    // A command the device does not answer.
    void Send(std::int32_t command);
    // The reset handshake; its outcome is not shown.
    void Reset();

private:
    QTimer timer_;
    TChannel channel_ = chLight;
};
