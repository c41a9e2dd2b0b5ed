/*
 * Checks how serial line settings are put into a termios structure and recognised in one, without
 * opening a port. LineTermios takes the present state of a terminal and the wanted settings and
 * returns the new state, or nothing if the settings cannot be expressed. HasLineSettings goes the
 * other way: it compares what a driver reports with what was asked. The cases start from the same
 * cooked terminal, so a setting that was left out shows up as that terminal's value.
 */
#include "KavtoLine.h"
#include "LineTermios.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A terminal as it comes up: cooked, echoing, with flow control switched on.
termios CookedTerminal()
{
    // The values are chosen against the raw line the first test asks for: 7 bits with parity, flow
    // control, echo and another speed. A flag that LineTermios forgot to change would therefore be
    // seen.
    termios options{};
    options.c_iflag = ICRNL | IXON | IXOFF | INPCK | ISTRIP;
    options.c_oflag = OPOST | ONLCR;
    options.c_cflag = CS7 | PARENB | HUPCL | CRTSCTS;
    options.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    options.c_cc[VMIN] = 1;
    options.c_cc[VTIME] = 5;
    cfsetispeed(&options, B38400);
    cfsetospeed(&options, B38400);
    return options;
}

// Masks character size, stop bits and parity together, so a comparison also notices a flag that
// should have been cleared.
constexpr tcflag_t kLineFlags = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR;

