#include "comphard.h"

#include "ModeString.h"
#include "MsClock.h"
#include "ProfileFile.h"
#include "SerialPort.h"
#include "SettingsPaths.h"

#include <QFile>

#include <chrono>
#include <cstdio>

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

TModemLines* modemLinesStandIn = nullptr;

SerialPort& Port()
{
    static SerialPort port;
    return port;
}

std::string PortName(int number) { return "COM" + std::to_string(number); }

// A COM number names the device path that KAVTO.INI gives for it, else the
// system's n-th serial port.
std::string PortPath(int number)
{
    const QString configured = GetPrivateProfileString(QStringLiteral("Ports"), QString::fromStdString(PortName(number)),
                                                       QString(), KavtoIniPath());
    return configured.isEmpty() ? "/dev/ttyS" + std::to_string(number - 1) : QFile::encodeName(configured).toStdString();
}

void ReportPortTrouble(const std::string& what)
{
    std::fprintf(stderr, "kavto: %s\n", what.c_str());
}

TModemLines& ModemLines() { return modemLinesStandIn ? *modemLinesStandIn : Port(); }

} // namespace

bool ComIsOpen() { return Port().IsOpen(); }

int32_t ComOpen(const std::string& mode)
{
    ComClose();
    const auto number = ModePortNumber(mode);
    if (!number) {
        ReportPortTrouble("\"" + mode + "\" names no COM port");
        return 0;
    }
    const std::string path = PortPath(*number);
    const std::string port = PortName(*number) + " (" + path + ")";
    std::string whyNot;
    if (!Port().Open(path, whyNot)) {
        ReportPortTrouble(port + " not opened: " + whyNot);
        return 0;
    }
    // From here on a failure returns 0 but keeps the port held until the next
    // ComOpen or ComClose.
    const auto settings = ParseModeString(mode);
    if (!settings) {
        ReportPortTrouble(port + " not configured: malformed settings \"" + mode + "\"");
        return 0;
    }
    if (!Port().Configure(*settings)) {
        ReportPortTrouble(port + " not configured: the terminal refuses \"" + mode + "\"");
        return 0;
    }
    ModemLines().SetRts(false);
    ModemLines().SetDtr(true);
    return 1;
}

void ComClose() { Port().Close(); }

// POSIX terminals keep no sticky error state that would stop the next
// transfer, so the link has nothing to clear before sending or reading.
void ComSendByte(int32_t value)
{
    if (!ComIsOpen())
        return;
    Port().WriteByte(static_cast<uint8_t>(value & 0xFF), kWriteLimit);
    WaitMs(kSendGapMs);
}

int32_t ComReadByte() { return Port().ReadByte(kReadLimit); }

void ComSetRts(bool on)
{
    if (ComIsOpen())
        ModemLines().SetRts(on);
}

void ComUseModemLines(TModemLines* lines) { modemLinesStandIn = lines; }

void ComFlushInput()
{
    const MsClock clock;
    const uint32_t start = clock.Now();
    while (MsElapsed(start, clock.Now()) < kFlushLimitMs && ComReadByte() >= 0) {
    }
}

void WaitMs(uint32_t ms) { SpinWaitMs(MsClock(), ms); }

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
