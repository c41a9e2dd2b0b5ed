/*
 * Checks two readers of mode strings such as COM3:9600,N,8,2. ParseModeString returns the line
 * settings or nothing for malformed text, and ModePortNumber returns only the port number. They
 * judge separately: COM1 alone has a port number, yet COM3 alone gives no settings. Both are
 * driven by tables of texts with expected results.
 */
#include "ModeString.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ModeCase {
    std::string mode;
    std::optional<LineSettings> settings;
};

// These tables have no name function, so a failing case is known by this text. The quotes make an
// empty string and outer blanks visible.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << '"' << c.mode << '"'; }

class ModeStringParse : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeStringParse, GivesTheSettingsOrFails)
{
    EXPECT_EQ(ParseModeString(GetParam().mode), GetParam().settings);
}

constexpr auto N = Parity::None;
constexpr auto E = Parity::Even;
constexpr auto O = Parity::Odd;
constexpr auto M = Parity::Mark;
constexpr auto S = Parity::Space;
constexpr auto One = StopBits::One;
constexpr auto OneHalf = StopBits::OnePointFive;
constexpr auto Two = StopBits::Two;
// An empty optional means refused text, unlike a LineSettings whose fields are empty, which means
// settings that were left out.
const std::optional<LineSettings> Malformed;

// The port is optional and may be followed by a colon or a blank. Values come in the order rate,
// parity, data bits, stop bits, and later ones may be missing, or they come as keywords in any
// order. Case does not matter. The short rates 96 and 11 stand for 9600 and 110.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ModeStringParse,
    testing::Values(
        ModeCase{"COM3:9600,N,8,2", LineSettings{9600, N, 8, Two}},
        ModeCase{"com1:19200,e,7,1", LineSettings{19200, E, 7, One}},
        ModeCase{"COM2: 4800, O, 6, 1", LineSettings{4800, O, 6, One}},
        ModeCase{"COM4 2400,M,5,1.5", LineSettings{2400, M, 5, OneHalf}},
        ModeCase{"9600,S,8,1", LineSettings{9600, S, 8, One}},
        ModeCase{"COM1:96,N,8,1", LineSettings{9600, N, 8, One}},
        ModeCase{"COM1:11", LineSettings{110, {}, {}, {}}},
        ModeCase{"COM1:115200,N", LineSettings{115200, N, {}, {}}},
        ModeCase{"COM12:9600,N,8,2", LineSettings{9600, N, 8, Two}},
        ModeCase{"COM1: baud=9600 parity=N data=8 stop=2", LineSettings{9600, N, 8, Two}},
        ModeCase{"STOP=1 Parity=e", LineSettings{{}, E, {}, One}},
        ModeCase{"COM5:baud=96", LineSettings{9600, {}, {}, {}}}));

// COM39600 lacks the separator after the port. A value may be missing at the end but not in the
// middle, and plain values need commas, not blanks. Data bits outside 5 to 8, a repeated or
// unknown keyword and a rate too large for 32 bits are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ModeStringParse,
    testing::Values(ModeCase{"", Malformed}, ModeCase{"COM3", Malformed}, ModeCase{"COM3:", Malformed},
                    ModeCase{"COM39600,N,8,2", Malformed}, ModeCase{"COM3:9600,X,8,2", Malformed},
                    ModeCase{"COM3:9600,N,9,2", Malformed}, ModeCase{"COM3:9600,N,4,2", Malformed},
                    ModeCase{"COM3:9600,N,8,3", Malformed}, ModeCase{"COM3:9600,N,8,2,P", Malformed},
                    ModeCase{"COM3:9600,,8,2", Malformed}, ModeCase{"COM3:0,N,8,2", Malformed},
                    ModeCase{"COM3:-9600,N,8,2", Malformed}, ModeCase{"COM3:9600.5,N,8,2", Malformed},
                    ModeCase{"COM3:99999999999,N,8,2", Malformed}, ModeCase{"COM3:fast", Malformed},
                    ModeCase{"COM3:9600 N 8 2", Malformed}, ModeCase{"COM3:baud=9600 baud=4800", Malformed},
                    ModeCase{"COM3:baud=9600 dtr=on", Malformed}, ModeCase{"COM3:baud=", Malformed},
                    ModeCase{"COM3:parity", Malformed}, ModeCase{"LPT1:9600,N,8,2", Malformed}));

struct PortCase {
    std::string mode;
    std::optional<int> number;
};

void PrintTo(const PortCase& c, std::ostream* out) { *out << '"' << c.mode << '"'; }

class ModeStringPort : public testing::TestWithParam<PortCase> {};

TEST_P(ModeStringPort, IsTheNumberAfterCom)
{
    EXPECT_EQ(ModePortNumber(GetParam().mode), GetParam().number);
}

// Port numbers start at 1, so COM0 gives nothing, and neither does a number too large for an int.
INSTANTIATE_TEST_SUITE_P(Table, ModeStringPort,
                         testing::Values(PortCase{"COM3:9600,N,8,2", 3}, PortCase{"com5:9600,N,8,2", 5},
                                         PortCase{"COM12:9600,N,8,2", 12}, PortCase{"COM1", 1},
                                         PortCase{"COM0:9600,N,8,2", std::nullopt},
                                         PortCase{"COM:9600,N,8,2", std::nullopt},
                                         PortCase{"COM99999999999:9600", std::nullopt},
                                         PortCase{"9600,N,8,2", std::nullopt}, PortCase{"", std::nullopt},
                                         PortCase{"LPT1:", std::nullopt}));

} // namespace
