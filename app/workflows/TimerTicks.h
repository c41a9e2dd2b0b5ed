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

// The program's tick sources, a timer of the kind each workflow needs.
TTickSourceFactory TimerTicks();
