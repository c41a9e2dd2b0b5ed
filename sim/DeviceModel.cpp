/*
 * Simulates the device as a state machine driven by the times its callers pass in. receive and
 * setRts first let advanceTo catch up on whatever fell due, such as boot bytes, the end of booting
 * and logged readings, and then act on their input. In the Ready state a byte goes to execute,
 * which takes it as a command or as the argument of the command before it. Replies gather in sent_
 * with their own times until takeSent hands them over.
 */
#include "DeviceModel.h"

#include "DeviceProtocol.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint8_t kLineGlitch = 0x00;
constexpr Millis kGlitchAfterMs = 1;
// Must stay below kBootMs, so that the greeting is out before the device is Ready.
constexpr Millis kGreetingAfterMs = 70;

} // namespace

DeviceModel::DeviceModel(std::uint32_t seed, ResetLine resetLine)
    : resetLine_(resetLine), sensors_(seed)
{
}

void DeviceModel::receive(std::uint8_t byte, Millis now)
{
    advanceTo(now);
    // A byte of this value that is awaited as an argument is no reset and goes on to execute.
    if (resetLine_ == ResetLine::PingInstead && byte == cmdPing && awaiting_ == Awaiting::Command) {
        restart(now_, false);
        send(ReadyReply, now_);
        return;
    }
    if (state_ == State::Ready)
        execute(byte, now_);
}

void DeviceModel::setRts(bool high, Millis now)
{
    advanceTo(now);
    if (high == rtsHigh_)
        return;
    // A pulse low from 100 to 130 lasts 30 ms and restarts; one raised at 129 does not. The line
    // starts out low since 0, so a first raise at 30 or later restarts as well.
    rtsHigh_ = high;
    if (!high)
        rtsLowSince_ = now_;
    else if (now_ - rtsLowSince_ >= kMinResetPulseMs)
        restart(now_, true);
}

void DeviceModel::advanceTo(Millis now)
{
    // An earlier time than the last is lifted to it, so the model's clock never runs back.
    now_ = std::max(now, now_);
    while (!bootBytes_.empty() && bootBytes_.front().at <= now_) {
        send(bootBytes_.front().value, bootBytes_.front().at);
        bootBytes_.erase(bootBytes_.begin());
    }
    if (state_ == State::Booting && now_ >= bootEnd_)
        state_ = State::Ready;
    if (state_ != State::Logging)
        return;
    // One call may take several overdue readings; each is measured and stamped at its due time,
    // not at the time of the call.
    while (logging_.taken < LoggerReadings && readingDueAt(logging_.taken) <= now_) {
        const Millis at = readingDueAt(logging_.taken);
        cells_[FirstReadingCell + logging_.taken] = measure(logging_.channel, at);
        ++logging_.taken;
    }
    if (logging_.taken == LoggerReadings) {
        noiseSince_.reset();
        state_ = State::Ready;
        send(static_cast<std::uint8_t>(LoggerReadings), readingDueAt(LoggerReadings - 1));
    }
}

std::vector<DeviceModel::SentByte> DeviceModel::takeSent() { return std::exchange(sent_, {}); }

std::optional<Millis> DeviceModel::nextEventAt() const
{
    std::optional<Millis> next;
    if (!bootBytes_.empty())
        next = bootBytes_.front().at;
    if (state_ == State::Logging) {
        const Millis due = readingDueAt(logging_.taken);
        next = next ? std::min(*next, due) : due;
    }
    // The end of booting is not reported, as it sends nothing; the next advanceTo makes the
    // change.
    return next;
}

bool DeviceModel::ledLit(Millis now) const
{
    switch (ledMode_) {
    case LedMode::On:
        return true;
    case LedMode::Blinking:
        // With a start at 1000 the LED is lit from 1000 to 1249, dark from 1250 to 1499, and so
        // on.
        return (now - blinkStart_) / kBlinkHalfPeriodMs % 2 == 0;
    case LedMode::Off:
        break;
    }
    return false;
}

void DeviceModel::execute(std::uint8_t byte, Millis now)
{
    // Reset before the switch, so that executeCommand can set the next expectation without it
    // being overwritten.
    const Awaiting awaited = std::exchange(awaiting_, Awaiting::Command);
    switch (awaited) {
    case Awaiting::DataValue:
        dataRegister_ = byte;
        send(byte, now);
        break;
    case Awaiting::StoreAddress:
        cells_[byte] = dataRegister_;
        send(byte, now);
        break;
    case Awaiting::ReadAddress:
        send(cells_[byte], now);
        break;
    case Awaiting::Command:
        executeCommand(byte, now);
        break;
    }
}

