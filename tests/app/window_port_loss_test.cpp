// The window when the adapter is pulled out and plugged in again: it goes on
// at a silent device's pace without using up a processor core, and the user
// learns of the loss and of the return in the status bar.
#include "comphard.h"
#include "EventLoop.h"
#include "LineTurns.h"
#include "LinkTimings.h"
#include "RememberedPort.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "WindowDriver.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

#include <sys/resource.h>

namespace {

using namespace std::chrono_literals;

// The window's own waits made short, so that the loss, the return and the
// end of the return notice come within a few rounds of the event loop.
TWindowSettings QuickPortWatch()
{
    TWindowSettings settings;
    settings.PortWatch = 20ms;
    settings.ReturnNoticeLifetime = 200ms;
    return settings;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// COM1 names a link that kavto-sim keeps pointing at its terminal, as a
// /dev/serial/by-id name points at an adapter.
class WindowPortLoss : public testing::Test {
protected:
    void SetUp() override
    {
        sim = std::make_unique<SimProcess>(std::vector<std::string>{"--link", link, "--speed", "100"});
        RememberPort1At(link);
        form.Show();
        ASSERT_TRUE(ComIsOpen());
    }
    void TearDown() override { ComClose(); }

    void Unplug() { sim.reset(); }
    void PlugIn() { sim = std::make_unique<SimProcess>(std::vector<std::string>{"--link", link, "--speed", "100"}); }
    QString Status() const { return form.Status(); }
    QString Notice() const { return form.Notice(); }

    QTemporaryDir scratch;
    const std::string link = scratch.filePath("kavto").toStdString();
    std::unique_ptr<SimProcess> sim;
    TWindowDriver form{TWindowDriver::TTicks::Timers, QuickPortWatch()};
};

TEST_F(WindowPortLoss, ARecordingOnAPulledAdapterRestartsAtASilentDevicesPaceAndStops)
{
    form.ShowTab("TabSheet4");
    form.Choose("timeyt", 2); // five seconds
    form.Click("ytstart");
    ASSERT_EQ(Status(), "Ok");
    const TLineTurns& line = form.Window().LineTurns();
    const unsigned long long before = line.Begun();
    Unplug();

    // Each tick on the pulled adapter gets no reply and restarts the
    // recording with a reset, which takes the event loop a step at a time.
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    EventLoopGaps gaps;
    ASSERT_TRUE(ProcessEventsUntil([&] { return line.Begun() >= before + 3 && line.HoldsLine(); }, kHangGuardMs));
    const double share = (ProcessCpuSeconds() - cpuBefore) / (static_cast<double>(clock.elapsed()) / 1000.0);
    std::printf("processor share while recording on a pulled adapter: %.2f\n", share);
    // A silent device's restart spins only through its 250 ms pulse; a lost
    // port that answered at once would spin always.
    EXPECT_LT(share, 0.5);
    EXPECT_EQ(Notice(), "COM1 getrennt");
    EXPECT_TRUE(form.Window().Recorder().Running()) << "the recording restarts as for a silent device";
    EXPECT_LE(gaps.LongestMs(), ResetStepLimitMs + kMarginMs);

    // "Stop" in the middle of a restart ends it at once, and nothing more is sent.
    form.Press("ytstart");
    EXPECT_FALSE(form.Window().Recorder().Running());
    EXPECT_FALSE(line.HoldsLine());
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");
    const unsigned long long stopped = line.Begun();
    QApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_EQ(line.Begun(), stopped) << "no restart after the stop";
}

TEST_F(WindowPortLoss, TheStatusBarTellsOfTheLossAndOfTheReturnBesideTheTexts)
{
    form.ShowTab("TabSheet3");
    EXPECT_EQ(Notice(), "");
    Unplug();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "COM1 getrennt"; }, kHangGuardMs)) << Notice().toStdString();
    EXPECT_EQ(Status(), "Externe Messung") << "the tab's own text stays";

    PlugIn();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "COM1 wieder verbunden"; }, kHangGuardMs)) << Notice().toStdString();
    EXPECT_EQ(Status(), "Externe Messung") << "nothing was awaited";
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice().isEmpty(); }, kHangGuardMs)) << "the return notice goes after a while";
}

// The device measures on its battery while the port is away and may end
// meanwhile; its end byte then went nowhere, and only a read-out fetches it.
TEST_F(WindowPortLoss, AStoredMeasurementAwaitedAcrossALossKeepsWaitingAndAsksForAReadOut)
{
    form.ShowTab("TabSheet3");
    form.List("ComboBox1").setCurrentIndex(19); // 24 hours: it does not end during the test
    form.Click("Button9");
    ASSERT_EQ(Status(), "Messung läuft ...");
    Unplug();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "COM1 getrennt"; }, kHangGuardMs));
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());

    PlugIn();
    // The hint stands in the notice field, where no poll overwrites it.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "Falls die Messung inzwischen endete: „Auslesen“"; }, kHangGuardMs))
        << Notice().toStdString();
    EXPECT_TRUE(form.Window().StoredMeasurement().Running()) << "still waiting";
    EXPECT_FALSE(form.Button("Button9").isEnabled());
    EXPECT_EQ(Status(), "Messung läuft ...");
}

} // namespace
