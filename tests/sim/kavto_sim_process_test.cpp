#include "AwaitCondition.h"
#include "DeviceProtocol.h"
#include "FaultyLine.h"
#include "LinkTimings.h"
#include "PacedLine.h"
#include "SimLog.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The simulator's terminal opened with plain POSIX calls, as a serial port.
class Port {
public:
    explicit Port(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY))
    {
        if (fd_ < 0)
            throw std::runtime_error("cannot open " + path);
        termios settings{};
        tcgetattr(fd_, &settings);
        cfmakeraw(&settings);
        tcsetattr(fd_, TCSANOW, &settings);
    }
    ~Port() { close(fd_); }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    void send(std::initializer_list<int> bytes)
    {
        for (const int value : bytes) {
            const auto byte = static_cast<unsigned char>(value);
            ASSERT_EQ(write(fd_, &byte, 1), 1);
        }
    }

    int fd() const { return fd_; }

    // How many bytes wait unread.
    int waiting() const
    {
        int count = 0;
        return ioctl(fd_, FIONREAD, &count) == 0 ? count : -1;
    }

    // The next byte, or -1 when none comes within the time.
    int readByte(int timeoutMs)
    {
        pollfd pfd{fd_, POLLIN, 0};
        unsigned char byte = 0;
        if (poll(&pfd, 1, timeoutMs) == 1 && read(fd_, &byte, 1) == 1)
            return byte;
        return -1;
    }

private:
    int fd_;
};

bool exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string readLink(const std::string& path)
{
    char buffer[4096];
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

TEST(KavtoSim, AnswersOverItsTerminalAcrossReopens)
{
    SimProcess sim({"--seed", "3"});
    for (int session = 0; session < 2; ++session) {
        Port port(sim.devicePath());
        port.send({cmdPing});
        EXPECT_EQ(port.readByte(1000), 32);
        port.send({22});
        const int temperature = port.readByte(1000);
        EXPECT_GE(temperature, 100);
        EXPECT_LE(temperature, 135);
        port.send({cmdSetData, 77});
        EXPECT_NE(port.readByte(1000), -1);
        port.send({cmdStoreData, 9});
        EXPECT_NE(port.readByte(1000), -1);
        port.send({cmdReadCell, 9});
        EXPECT_EQ(port.readByte(1000), 77);
        // Bytes keep their order: a reply to either command would come before the cell's.
        port.send({cmdLedOn, cmdBeep, cmdReadCell, 9});
        EXPECT_EQ(port.readByte(1000), 77);
    }
}

// What a serial port is after its last close: a program that ended without
// taking off its exclusive mark, or without reading a reply, leaves nothing
// behind for the next one.
TEST(KavtoSim, ReleasesThePortAfterItsLastClose)
{
    SimLog log;
    std::optional<SimProcess> sim;
    log.startInto(sim);
    {
        Port port(sim->devicePath());
        ioctl(port.fd(), TIOCEXCL);
        port.send({cmdPing});
        ASSERT_TRUE(AwaitCondition([&port] { return port.waiting() > 0; })) << "the reply waits unread";
    }
    ASSERT_TRUE(log.awaitLine("kavto-sim: port closed"));
    Port port(sim->devicePath());
    int exclusive = -1;
    ASSERT_EQ(ioctl(port.fd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    // The old reply would come before the temperature's, which is never 32.
    port.send({22});
    const int temperature = port.readByte(1000);
    EXPECT_GE(temperature, 100);
    EXPECT_LE(temperature, 135);
    port.send({cmdPing});
    EXPECT_EQ(port.readByte(1000), 32);
}

TEST(KavtoSim, PlacesItsLinkAndRemovesItOnTermination)
{
    QTemporaryDir dir;
    const std::string link = dir.filePath("kavto").toStdString();
    ASSERT_EQ(symlink("/dev/pts/no-such-terminal", link.c_str()), 0); // left by a killed simulator
    SimProcess sim({"--link", link});
    EXPECT_EQ(readLink(link), sim.devicePath());
    {
        Port port(link);
        port.send({cmdPing});
        EXPECT_EQ(port.readByte(1000), 32);
    }
    sim.stop();
    EXPECT_FALSE(exists(link));
}

// A stop signal ends every way of serving with status 0: the simulator closes
// down as a program should, and a sanitizer's report at its exit would show here.
TEST(KavtoSim, EndsCleanlyOnTermination)
{
    QTemporaryDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--link", dir.filePath("kavto").toStdString()},
        {"--trace", dir.filePath("trace.txt").toStdString()},
        {"--paced", "--speed", "30"},
    };
    for (const auto& args : cases) {
        SimProcess sim(args);
        {
            Port port(sim.devicePath());
            port.send({cmdPing});
            EXPECT_EQ(port.readByte(1000), 32);
        }
        EXPECT_TRUE(sim.stop()) << (args.empty() ? "no options" : args.front());
    }
}

TEST(KavtoSim, RefusesToReplaceAFileWithItsLink)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("ttyUSB0").toStdString();
    std::ofstream(path) << "keep me\n";
    EXPECT_THROW(SimProcess({"--link", path}), std::runtime_error);
    std::ifstream file(path);
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "keep me");
}

