#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// A pseudo-terminal standing in for a serial port with a device on it. The
// program opens devicePath(); the test plays the device on the other side.
// The test also keeps the port side open itself, so that the device side sees
// no hang-up while the program closes and reopens the port.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The path the program opens, e.g. /dev/pts/4.
    const std::string& devicePath() const { return devicePath_; }
    // The device's end: what it reads the program sent, what it writes the program receives.
    int deviceFd() const { return deviceFd_; }
    // The test's own descriptor of the port side.
    int portFd() const { return portFd_; }

    void Send(const std::vector<uint8_t>& bytes);
    // Every byte that reaches the device within wait; stops waiting early
    // once count bytes are there.
    std::vector<uint8_t> Receive(std::chrono::milliseconds wait, size_t count = SIZE_MAX);
    // Writes bytes on the port side, as the program would: they reach the
    // device behind everything the program wrote before.
    void SendFromPort(const std::vector<uint8_t>& bytes);
    // How many bytes wait unread on the port side. The program's descriptors
    // of the port read from the same input queue as portFd.
    size_t WaitingAtPort() const;
    // The device goes away: its end of the terminal closes.
    void Hangup();

private:
    int deviceFd_ = -1;
    int portFd_ = -1;
    std::string devicePath_;
};
