// The window when the adapter is pulled out and plugged in again: it goes on
// at a silent device's pace without using up a processor core, and the user
// learns of the loss and of the return in the status bar.
#include "EventLoop.h"
#include "WindowDriver.h"
#include "RememberedPort.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/resource.h>

namespace {

// A tick without a reply and the reset of a silent device: the longest a
// recorder restart holds the window, with room for a loaded machine.
constexpr qint64 kRestartMs = 212 + 50 + 200 + 210 + 3 * (12 + 210);
constexpr qint64 kMarginMs = 600;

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
    TWindowDriver form{TWindowDriver::TTicks::Timers};
};

TEST_F(WindowPortLoss, ARecordingOnAPulledAdapterRestartsAtASilentDevicesPaceAndStops)
{
    form.ShowTab("TabSheet4");
    form.Choose("timeyt", 2); // five seconds
    form.Click("ytstart");
    ASSERT_EQ(Status(), "Ok");
    Unplug();

    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    ProcessEventsUntil([] { return false; }, 3000);
    const double share = (ProcessCpuSeconds() - cpuBefore) / (static_cast<double>(clock.elapsed()) / 1000.0);
    std::printf("processor share while recording on a pulled adapter: %.2f\n", share);
    // A silent device's restart spins only through its 250 ms pulse and the
    // short gaps of about 1.1 s; a lost port that answered at once would spin always.
    EXPECT_LT(share, 0.5);
    EXPECT_EQ(Notice(), "COM1 getrennt");
    EXPECT_TRUE(form.Window().Recorder().Running()) << "the recording restarts as for a silent device";

    // The click comes from elsewhere, as the user's would, and waits in the queue.
    constexpr auto kStopAt = std::chrono::milliseconds(300);
    clock.restart();
    std::jthread user([&] {
        std::this_thread::sleep_for(kStopAt);
        QMetaObject::invokeMethod(&form.Button("ytstart"), &QAbstractButton::click, Qt::QueuedConnection);
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return !form.Window().Recorder().Running(); }, 10000));
    EXPECT_LE(clock.elapsed() - kStopAt.count(), kRestartMs + kMarginMs);
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");
}

TEST_F(WindowPortLoss, TheStatusBarTellsOfTheLossAndOfTheReturnBesideTheTexts)
{
    form.ShowTab("TabSheet3");
    EXPECT_EQ(Notice(), "");
    Unplug();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "COM1 getrennt"; }, 3000)) << Notice().toStdString();
    EXPECT_EQ(Status(), "Externe Messung") << "the tab's own text stays";

    PlugIn();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "COM1 wieder verbunden"; }, 5000)) << Notice().toStdString();
    EXPECT_EQ(Status(), "Externe Messung") << "nothing was awaited";
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice().isEmpty(); }, 8000)) << "the return notice goes after a while";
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
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "COM1 getrennt"; }, 3000));
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());

    PlugIn();
    // The hint stands in the notice field, where no poll overwrites it.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Notice() == "Falls die Messung inzwischen endete: „Auslesen“"; }, 5000))
        << Notice().toStdString();
    EXPECT_TRUE(form.Window().StoredMeasurement().Running()) << "still waiting";
    EXPECT_FALSE(form.Button("Button9").isEnabled());
    EXPECT_EQ(Status(), "Messung läuft ...");
}

} // namespace