TEST(KavtoSim, TracesEveryByteWithItsTime)
{
    QTemporaryDir dir;
    const std::string tracePath = dir.filePath("trace.txt").toStdString();
    SimProcess sim({"--trace", tracePath});
    Port port(sim.devicePath());
    port.send({cmdPing});
    ASSERT_EQ(port.readByte(1000), 32);
    port.send({cmdLedOn});
    port.send({21});
    ASSERT_NE(port.readByte(1000), -1);

    std::ifstream trace(tracePath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(trace, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    const std::regex shape(R"(\d+\.\d{3} [<>] \d{1,3})");
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, shape)) << line;
    EXPECT_EQ(lines[0].substr(lines[0].find(' ')), " < 1");
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " > 32");
    EXPECT_EQ(lines[2].substr(lines[2].find(' ')), " < 12");
    EXPECT_EQ(lines[3].substr(lines[3].find(' ')), " < 21");
    EXPECT_EQ(lines[4].substr(lines[4].find(' '), 3), " > ");
}

TEST(KavtoSim, PacedLineTakesAByteTimeEachWay)
{
    QTemporaryDir dir;
    const std::string tracePath = dir.filePath("trace.txt").toStdString();
    SimProcess sim({"--paced", "--trace", tracePath});
    Port port(sim.devicePath());
    const auto start = std::chrono::steady_clock::now();
    port.send({cmdPing});
    ASSERT_EQ(port.readByte(1000), 32);
    // The request's 11 bits, then the reply's.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2 * Kavto9600ByteTime);

    port.send({cmdSetData, 7}); // back to back: the second byte waits for the first
    ASSERT_NE(port.readByte(1000), -1);
    std::ifstream trace(tracePath);
    std::vector<double> received;
    for (std::string line; std::getline(trace, line);)
        if (line.find(" < ") != std::string::npos)
            received.push_back(std::stod(line));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_GE(received[2] - received[1], 0.0009); // the trace keeps milliseconds
}

TEST(KavtoSim, SpeedShortensAStoredMeasurement)
{
    constexpr int speed = 120;
    SimProcess sim({"--speed", std::to_string(speed)});
    Port port(sim.devicePath());
    // Readings one second apart: a minute's measurement that takes half a second.
    for (const auto& [cell, value] : {std::pair{ChannelCell, 22}, std::pair{IntervalHighCell, 0},
                                      std::pair{IntervalLowCell, DeviceTicksPerSecond}}) {
        port.send({cmdSetData, value});
        ASSERT_NE(port.readByte(1000), -1);
        port.send({cmdStoreData, cell});
        ASSERT_NE(port.readByte(1000), -1);
    }
    constexpr double expectedSeconds = double(LoggerIntervals) / speed;
    constexpr double atLeast = 0.75 * expectedSeconds;
    const auto start = std::chrono::steady_clock::now();
    port.send({cmdStartLogging});
    EXPECT_EQ(port.readByte(int(atLeast * 1000)), -1);
    EXPECT_NE(port.readByte(5000), -1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, atLeast);
    EXPECT_LT(seconds, 1.75 * expectedSeconds);
    port.send({cmdReadCell, 63});
    const int lastReading = port.readByte(1000);
    EXPECT_GE(lastReading, 100);
    EXPECT_LE(lastReading, 135);
}

// The fault options reach the served line: the request is heard, and the
// reply is left out or comes only after the link's read limit. A late reply
// comes at most kLateMax after its request; the second read waits that long
// past the read limit.
TEST(KavtoSim, FaultOptionsActOnTheServedLine)
{
    struct Case {
        std::vector<std::string> args;
        int withinReadLimit;
        int byTheLatestLateReply;
    };
    const Case cases[] = {{{"--drop", "1"}, -1, -1}, {{"--late", "1"}, -1, 32}, {{"--drop", "0"}, 32, -1}};
    const auto lateMaxMs = std::chrono::duration_cast<std::chrono::milliseconds>(FaultyLine::kLateMax).count();
    for (const Case& c : cases) {
        SimProcess sim(c.args);
        Port port(sim.devicePath());
        port.send({cmdPing});
        EXPECT_EQ(port.readByte(ReadLimitMs), c.withinReadLimit) << c.args.front();
        EXPECT_EQ(port.readByte(int(lateMaxMs)), c.byTheLatestLateReply) << c.args.front();
    }
}

} // namespace
