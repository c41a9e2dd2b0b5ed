#pragma once

#include "PseudoTerminal.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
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
