#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A kavto-sim process serving the device model on a pseudo-terminal for one test.
// Starting waits until the simulator has printed its terminal's path; the
// destructor stops it with SIGTERM and waits for it.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> extraArgs = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The slave side of the pseudo-terminal, e.g. /dev/pts/7.
    const std::string& devicePath() const { return devicePath_; }
    bool running() const { return pid_ > 0; }
    // Stops the simulator now, as if the device were unplugged. True when it ended
    // by itself with status 0, as it should on SIGTERM; a sanitizer report at its
    // exit, for one, makes the status non-zero.
    bool stop();

private:
    pid_t pid_ = -1;
    std::string devicePath_;
};
