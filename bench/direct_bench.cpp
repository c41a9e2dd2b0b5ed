// Direct-mode polling against kavto-sim for ten seconds, once with a device that
// answers at once and once with one paced as a 9600-baud line: polls achieved
// per second against the ideal that the 50 ms online poll interval and the measured
// time of one poll allow (a poll is due every 50 ms unless the last one took longer).
// Prints figures; asserts nothing.

#include "BenchApplication.h"
#include "MedianTiming.h"
#include "SimulatedWindow.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int PollIntervalMs = 50;
constexpr int RunMs = 10000;
constexpr int TimedPolls = 200;

// The median time of one poll, fired back to back.
double MedianPollMs(const std::vector<std::string>& simArgs)
{
    SimulatedWindow window(simArgs, TWindowDriver::TTicks::Test);
    if (!window.PortOpen())
        return -1;
    TWindowDriver& driver = window.window();
    driver.ShowTab("TabSheet2");
    return MedianMicroseconds(TimedPolls, [&driver](int) { driver.Fire(TTicker::DirectPoll); }) / 1000;
}

// Polls achieved per second on the window's own timer, counted from the
// first poll, which finds the device and sets the online pace.
double PollsPerSecond(QApplication& app, const std::vector<std::string>& simArgs)
{
    SimulatedWindow window(simArgs);
    if (!window.PortOpen())
        return -1;
    TWindowDriver& driver = window.window();
    int polls = -1;
    QObject::connect(&driver.Timer(TTicker::DirectPoll), &QTimer::timeout, [&polls, &app] {
        if (++polls == 0)
            QTimer::singleShot(RunMs, &app, &QApplication::quit);
    });
    driver.ShowTab("TabSheet2");
    app.exec();
    return polls * 1000.0 / RunMs;
}

// Polls against the simulator until the run time is over and prints the figures.
bool MeasureAgainst(QApplication& app, const char* device, const std::vector<std::string>& simArgs)
{
    const double pollMs = MedianPollMs(simArgs);
    const double achieved = pollMs < 0 ? -1 : PollsPerSecond(app, simArgs);
    if (achieved < 0)
        return false;
    const double ideal = 1000.0 / std::max<double>(PollIntervalMs, pollMs);
    std::printf("%s: one poll (two exchanges) median %.3f ms over %d polls\n", device, pollMs, TimedPolls);
    std::printf("%s: direct mode for %d s: %.2f polls/s, ideal %.2f polls/s, ratio %.3f (goal >= 0.95)\n", device,
                RunMs / 1000, achieved, ideal, achieved / ideal);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApplication app(argc, argv);
    if (!MeasureAgainst(app, "instant device", {}))
        return 1;
    return MeasureAgainst(app, "9600-baud device", {"--paced"}) ? 0 : 1;
}
