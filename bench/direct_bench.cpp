// Direct-mode polling against kavto-sim for ten seconds, once with a device that
// answers at once and once with one paced as a 9600-baud line: polls achieved
// per second against the ideal that the 50 ms poll interval and the measured
// time of one poll allow (a poll is due every 50 ms unless the last one took longer).
// Prints figures; asserts nothing.

#include "BenchApplication.h"
#include "MedianTiming.h"
#include "SimulatedWindow.h"

#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int PollIntervalMs = 50;
constexpr int RunMs = 10000;
constexpr int TimedPolls = 200;

// Polls against one simulator until the run time is over and prints the figures.
bool MeasureAgainst(QApplication& app, const char* device, const std::vector<std::string>& simArgs)
{
    SimulatedWindow window(simArgs);
    if (!window.PortOpen())
        return false;
    TForm1& form = window.form();

    const double pollMs = MedianMicroseconds(TimedPolls, [&form](int) { form.Timer1Timer(); }) / 1000;
    int polls = 0;
    QObject::connect(form.Timer1, &QTimer::timeout, [&polls] { ++polls; });
    form.PageControl1->setCurrentIndex(1);
    form.Timer1->setInterval(PollIntervalMs);
    form.Timer1->start();
    QTimer::singleShot(RunMs, &app, &QApplication::quit);
    app.exec();

    const double achieved = polls * 1000.0 / RunMs;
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
