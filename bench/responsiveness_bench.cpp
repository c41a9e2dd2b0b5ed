// How soon the window takes an event while it talks to a device that does not
// answer: during a whole read-out of 61 cells, and during a recording whose
// every tick restarts it with a reset. A thread posts an event to the window
// every 10 ms; each one's wait until it runs is noted. Prints the longest wait
// against the longest step the protocol allows, and how many waited past the
// 300 ms a user notices; asserts nothing.

#include "BenchApplication.h"
#include "LineTurns.h"
#include "LinkTimings.h"
#include "Recorder.h"
#include "SimulatedWindow.h"
#include "StoredMeasurement.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PostEvery = std::chrono::milliseconds(10);
constexpr qint64 NoticedMs = 300;
// A recording's restarts on the silent device: several of them, a reset each.
constexpr int RecordingMs = 6000;

// Events posted from another thread, as a desktop's or a screen reader's
// questions come, and how long each waited for the window's event loop.
class PostedEvents {
public:
    explicit PostedEvents(QObject& window)
        : poster_([this, &window](std::stop_token stop) {
            while (!stop.stop_requested()) {
                const Clock::time_point posted = Clock::now();
                QMetaObject::invokeMethod(&window, [this, posted] { waits_.push_back(Clock::now() - posted); },
                                          Qt::QueuedConnection);
                std::this_thread::sleep_for(PostEvery);
            }
        })
    {
    }
    ~PostedEvents() { poster_.request_stop(); }

    void Report(const char* what)
    {
        poster_.request_stop();
        poster_.join();
        QCoreApplication::processEvents(); // the last ones posted
        const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
        const qint64 longest = waits_.empty() ? 0 : ms(*std::max_element(waits_.begin(), waits_.end()));
        const auto noticed =
            std::count_if(waits_.begin(), waits_.end(), [&](Clock::duration wait) { return ms(wait) > NoticedMs; });
        std::printf("%s: %zu events posted, longest wait %lld ms, ratio %.2f to the longest step of %u ms, "
                    "%td waited more than %lld ms (goal 0)\n",
                    what, waits_.size(), static_cast<long long>(longest), static_cast<double>(longest) / ResetStepLimitMs,
                    ResetStepLimitMs, noticed, static_cast<long long>(NoticedMs));
    }

private:
    std::vector<Clock::duration> waits_;
    std::jthread poster_;
};

void RunEventsUntil(const std::function<bool()>& done)
{
    QTimer wake;
    wake.start(10);
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApplication app(argc, argv);
    SimulatedWindow window({"--drop", "1"});
    if (!window.PortOpen())
        return 1;
    TWindowDriver& driver = window.window();
    const TForm1& form = driver.Window();

    driver.ShowTab("TabSheet3");
    {
        PostedEvents events(driver.Window());
        driver.Press("Button10");
        RunEventsUntil([&] { return !form.StoredMeasurement().ReadingOut(); });
        events.Report("read-out of 61 silent cells");
    }

    // The user looks at "Direkt" meanwhile: its polls go out between the cells.
    {
        PostedEvents events(driver.Window());
        driver.ShowTab("TabSheet3");
        driver.Press("Button10");
        driver.ShowTab("TabSheet2");
        RunEventsUntil([&] { return !form.StoredMeasurement().ReadingOut(); });
        events.Report("read-out of 61 silent cells, \"Direkt\" shown");
    }

    driver.ShowTab("TabSheet4");
    driver.Choose("timeyt", 2); // five seconds, restarted at every tick
    {
        PostedEvents events(driver.Window());
        const unsigned long long before = form.LineTurns().Begun();
        driver.Press("ytstart");
        QElapsedTimer clock;
        clock.start();
        RunEventsUntil([&] { return clock.elapsed() >= RecordingMs; });
        const unsigned long long restarts = form.LineTurns().Begun() - before;
        driver.Press("ytstart");
        char what[96];
        std::snprintf(what, sizeof what, "recording on the silent device, %llu resets", restarts);
        events.Report(what);
    }
    return 0;
}
