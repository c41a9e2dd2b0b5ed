#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A device played by the test at the far end of a pseudo-terminal. It records
// every byte the program sends and answers each one by a rule; without a rule
// it stays silent. Open its path() as the serial port.
class PtyPeer {
public:
    using Responder = std::function<std::vector<std::uint8_t>(std::uint8_t request)>;

    explicit PtyPeer(Responder responder = {});
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& path() const { return path_; }

    // Every byte received so far, in order.
    std::vector<std::uint8_t> Received() const;
    void SetResponder(Responder responder);
    // Sends bytes that no request asked for.
    void Send(const std::vector<std::uint8_t>& bytes);
    // The device goes away: the far end closes.
    void Hangup();

private:
    void Serve();

    int master_ = -1;
    int slave_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::string path_;
    mutable std::mutex mutex_;
    Responder responder_;
    std::vector<std::uint8_t> received_;
    std::thread thread_;
};
