#include "RecorderTally.h"

#include "LineTurns.h"
#include "Recorder.h"
#include "WindowDriver.h"

#include <QEvent>
#include <QTimer>

RecorderTally::RecorderTally(TWindowDriver& window)
    : recorder_(window.Window().Recorder())
    , line_(window.Window().LineTurns())
    , timer_(window.Timer(TTicker::RecorderTick))
{
    timer_.installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, &RecorderTally::AfterTick);
}

bool RecorderTally::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &timer_ && event->type() == QEvent::Timer) {
        samplesBefore_ = Samples();
        // A recording that goes on past its end counts each part as one.
        partBefore_ = static_cast<std::int32_t>(samplesBefore_ - recorder_.PartBegin());
        clockBefore_ = recorder_.ElapsedMs() - recorder_.PartStartMs();
        sequencesBefore_ = line_.Begun();
    }
    return QObject::eventFilter(watched, event);
}

std::size_t RecorderTally::Samples() const { return recorder_.Measurement().Samples.size(); }

void RecorderTally::AfterTick()
{
    const bool restarted = line_.Begun() != sequencesBefore_;
    // Neither kept nor begun anew: the tick waited for the line.
    if (Samples() == samplesBefore_ && !restarted && recorder_.Running())
        return;
    ++counts_.Ticks;
    if (Samples() == samplesBefore_ + 1)
        return; // a sample kept
    // The tick ended the part (and Autoneustart began the next one) or found
    // the device silent and started anew. A part is over when it is full or
    // its time is up by the tick's end; a silent last tick counts as its end,
    // which costs at most one sample's share of the figures.
    const TRecorderRow& row = recorder_.Row();
    const bool full = partBefore_ == row.Capacity;
    const bool timeUp = clockBefore_ + std::uint32_t(row.IntervalMs()) >= std::uint32_t(row.DurationMs);
    if (partBefore_ > 0 && (full || timeUp)) {
        ++counts_.Completed;
        counts_.KeptSamples += partBefore_;
        counts_.Capacity += row.Capacity;
    } else {
        ++counts_.RestartsAfterSilence;
    }
}
