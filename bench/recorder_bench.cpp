// A 10-second recording at 20 ms against kavto-sim, once with a device that
// answers at once and once with one paced as a 9600-baud line: samples kept
// against the recording's capacity, and the spread of the intervals between
// their time stamps. Prints figures; asserts nothing.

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

int RecordAgainst(const char* device, const std::vector<std::string>& simArgs)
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
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.ytstartClick(); // " 10 Sekunden": 500 samples at 20 ms
    QElapsedTimer waited;
    waited.start();
    while (form.yttimer->isActive() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    std::vector<double> gaps;
    for (int i = 1; i < form.RecorderCount; ++i)
        gaps.push_back(form.RecorderSamples[i].TimeMs - form.RecorderSamples[i - 1].TimeMs);
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&gaps](double share) { return gaps.empty() ? 0.0 : gaps[std::size_t(share * (gaps.size() - 1))]; };
    std::printf("%s: kept %d of %d samples, ratio %.3f (goal >= 0.98); intervals median %.0f ms, 99th percentile "
                "%.0f ms (goal < 25), largest %.0f ms\n",
                device, form.RecorderCount, form.RecorderCapacity,
                double(form.RecorderCount) / form.RecorderCapacity, at(0.5), at(0.99), at(1.0));
    form.close();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir configHome;
    UsePrivateEnvironment(configHome);
    QApplication app(argc, argv);
    UseLayoutFonts();

    if (RecordAgainst("instant device", {}) != 0)
        return 1;
    return RecordAgainst("9600-baud device", {"--paced"});
}
