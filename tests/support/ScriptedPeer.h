#pragma once

#include "PseudoTerminal.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A device played by a script on a pseudo-terminal: a thread answers every
// byte the program sends with what the script returns for it, sends bytes of
// its own at set times, and records each byte received with its time.
class ScriptedPeer {
public:
    using Clock = std::chrono::steady_clock;
    using Script = std::function<std::vector<uint8_t>(uint8_t request)>;

    struct Request {
        uint8_t byte;
        Clock::time_point at;
    };

    // Without a script the device stays silent.
    explicit ScriptedPeer(Script script = {});
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    const std::string& devicePath() const { return terminal_.devicePath(); }

    // Answers from now on by another script.
    void SetScript(Script script);

    std::vector<Request> Received() const;
    std::vector<uint8_t> ReceivedBytes() const;

    // Waits until the device has received count bytes in all; false when they
    // are not there within kPatience (AwaitCondition.h).
    bool AwaitReceived(size_t count) const;
    // Waits until count bytes wait unread on the program's side of the line;
    // false when they are not there within kPatience.
    bool AwaitWaitingForProgram(size_t count) const;
    // What the device received from its from-th byte on, up to everything the
    // program has sent by now: the test sends marker on the port side, behind
    // the program's bytes, and waits until the device has it. The marker must
    // be a byte that the program does not send, and that the script leaves
    // unanswered; it stays in Received(). Nothing when it does not arrive
    // within kPatience.
    std::optional<std::vector<uint8_t>> ReceivedUpToMarker(size_t from, uint8_t marker);

    // Sends bytes at a time of the device's choosing, whatever the program does.
    void SendAt(Clock::time_point when, std::vector<uint8_t> bytes);
    // The device goes away: it stops answering and closes its end.
    void Hangup();

private:
    struct Scheduled {
        Clock::time_point when;
        std::vector<uint8_t> bytes;
    };

    void Serve();
    int PollTimeoutMs() const;
    void SendDue();
    void Wake();

    PseudoTerminal terminal_;
    Script script_;
    mutable std::mutex mutex_;
    std::vector<Request> received_;
    std::vector<Scheduled> scheduled_;
    std::atomic<bool> stopping_{false};
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread thread_;
};
