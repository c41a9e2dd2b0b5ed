#pragma once

#include "TickSource.h"

#include <QTimer>

// The program's tick source: a QTimer.
class TTimerTickSource final : public TTickSource {
public:
    explicit TTimerTickSource(Qt::TimerType type);

    void OnTick(std::function<void()> handler) override;
    int IntervalMs() const override { return timer_.interval(); }
    void SetIntervalMs(int ms) override;
    void Start() override;
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

    // For a look at its pace and its events from outside.
    QTimer& Timer() { return timer_; }

private:
    QTimer timer_;
};

// A tick once the window has had its turn: Start posts it behind the events
// that wait now, so that they run first; then the source stops.
class TPostedTickSource final : public TTickSource {
public:
    void OnTick(std::function<void()> handler) override { handler_ = std::move(handler); }
    int IntervalMs() const override { return 0; }
    void SetIntervalMs(int) override {}
    void Start() override;
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }

private:
    // Posted calls go with it.
    QObject context_;
    std::function<void()> handler_;
    bool active_ = false;
};

// The program's tick sources, a timer of the kind each workflow needs.
TTickSourceFactory TimerTicks();
