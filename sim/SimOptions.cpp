/*
 * Turns the command line into a SimOptions, or into an error text and no options. ParseSimOptions
 * walks the arguments once: flags are set on the spot, and any other known option hands the
 * argument after it to TakeValue, which checks its form and range and stores it. The first error
 * ends the walk. What depends on several options together is checked only after the last argument,
 * so their order on the command line does not matter.
 */
#include "SimOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

// The limits and figures in this text are written out by hand. A change to MaxSpeed,
// MaxStreamSeconds or MaxAwaySeconds below, or to the constants of FaultyLine, has to be made here
// as well.
const char* const SimUsage = R"(Usage: kavto-sim [OPTION]...
Simulates a Kavto measuring device on a pseudo-terminal. The terminal's path
is printed as the first line on standard output; open it as the serial port.

  --link PATH    also place a symbolic link to the terminal at PATH (a stale
                 link there is replaced; it is removed again at exit)
  --speed N      let the device's time run N times faster (0 < N <= 1000000),
                 so that long stored measurements end in seconds
  --trace FILE   write every byte on the line to FILE, one line each:
                 seconds, "<" received or ">" sent, and the byte; with faults,
                 the bytes the device heard and those that went on the wire
  --seed N       seed of the sensors' random wandering and of the faults
                 (default: random); a seed repeats the same faults for the
                 same sequence of replies
  --paced        carry the bytes as a real line at 9600 baud, 8 data bits and
                 2 stop bits does: about 1.15 ms a byte in each direction, and
                 a reply only after its request has fully arrived

Faults of the line, for testing a program against a bad device. A reply is
any byte the device sends, also the end of a stored measurement; each meets
at most one of the first three faults, and their SHAREs (0 to 1) add up to at
most 1. Bytes keep their order, so a late reply holds back those behind it.
Fault times are wall-clock seconds, whatever --speed says.
  --drop SHARE     leave out this share of the replies: the request is taken,
                   nothing comes back
  --garbage SHARE  replace this share of the replies by 1 to 3 random bytes
  --late SHARE     send this share of the replies 300 to 400 ms late, well
                   after a reader's time-out of 210 ms
  --stream SECONDS replace the 50th reply, and every 50th after it, by
                   random bytes without pause (at 9600 baud) for SECONDS (at
                   most 3600); the device hears nothing while it streams
  --away SECONDS[:EVERY]
                   go away for SECONDS, as a device whose cable is pulled:
                   it hears nothing, and what it sends meanwhile is lost; it
                   comes back in the state it has reached, not reset (it runs
                   on its battery, so a stored measurement goes on). Away
                   first EVERY seconds after the start and then every EVERY
                   seconds (EVERY > SECONDS, both at most 86400); without
                   EVERY once, SECONDS after the start
  --help         show this help and exit
)";

