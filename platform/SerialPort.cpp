#include "SerialPort.h"

#include "LineTermios.h"
#include "TerminalOwners.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<dev_t> CharacterDeviceAt(const std::string& path)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
        return std::nullopt;
    return info.st_rdev;
}

namespace {

TPortRefusal RefusalOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return TPortRefusal::NoPermission;
    case EBUSY:
    case EWOULDBLOCK:
        return TPortRefusal::Busy;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO: // a serial port name without a UART behind it
        return TPortRefusal::NoSuchDevice;
    case EISDIR:
    case ENOTTY:
        return TPortRefusal::NotASerialDevice;
    default:
        return TPortRefusal::Other;
    }
}

std::string OpenFailure(int error, const std::string& path)
{
    switch (error) {
    case EBUSY:
        return "in use by another program";
    case EISDIR:
        return "not a terminal";
    case EACCES:
        if (CharacterDeviceAt(path))
            return std::string(std::strerror(error)) + " (is the user in the group 'dialout'?)";
        break;
    default:
        break;
    }
    return std::strerror(error);
}

} // namespace

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(const std::string& path, std::string& whyNot, std::optional<dev_t> onlyDevice)
{
    Close();
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refusal_ = RefusalOf(errno);
        whyNot = OpenFailure(errno, path);
        return false;
    }
    // Closes a terminal that does not become the port.
    const auto refuse = [this, fd, &whyNot](TPortRefusal refusal, std::string reason) {
        close(fd);
        refusal_ = refusal;
        whyNot = std::move(reason);
        return false;
    };
    // A port whose hardware is missing answers EIO rather than ENOTTY.
    if (!isatty(fd))
        return refuse(RefusalOf(errno), errno == ENOTTY ? "not a terminal" : std::strerror(errno));
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return refuse(RefusalOf(errno), std::strerror(errno));
    if (onlyDevice && info.st_rdev != *onlyDevice)
        return refuse(TPortRefusal::Other, "another device took its place while it was opened");
    // Raw mode and dropped modem lines would wreck a shell's terminal, so it
    // goes back untouched.
    if (IsControllingTerminal(info.st_rdev))
        return refuse(TPortRefusal::SomebodysTerminal,
                      "the terminal of a running program (a terminal window or login), not a device");
    // TIOCEXCL keeps later openers out, except root; the lock keeps out every
    // program that locks too, root included.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return refuse(RefusalOf(errno), errno == EWOULDBLOCK ? "in use by another program" : std::strerror(errno));
    ioctl(fd, TIOCEXCL);
    fd_ = fd;
    return true;
}

void SerialPort::Close()
{
    if (fd_ < 0)
        return;
    // The exclusive mark outlives this descriptor while others hold the
    // terminal open (the far end of a pseudo-terminal), so take it off.
    ioctl(fd_, TIOCNXCL);
    close(fd_);
    fd_ = -1;
    hungUp_ = false;
}

std::optional<dev_t> SerialPort::DeviceNumber() const
{
    struct stat info{};
    if (fd_ < 0 || fstat(fd_, &info) != 0)
        return std::nullopt;
    return info.st_rdev;
}

bool SerialPort::Configure(const LineSettings& settings)
{
    termios present{};
    if (fd_ < 0 || tcgetattr(fd_, &present) != 0)
        return false;
    const auto options = LineTermios(present, settings);
    if (!options || tcsetattr(fd_, TCSANOW, &*options) != 0)
        return false;
    // tcsetattr succeeds when the driver takes any part of the change.
    termios taken{};
    return tcgetattr(fd_, &taken) == 0 && HasLineSettings(taken, settings);
}

// A terminal never raises SIGPIPE: a hung-up one answers EIO, which drops the byte.
void SerialPort::WriteByte(uint8_t value, std::chrono::milliseconds writeLimit)
{
    if (fd_ < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + writeLimit;
    for (;;) {
        if (write(fd_, &value, 1) == 1)
            return;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN) {
            hungUp_ = hungUp_ || errno == EIO;
            return;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd room{fd_, POLLOUT, 0};
        if (left.count() <= 0 || poll(&room, 1, static_cast<int>(left.count())) <= 0)
            return;
        if (room.revents & (POLLHUP | POLLERR | POLLNVAL))
            hungUp_ = true;
        if (!(room.revents & POLLOUT))
            return;
    }
}

int SerialPort::ReadByte(std::chrono::milliseconds readLimit)
{
    if (fd_ < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + readLimit;
    for (;;) {
        uint8_t byte = 0;
        const ssize_t count = read(fd_, &byte, 1);
        if (count == 1)
            return byte;
        // In raw mode an empty queue reads as 0 bytes; a terminal whose far end
        // has gone answers EIO, or 0 bytes with a hang-up on poll.
        if (count < 0 && errno == EIO)
            hungUp_ = true;
        if (hungUp_ || (count < 0 && errno != EAGAIN && errno != EINTR))
            return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return -1;
        pollfd input{fd_, POLLIN, 0};
        if (poll(&input, 1, static_cast<int>(left.count())) == 0)
            return -1;
        if (input.revents & (POLLHUP | POLLERR | POLLNVAL))
            hungUp_ = true;
    }
}

bool SerialPort::CheckHangUp()
{
    if (fd_ >= 0 && !hungUp_) {
        pollfd line{fd_, 0, 0};
        hungUp_ = poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL));
    }
    return hungUp_;
}

void SerialPort::SetRts(bool on) { SetModemLine(TIOCM_RTS, on); }

void SerialPort::SetDtr(bool on) { SetModemLine(TIOCM_DTR, on); }

void SerialPort::SetModemLine(int line, bool on)
{
    if (fd_ >= 0)
        ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line);
}
