#include "comphard.h"

#include "ComPorts.h"
#include "ModeString.h"
#include "MsClock.h"
#include "SerialPort.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// The port time-outs of the link: 200 ms plus 10 ms per byte to read, 20 ms
// plus 10 ms per byte to write, for transfers of one byte.
constexpr std::chrono::milliseconds kReadLimit{210};
constexpr std::chrono::milliseconds kWriteLimit{30};
constexpr uint32_t kSendGapMs = 2;
constexpr uint32_t kCommandGapMs = 1;
constexpr uint32_t kNoiseEndGapMs = 10;
constexpr uint32_t kResetLowMs = 50;
constexpr uint32_t kResetSettleMs = 200;
constexpr uint32_t kPingReplyGapMs = 10;
constexpr int kResetProbes = 3;
constexpr int32_t kReadyReply = 32;
constexpr uint32_t kFlushLimitMs = 1000;
// More than the kernel keeps for a terminal: bytes waiting before a send are
// dropped up to this many, so a device that never pauses cannot hold a send.
constexpr int kMostDroppedBeforeSend = 8192;
// How often a lost port is looked for again: a returning device is back
// within about a second while the program talks to it, at the cost of one
// stat() per try.
constexpr uint32_t kReopenEveryMs = 250;

TModemLines* modemLinesStandIn = nullptr;
TLinkLine* lineStandIn = nullptr;

SerialPort& Port()
{
    static SerialPort port;
    return port;
}

std::string PortName(int number) { return "COM" + std::to_string(number); }

std::string PortPath(int number) { return QFile::encodeName(ComPortPath(number)).toStdString(); }

// One line on stderr about the port.
void ReportPort(const std::string& what)
{
    std::fprintf(stderr, "kavto: %s\n", what.c_str());
}

TModemLines& ModemLines() { return modemLinesStandIn ? *modemLinesStandIn : Port(); }

// The clock the link's waits and limits run on.
uint32_t LinkNow() { return lineStandIn ? lineStandIn->NowMs() : timeGetTime(); }

// What the held port was opened from: a port lost to a hang-up is opened
// again from it, exactly as ComOpen opened it.
struct PortOrigin {
    std::string mode;
    std::string path;
    std::string label; // "COM7 (/dev/ttyUSB0)", for messages
};

// A held port whose device hung up: the link waits for a device under the
// same path and tries it at most every kReopenEveryMs.
struct LostPort {
    uint32_t lastTry;
    std::string lastTrouble; // said once, not at every try
};

std::optional<PortOrigin> held;
std::optional<LostPort> lost;

enum class OpenOutcome { NotOpened, NotConfigured, Ready };

// Opens and sets up the port as ComOpen does; trouble says what failed.
OpenOutcome OpenAndConfigure(const PortOrigin& origin, std::string& trouble)
{
    std::string whyNot;
    if (!Port().Open(origin.path, whyNot)) {
        trouble = "not opened: " + whyNot;
        return OpenOutcome::NotOpened;
    }
    const auto settings = ParseModeString(origin.mode);
    if (!settings) {
        trouble = "not configured: malformed settings \"" + origin.mode + "\"";
        return OpenOutcome::NotConfigured;
    }
    if (!Port().Configure(*settings)) {
        trouble = "not configured: the terminal refuses \"" + origin.mode + "\"";
        return OpenOutcome::NotConfigured;
    }
    ModemLines().SetRts(false);
    ModemLines().SetDtr(true);
    return OpenOutcome::Ready;
}

void TryReopen()
{
    const uint32_t now = timeGetTime();
    if (MsElapsed(lost->lastTry, now) < kReopenEveryMs)
        return;
    lost->lastTry = now;
    // The cheap look first: most tries find nothing at the path.
    if (!IsCharacterDevice(held->path))
        return;
    std::string trouble;
    const OpenOutcome outcome = OpenAndConfigure(*held, trouble);
    if (outcome == OpenOutcome::NotOpened) {
        if (trouble != lost->lastTrouble)
            ReportPort(held->label + " " + trouble);
        lost->lastTrouble = trouble;
        return;
    }
    lost.reset();
    ReportPort(held->label + (outcome == OpenOutcome::Ready ? " reopened" : " reopened but " + trouble));
}

// Runs before every transfer. A port whose device hung up is let go at once,
// so that the system can give its name to the device when it comes back;
// from then on the link's own traffic looks for it under the same path.
void LookAfterHeldPort()
{
    if (!held)
        return;
    if (Port().HungUp()) {
        Port().Close();
        lost = LostPort{timeGetTime(), {}};
        ReportPort(held->label + " lost: the device hung up");
    } else if (lost) {
        TryReopen();
    }
}

} // namespace

bool ComIsOpen() { return held.has_value(); }

