// Direct-mode polling against kavto-sim for ten seconds, once with a device that
// answers at once and once with one paced as a 9600-baud line: polls achieved
// per second against the ideal that the 50 ms poll interval and the measured
// time of one poll allow (a poll is due every 50 ms unless the last one took longer).
// Prints figures; asserts nothing.

#include "Kavto.h"
#include "LayoutFonts.h"
#include "PrivateEnvironment.h"
#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "SimProcess.h"
#include "comphard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int PollIntervalMs = 50;
constexpr int RunMs = 10000;
constexpr int TimedPolls = 200;

double MedianPollMs(TForm1& form)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < TimedPolls; ++i) {
        timer.start();
        form.Timer1Timer();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Polls against one simulator until the run time is over and prints the figures.
int MeasureAgainst(QApplication& app, const char* device, const std::vector<std::string>& simArgs)
{
    SimProcess sim(simArgs);
    WritePrivateProfileString("KAVTO", "COM", "1", KavtoIniPath());
    WritePrivateProfileString("Ports", "COM1", QString::fromStdString(sim.devicePath()), KavtoIniPath());
    TForm1 form;
    form.show();
    if (!ComIsOpen()) {
        std::fprintf(stderr, "cannot open the simulated device\n");
        return 1;
    }

    const double pollMs = MedianPollMs(form);
    int polls = 0;
    QObject::connect(form.Timer1, &QTimer::timeout, [&polls] { ++polls; });
    form.PageControl1->setCurrentIndex(1);
    form.Timer1->setInterval(PollIntervalMs);
    form.Timer1->start();
    QTimer::singleShot(RunMs, &app, &QApplication::quit);
    app.exec();
    form.close();

    const double achieved = polls * 1000.0 / RunMs;
    const double ideal = 1000.0 / std::max<double>(PollIntervalMs, pollMs);
    std::printf("%s: one poll (two exchanges) median %.3f ms over %d polls\n", device, pollMs, TimedPolls);
    std::printf("%s: direct mode for %d s: %.2f polls/s, ideal %.2f polls/s, ratio %.3f (goal >= 0.95)\n", device,
                RunMs / 1000, achieved, ideal, achieved / ideal);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir configHome;
    UsePrivateEnvironment(configHome);
    QApplication app(argc, argv);
    UseLayoutFonts();

    if (MeasureAgainst(app, "instant device", {}) != 0)
        return 1;
    return MeasureAgainst(app, "9600-baud device", {"--paced"});
}
