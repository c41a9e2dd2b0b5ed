// One reading request (channel code out, raw byte back) against kavto-sim over
// its pseudo-terminal, against the floor the protocol itself sets: the 2 ms
// wait after every send, timed here as WaitMs(2). Then the time from a byte's
// arrival to ComReadByte returning it, against the floor of a bare poll() and
// read() on the same kind of terminal. Prints figures; asserts nothing.

#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "comphard.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <climits>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExchanges = 3000;
constexpr int kArrivals = 500;
constexpr int kChannelLight = 21;

struct Figures {
    double median;
    double p99;
};

Figures FiguresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
}

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

template <typename Work>
Figures Timed(int rounds, Work work)
{
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        ms.push_back(MsBetween(start, Clock::now()));
    }
    return FiguresOf(std::move(ms));
}

void Print(const char* what, Figures figures, Figures floor)
{
    std::printf("%-34s median %7.3f ms (%.2fx floor)   p99 %7.3f ms (%.2fx floor)\n", what, figures.median,
                figures.median / floor.median, figures.p99, figures.p99 / floor.p99);
}

// A device on a pseudo-terminal that sends one byte a moment after the
// program has started to wait for it, and notes when it sent it.
class LateByteDevice {
public:
    LateByteDevice()
    {
        char name[PATH_MAX] = {};
        termios raw{};
        cfmakeraw(&raw);
        openpty(&device_, &port_, name, &raw, nullptr);
        path_ = name;
        thread_ = std::thread([this] { Serve(); });
    }
    ~LateByteDevice()
    {
        stop_ = true;
        Arm();
        thread_.join();
        close(device_);
        close(port_);
    }

    const std::string& path() const { return path_; }
    int portFd() const { return port_; }

    // Lets the device send its next byte about 2 ms from now.
    void Arm()
    {
        armed_ = true;
        armed_.notify_one();
    }
    Clock::time_point SentAt() const { return sentAt_.load(); }

private:
    void Serve()
    {
        while (!stop_) {
            armed_.wait(false);
            armed_ = false;
            if (stop_)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const uint8_t byte = 77;
            sentAt_ = Clock::now();
            [[maybe_unused]] const ssize_t sent = write(device_, &byte, 1);
        }
    }

    int device_ = -1;
    int port_ = -1;
    std::string path_;
    std::atomic<bool> armed_{false};
    std::atomic<bool> stop_{false};
    std::atomic<Clock::time_point> sentAt_{};
    std::thread thread_;
};

template <typename Read>
Figures ArrivalToReturn(LateByteDevice& device, Read read)
{
    std::vector<double> ms;
    for (int i = 0; i < kArrivals; ++i) {
        device.Arm();
        read();
        const auto returned = Clock::now();
        ms.push_back(MsBetween(device.SentAt(), returned));
    }
    return FiguresOf(std::move(ms));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The port names go into a settings file of this run's own.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    QProcess sim;
    sim.start(QStringLiteral(KAVTO_SIM_PATH), {});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "kavto-sim did not start\n");
        return 1;
    }
    const QString simPath = QString::fromLocal8Bit(sim.readLine()).trimmed();
    WritePrivateProfileString("Ports", "COM7", simPath, KavtoIniPath());
    if (ComOpen("COM7:9600,N,8,2") != 1 || DeviceReset() != ResetOkText) {
        std::fprintf(stderr, "no ready device on %s\n", qPrintable(simPath));
        return 1;
    }

    std::printf("Request and reply against kavto-sim, %d rounds each\n", kExchanges);
    const Figures floor = Timed(kExchanges, [] { WaitMs(2); });
    int missing = 0;
    const Figures exchange = Timed(kExchanges, [&missing] {
        ComSendByte(kChannelLight);
        missing += ComReadByte() < 0;
    });
    Print("floor: WaitMs(2)", floor, floor);
    Print("ComSendByte + ComReadByte", exchange, floor);
    std::printf("%d of %d replies missing\n\n", missing, kExchanges);
    ComClose();
    sim.terminate();
    sim.waitForFinished();

    std::printf("Byte arrival to return while waiting, %d rounds each\n", kArrivals);
    LateByteDevice device;
    const Figures bare = ArrivalToReturn(device, [&device] {
        pollfd input{device.portFd(), POLLIN, 0};
        uint8_t byte = 0;
        poll(&input, 1, 210);
        [[maybe_unused]] const ssize_t got = read(device.portFd(), &byte, 1);
    });
    WritePrivateProfileString("Ports", "COM8", QString::fromStdString(device.path()), KavtoIniPath());
    if (ComOpen("COM8:9600,N,8,2") != 1) {
        std::fprintf(stderr, "cannot open %s\n", device.path().c_str());
        return 1;
    }
    const Figures arrival = ArrivalToReturn(device, [] { ComReadByte(); });
    Print("floor: poll() + read()", bare, bare);
    Print("ComReadByte", arrival, bare);
    ComClose();
    return 0;
}
