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

void TPostedTickSource::Start()
{
    if (active_)
        return;
    active_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            if (!active_)
                return;
            active_ = false;
            handler_();
        },
        Qt::QueuedConnection);
}

TTickSourceFactory TimerTicks()
{
    return [](TTicker ticker) -> std::unique_ptr<TTickSource> {
        if (ticker == TTicker::WindowTurn)
            return std::make_unique<TPostedTickSource>();
        // Each recorder tick is due a whole interval after the last was due,
        // however long the last one's exchange took, so a recording keeps its pace.
        const Qt::TimerType type = ticker == TTicker::RecorderTick ? Qt::PreciseTimer : Qt::CoarseTimer;
        return std::make_unique<TTimerTickSource>(type);
    };
}
