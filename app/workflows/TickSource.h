#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// The pace of a workflow: a timer in the program, a clock of their own in tests.
class TTickSource {
public:
    virtual ~TTickSource() = default;

    virtual void OnTick(std::function<void()> handler) = 0;
    virtual int IntervalMs() const = 0;
    // A running source handed the interval it already has keeps its phase.
    virtual void SetIntervalMs(int ms) = 0;
    // A running source keeps its pace.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// The workflows' paces, each by what it drives.
enum class TTicker {
    DirectPoll,
    EndWatch,
    RecorderTick,
    // One cell of a read-out a tick, as soon as the window has had its turn.
    ReadOutStep,
    // One step of a sequence that holds the line, such as the reset handshake.
    LineStep,
    // Once, after the events that wait for the window now.
    WindowTurn,
};
inline constexpr std::size_t TickerCount = 6;

using TTickSourceFactory = std::function<std::unique_ptr<TTickSource>(TTicker)>;
