/*
 * A thread of its own plays the device end of a pseudo-terminal: it sleeps in poll until the
 * program sends a byte, a scheduled send falls due or a wake byte comes through a pipe. Each byte
 * from the program is recorded and put to the script, whose reply goes straight back. The script,
 * the record and the schedule are shared with the test's thread under one mutex. Hangup ends the
 * thread before the terminal goes.
 */
#include "ScriptedPeer.h"

#include "AwaitCondition.h"

#include <algorithm>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

ScriptedPeer::ScriptedPeer(Script script)
    : script_(std::move(script))
{
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("pipe failed");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // Started last, since Serve polls wakeRead_ at once.
    thread_ = std::thread(&ScriptedPeer::Serve, this);
}

ScriptedPeer::~ScriptedPeer()
{
    // Joins the thread first, so that it never polls a closed descriptor.
    Hangup();
    close(wakeRead_);
    close(wakeWrite_);
}

void ScriptedPeer::SetScript(Script script)
{
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

std::vector<ScriptedPeer::Request> ScriptedPeer::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<uint8_t> ScriptedPeer::ReceivedBytes() const
{
    std::vector<uint8_t> bytes;
    // Received takes the lock itself, so this must not be called with mutex_ held.
    for (const Request& request : Received())
        bytes.push_back(request.byte);
    return bytes;
}

bool ScriptedPeer::AwaitReceived(size_t count) const
{
    return AwaitCondition([this, count] {
        std::lock_guard lock(mutex_);
        return received_.size() >= count;
    });
}

bool ScriptedPeer::AwaitWaitingForProgram(size_t count) const
{
    return AwaitCondition([this, count] { return terminal_.WaitingAtPort() >= count; });
}

std::optional<std::vector<uint8_t>> ScriptedPeer::ReceivedUpToMarker(size_t from, uint8_t marker)
{
    terminal_.SendFromPort({marker});
    std::vector<uint8_t> upToMarker;
    const bool arrived = AwaitCondition([&] {
        const std::vector<uint8_t> all = ReceivedBytes();
        if (all.size() <= from)
            return false;
        // The search starts at from, so an earlier marker does not count: with 5 6 7 9 received,
        // from 1 and marker 9, the result is 6 7.
        const auto first = all.begin() + static_cast<std::ptrdiff_t>(from);
        const auto end = std::find(first, all.end(), marker);
        upToMarker.assign(first, end);
        return end != all.end();
    });
    return arrived ? std::optional(upToMarker) : std::nullopt;
}

void ScriptedPeer::SendAt(Clock::time_point when, std::vector<uint8_t> bytes)
{
    {
        std::lock_guard lock(mutex_);
        scheduled_.push_back({when, std::move(bytes)});
    }
    // The thread may be asleep on a timeout reckoned without this entry; waking makes it reckon
    // anew.
    Wake();
}

void ScriptedPeer::Hangup()
{
    if (!thread_.joinable())
        return;
    // Set before the wake, or the thread could find it still false and go back to sleep for good.
    stopping_ = true;
    Wake();
    thread_.join();
    terminal_.Hangup();
}

void ScriptedPeer::Wake()
{
    const char signal = 1;
    // A full pipe may refuse the byte: those already in it wake the thread just as well.
    [[maybe_unused]] const ssize_t ignored = write(wakeWrite_, &signal, 1);
}

int ScriptedPeer::PollTimeoutMs() const
{
    std::lock_guard lock(mutex_);
    if (scheduled_.empty())
        return -1;
    const auto next = std::min_element(scheduled_.begin(), scheduled_.end(),
                                       [](const auto& a, const auto& b) { return a.when < b.when; });
    // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning at 0; an overdue entry gives
    // 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next->when - Clock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

void ScriptedPeer::SendDue()
{
    std::vector<Scheduled> due;
    {
        std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        // Stable, so entries due together go out in the order they were scheduled.
        const auto firstLater = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                                      [now](const Scheduled& s) { return s.when <= now; });
        due.assign(scheduled_.begin(), firstLater);
        scheduled_.erase(scheduled_.begin(), firstLater);
    }
    for (const Scheduled& s : due)
        terminal_.Send(s.bytes);
}

void ScriptedPeer::Serve()
{
    while (!stopping_) {
        pollfd fds[2] = {{terminal_.deviceFd(), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(fds, 2, PollTimeoutMs()) < 0)
            continue;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            // The pipe does not block, so the loop ends once it is empty.
            while (read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & POLLIN) {
            uint8_t bytes[64];
            const ssize_t count = read(terminal_.deviceFd(), bytes, sizeof bytes);
            for (ssize_t i = 0; i < count; ++i) {
                std::vector<uint8_t> reply;
                {
                    std::lock_guard lock(mutex_);
                    received_.push_back({bytes[i], Clock::now()});
                    // Runs under mutex_, so a script must not call back into the methods that lock
                    // it.
                    if (script_)
                        reply = script_(bytes[i]);
                }
                terminal_.Send(reply);
            }
        }
        SendDue();
    }
}
