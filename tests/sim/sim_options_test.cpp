/*
 * Checks how the simulator's command line is read: which values are taken, which are refused and
 * what the error then says. Each test hands its arguments to one helper, which calls the parser
 * and passes back either the options or nothing, with the reason in the error string. The refusal
 * tests also look into that string, because a user must learn from it which option was wrong and,
 * for numbers that are too large, what the bound is.
 */
#include "SimOptions.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

std::optional<SimOptions> Parse(std::vector<const char*> args, std::string& error)
{
    // The parser gets arguments as main does, with the program's name first. No null pointer ends
    // this list, so the count alone tells where it stops.
    args.insert(args.begin(), "kavto-sim");
    return ParseSimOptions(static_cast<int>(args.size()), args.data(), error);
}

struct FaultCase {
    std::vector<const char*> args;
    LineFaults faults;
};

TEST(SimOptions, FaultOptionsGiveTheirFaults)
{
    // Fields not named in a case keep their defaults, so each case also checks that an option
    // leaves the other faults alone; the last does so for the seed and the speed.
    const FaultCase cases[] = {
        {{}, {}},
        {{"--drop", "0.25"}, {.dropShare = 0.25}},
        {{"--garbage", "1"}, {.garbageShare = 1}},
        {{"--late", "0"}, {}},
        {{"--drop", "0.5", "--late", "0.5"}, {.dropShare = 0.5, .lateShare = 0.5}},
        {{"--stream", "2.5"}, {.streamSeconds = 2.5}},
        {{"--away", "3"}, {.awaySeconds = 3}},
        {{"--away", "1.5:10"}, {.awaySeconds = 1.5, .awayEverySeconds = 10}},
        {{"--seed", "9", "--drop", "0.1", "--speed", "4"}, {.dropShare = 0.1}},
    };
    for (const FaultCase& c : cases) {
        std::string error;
        const auto options = Parse(c.args, error);
        // Must end the test on a refusal, as the lines below reach into the options.
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->faults.dropShare, c.faults.dropShare);
        EXPECT_EQ(options->faults.garbageShare, c.faults.garbageShare);
        EXPECT_EQ(options->faults.lateShare, c.faults.lateShare);
        EXPECT_EQ(options->faults.streamSeconds, c.faults.streamSeconds);
        EXPECT_EQ(options->faults.awaySeconds, c.faults.awaySeconds);
        EXPECT_EQ(options->faults.awayEverySeconds, c.faults.awayEverySeconds);
    }
}

TEST(SimOptions, WrongValuesAreRefusedWithTheOptionNamed)
{
    // Besides malformed numbers these are values just past a rule: an away time must be shorter
    // than its repeat, so 2:2 fails, and the seed 4294967296 is one more than 32 bits hold.
    const std::vector<std::vector<const char*>> cases = {
        {"--drop", "1.5"},   {"--drop", "-0.1"},  {"--garbage", "half"}, {"--late", "0.3x"},
        {"--stream", "0"},   {"--stream", "-1"},  {"--away", "2:2"},     {"--away", "2:1"},
        {"--away", ":5"},    {"--away", "3:"},    {"--drop"},            {"--speed", "0"},
        {"--drop", "nan"},   {"--late", "inf"},   {"--garbage", "-nan"}, {"--seed", "4294967296"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args.front();
        EXPECT_NE(error.find(args.front()), std::string::npos) << error;
    }
}

// The device's clock, a stream's queued bytes and the away times hold only
// finite numbers up to a bound; from_chars alone reads "inf" and "nan" too.
TEST(SimOptions, NumbersBeyondWhatTheirUseHoldsAreRefusedWithTheBound)
{
    struct Bounded {
        // A string and not a pointer, so that the comparison with --away below compares text.
        std::string option;
        const char* justAbove;
        const char* bound;
    };
    const Bounded options[] = {
        {"--speed", "1000000.5", "at most 1000000"},
        {"--stream", "3600.001", "at most 3600"},
        {"--away", "86400.5", "at most 86400"},
    };
    // 1e12 is an ordinary number above all three bounds, while 1e400 is too large for a double;
    // both must be refused with the same bound.
    const char* const wrongEverywhere[] = {"inf", "-inf", "nan", "infinity", "1e12", "1.7e308", "1e400"};
    for (const Bounded& bounded : options) {
        std::vector<std::string> values(std::begin(wrongEverywhere), std::end(wrongEverywhere));
        values.push_back(bounded.justAbove);
        // This option takes a second number with the same bound. The valid 1 before the colon
        // leaves only the second to be refused.
        if (bounded.option == "--away") {
            for (const char* every : {"inf", "nan", "1e12", "86400.5"})
                values.push_back(std::string("1:") + every);
        }
        for (const std::string& value : values) {
            std::string error;
            EXPECT_FALSE(Parse({bounded.option.c_str(), value.c_str()}, error)) << bounded.option << " " << value;
            EXPECT_NE(error.find(bounded.option), std::string::npos) << error;
            EXPECT_NE(error.find(bounded.bound), std::string::npos) << error;
        }
    }
}

TEST(SimOptions, TheBoundsThemselvesAreTaken)
{
    std::string error;
    const auto options =
        Parse({"--speed", "1000000", "--stream", "3600", "--away", "86399.5:86400", "--drop", "1"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->speed, 1'000'000);
    EXPECT_EQ(options->faults.streamSeconds, 3600);
    EXPECT_EQ(options->faults.awaySeconds, 86'399.5);
    EXPECT_EQ(options->faults.awayEverySeconds, 86'400);
    EXPECT_EQ(options->faults.dropShare, 1);
}

TEST(SimOptions, SharesThatAddUpToMoreThanOneAreRefused)
{
    std::string error;
    // Each share is allowed by itself, but together they make 1.1. A sum of exactly 1 is taken, as
    // 0.5 and 0.5 above show.
    EXPECT_FALSE(Parse({"--drop", "0.5", "--garbage", "0.3", "--late", "0.3"}, error));
    EXPECT_NE(error.find("add up"), std::string::npos) << error;
}

TEST(SimOptions, AnUnknownOptionIsNamed)
{
    std::string error;
    // The name begins like --stream, so this also checks that options are matched whole.
    EXPECT_FALSE(Parse({"--stream-every", "60"}, error));
    EXPECT_EQ(error, "unknown option --stream-every");
}

TEST(SimOptions, HelpShowsEveryOption)
{
    std::string error;
    const auto options = Parse({"--help"}, error);
    // Asking for help counts as success: options come back with the flag set, not an error.
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
    const std::string usage = SimUsage;
    for (const char* option : {"--link PATH", "--speed N", "--trace FILE", "--seed N", "--paced", "--drop SHARE",
                               "--garbage SHARE", "--late SHARE", "--stream SECONDS", "--away SECONDS[:EVERY]",
                               "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