namespace {

// ParseSimOptions takes a value only for names listed here, and TakeValue needs a branch for each.
// Its last branch takes whatever is left as --away, so a name added here without a branch of its
// own would be read as an away time.
constexpr std::string_view OptionsWithValue[] = {"--link", "--trace", "--speed",  "--seed", "--drop",
                                                 "--garbage", "--late", "--stream", "--away"};

// Succeeds only when the whole text is one number: "12" passes, while "12x", " 12", "+12" and an
// empty text fail. A number outside the type's range fails too, and so does a minus sign for an
// unsigned type. With "12x" the 12 has already been stored in value, so a caller must not use
// value after a false.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The device's clock is whole milliseconds of the wall clock times the speed,
// and its sensors draw every random burst that clock passes: at a million
// times, it stays far inside 64 bits and the draws inside memory.
constexpr double MaxSpeed = 1'000'000;
// A stream's bytes are queued at once, about 870 for each of its seconds.
constexpr double MaxStreamSeconds = 3600;
// A day: longer than any test of a program wants the device away.
constexpr double MaxAwaySeconds = 86'400;

// The cast drops the decimals that std::to_string writes for a double: "at most 3600" rather than
// "at most 3600.000000".
std::string AtMost(double most) { return "at most " + std::to_string(static_cast<long>(most)); }

// from_chars also reads "inf" and "nan": the bounds keep them out, as no
// comparison with NaN holds and infinity exceeds every bound.
bool ParseShare(std::string_view text, double& share) { return ParseNumber(text, share) && share >= 0 && share <= 1; }

bool ParsePositive(std::string_view text, double most, double& value)
{
    return ParseNumber(text, value) && value > 0 && value <= most;
}

// "5:20" gives awaySeconds 5 and awayEverySeconds 20. "5" sets awaySeconds alone, as find then
// returns npos and substr takes the whole text. "5:" fails on the empty second number. "20:20"
// fails as well: with both equal, FaultyLine::away would stay true from the first absence on, and
// the device would never come back.
bool ParseAway(std::string_view text, LineFaults& faults)
{
    const auto colon = text.find(':');
    if (!ParsePositive(text.substr(0, colon), MaxAwaySeconds, faults.awaySeconds))
        return false;
    if (colon == std::string_view::npos)
        return true;
    return ParsePositive(text.substr(colon + 1), MaxAwaySeconds, faults.awayEverySeconds) &&
           faults.awayEverySeconds > faults.awaySeconds;
}

// Takes the value of one of OptionsWithValue; false with an error text when it is wrong.
bool TakeValue(std::string_view option, std::string_view value, SimOptions& options, std::string& error)
{
    // Returns false every time, so that "parse || fail(...)" yields true on success, and on
    // failure writes the error text and yields false in one expression.
    const auto fail = [&error, option](const std::string& need) {
        error = std::string(option) + " needs " + need;
        return false;
    };
    if (option == "--link")
        options.linkPath = std::string(value);
    else if (option == "--trace")
        options.tracePath = std::string(value);
    else if (option == "--speed")
        return ParsePositive(value, MaxSpeed, options.speed) || fail("a number greater than 0, " + AtMost(MaxSpeed));
    else if (option == "--seed") {
        // Parsed into a local of exactly 32 bits, so that 4294967296 and -1 are refused instead of
        // wrapping round, and options.seed is assigned only once the number is known to be good.
        std::uint32_t seed = 0;
        if (!ParseNumber(value, seed))
            return fail("a whole number from 0 to 4294967295");
        options.seed = seed;
    } else if (option == "--drop")
        return ParseShare(value, options.faults.dropShare) || fail("a share from 0 to 1");
    else if (option == "--garbage")
        return ParseShare(value, options.faults.garbageShare) || fail("a share from 0 to 1");
    else if (option == "--late")
        return ParseShare(value, options.faults.lateShare) || fail("a share from 0 to 1");
    else if (option == "--stream")
        return ParsePositive(value, MaxStreamSeconds, options.faults.streamSeconds) ||
               fail("seconds greater than 0, " + AtMost(MaxStreamSeconds));
    else
        return ParseAway(value, options.faults) ||
               fail("SECONDS or SECONDS:EVERY, both greater than 0 and " + AtMost(MaxAwaySeconds) +
                    ", and EVERY greater than SECONDS");
    return true;
}

} // namespace

std::optional<SimOptions> ParseSimOptions(int argc, const char* const argv[], std::string& error)
{
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // --help does not end the walk: a wrong option after it still makes the whole call fail.
        if (option == "--help" || option == "--paced") {
            (option == "--help" ? options.help : options.paced) = true;
            continue;
        }
        if (std::find(std::begin(OptionsWithValue), std::end(OptionsWithValue), option) ==
            std::end(OptionsWithValue)) {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
        // Checked before TakeValue is called, since the argument after the last one is not a
        // value: argv[argc] is a null pointer, from which no string_view may be built.
        if (i + 1 == argc) {
            error = std::string(option) + " needs a value";
            return std::nullopt;
        }
        // The increment consumes the value, so the loop does not look at it as an option. A value
        // that itself begins with dashes is taken as it stands: "--link --paced" sets the path to
        // "--paced" and leaves pacing off.
        if (!TakeValue(option, argv[++i], options, error))
            return std::nullopt;
    }
    const LineFaults& faults = options.faults;
    // Each share has passed its own check by now, but 0.5, 0.4 and 0.3 together make 1.2.
    // FaultyLine::reply compares one draw below 1 with the running sums, so late replies would
    // then get only the 0.1 left over, and no reply would go through unchanged.
    if (faults.dropShare + faults.garbageShare + faults.lateShare > 1) {
        error = "the shares of --drop, --garbage and --late add up to more than 1";
        return std::nullopt;
    }
    return options;
}
