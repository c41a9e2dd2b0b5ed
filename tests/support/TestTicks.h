#pragma once

#include "TickSource.h"
#include "TimerTicks.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// Tick sources on a clock the test owns: each ticks only when the test
// fires it, and only while its workflow runs it, as its timer would.
class TTestTicks {
public:
    TTestTicks() = default;
    TTestTicks(const TTestTicks&) = delete;
    TTestTicks& operator=(const TTestTicks&) = delete;

    // The sources for the workflows; this outlives them.
    TTickSourceFactory Factory()
    {
        return [this](TTicker ticker) { return std::make_unique<TSource>(At(ticker)); };
    }

    // One tick of the ticker; one that is stopped cannot tick, and a test
    // that expects it to is wrong.
    void Fire(TTicker ticker)
    {
        TState& state = At(ticker);
        if (!state.Active || !state.Handler)
            throw std::logic_error("tick fired while ticker " + std::to_string(int(ticker)) + " is stopped");
        state.Handler();
    }
    // Ticks until the ticker stops, as its workflow's run ends; a run that
    // never ends fails the test.
    void FireUntilStopped(TTicker ticker)
    {
        for (int tick = 0; At(ticker).Active; ++tick) {
            if (tick == kMostTicksOfARun)
                throw std::logic_error("ticker " + std::to_string(int(ticker)) + " never stopped");
            Fire(ticker);
        }
    }
    bool Active(TTicker ticker) const { return At(ticker).Active; }
    int IntervalMs(TTicker ticker) const { return At(ticker).IntervalMs; }

private:
    static constexpr int kMostTicksOfARun = 100'000;

    struct TState {
        std::function<void()> Handler;
        int IntervalMs = 0;
        bool Active = false;
    };

    class TSource final : public TTickSource {
    public:
        explicit TSource(TState& state) : state_(state) {}
        ~TSource() override { state_ = {}; }
        void OnTick(std::function<void()> handler) override { state_.Handler = std::move(handler); }
        int IntervalMs() const override { return state_.IntervalMs; }
        void SetIntervalMs(int ms) override { state_.IntervalMs = ms; }
        void Start() override { state_.Active = true; }
        void Stop() override { state_.Active = false; }
        bool IsActive() const override { return state_.Active; }

    private:
        TState& state_;
    };

    TState& At(TTicker ticker) { return states_.at(static_cast<std::size_t>(ticker)); }
    const TState& At(TTicker ticker) const { return states_.at(static_cast<std::size_t>(ticker)); }

    std::array<TState, TickerCount> states_;
};

// The program's own timers, each kept in sight for a test that looks at its pace.
class TWatchedTimers {
public:
    TTickSourceFactory Factory()
    {
        return [this](TTicker ticker) {
            std::unique_ptr<TTickSource> source = TimerTicks()(ticker);
            // The window's turn is a posted call, not a timer.
            if (auto* timer = dynamic_cast<TTimerTickSource*>(source.get()))
                timers_.at(static_cast<std::size_t>(ticker)) = &timer->Timer();
            return source;
        };
    }
    QTimer& Of(TTicker ticker) const { return *timers_.at(static_cast<std::size_t>(ticker)); }

private:
    std::array<QTimer*, TickerCount> timers_{};
};
