#pragma once

#include "DeviceIdentity.h"
#include "LinkLine.h"
#include "LinkTimings.h"
#include "SerialPort.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the serial line tells the program about its port between transfers.
enum class TPortChange {
    Lost,        // the device hung up (an adapter pulled); the line acts as a silent device
    Returned,    // the same device is back under the port's path and taken again
    OtherDevice, // a different device sits at the path; it is left alone
    OtherSocket, // an adapter of the same kind without serial number sits at the path, but in another
                 // USB socket: perhaps the same one moved, perhaps another; it is left alone
};

struct TPortNotice {
    TPortChange Change;
    int Port; // the COM number
};

// The link's default line: one serial port, held exclusively, opened from a
// mode string such as "COM3:9600,N,8,2". COMn is the path under the key "COMn"
// of section "Ports" of KAVTO.INI, else /dev/ttyS(n-1).
//
// A device is known by who it is: a USB adapter by its vendor, product and
// serial number, or without a serial number by its vendor, product and USB
// socket; anything else (a built-in port, a pseudo-terminal) by the path the
// user gave. Who sits at the path is looked at before the open, since opening
// already raises the modem lines, and the opened terminal must then be the
// device looked at. A held port whose device hangs up is lost: it is let go
// at once, so the system can give the returning device the same name, and
// the line then looks for it under the same path at most every ReopenEveryMs
// (LinkTimings.h), taking back only the same device. While lost, the line
// behaves in time exactly as a silent device: sends go nowhere, reads wait out
// their limit, asleep.
class TSerialLine : public TLinkLine {
public:
    using Listener = std::function<void(const TPortNotice&)>;

    // Closes the held port, then opens and configures the one the mode string
    // names. 1, or 0 when it did not open (nothing held) or could not be
    // configured (then it stays held). One line on stderr says why not.
    int32_t Open(const std::string& mode);
    // Why the last Open returned 0; nothing after one that returned 1.
    std::optional<TPortRefusal> LastRefusal() const { return lastRefusal_; }
    void Close();
    // Looks after the held port with no byte on the line: notices a hang-up,
    // and while the port is lost looks for its return.
    void Watch();
    // Who hears of a loss, a return or another device at the path; called
    // in the middle of whatever transfer noticed it.
    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // Who the held port's device is, as a text that stays the same for the
    // same device ("usb 0403:6001 A123", "path /dev/ttyS0"); none while no
    // port is held.
    std::optional<std::string> HeldDevice() const;
    // Where the devices' USB identities are read; tests give a tree of their own.
    void SetSysfsRoot(std::string root) { sysfsRoot_ = std::move(root); }
    // How often a lost port is looked for again; tests give a quicker pace.
    void SetReopenEveryMs(uint32_t ms) { reopenEveryMs_ = ms; }

    bool IsOpen() const override { return held_.has_value(); }
    bool IsLost() const { return lost_.has_value(); }
    void SendByte(uint8_t value) override;
    int32_t ReadByte(uint32_t limitMs) override;
    // The port's own lines; opening clears RTS and sets DTR through these.
    void SetRts(bool on) override;
    void SetDtr(bool on) override;
    uint32_t NowMs() const override;
    void WaitMs(uint32_t ms) override;

private:
    // What the held port was opened from, and who its device was: a port lost
    // to a hang-up is opened again from it, exactly as it was first opened.
    struct Origin {
        int port;
        std::string mode;
        std::string path;
        std::string label; // "COM7 (/dev/ttyUSB0)", for messages
        std::optional<TUsbIdentity> identity;
    };
    // A held port whose device hung up.
    struct Lost {
        uint32_t lastTry;
        std::string lastTrouble; // said once, not at every try
    };
    enum class OpenOutcome { NotOpened, NotConfigured, Ready };

    // With onlyDevice, a terminal of another device number is not opened.
    OpenOutcome OpenAndConfigure(const Origin& origin, std::string& trouble, std::optional<dev_t> onlyDevice);
    void LookAfterHeldPort();
    void TryReopen();
    void Tell(TPortChange change) const;

    SerialPort port_;
    std::optional<Origin> held_;
    std::optional<Lost> lost_;
    Listener listener_;
    std::string sysfsRoot_ = "/sys";
    uint32_t reopenEveryMs_ = ReopenEveryMs;
    std::optional<TPortRefusal> lastRefusal_;
};
