#include "TimerTicks.h"

#include "TimerInterval.h"

TTimerTickSource::TTimerTickSource(Qt::TimerType type) { timer_.setTimerType(type); }

void TTimerTickSource::OnTick(std::function<void()> handler)
{
    QObject::connect(&timer_, &QTimer::timeout, std::move(handler));
}

void TTimerTickSource::SetIntervalMs(int ms) { SetTimerInterval(timer_, ms); }

void TTimerTickSource::Start()
{
    if (!timer_.isActive())
        timer_.start();
}

TTickSourceFactory TimerTicks()
{
    return [](TTicker ticker) {
        // Each recorder tick is due a whole interval after the last was due,
        // however long the last one's exchange took, so a recording keeps its pace.
        const Qt::TimerType type = ticker == TTicker::RecorderTick ? Qt::PreciseTimer : Qt::CoarseTimer;
        return std::make_unique<TTimerTickSource>(type);
    };
}
