#include "SerialLine.h"

#include "ComPorts.h"
#include "ModeString.h"
#include "MsClock.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The port time-out for writing one byte: 20 ms plus 10 ms per byte.
constexpr std::chrono::milliseconds kWriteLimit{30};

std::string PortPath(int number) { return QFile::encodeName(ComPortPath(number)).toStdString(); }

// One line on stderr about the port.
void ReportPort(const std::string& what) { std::fprintf(stderr, "kavto: %s\n", what.c_str()); }

// "0403:6001 A123", as lsusb names an adapter; "0403:6001 in USB port 1-1.2"
// for one without a serial number.
std::string Describe(const TUsbIdentity& identity)
{
    std::string text = identity.vendor + ":" + identity.product;
    if (!identity.serial.empty())
        text += " " + identity.serial;
    if (!identity.socket.empty())
        text += " in USB port " + identity.socket;
    return text;
}

// Why a device found at a lost port's path is not the one that was there.
struct Stranger {
    TPortChange change;
    std::string trouble;
};

std::optional<Stranger> StrangerAt(const TUsbIdentity& held, const std::optional<TUsbIdentity>& found)
{
    if (found == held)
        return std::nullopt;
    if (found && OnlySocketDiffers(held, *found))
        return Stranger{TPortChange::OtherSocket, "not reopened: an adapter of its kind sits there, but in USB port " +
                                                      found->socket + ", not " + held.socket};
    return Stranger{TPortChange::OtherDevice, "not reopened: another device sits there, not " + Describe(held)};
}

} // namespace

int32_t TSerialLine::Open(const std::string& mode)
{
    Close();
    lastRefusal_.reset();
    const auto number = ModePortNumber(mode);
    if (!number) {
        ReportPort("\"" + mode + "\" names no COM port");
        lastRefusal_ = TPortRefusal::NoSuchDevice;
        return 0;
    }
    const std::string path = PortPath(*number);
    Origin origin{*number, mode, path, "COM" + std::to_string(*number) + " (" + path + ")", std::nullopt};
    std::string trouble;
    const OpenOutcome outcome = OpenAndConfigure(origin, trouble, std::nullopt);
    // Read from the opened terminal, the identity is the held device's even
    // when another one took the path meanwhile.
    if (const auto device = port_.DeviceNumber())
        origin.identity = UsbIdentityOf(*device, sysfsRoot_);
    if (outcome != OpenOutcome::Ready) {
        ReportPort(origin.label + " " + trouble);
        lastRefusal_ = outcome == OpenOutcome::NotOpened ? port_.Refusal() : TPortRefusal::NotConfigured;
    }
    // A port that opened stays held, configured or not, until the next Open or Close.
    if (outcome != OpenOutcome::NotOpened)
        held_ = std::move(origin);
    return outcome == OpenOutcome::Ready ? 1 : 0;
}

void TSerialLine::Close()
{
    port_.Close();
    held_.reset();
    lost_.reset();
}

void TSerialLine::Watch()
{
    if (held_ && !lost_)
        port_.CheckHangUp();
    LookAfterHeldPort();
}

TSerialLine::OpenOutcome TSerialLine::OpenAndConfigure(const Origin& origin, std::string& trouble,
                                                       std::optional<dev_t> onlyDevice)
{
    std::string whyNot;
    if (!port_.Open(origin.path, whyNot, onlyDevice)) {
        trouble = "not opened: " + whyNot;
        return OpenOutcome::NotOpened;
    }
    const auto settings = ParseModeString(origin.mode);
    if (!settings) {
        trouble = "not configured: malformed settings \"" + origin.mode + "\"";
        return OpenOutcome::NotConfigured;
    }
    if (!port_.Configure(*settings)) {
        trouble = "not configured: the terminal refuses \"" + origin.mode + "\"";
        return OpenOutcome::NotConfigured;
    }
    SetRts(false);
    SetDtr(true);
    return OpenOutcome::Ready;
}

void TSerialLine::TryReopen()
{
    const uint32_t now = timeGetTime();
    if (MsElapsed(lost_->lastTry, now) < reopenEveryMs_)
        return;
    lost_->lastTry = now;
    // The cheap look first: most tries find nothing at the path.
    const auto device = CharacterDeviceAt(held_->path);
    if (!device)
        return;
    const auto sayOnce = [this](const std::string& trouble) {
        const bool news = trouble != lost_->lastTrouble;
        if (news)
            ReportPort(held_->label + " " + trouble);
        lost_->lastTrouble = trouble;
        return news;
    };
    // Another adapter given the same name is not touched at all: opening a
    // serial port already raises its modem lines.
    if (held_->identity) {
        if (const auto stranger = StrangerAt(*held_->identity, UsbIdentityOf(*device, sysfsRoot_))) {
            if (sayOnce(stranger->trouble))
                Tell(stranger->change);
            return;
        }
    }
    // Only the device just looked at is opened, not one that took the path since.
    std::string trouble;
    const OpenOutcome outcome = OpenAndConfigure(*held_, trouble, device);
    if (outcome == OpenOutcome::NotOpened) {
        sayOnce(trouble);
        return;
    }
    lost_.reset();
    ReportPort(held_->label + (outcome == OpenOutcome::Ready ? " reopened" : " reopened but " + trouble));
    Tell(TPortChange::Returned);
}

// Runs before every transfer. A port whose device hung up is let go at once,
// so that the system can give its name to the device when it comes back.
void TSerialLine::LookAfterHeldPort()
{
    if (!held_)
        return;
    if (!lost_ && port_.HungUp()) {
        port_.Close();
        lost_ = Lost{timeGetTime(), {}};
        ReportPort(held_->label + " lost: the device hung up");
        Tell(TPortChange::Lost);
    } else if (lost_) {
        TryReopen();
    }
}

std::optional<std::string> TSerialLine::HeldDevice() const
{
    if (!held_)
        return std::nullopt;
    return held_->identity ? "usb " + Describe(*held_->identity) : "path " + held_->path;
}

void TSerialLine::Tell(TPortChange change) const
{
    if (listener_)
        listener_({change, held_->port});
}

void TSerialLine::SendByte(uint8_t value)
{
    LookAfterHeldPort();
    port_.WriteByte(value, kWriteLimit);
}

int32_t TSerialLine::ReadByte(uint32_t limitMs)
{
    const uint32_t start = timeGetTime();
    LookAfterHeldPort();
    const int32_t value = port_.ReadByte(std::chrono::milliseconds(limitMs));
    if (value >= 0)
        return value;
    LookAfterHeldPort();
    // A lost port answers at once; waiting out the limit keeps every flow's
    // pace that of a silent device, asleep rather than spinning.
    const uint32_t spent = MsElapsed(start, timeGetTime());
    if (lost_ && spent < limitMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(limitMs - spent));
    return -1;
}

// A lost port has no lines to drive; the transfers around a line change look for its return.
void TSerialLine::SetRts(bool on) { port_.SetRts(on); }

void TSerialLine::SetDtr(bool on) { port_.SetDtr(on); }

uint32_t TSerialLine::NowMs() const { return timeGetTime(); }

void TSerialLine::WaitMs(uint32_t ms) { SpinWaitMs(MsClock(), ms); }
