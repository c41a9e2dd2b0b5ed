#pragma once

#include "ModeString.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <sys/types.h>

// The device number when path leads to a character device, as every serial
// port's does; cheap enough to look for a port that may come back.
std::optional<dev_t> CharacterDeviceAt(const std::string& path);

// Why a port did not open or could not be set up, in the kinds a user can act on.
enum class TPortRefusal {
    NoPermission,      // the user may not open the device (not in its group)
    Busy,              // another program holds it
    NoSuchDevice,      // nothing there, or no hardware behind the name
    NotASerialDevice,  // a file, a folder, a device that is no terminal
    SomebodysTerminal, // a running program's own terminal
    NotConfigured,     // opened, but the line settings were not taken (told by the link)
    Other,
};

// One serial port on a POSIX terminal, held exclusively: raw mode, no flow
// control, the modem lines under the program's control. Reads wait with a
// limit and return as soon as a byte is there; writes never block for long.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the terminal at path for reading and writing. A path that is not a
    // terminal, one that another program holds, or one that is a running
    // program's own terminal (a terminal window's, a login's) does not open;
    // the last is left exactly as it was. With onlyDevice, a terminal of
    // another device number (one swapped in at path since the caller looked)
    // does not open either. On failure the port stays closed and whyNot tells
    // the reason in one short phrase.
    bool Open(const std::string& path, std::string& whyNot, std::optional<dev_t> onlyDevice = std::nullopt);
    // Why the last Open failed, in the kind a user can act on.
    TPortRefusal Refusal() const { return refusal_; }
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The open terminal's device number, to tell which device it is; nothing
    // while closed.
    std::optional<dev_t> DeviceNumber() const;

    // Raw mode, receiver on, no flow control, the line settings given (those
    // it leaves out stay as they are). False when the terminal refuses them,
    // also when it takes only part of them.
    bool Configure(const LineSettings& settings);

    // Puts the byte on the line. Waits at most writeLimit for room in the
    // output queue, then gives up; a failed write is dropped.
    void WriteByte(uint8_t value, std::chrono::milliseconds writeLimit);
    // The next received byte, 0 to 255, as soon as it is there; -1 when none
    // came within readLimit, and at once when the other end has hung up.
    int ReadByte(std::chrono::milliseconds readLimit);
    // True once a read or write found the far end hung up (the device went
    // away); the port stays open until Close, and a new Open starts afresh.
    bool HungUp() const { return hungUp_; }
    // HungUp, after a look at the line that reads nothing, for a port that
    // nobody talks to.
    bool CheckHangUp();

    // Line control; a terminal without modem lines (a pseudo-terminal) ignores it.
    void SetRts(bool on);
    void SetDtr(bool on);

private:
    void SetModemLine(int line, bool on);

    int fd_ = -1;
    bool hungUp_ = false;
    TPortRefusal refusal_ = TPortRefusal::Other;
};
