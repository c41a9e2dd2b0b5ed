#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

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
