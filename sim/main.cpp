// kavto-sim: serves a simulated Kavto on a pseudo-terminal. Prints the
// terminal's path as the first line on standard output, then logs only to
// standard error, until SIGINT, SIGTERM or SIGHUP ends it.
#include "ByteTrace.h"
#include "PtyDevice.h"
#include "SimOptions.h"
#include "SlaveLink.h"
#include "UniqueFd.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

int stopSignalWriteEnd = -1;

void onStopSignal(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(stopSignalWriteEnd, &byte, 1);
}

// A pipe that turns readable when a stop signal arrives; the serve loop polls it.
UniqueFd installStopSignals()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    stopSignalWriteEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // Whoever reads our path may close the pipe behind it.
    std::signal(SIGPIPE, SIG_IGN);
    return UniqueFd(ends[0]);
}

int run(const SimOptions& options)
{
    const UniqueFd stopSignals = installStopSignals();
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    std::unique_ptr<ByteTrace> trace;
    if (options.tracePath)
        trace = std::make_unique<ByteTrace>(*options.tracePath);

    const PacedLine::Clock::duration byteTime = options.paced ? Kavto9600ByteTime : PacedLine::Clock::duration{};
    PtyDevice device(seed, options.speed, byteTime, options.faults, trace.get());
    std::unique_ptr<SlaveLink> link;
    if (options.linkPath)
        link = std::make_unique<SlaveLink>(*options.linkPath, device.slavePath());

    std::printf("%s\n", device.slavePath().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "kavto-sim: serving on %s (seed %u, speed %g%s)\n", device.slavePath().c_str(),
                 static_cast<unsigned>(seed), options.speed, options.paced ? ", paced at 9600 baud" : "");

    device.serveUntil(stopSignals.get());
    std::fprintf(stderr, "kavto-sim: stopped\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    std::string error;
    const std::optional<SimOptions> options = ParseSimOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kavto-sim: %s\n%s", error.c_str(), SimUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(SimUsage, stdout);
        return 0;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavto-sim: %s\n", e.what());
        return 1;
    }
}