TEST(LineTermios, MakesTheKavtoLineRawWithoutFlowControl)
{
    const auto options = LineTermios(CookedTerminal(), {9600, Parity::None, 8, StopBits::Two});
    ASSERT_TRUE(options);
    EXPECT_EQ(cfgetispeed(&*options), B9600);
    EXPECT_EQ(cfgetospeed(&*options), B9600);
    EXPECT_EQ(options->c_cflag & kLineFlags, tcflag_t{CS8 | CSTOPB});
    // CREAD enables the receiver and CLOCAL ignores the modem lines. CRTSCTS is in the mask to
    // show that it has been cleared.
    EXPECT_EQ(options->c_cflag & (CREAD | CLOCAL | CRTSCTS), tcflag_t{CREAD | CLOCAL});
    EXPECT_EQ(options->c_cflag & HUPCL, tcflag_t{HUPCL}) << "the lines still drop when the port closes";
    EXPECT_FALSE(options->c_iflag & (ICRNL | IXON | IXOFF | IXANY | INPCK | ISTRIP));
    EXPECT_FALSE(options->c_oflag & OPOST);
    EXPECT_FALSE(options->c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    // With VMIN and VTIME both 0 a read returns at once with what has arrived, even if that is
    // nothing.
    EXPECT_EQ(options->c_cc[VMIN], 0);
    EXPECT_EQ(options->c_cc[VTIME], 0);
}

struct LineCase {
    const char* name;
    LineSettings settings;
    std::optional<tcflag_t> lineFlags; // nothing: refused
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineTermiosSettings : public testing::TestWithParam<LineCase> {};

TEST_P(LineTermiosSettings, SetTheLineOrAreRefused)
{
    const auto options = LineTermios(CookedTerminal(), GetParam().settings);
    // Once this holds, a present result means that lineFlags is present too, so both may be
    // dereferenced below.
    ASSERT_EQ(options.has_value(), GetParam().lineFlags.has_value());
    if (options) {
        EXPECT_EQ(options->c_cflag & kLineFlags, *GetParam().lineFlags);
    }
}

// Empty fields keep the cooked terminal's value, so no settings at all give CS7 | PARENB. Mark and
// space parity both need CMSPAR and differ in PARODD. CSTOPB stands for 1.5 stop bits with five
// data bits and for 2 with more, hence the two refusals: 1.5 with the terminal's 7 bits, and 2
// with five. The rate 9601 has no speed constant.
INSTANTIATE_TEST_SUITE_P(
    Table, LineTermiosSettings,
    testing::Values(
        LineCase{"NoParity", {{}, Parity::None, 8, StopBits::One}, CS8},
        LineCase{"EvenParity", {{}, Parity::Even, 8, StopBits::One}, CS8 | PARENB},
        LineCase{"OddParity", {{}, Parity::Odd, 7, StopBits::Two}, CS7 | CSTOPB | PARENB | PARODD},
        LineCase{"MarkParity", {{}, Parity::Mark, 8, {}}, CS8 | PARENB | PARODD | CMSPAR},
        LineCase{"SpaceParity", {{}, Parity::Space, 6, {}}, CS6 | PARENB | CMSPAR},
        LineCase{"LeftOutSettingsStay", {}, CS7 | PARENB},
        LineCase{"FiveBitsOneAndAHalf", {{}, {}, 5, StopBits::OnePointFive}, CS5 | CSTOPB | PARENB},
        LineCase{"OneAndAHalfNeedsFiveBits", {{}, {}, {}, StopBits::OnePointFive}, std::nullopt},
        LineCase{"TwoStopsNeedMoreThanFiveBits", {{}, {}, 5, StopBits::Two}, std::nullopt},
        LineCase{"UnknownRate", {9601, {}, {}, {}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineTermios, SetsEveryUsualRate)
{
    // Only the first element names its type, and the others are converted to it.
    for (const auto& [baud, speed] : {std::pair{110u, B110}, {300u, B300}, {1200u, B1200}, {9600u, B9600},
                                      {19200u, B19200}, {57600u, B57600}, {115200u, B115200}, {921600u, B921600}}) {
        const auto options = LineTermios(CookedTerminal(), {baud, {}, {}, {}});
        ASSERT_TRUE(options) << baud;
        EXPECT_EQ(cfgetospeed(&*options), speed) << baud;
    }
}

// A simulated round trip: the settings asked for, and a change to the resulting termios that
// stands for a driver's answer. A plain function pointer suffices because the lambdas capture
// nothing.
struct TermiosTakenCase {
    const char* name;
    LineSettings asked;
    void (*driver)(termios&); // what the driver made of the asked settings
    bool taken;
};

void PrintTo(const TermiosTakenCase& c, std::ostream* out) { *out << c.name; }

class LineTaken : public testing::TestWithParam<TermiosTakenCase> {};

TEST_P(LineTaken, OnlyWhenEveryAskedSettingCameThrough)
{
    const auto asked = LineTermios(CookedTerminal(), GetParam().asked);
    ASSERT_TRUE(asked);
    // The copy starts as a perfect answer, so a rejection can only come from what the driver
    // function changes.
    termios got = *asked;
    GetParam().driver(got);
    EXPECT_EQ(HasLineSettings(got, GetParam().asked), GetParam().taken);
}

// The rows that expect false each spoil a single property. Input and output speed are spoiled
// separately, because checking one would miss the other. The last two rows expect true: flow
// control and echo are no line settings, and with only a rate asked, size, stop bits and parity
// may be anything.
INSTANTIATE_TEST_SUITE_P(
    Table, LineTaken,
    testing::Values(
        TermiosTakenCase{"Whole", kKavtoLine, [](termios&) {}, true},
        TermiosTakenCase{"InputSpeedLeft", kKavtoLine, [](termios& t) { cfsetispeed(&t, B38400); }, false},
        TermiosTakenCase{"OutputSpeedLeft", kKavtoLine, [](termios& t) { cfsetospeed(&t, B38400); }, false},
        TermiosTakenCase{"CharacterSizeLeft", kKavtoLine, [](termios& t) { t.c_cflag = (t.c_cflag & ~CSIZE) | CS7; }, false},
        TermiosTakenCase{"ParityLeft", kKavtoLine, [](termios& t) { t.c_cflag |= PARENB; }, false},
        TermiosTakenCase{"StopBitsLeft", kKavtoLine, [](termios& t) { t.c_cflag &= ~CSTOPB; }, false},
        TermiosTakenCase{"MarkParityWithoutStickyBit", {{}, Parity::Mark, 8, {}}, [](termios& t) { t.c_cflag &= ~CMSPAR; },
                  false},
        TermiosTakenCase{"OtherSettingsAreNotLookedAt", kKavtoLine,
                  [](termios& t) {
                      t.c_cflag |= CRTSCTS;
                      t.c_lflag |= ECHO;
                  },
                  true},
        TermiosTakenCase{"LeftOutSettingsAreNotLookedAt", {9600, {}, {}, {}},
                  [](termios& t) { t.c_cflag = (t.c_cflag & ~(CSIZE | CSTOPB)) | CS5 | PARENB; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
