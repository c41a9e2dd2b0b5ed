// The read-out of a stored measurement against kavto-sim: 61 cell reads, each
// two sends with their 2 ms gaps and one reply. Prints its median time against
// the floor of the protocol's own waits, 61 x 4 ms; asserts nothing.

#include "Kavto.h"
#include "LayoutFonts.h"
#include "PrivateEnvironment.h"
#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "SimProcess.h"
#include "comphard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int ReadOuts = 15;
constexpr double ProtocolWaitsMs = 61 * 4.0;

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir configHome;
    UsePrivateEnvironment(configHome);
    QApplication app(argc, argv);
    UseLayoutFonts();

    SimProcess sim;
    WritePrivateProfileString("KAVTO", "COM", "1", KavtoIniPath());
    WritePrivateProfileString("Ports", "COM1", QString::fromStdString(sim.devicePath()), KavtoIniPath());
    TForm1 form;
    form.show();
    if (!ComIsOpen()) {
        std::fprintf(stderr, "cannot open the simulated device\n");
        return 1;
    }

    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < ReadOuts; ++i) {
        timer.start();
        form.Button10Click();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QApplication::processEvents(); // the chart's repaint, outside the timed read-out
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const bool complete = std::none_of(form.LoggerValues.begin(), form.LoggerValues.end(), [](int v) { return v < 0; });
    std::printf("read-out of 61 cells: median %.1f ms over %d, floor of the protocol's waits %.0f ms, ratio %.3f "
                "(goal <= 1.1)%s\n",
                median, ReadOuts, ProtocolWaitsMs, median / ProtocolWaitsMs, complete ? "" : ", SOME CELLS MISSING");
    return 0;
}
