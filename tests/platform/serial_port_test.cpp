/*
 * Tests the serial port against pseudo-terminals instead of hardware. The port opens a terminal's
 * device path, while the test plays the far end through Send, Receive and Hangup and looks at the
 * terminal's settings through portFd(). The tests go from opening and the reasons for refusing it,
 * through Configure, to transfers of single bytes, where the values returned and the time taken
 * are what count. Configure and the transfers need an open port, so the fixture for the transfers
 * does both steps before the test body runs.
 */
#include "KavtoLine.h"
#include "PseudoTerminal.h"
#include "SerialPort.h"
#include "TerminalSession.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct OpenFailureCase {
    const char* name;
    std::string path;
    std::string reason;
};

class SerialPortOpenFailure : public testing::TestWithParam<OpenFailureCase> {};

TEST_P(SerialPortOpenFailure, LeavesThePortClosedAndSaysWhy)
{
    SerialPort port;
    std::string whyNot;
    EXPECT_FALSE(port.Open(GetParam().path, whyNot));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(whyNot, GetParam().reason);
}

// The table below is built before the first test runs and names paths in this directory, so it
// must live longer than a single test. QTemporaryDir deletes it when the program ends.
const QTemporaryDir scratch;

std::string RegularFile()
{
    const std::string path = scratch.filePath("regular").toStdString();
    std::ofstream(path) << "not a port\n";
    return path;
}

