/*
 * Opens a pseudo-terminal pair and moves bytes through it on the caller's thread. Send and Receive
 * work on the device end, SendFromPort and WaitingAtPort on the port end. Hangup closes only the
 * device end; the destructor calls it and then closes the port end.
 */
#include "PseudoTerminal.h"

#include <climits>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

void WriteAll(int fd, const std::vector<uint8_t>& bytes)
{
    // A short write counts as a failure too, since the rest is not retried.
    if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("writing to the pseudo-terminal failed");
}

} // namespace

PseudoTerminal::PseudoTerminal()
{
    char name[PATH_MAX] = {};
    if (openpty(&deviceFd_, &portFd_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Programs started by the test must not inherit the ends, or Hangup would leave the device end
    // open in them.
    fcntl(deviceFd_, F_SETFD, FD_CLOEXEC);
    fcntl(portFd_, F_SETFD, FD_CLOEXEC);
    devicePath_ = name;
}

PseudoTerminal::~PseudoTerminal()
{
    Hangup();
    close(portFd_);
}

void PseudoTerminal::Send(const std::vector<uint8_t>& bytes) { WriteAll(deviceFd_, bytes); }

void PseudoTerminal::SendFromPort(const std::vector<uint8_t>& bytes) { WriteAll(portFd_, bytes); }

size_t PseudoTerminal::WaitingAtPort() const
{
    int waiting = 0;
    if (ioctl(portFd_, FIONREAD, &waiting) != 0)
        throw std::runtime_error("FIONREAD on the pseudo-terminal failed");
    return static_cast<size_t>(waiting);
}

std::vector<uint8_t> PseudoTerminal::Receive(std::chrono::milliseconds wait, size_t count)
{
    std::vector<uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (bytes.size() < count) {
        // Rounded up, so that 0.4 ms left still polls for 1 ms instead of ending the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd input{deviceFd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&input, 1, static_cast<int>(left.count())) <= 0)
            break;
        uint8_t buffer[256];
        // Asks for no more than is missing: for a count of 300, up to 256 bytes and then the rest,
        // leaving later bytes queued.
        const ssize_t got = read(deviceFd_, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void PseudoTerminal::Hangup()
{
    if (deviceFd_ >= 0)
        close(deviceFd_);
    // Makes a second Hangup, such as the destructor's, close nothing.
    deviceFd_ = -1;
}