void DeviceModel::executeCommand(std::uint8_t command, Millis now)
{
    switch (command) {
    case cmdPing:
        send(ReadyReply, now);
        break;
    case cmdSetData:
        awaiting_ = Awaiting::DataValue;
        break;
    case cmdStoreData:
        awaiting_ = Awaiting::StoreAddress;
        break;
    case cmdReadCell:
        awaiting_ = Awaiting::ReadAddress;
        break;
    case cmdOutputOn:
        outputOn_ = true;
        break;
    case cmdOutputOff:
        outputOn_ = false;
        break;
    case cmdLedOn:
        ledMode_ = LedMode::On;
        break;
    case cmdLedOff:
        ledMode_ = LedMode::Off;
        break;
    case cmdLedBlink:
        ledMode_ = LedMode::Blinking;
        blinkStart_ = now;
        break;
    case cmdBeep:
        ++beepCount_;
        sensors_.beep(now);
        break;
    case cmdNoiseEnd:
        noiseSince_.reset();
        break;
    case cmdStartLogging:
        startLogging(now);
        break;
    // Only restart leads out of this state, since receive drops bytes unless the device is Ready.
    case cmdSleep:
        // The LED goes dark to save the battery; the output keeps its level.
        state_ = State::Asleep;
        ledMode_ = LedMode::Off;
        noiseSince_.reset();
        break;
    case chVoltage:
    case chLight:
    case chTemperature:
    case chResistance:
    case chNoise:
    case chBattery:
    case chInput:
        send(measure(command, now), now);
        break;
    default:
        break; // unknown commands are ignored, without a reply
    }
}

void DeviceModel::restart(Millis now, bool withBootBytes)
{
    awaiting_ = Awaiting::Command;
    dataRegister_ = 0;
    ledMode_ = LedMode::Off;
    outputOn_ = false;
    noiseSince_.reset();
    bootBytes_.clear();
    if (withBootBytes) {
        state_ = State::Booting;
        bootEnd_ = now + kBootMs;
        // A restart at 1000 sends the glitch at 1001 and the greeting at 1070, and is Ready at
        // 1120.
        bootBytes_ = {{now + kGlitchAfterMs, kLineGlitch}, {now + kGreetingAfterMs, kGreeting}};
    } else {
        state_ = State::Ready;
    }
}

void DeviceModel::startLogging(Millis now)
{
    noiseSince_.reset();
    // High cell 1 and low cell 44 make 1 * 256 + 44 = 300 ticks. With 0 ticks every reading is due
    // at once, and the advanceTo below completes the whole measurement.
    logging_ = Logging{cells_[ChannelCell], now, cells_[IntervalHighCell] * 256 + cells_[IntervalLowCell], 0};
    state_ = State::Logging;
    advanceTo(now); // the first reading is taken at the start
}

Millis DeviceModel::readingDueAt(int index) const
{
    // Counted from the start rather than from the previous reading, so the rounding of the
    // division does not add up.
    return logging_.start + index * logging_.intervalTicks * 1000 / DeviceTicksPerSecond;
}

std::uint8_t DeviceModel::measure(std::uint8_t channel, Millis now)
{
    switch (channel) {
    case chVoltage:
        return sensors_.voltageCount(now);
    case chLight:
        return sensors_.lightCount(now, ledLit(now));
    case chTemperature:
        return sensors_.temperatureCount(now);
    case chResistance:
        return sensors_.resistanceCount(now);
    case chNoise:
        return noisePeak(now);
    case chBattery:
        return sensors_.batteryCount(
            now, {ledLit(now), outputOn_, noiseMeasuring(), sensors_.beeping(now)});
    case chInput:
        return sensors_.inputCount(now);
    default:
        return 0; // a stored measurement of no known channel reads nothing
    }
}

// The first noise reading starts the noise measurement (the microphone's
// amplifier is switched on) and gives the present level; every later one the
// loudest level since the reading before, until cmdNoiseEnd.
std::uint8_t DeviceModel::noisePeak(Millis now)
{
    // Readings at 500 and 800 cover 500 to 500, then 500 to 800.
    const Millis since = noiseSince_.value_or(now);
    noiseSince_ = now;
    return sensors_.soundPeakCount(since, now);
}

void DeviceModel::send(std::uint8_t value, Millis at) { sent_.push_back({at, value}); }
