#pragma once

#include "DeviceTime.h"
#include "Sensors.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The Kavto's firmware on its sensors, as pure logic: bytes and RTS changes go
// in with the time they happen, and the bytes the device sends come out with
// the time it sent them. Nothing here sleeps or does input and output.
//
// The firmware reads its serial line one byte at a time. After a command that
// takes an argument (cmdSetData, cmdStoreData, cmdReadCell) the next byte is
// the argument, whatever its value and however late it comes; only a reset
// drops a half-received command. While it boots, sleeps or runs a stored
// measurement it does not read the line, and bytes sent to it are lost.
//
// Reset: RTS held low for at least kMinResetPulseMs and raised again restarts
// the firmware. A restart wakes the device, aborts a stored measurement without
// its end byte (the readings taken so far stay in the cells), ends a noise
// measurement and switches LED, blinking and output off; the memory cells are
// non-volatile and keep their contents. While booting, for kBootMs, it sends a
// line glitch (0x00) and its greeting byte, then answers commands again.
//
// A device served without an RTS line (ResetLine::PingInstead) takes cmdPing
// as the reset that precedes every ping of the program's handshake: it restarts
// at once, without boot bytes, from any state, and answers 32.
class DeviceModel {
public:
    enum class ResetLine { Rts, PingInstead };
    enum class State { Ready, Booting, Asleep, Logging };
    enum class LedMode { Off, On, Blinking };
    struct SentByte {
        Millis at;
        std::uint8_t value;
    };

    static constexpr Millis kMinResetPulseMs = 30;
    static constexpr Millis kBootMs = 120;
    static constexpr std::uint8_t kGreeting = 0x4B;
    static constexpr Millis kBlinkHalfPeriodMs = 250;

    explicit DeviceModel(std::uint32_t seed, ResetLine resetLine = ResetLine::Rts);

    // The host's side of the line. Times are model milliseconds and must not
    // go backwards; each call first runs the device up to its time.
    void receive(std::uint8_t byte, Millis now);
    void setRts(bool high, Millis now);
    // Runs the device on its own up to `now`: readings of a stored
    // measurement, its end byte, boot bytes.
    void advanceTo(Millis now);

    // The bytes sent so far and not yet taken, oldest first.
    std::vector<SentByte> takeSent();
    // When the device next acts on its own, if it will.
    std::optional<Millis> nextEventAt() const;

    State state() const { return state_; }
    LedMode ledMode() const { return ledMode_; }
    bool ledLit(Millis now) const;
    bool outputOn() const { return outputOn_; }
    int beepCount() const { return beepCount_; }
    bool noiseMeasuring() const { return noiseSince_.has_value(); }
    // Readings taken by the running or the last stored measurement.
    int loggedReadings() const { return logging_.taken; }
    std::uint8_t cell(std::uint8_t address) const { return cells_[address]; }

private:
    enum class Awaiting { Command, DataValue, StoreAddress, ReadAddress };
    struct Logging {
        std::uint8_t channel = 0;
        Millis start = 0;
        Millis intervalTicks = 0; // ticks of the device's clock
        int taken = 0;
    };
    struct PendingByte {
        Millis at;
        std::uint8_t value;
    };

    void execute(std::uint8_t byte, Millis now);
    void executeCommand(std::uint8_t command, Millis now);
    void restart(Millis now, bool withBootBytes);
    void startLogging(Millis now);
    Millis readingDueAt(int index) const;
    std::uint8_t measure(std::uint8_t channel, Millis now);
    std::uint8_t noisePeak(Millis now);
    void send(std::uint8_t value, Millis at);

    ResetLine resetLine_;
    Sensors sensors_;
    Millis now_ = 0;
    State state_ = State::Ready;
    Awaiting awaiting_ = Awaiting::Command;
    std::uint8_t dataRegister_ = 0;
    std::array<std::uint8_t, 256> cells_{};
    bool rtsHigh_ = false;
    Millis rtsLowSince_ = 0;
    Millis bootEnd_ = 0;
    std::vector<PendingByte> bootBytes_;
    LedMode ledMode_ = LedMode::Off;
    Millis blinkStart_ = 0;
    bool outputOn_ = false;
    int beepCount_ = 0;
    std::optional<Millis> noiseSince_;
    Logging logging_;
    std::vector<SentByte> sent_;
};
