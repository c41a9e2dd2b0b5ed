#pragma once

#include "AwaitCondition.h"
#include "SimProcess.h"

#include <optional>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// kavto-sim's standard error in a pipe of the test's, for what the simulator
// says of its doings there. Whatever the test reads goes on to its own
// standard error, the rest once the simulator has stopped.
class SimLog {
public:
    SimLog() = default;
    ~SimLog()
    {
        forward();
        close(read_);
    }
    SimLog(const SimLog&) = delete;
    SimLog& operator=(const SimLog&) = delete;

    // Starts the simulator with this log as its standard error; the log must
    // outlive it.
    void startInto(std::optional<SimProcess>& sim)
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("pipe failed");
        read_ = ends[0];
        // The simulator inherits standard error as it is while it starts.
        const StderrRestored restored{dup(STDERR_FILENO)};
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        sim.emplace();
    }

    // Waits until the simulator has written this line; false when it does not within kPatience.
    bool awaitLine(const std::string& line)
    {
        return AwaitCondition([&] {
            forward();
            const auto found = text_.find(line + '\n');
            if (found == std::string::npos)
                return false;
            text_.erase(0, found + line.size() + 1);
            return true;
        });
    }

private:
    struct StderrRestored {
        int saved;
        ~StderrRestored()
        {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    };

    void forward()
    {
        char buffer[256];
        ssize_t count = 0;
        while ((count = read(read_, buffer, sizeof buffer)) > 0) {
            [[maybe_unused]] const ssize_t shown = write(STDERR_FILENO, buffer, static_cast<size_t>(count));
            text_.append(buffer, static_cast<size_t>(count));
        }
    }

    int read_ = -1;
    std::string text_;
};
