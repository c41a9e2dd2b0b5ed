// A 10-second recording at 20 ms against kavto-sim, once with a device that
// answers at once and once with one paced as a 9600-baud line: samples kept
// against the recording's capacity, and the spread of the intervals between
// their time stamps. Prints figures; asserts nothing.

#include "BenchApplication.h"
#include "Recorder.h"
#include "SimulatedWindow.h"

#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool RecordAgainst(const char* device, const std::vector<std::string>& simArgs)
{
    SimulatedWindow window(simArgs);
    if (!window.PortOpen())
        return false;
    TWindowDriver& driver = window.window();
    const TRecorder& recorder = driver.Window().Recorder();
    driver.ShowTab("TabSheet4");
    driver.Click("ytstart"); // " 10 Sekunden": 500 samples at 20 ms
    QElapsedTimer waited;
    waited.start();
    while (recorder.Running() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    const std::vector<TSample>& samples = recorder.Measurement().Samples;
    const int kept = static_cast<int>(samples.size());
    const int capacity = recorder.Row().Capacity;
    std::vector<double> gaps;
    for (std::size_t i = 1; i < samples.size(); ++i)
        gaps.push_back(samples[i].TimeMs - samples[i - 1].TimeMs);
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&gaps](double share) { return gaps.empty() ? 0.0 : gaps[std::size_t(share * (gaps.size() - 1))]; };
    std::printf("%s: kept %d of %d samples, ratio %.3f (goal >= 0.98); intervals median %.0f ms, 99th percentile "
                "%.0f ms (goal < 25), largest %.0f ms\n",
                device, kept, capacity, double(kept) / capacity,
                at(0.5), at(0.99), at(1.0));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApplication app(argc, argv);
    if (!RecordAgainst("instant device", {}))
        return 1;
    return RecordAgainst("9600-baud device", {"--paced"}) ? 0 : 1;
}
