// The read-out of a stored measurement against kavto-sim: 64 cell reads (cells
// 0 to 2, then the 61 readings), each two sends with their 2 ms gaps and one
// reply. Prints its median time against the floor of the protocol's own waits,
// 64 x 4 ms; asserts nothing.

#include "BenchApplication.h"
#include "DeviceProtocol.h"
#include "MedianTiming.h"
#include "SimulatedWindow.h"
#include "StoredMeasurement.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int ReadOuts = 15;
constexpr int Cells = FirstReadingCell + LoggerReadings;
constexpr double ProtocolWaitsMs = Cells * 4.0;

} // namespace

int main(int argc, char* argv[])
{
    BenchApplication app(argc, argv);
    SimulatedWindow window;
    if (!window.PortOpen())
        return 1;
    TWindowDriver& driver = window.window();

    const double medianMs = MedianMicroseconds(ReadOuts, [&driver](int) {
        driver.Click("Button10");
        // One cell a turn of the event loop, as the window reads them out.
        while (driver.Window().StoredMeasurement().ReadingOut())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents(); // the chart's deferred repaint
    }) / 1000;
    const std::vector<TSample>& readings = driver.Window().StoredMeasurement().Measurement().Samples;
    const bool complete =
        std::none_of(readings.begin(), readings.end(), [](const TSample& reading) { return reading.Count < 0; });
    std::printf("read-out of %d cells: median %.1f ms over %d, floor of the protocol's waits %.0f ms, ratio %.3f "
                "(goal <= 1.1)%s\n",
                Cells, medianMs, ReadOuts, ProtocolWaitsMs, medianMs / ProtocolWaitsMs, complete ? "" : ", SOME CELLS MISSING");
    return 0;
}
