#include "SimOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<SimOptions> Parse(std::vector<const char*> args, std::string& error)
{
    args.insert(args.begin(), "kavto-sim");
    return ParseSimOptions(static_cast<int>(args.size()), args.data(), error);
}

struct FaultCase {
    std::vector<const char*> args;
    LineFaults faults;
};

TEST(SimOptions, FaultOptionsGiveTheirFaults)
{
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
    const std::vector<std::vector<const char*>> cases = {
        {"--drop", "1.5"},   {"--drop", "-0.1"},  {"--garbage", "half"}, {"--late", "0.3x"},
        {"--stream", "0"},   {"--stream", "-1"},  {"--away", "2:2"},     {"--away", "2:1"},
        {"--away", ":5"},    {"--away", "3:"},    {"--drop"},            {"--speed", "0"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args.front();
        EXPECT_NE(error.find(args.front()), std::string::npos) << error;
    }
}

TEST(SimOptions, SharesThatAddUpToMoreThanOneAreRefused)
{
    std::string error;
    EXPECT_FALSE(Parse({"--drop", "0.5", "--garbage", "0.3", "--late", "0.3"}, error));
    EXPECT_NE(error.find("add up"), std::string::npos) << error;
}

TEST(SimOptions, AnUnknownOptionIsNamed)
{
    std::string error;
    EXPECT_FALSE(Parse({"--stream-every", "60"}, error));
    EXPECT_EQ(error, "unknown option --stream-every");
}

TEST(SimOptions, HelpShowsEveryOption)
{
    std::string error;
    const auto options = Parse({"--help"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
    const std::string usage = SimUsage;
    for (const char* option : {"--link PATH", "--speed N", "--trace FILE", "--seed N", "--paced", "--drop SHARE",
                               "--garbage SHARE", "--late SHARE", "--stream SECONDS", "--away SECONDS[:EVERY]",
                               "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