INSTANTIATE_TEST_SUITE_P(Paths, SerialPortOpenFailure,
                         testing::Values(OpenFailureCase{"Missing", "/nonexistent/ttyUSB9", "No such file or directory"},
                                         OpenFailureCase{"RegularFile", RegularFile(), "not a terminal"},
                                         OpenFailureCase{"Directory", scratch.path().toStdString(), "not a terminal"},
                                         OpenFailureCase{"NullDevice", "/dev/null", "not a terminal"},
                                         // Asked whether it is a terminal, it answers with an error of its own.
                                         OpenFailureCase{"RandomDevice", "/dev/urandom", std::strerror(EINVAL)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ports belong to this one process, so a hold that only kept other processes out would fail
// here.
TEST(SerialPort, IsHeldByOneOpenerAtATime)
{
    PseudoTerminal terminal;
    SerialPort first;
    SerialPort second;
    std::string whyNot;
    ASSERT_TRUE(first.Open(terminal.devicePath(), whyNot)) << whyNot;
    EXPECT_FALSE(second.Open(terminal.devicePath(), whyNot));
    EXPECT_EQ(whyNot, "in use by another program");

    // Closing releases the port completely, also its exclusive mark, while
    // the device side keeps the terminal alive.
    first.Close();
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.Open(terminal.devicePath(), whyNot)) << whyNot;
}

TEST(SerialPort, LeavesARunningProgramsTerminalAsItWas)
{
    PseudoTerminal terminal; // cooked, as a shell has it
    termios before{};
    // Settings belong to the terminal, not to a descriptor, so portFd() shows any change the port
    // makes through a descriptor of its own.
    ASSERT_EQ(tcgetattr(terminal.portFd(), &before), 0);
    TerminalSession shell(terminal.devicePath());

    SerialPort port;
    std::string whyNot;
    EXPECT_FALSE(port.Open(terminal.devicePath(), whyNot));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(whyNot, "the terminal of a running program (a terminal window or login), not a device");

    termios after{};
    ASSERT_EQ(tcgetattr(terminal.portFd(), &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    // An exclusive mark left on the terminal would fail this open with EBUSY, unless the test runs
    // with privileges. O_NOCTTY keeps the terminal from becoming the test's own controlling
    // terminal.
    const int other = open(terminal.devicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // This lock goes through a separate open, so it conflicts with one left by the port even
    // inside the same process. LOCK_NB makes that an error instead of a wait.
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0) << "no lock left behind";
    close(other);

    // Once its program has ended it is a free terminal again.
    shell.End();
    EXPECT_TRUE(port.Open(terminal.devicePath(), whyNot)) << whyNot;
}

TEST(SerialPort, TellsTheDeviceNumberWhileOpen)
{
    PseudoTerminal terminal;
    struct stat device{};
    ASSERT_EQ(stat(terminal.devicePath().c_str(), &device), 0);
    SerialPort port;
    EXPECT_EQ(port.DeviceNumber(), std::nullopt);

    std::string whyNot;
    ASSERT_TRUE(port.Open(terminal.devicePath(), whyNot)) << whyNot;
    EXPECT_EQ(port.DeviceNumber(), device.st_rdev);

    port.Close();
    EXPECT_EQ(port.DeviceNumber(), std::nullopt);
}

// The device looked at before the open is the one that must open: a terminal
// swapped in at the path meanwhile is let go untouched.
TEST(SerialPort, OpensOnlyTheDeviceLookedAt)
{
    PseudoTerminal lookedAt;
    PseudoTerminal swappedIn;
    struct stat device{};
    ASSERT_EQ(stat(lookedAt.devicePath().c_str(), &device), 0);

    SerialPort port;
    std::string whyNot;
    // The number of one terminal with the path of the other has the effect of a swap between look
    // and open, without a race to win.
    EXPECT_FALSE(port.Open(swappedIn.devicePath(), whyNot, device.st_rdev));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Refusal(), TPortRefusal::Other);
    EXPECT_EQ(whyNot, "another device took its place while it was opened");
    const int other = open(swappedIn.devicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0) << "not marked exclusive";
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0) << "not locked";
    close(other);

    EXPECT_TRUE(port.Open(lookedAt.devicePath(), whyNot, device.st_rdev)) << whyNot;
}

TEST(SerialPort, ConfiguresARawLineWithoutFlowControl)
{
    PseudoTerminal terminal; // starts in the terminal's cooked default
    SerialPort port;
    std::string whyNot;
    ASSERT_TRUE(port.Open(terminal.devicePath(), whyNot)) << whyNot;
    ASSERT_TRUE(port.Configure(kKavtoLine));

    termios options{};
    ASSERT_EQ(tcgetattr(terminal.portFd(), &options), 0);
    EXPECT_EQ(cfgetispeed(&options), B9600);
    EXPECT_EQ(cfgetospeed(&options), B9600);
    EXPECT_EQ(options.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_TRUE(options.c_cflag & CSTOPB);
    EXPECT_FALSE(options.c_cflag & (PARENB | CRTSCTS));
    EXPECT_TRUE(options.c_cflag & CREAD);
    EXPECT_TRUE(options.c_cflag & CLOCAL);
    EXPECT_FALSE(options.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    // Left on, IXON would take bytes 17 and 19 as flow control, ICRNL would turn 13 into 10 and
    // ISTRIP would clear the top bit, so 200 would arrive as 72.
    EXPECT_FALSE(options.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP | INPCK));
    EXPECT_FALSE(options.c_oflag & OPOST);
}

TEST(SerialPort, RefusesSettingsTheLineCannotHave)
{
    PseudoTerminal terminal;
    SerialPort port;
    std::string whyNot;
    ASSERT_TRUE(port.Open(terminal.devicePath(), whyNot)) << whyNot;
    ASSERT_TRUE(port.Configure(kKavtoLine));
    // Parity, data bits and stop bits are those of kKavtoLine, so the rate alone is at fault:
    // termios has no constant for 9601. The refusal must keep both the open port and the former
    // rate.
    EXPECT_FALSE(port.Configure({9601, Parity::None, 8, StopBits::Two}));
    EXPECT_TRUE(port.IsOpen());

    termios options{};
    ASSERT_EQ(tcgetattr(terminal.portFd(), &options), 0);
    EXPECT_EQ(cfgetospeed(&options), B9600);
}

struct PortTakenCase {
    const char* name;
    LineSettings settings;
    bool taken;
};

void PrintTo(const PortTakenCase& c, std::ostream* out) { *out << c.name; }

class SerialPortTakenSettings : public testing::TestWithParam<PortTakenCase> {};

// A pseudo-terminal keeps characters 8 bits long without parity whatever it
// is asked, and still reports success: a driver taking part of a change.
TEST_P(SerialPortTakenSettings, AreCheckedOnTheTerminal)
{
    PseudoTerminal terminal;
    SerialPort port;
    std::string whyNot;
    ASSERT_TRUE(port.Open(terminal.devicePath(), whyNot)) << whyNot;
    EXPECT_EQ(port.Configure(GetParam().settings), GetParam().taken);
}

// Cases with empty settings, even the one with none at all, must count as taken. The two that ask
// for seven bits or a parity bit must not, as the pseudo-terminal drops those parts.
INSTANTIATE_TEST_SUITE_P(
    Table, SerialPortTakenSettings,
    testing::Values(PortTakenCase{"KavtoLine", kKavtoLine, true},
                    PortTakenCase{"OtherRateOneStopBit", {115200, Parity::None, 8, StopBits::One}, true},
                    PortTakenCase{"RateAlone", {1200, {}, {}, {}}, true},
                    PortTakenCase{"Nothing", {}, true},
                    PortTakenCase{"SevenBitsEvenParity", {1200, Parity::Even, 7, StopBits::One}, false},
                    PortTakenCase{"MarkParity", {9600, Parity::Mark, 8, StopBits::One}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class SerialPortExchange : public testing::Test {
protected:
    // googletest builds a new fixture for each test, and a failed ASSERT in here skips the test
    // body, so no transfer runs on a port that is not ready.
    void SetUp() override
    {
        std::string whyNot;
        ASSERT_TRUE(port.Open(terminal.devicePath(), whyNot)) << whyNot;
        ASSERT_TRUE(port.Configure(kKavtoLine));
    }

    // Declared before the port and so destroyed after it: the port goes first, while its terminal
    // still exists.
    PseudoTerminal terminal;
    SerialPort port;
};

TEST_F(SerialPortExchange, CarriesEveryByteValueBothWays)
{
    std::vector<uint8_t> all(256);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i);
    for (const uint8_t byte : all)
        port.WriteByte(byte, 30ms);
    EXPECT_EQ(terminal.Receive(2s, all.size()), all);

    terminal.Send(all);
    // ASSERT ends the loop at the first wrong byte. With EXPECT a dead line would cost 256 waits
    // of 210 ms, close to 54 seconds.
    for (const uint8_t byte : all)
        ASSERT_EQ(port.ReadByte(210ms), byte); // 0 and 255 as well, none mistaken for "no byte"
}

TEST_F(SerialPortExchange, ReadReturnsAsSoonAsTheByteArrives)
{
    std::thread device([this] {
        std::this_thread::sleep_for(60ms);
        terminal.Send({42});
    });
    const auto start = Clock::now();
    EXPECT_EQ(port.ReadByte(1000ms), 42);
    const auto took = Clock::now() - start;
    // A std::thread destroyed while joinable ends the program, so no ASSERT may stand between its
    // start and this join.
    device.join();
    // The byte leaves 60 ms or more after the thread's start. The clock may start a little later
    // than the thread, hence 50.
    EXPECT_GE(took, 50ms);
    EXPECT_LT(took, 500ms);
}

TEST_F(SerialPortExchange, ReadGivesUpAfterItsLimit)
{
    const auto start = Clock::now();
    EXPECT_EQ(port.ReadByte(210ms), -1);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, 600ms);
}

TEST_F(SerialPortExchange, HungUpDeviceGivesNoBytesAndNeverBlocks)
{
    terminal.Hangup();

    const auto start = Clock::now();
    port.WriteByte(1, 30ms);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(port.ReadByte(2000ms), -1);
    // Five reads waiting out their limit would take 10 seconds, so less than one in total shows
    // that they return early.
    EXPECT_LT(Clock::now() - start, 1000ms);
    EXPECT_TRUE(port.IsOpen());
}

TEST(SerialPort, TellsWhenTheFarEndHasHungUp)
{
    struct Case {
        const char* name;
        std::function<void(SerialPort&)> transfer;
    };
    const Case cases[] = {
        {"Read", [](SerialPort& port) { port.ReadByte(210ms); }},
        {"Write", [](SerialPort& port) { port.WriteByte(1, 30ms); }},
    };
    for (const Case& c : cases) {
        PseudoTerminal terminal;
        SerialPort port;
        std::string whyNot;
        ASSERT_TRUE(port.Open(terminal.devicePath(), whyNot)) << whyNot;
        ASSERT_TRUE(port.Configure(kKavtoLine));
        c.transfer(port);
        EXPECT_FALSE(port.HungUp()) << c.name << ": a quiet line is no hang-up";

        terminal.Hangup();
        EXPECT_FALSE(port.HungUp()) << c.name << ": only a transfer finds out";
        c.transfer(port);
        EXPECT_TRUE(port.HungUp()) << c.name;
        EXPECT_TRUE(port.IsOpen()) << c.name;

        port.Close();
        EXPECT_FALSE(port.HungUp()) << c.name;
    }
}

TEST_F(SerialPortExchange, WriteGivesUpWhenTheLineCannotTakeMore)
{
    // Fill the terminal's output queue while the device reads nothing. The
    // kernel moves written bytes on to the device's side a little later, which
    // makes room again; keep filling until no room comes back.
    const int fd = terminal.portFd();
    // Non-blocking, so a full queue makes write fail with EAGAIN instead of stopping the test. The
    // flag belongs to this open of the terminal and not to the one the port made from the path.
    ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), 0);
    const std::vector<uint8_t> block(4096, 0x55);
    pollfd room{fd, POLLOUT, 0};
    // The inner loop fills the queue until write fails; poll then waits up to 100 ms for new room.
    // It returns 0 when none has come, which ends the outer loop.
    do {
        while (write(fd, block.data(), block.size()) > 0) {
        }
        ASSERT_EQ(errno, EAGAIN);
    } while (poll(&room, 1, 100) > 0);

    const auto start = Clock::now();
    port.WriteByte(1, 30ms);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 25ms);
    EXPECT_LT(took, 500ms);
}

} // namespace
