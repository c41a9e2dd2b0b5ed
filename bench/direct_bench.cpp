// Direct-mode polling against kavto-sim for ten seconds: polls achieved per
// second against the ideal that the 50 ms poll interval and the measured time
// of one poll allow (a poll is due every 50 ms unless the last one took longer).
// Prints figures; asserts nothing.

#include "Kavto.h"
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

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir configHome;
    UsePrivateEnvironment(configHome);
    QApplication app(argc, argv);

    SimProcess sim;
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

    const double achieved = polls * 1000.0 / RunMs;
    const double ideal = 1000.0 / std::max<double>(PollIntervalMs, pollMs);
    std::printf("one poll (two exchanges): median %.3f ms over %d polls\n", pollMs, TimedPolls);
    std::printf("direct mode for %d s: %.2f polls/s, ideal %.2f polls/s, ratio %.3f (goal >= 0.95)\n", RunMs / 1000,
                achieved, ideal, achieved / ideal);
    return 0;
}
