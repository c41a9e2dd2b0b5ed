#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <stop_token>
#include <thread>

// Runs the event loop until the condition holds or the time is up. Between
// rounds the loop sleeps until an event comes, leaving the core to the device
// or simulator the test waits for; a timer of its own wakes it every 10 ms to
// look at the condition again.
template <typename Condition>
bool ProcessEventsUntil(Condition condition, int limitMs)
{
    QTimer wake;
    wake.start(10);
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

// The longest the event loop went without a turn while this lives: a timer
// asks for a turn every 10 ms and notes the longest wait between two, or
// since the last one, for the handler that may have run just now.
class EventLoopGaps {
public:
    EventLoopGaps()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longestMs_ = std::max(longestMs_, clock_.restart());
        });
        clock_.start();
        timer_.start(10);
    }
    EventLoopGaps(const EventLoopGaps&) = delete;
    EventLoopGaps& operator=(const EventLoopGaps&) = delete;

    qint64 LongestMs() const { return std::max(longestMs_, clock_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longestMs_ = 0;
};

// A click from elsewhere, as the user's would, given once a handler has held
// the event loop longer than `held`: it waits in the queue until that handler
// is over. A timer in the loop beats every 10 ms; the user's thread sleeps
// until the last beat is `held` old.
class ClickWhileLoopHeld {
public:
    using Clock = std::chrono::steady_clock;

    ClickWhileLoopHeld(QAbstractButton& button, std::chrono::milliseconds held)
    {
        QObject::connect(&beat_, &QTimer::timeout, [this] { lastBeat_ = Clock::now(); });
        beat_.start(10);
        user_ = std::jthread([this, &button, held](std::stop_token stop) {
            while (!stop.stop_requested()) {
                const Clock::time_point due = lastBeat_.load() + held;
                if (Clock::now() < due) {
                    std::this_thread::sleep_until(due);
                    continue;
                }
                clickedAt_ = Clock::now();
                QMetaObject::invokeMethod(&button, &QAbstractButton::click, Qt::QueuedConnection);
                return;
            }
        });
    }
    ClickWhileLoopHeld(const ClickWhileLoopHeld&) = delete;
    ClickWhileLoopHeld& operator=(const ClickWhileLoopHeld&) = delete;

    // When the click was queued; nothing while the loop was never held so long.
    std::optional<Clock::time_point> ClickedAt()
    {
        if (user_.joinable()) {
            user_.request_stop();
            user_.join();
        }
        return clickedAt_;
    }

private:
    QTimer beat_;
    std::atomic<Clock::time_point> lastBeat_{Clock::now()};
    std::optional<Clock::time_point> clickedAt_;
    // Last, so that it ends before what it looks at goes.
    std::jthread user_;
};
