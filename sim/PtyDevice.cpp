#include "PtyDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// A plain byte line at the device's settings: no echo, no translation, no
// signals, 9600 baud, 8 data bits, 2 stop bits.
void makeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        fail("tcgetattr");
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    settings.c_cflag |= CLOCAL | CREAD | CSTOPB;
    if (tcsetattr(fd, TCSANOW, &settings) != 0)
        fail("tcsetattr");
}

} // namespace

PtyDevice::PtyDevice(std::uint32_t seed, double speed, PacedLine::Clock::duration byteTime, const LineFaults& faults,
                     ByteTrace* trace)
    : model_(seed, DeviceModel::ResetLine::PingInstead), speed_(speed), trace_(trace),
      faults_(faults, seed, start_), requests_(byteTime),
      replies_(byteTime), master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (!master_.valid())
        fail("posix_openpt");
    if (grantpt(master_.get()) != 0 || unlockpt(master_.get()) != 0)
        fail("unlockpt");
    char name[256];
    if (ptsname_r(master_.get(), name, sizeof name) != 0)
        fail("ptsname");
    slavePath_ = name;
    slave_ = UniqueFd(open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slave_.valid())
        fail("open pseudo-terminal slave");
    makeRaw(slave_.get());
    if (fcntl(master_.get(), F_SETFL, fcntl(master_.get(), F_GETFL) | O_NONBLOCK) != 0)
        fail("fcntl");
    // Opened after our own hold, so only the programs' opens and closes count.
    slaveWatch_ = UniqueFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!slaveWatch_.valid() || inotify_add_watch(slaveWatch_.get(), name, IN_OPEN | IN_CLOSE) < 0)
        fail("inotify");
}

void PtyDevice::serveUntil(int stopFd)
{
    for (;;) {
        pollfd fds[3] = {{master_.get(), POLLIN, 0}, {slaveWatch_.get(), POLLIN, 0}, {stopFd, POLLIN, 0}};
        // Sub-millisecond waits: a paced byte takes about a millisecond.
        timespec timeout{};
        const auto wakeUp = nextWakeUp();
        if (wakeUp) {
            const auto left = std::max(*wakeUp - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{});
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            timeout.tv_sec = static_cast<time_t>(seconds.count());
            timeout.tv_nsec = static_cast<long>(std::chrono::nanoseconds(left - seconds).count());
        }
        if (ppoll(fds, 3, wakeUp ? &timeout : nullptr, nullptr) < 0) {
            if (errno == EINTR)
                continue;
            fail("ppoll");
        }
        if (fds[2].revents != 0)
            return;
        if (fds[0].revents & (POLLERR | POLLNVAL))
            throw std::runtime_error("the pseudo-terminal failed");
        if (fds[1].revents & POLLIN)
            followOpensAndCloses();
        if (fds[0].revents & POLLIN)
            readRequests();
        serveArrivedRequests();
        model_.advanceTo(modelNow());
        queueReplies();
        sendArrivedReplies();
    }
}

Millis PtyDevice::modelNow() const
{
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    const double realMs = std::chrono::duration<double, std::milli>(elapsed).count();
    return static_cast<Millis>(realMs * speed_);
}

double PtyDevice::secondsSinceStart(PacedLine::Clock::time_point at) const
{
    return std::chrono::duration<double>(at - start_).count();
}

// The next moment something is due: a byte arriving on either side of the
// line, or the device acting on its own.
std::optional<PacedLine::Clock::time_point> PtyDevice::nextWakeUp() const
{
    std::optional<PacedLine::Clock::time_point> next;
    const auto consider = [&next](std::optional<PacedLine::Clock::time_point> at) {
        if (at && (!next || *at < *next))
            next = at;
    };
    consider(requests_.nextArrival());
    consider(faults_.nextDue());
    consider(replies_.nextArrival());
    if (const auto event = model_.nextEventAt()) {
        const double realMs = static_cast<double>(*event - modelNow()) / speed_;
        const double clampedMs = std::clamp(realMs, 0.0, 86'400'000.0);
        consider(std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double, std::milli>(clampedMs)));
    }
    return next;
}

void PtyDevice::readRequests()
{
    std::uint8_t buffer[256];
    ssize_t count = 0;
    while ((count = read(master_.get(), buffer, sizeof buffer)) > 0) {
        const auto now = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < count; ++i)
            requests_.put(buffer[i], now);
    }
    if (count < 0 && errno != EAGAIN && errno != EINTR)
        fail("read from pseudo-terminal");
}

// Each request goes to the model with its own time, and the replies that are
// already through go out before the next request is served. A device that is
// away or streams does not hear the bytes that reach it.
void PtyDevice::serveArrivedRequests()
{
    for (const auto& [byte, arrived] : requests_.takeArrived(std::chrono::steady_clock::now())) {
        if (!faults_.listening(std::chrono::steady_clock::now()))
            continue;
        // Stamped with its arrival on the line, not with when we got round to it.
        if (trace_)
            trace_->received(secondsSinceStart(arrived), byte);
        model_.receive(byte, modelNow());
        queueReplies();
        sendArrivedReplies();
    }
}

void PtyDevice::queueReplies()
{
    const auto now = std::chrono::steady_clock::now();
    for (const DeviceModel::SentByte& byte : model_.takeSent())
        faults_.reply(byte.value, now);
    for (const std::uint8_t byte : faults_.takeDue(now))
        replies_.put(byte, now);
}

void PtyDevice::sendArrivedReplies()
{
    for (const auto& [byte, arrived] : replies_.takeArrived(std::chrono::steady_clock::now())) {
        // Traced first, so that whoever has the byte finds its line.
        if (trace_)
            trace_->sent(secondsSinceStart(arrived), byte);
        const bool lost = write(master_.get(), &byte, 1) != 1;
        // Nobody reads the line and its buffer is full: the byte is lost, as
        // on a serial line whose receiver is not listening.
        if (lost && !losingBytes_)
            std::fputs("kavto-sim: the terminal's buffer is full, bytes are lost until it is read\n", stderr);
        losingBytes_ = lost;
    }
}

// Releases the line when, by the events read so far, no program holds it any
// more; a program whose reopen is among them keeps its settings.
void PtyDevice::followOpensAndCloses()
{
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    bool closed = false;
    while ((length = read(slaveWatch_.get(), buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_OPEN) {
                ++openedByPrograms_;
            } else if ((event->mask & IN_CLOSE) && openedByPrograms_ > 0) {
                --openedByPrograms_;
                closed = true;
            }
        }
    }
    if (closed && openedByPrograms_ == 0) {
        releaseAfterLastClose();
        std::fprintf(stderr, "kavto-sim: port closed\n");
    }
}

void PtyDevice::releaseAfterLastClose()
{
    tcflush(slave_.get(), TCIFLUSH);
    ioctl(slave_.get(), TIOCNXCL);
    makeRaw(slave_.get());
}
