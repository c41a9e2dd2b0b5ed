#pragma once

#include <QObject>

#include <cstddef>
#include <cstdint>

class QTimer;
class TLineTurns;
class TRecorder;
class TWindowDriver;

struct TRecorderCounts {
    // The ticks that asked the device; the others waited for the line.
    std::int64_t Ticks = 0;
    // Recordings, or parts of one that went on past its end, that ran to
    // their end (time or capacity), and the samples they kept against the
    // samples they had room for.
    std::int64_t Completed = 0;
    std::int64_t KeptSamples = 0;
    std::int64_t Capacity = 0;
    // Recordings started anew because the device did not answer a tick.
    std::int64_t RestartsAfterSilence = 0;
};

// What the recorder's timer does in the window, seen from outside: it notes
// the recording's state before each tick (the timer's event) and compares it
// after the tick (its timeout, handled after the window's own handler).
class RecorderTally : public QObject {
public:
    explicit RecorderTally(TWindowDriver& window);

    const TRecorderCounts& Counts() const { return counts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterTick();
    std::size_t Samples() const;

    const TRecorder& recorder_;
    const TLineTurns& line_;
    QTimer& timer_;
    TRecorderCounts counts_;
    std::size_t samplesBefore_ = 0;
    std::int32_t partBefore_ = 0;
    std::uint32_t clockBefore_ = 0;
    unsigned long long sequencesBefore_ = 0;
};
