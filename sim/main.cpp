// kavto-sim: serves a simulated Kavto on a pseudo-terminal. Prints the
// terminal's path as the first line on standard output, then logs only to
// standard error, until SIGINT, SIGTERM or SIGHUP ends it.
#include "ByteTrace.h"
#include "PtyDevice.h"
#include "SlaveLink.h"
#include "UniqueFd.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kUsage = R"(Usage: kavto-sim [OPTION]...
Simulates a Kavto measuring device on a pseudo-terminal. The terminal's path
is printed as the first line on standard output; open it as the serial port.

  --link PATH    also place a symbolic link to the terminal at PATH (a stale
                 link there is replaced; it is removed again at exit)
  --speed N      let the device's time run N times faster (N > 0), so that
                 long stored measurements end in seconds
  --trace FILE   write every byte on the line to FILE, one line each:
                 seconds, "<" received or ">" sent, and the byte
  --seed N       seed of the sensors' random wandering (default: random)
  --paced        carry the bytes as a real line at 9600 baud, 8 data bits and
                 2 stop bits does: about 1.15 ms a byte in each direction, and
                 a reply only after its request has fully arrived
  --help         show this help and exit
)";

struct Options {
    std::optional<std::string> linkPath;
    std::optional<std::string> tracePath;
    double speed = 1.0;
    std::optional<std::uint32_t> seed;
    bool paced = false;
    bool help = false;
};

template <typename Number>
bool parseNumber(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns the options, or an error text for the command line.
std::optional<Options> parseOptions(int argc, char* argv[], std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "--paced") {
            (option == "--help" ? options.help : options.paced) = true;
            continue;
        }
        if (option != "--link" && option != "--trace" && option != "--speed" && option != "--seed") {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
        if (i + 1 == argc) {
            error = std::string(option) + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (option == "--link") {
            options.linkPath = std::string(value);
        } else if (option == "--trace") {
            options.tracePath = std::string(value);
        } else if (option == "--speed") {
            if (!parseNumber(value, options.speed) || !(options.speed > 0.0)) {
                error = "--speed needs a number greater than 0";
                return std::nullopt;
            }
        } else {
            std::uint32_t seed = 0;
            if (!parseNumber(value, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            options.seed = seed;
        }
    }
    return options;
}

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

int run(const Options& options)
{
    const UniqueFd stopSignals = installStopSignals();
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    std::unique_ptr<ByteTrace> trace;
    if (options.tracePath)
        trace = std::make_unique<ByteTrace>(*options.tracePath);

    const PacedLine::Clock::duration byteTime = options.paced ? Kavto9600ByteTime : PacedLine::Clock::duration{};
    PtyDevice device(seed, options.speed, byteTime, trace.get());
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
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kavto-sim: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavto-sim: %s\n", e.what());
        return 1;
    }
}
