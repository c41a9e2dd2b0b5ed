#pragma once

#include "ByteTrace.h"
#include "DeviceModel.h"
#include "FaultyLine.h"
#include "PacedLine.h"
#include "UniqueFd.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// The device model served on a pseudo-terminal, whose slave side a program
// opens as it would the device's serial port. Without a byte time, replies go
// out as soon as the request is in; with one, each direction of the line
// carries a byte per byte time, as a real serial line does, and the device
// takes a request only once it has fully arrived. The device's own time can
// run `speed` times faster than the wall clock, so that long stored
// measurements end in seconds. The device's replies pass a FaultyLine, which
// may lose, garble, delay or replace them, or keep the device from hearing.
//
// A pseudo-terminal has no RTS line, so the served device takes cmdPing as the
// reset that precedes it (DeviceModel::ResetLine::PingInstead).
//
// The simulator keeps the slave side open itself, so that programs may close
// and reopen the port at will without hanging up the terminal. It watches the
// slave's opens and closes, and when the last program has closed the port it
// makes the terminal what a serial port is after its last close: unread bytes
// are dropped, the exclusive-use flag a program set is cleared (else nobody but
// root could open the terminal again, since it is never released), and the
// line is raw again.
class PtyDevice {
public:
    // Opens the pseudo-terminal; throws std::system_error on failure.
    PtyDevice(std::uint32_t seed, double speed, PacedLine::Clock::duration byteTime, const LineFaults& faults,
              ByteTrace* trace);

    const std::string& slavePath() const { return slavePath_; }

    // Serves the device until stopFd becomes readable.
    void serveUntil(int stopFd);

private:
    Millis modelNow() const;
    double secondsSinceStart(PacedLine::Clock::time_point at) const;
    std::optional<PacedLine::Clock::time_point> nextWakeUp() const;
    void readRequests();
    void serveArrivedRequests();
    void queueReplies();
    void sendArrivedReplies();
    void followOpensAndCloses();
    void releaseAfterLastClose();

    DeviceModel model_;
    double speed_;
    ByteTrace* trace_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    FaultyLine faults_;
    PacedLine requests_;
    PacedLine replies_;
    UniqueFd master_;
    UniqueFd slave_;
    std::string slavePath_;
    UniqueFd slaveWatch_;
    int openedByPrograms_ = 0;
    // The terminal's buffer is full and bytes are lost; said once per episode.
    bool losingBytes_ = false;
};
