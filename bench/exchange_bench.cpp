// One reading request (channel code out, raw byte back) against kavto-sim over
// its pseudo-terminal, against the floor the protocol itself sets: the 2 ms
// wait after every send, timed here as WaitMs(2). The same exchange on a bare
// descriptor shows what the terminal and the simulator add by themselves. Then the time from a byte's
// arrival to ComReadByte returning it, against the floor of a bare poll() and
// read() on the same kind of terminal. Prints figures; asserts nothing.

#include "MsClock.h"
#include "PrivateEnvironment.h"
#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "SimProcess.h"
#include "comphard.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExchanges = 3000;
constexpr int kArrivals = 500;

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

// Times pieces of work in turn, round after round, so that all meet the
// same machine load.
std::vector<Figures> TimedInTurn(int rounds, const std::vector<std::function<void()>>& works)
{
    std::vector<std::vector<double>> ms(works.size());
    for (int i = 0; i < rounds; ++i) {
        for (size_t w = 0; w < works.size(); ++w) {
            const auto start = Clock::now();
            works[w]();
            ms[w].push_back(MsBetween(start, Clock::now()));
        }
    }
    std::vector<Figures> figures;
    for (auto& times : ms)
        figures.push_back(FiguresOf(std::move(times)));
    return figures;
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

// Time from the device's write to the return of the read that waited for
// it, for two kinds of read in alternating rounds.
template <typename FloorRead, typename Read>
std::pair<Figures, Figures> ArrivalToReturnInTurn(LateByteDevice& device, FloorRead floorRead, Read read)
{
    std::vector<double> floorMs;
    std::vector<double> readMs;
    for (int i = 0; i < kArrivals; ++i) {
        device.Arm();
        floorRead();
        floorMs.push_back(MsBetween(device.SentAt(), Clock::now()));
        device.Arm();
        read();
        readMs.push_back(MsBetween(device.SentAt(), Clock::now()));
    }
    return {FiguresOf(std::move(floorMs)), FiguresOf(std::move(readMs))};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The port names go into a settings file of this run's own.
    QTemporaryDir configHome;
    UsePrivateEnvironment(configHome);

    SimProcess sim;
    const QString simPath = QString::fromStdString(sim.devicePath());
    // A descriptor of our own on the same terminal, opened before the link
    // takes it exclusively, for the same exchange without the link around it.
    const int bareFd = open(simPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    WritePrivateProfileString("Ports", "COM7", simPath, KavtoIniPath());
    if (bareFd < 0 || ComOpen("COM7:9600,N,8,2") != 1 || DeviceReset() != ResetOkText) {
        std::fprintf(stderr, "no ready device on %s\n", qPrintable(simPath));
        return 1;
    }

    std::printf("Request and reply against kavto-sim, %d rounds each\n", kExchanges);
    int missing = 0;
    const auto figures = TimedInTurn(kExchanges, {
        [] { WaitMs(2); },
        [bareFd] {
            const uint8_t request = chLight;
            uint8_t reply = 0;
            [[maybe_unused]] const ssize_t sent = write(bareFd, &request, 1);
            SpinWaitMs(MsClock(), 2);
            pollfd input{bareFd, POLLIN, 0};
            poll(&input, 1, 210);
            [[maybe_unused]] const ssize_t got = read(bareFd, &reply, 1);
        },
        [&missing] {
            ComSendByte(chLight);
            missing += ComReadByte() < 0;
        },
    });
    Print("floor: WaitMs(2)", figures[0], figures[0]);
    Print("bare write, 2 ms, poll + read", figures[1], figures[0]);
    Print("ComSendByte + ComReadByte", figures[2], figures[0]);
    std::printf("%d of %d replies missing\n\n", missing, kExchanges);
    close(bareFd);
    ComClose();
    sim.stop();

    std::printf("Byte arrival to return while waiting, %d rounds each\n", kArrivals);
    LateByteDevice device;
    WritePrivateProfileString("Ports", "COM8", QString::fromStdString(device.path()), KavtoIniPath());
    if (ComOpen("COM8:9600,N,8,2") != 1) {
        std::fprintf(stderr, "cannot open %s\n", device.path().c_str());
        return 1;
    }
    const auto [bare, arrival] = ArrivalToReturnInTurn(
        device,
        [&device] {
            pollfd input{device.portFd(), POLLIN, 0};
            uint8_t byte = 0;
            poll(&input, 1, 210);
            [[maybe_unused]] const ssize_t got = read(device.portFd(), &byte, 1);
        },
        [] { ComReadByte(); });
    Print("floor: poll() + read()", bare, bare);
    Print("ComReadByte", arrival, bare);
    ComClose();
    return 0;
}