int32_t ComOpen(const std::string& mode)
{
    ComClose();
    const auto number = ModePortNumber(mode);
    if (!number) {
        ReportPort("\"" + mode + "\" names no COM port");
        return 0;
    }
    const std::string path = PortPath(*number);
    PortOrigin origin{mode, path, PortName(*number) + " (" + path + ")"};
    std::string trouble;
    const OpenOutcome outcome = OpenAndConfigure(origin, trouble);
    if (outcome != OpenOutcome::Ready)
        ReportPort(origin.label + " " + trouble);
    // A port that opened stays held, configured or not, until the next
    // ComOpen or ComClose.
    if (outcome != OpenOutcome::NotOpened)
        held = std::move(origin);
    return outcome == OpenOutcome::Ready ? 1 : 0;
}

void ComClose()
{
    Port().Close();
    held.reset();
    lost.reset();
}

void ComWatchPort()
{
    if (held && !lost)
        Port().CheckHangUp();
    LookAfterHeldPort();
}

// POSIX terminals keep no sticky error state that would stop the next
// transfer, so the link has nothing to clear before sending or reading.
// A byte that came before a request cannot be its reply. Read as one, a
// reply that came too late or the rest of a burst would stand in for every
// later reading: the link would stay behind for good.
void DropWaitingInput()
{
    const auto readWaiting = [] {
        return lineStandIn ? lineStandIn->ReadByte(0) : Port().ReadByte(std::chrono::milliseconds{0});
    };
    for (int dropped = 0; dropped < kMostDroppedBeforeSend && readWaiting() >= 0; ++dropped) {
    }
}

// A lost port takes sends and gives no bytes, like a silent device.
void ComSendByte(int32_t value)
{
    const auto byte = static_cast<uint8_t>(value & 0xFF);
    if (lineStandIn) {
        DropWaitingInput();
        lineStandIn->SendByte(byte);
    } else if (ComIsOpen()) {
        LookAfterHeldPort();
        DropWaitingInput();
        Port().WriteByte(byte, kWriteLimit);
    } else {
        return;
    }
    WaitMs(kSendGapMs);
}

int32_t ComReadByte()
{
    if (lineStandIn)
        return lineStandIn->ReadByte(static_cast<uint32_t>(kReadLimit.count()));
    LookAfterHeldPort();
    return Port().ReadByte(kReadLimit);
}

void ComSetRts(bool on)
{
    if (lineStandIn) {
        lineStandIn->SetRts(on);
        return;
    }
    if (!ComIsOpen())
        return;
    LookAfterHeldPort();
    ModemLines().SetRts(on);
}

void ComUseModemLines(TModemLines* lines) { modemLinesStandIn = lines; }

void ComUseLine(TLinkLine* line) { lineStandIn = line; }

void ComFlushInput()
{
    const uint32_t start = LinkNow();
    while (MsElapsed(start, LinkNow()) < kFlushLimitMs && ComReadByte() >= 0) {
    }
}

void WaitMs(uint32_t ms)
{
    if (lineStandIn)
        lineStandIn->WaitMs(ms);
    else
        SpinWaitMs(MsClock(), ms);
}

void DeviceCommand(int32_t command)
{
    ComSendByte(command);
    WaitMs(kCommandGapMs);
}

void DeviceOutputOn() { DeviceCommand(cmdOutputOn); }
void DeviceOutputOff() { DeviceCommand(cmdOutputOff); }
void DeviceLedOn() { DeviceCommand(cmdLedOn); }
void DeviceLedOff() { DeviceCommand(cmdLedOff); }
void DeviceBeep() { DeviceCommand(cmdBeep); }
void DeviceLedBlink() { DeviceCommand(cmdLedBlink); }
void DeviceSleep() { DeviceCommand(cmdSleep); }

void DeviceNoiseEnd()
{
    DeviceCommand(cmdNoiseEnd);
    WaitMs(kNoiseEndGapMs);
}

std::string DeviceReset()
{
    ComSetRts(false);
    WaitMs(kResetLowMs);
    ComSetRts(true);
    WaitMs(kResetSettleMs);
    ComFlushInput();
    for (int probe = 0; probe < kResetProbes; ++probe) {
        ComSendByte(cmdPing);
        WaitMs(kPingReplyGapMs);
        const int32_t reply = ComReadByte();
        if (reply == kReadyReply)
            return std::string(ResetOkText);
        if (reply >= 0)
            break; // a wrong answer ends the probing
    }
    return std::string(ResetFailedText);
}

void DeviceWriteCell(uint8_t value, uint8_t address)
{
    ComSendByte(cmdSetData);
    ComSendByte(value);
    ComReadByte();
    ComSendByte(cmdStoreData);
    ComSendByte(address);
    ComReadByte();
}

int32_t DeviceReadCell(uint8_t address)
{
    ComSendByte(cmdReadCell);
    ComSendByte(address);
    return ComReadByte();
}
