#pragma once

#include "TickSource.h"
#include "comphard.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Tick sources on the clock of the line in use, run as the window's event
// loop runs the program's own: a timer ticks an interval after it started and
// then an interval after each tick fell due, or, after a tick late by more
// than that, an interval after the round it ran in. A round runs each timer
// due at its start once, earliest first; the window's turn, a posted call,
// comes between two rounds. The clock moves on by the exchanges and waits the
// ticks make, and to the next tick due while the test lets time pass.
class TClockedTicks {
public:
    TClockedTicks() = default;
    TClockedTicks(const TClockedTicks&) = delete;
    TClockedTicks& operator=(const TClockedTicks&) = delete;

    // The sources for the workflows; this outlives them.
    TTickSourceFactory Factory()
    {
        return [this](TTicker ticker) { return std::make_unique<TSource>(*this, At(ticker)); };
    }

    // Runs the ticks in their rounds until the condition holds between two
    // of them, for at most ms on the line's clock; whether it holds.
    template <typename Condition>
    bool RunUntil(Condition done, std::uint32_t ms)
    {
        const std::uint32_t start = ComNowMs();
        std::uint32_t lastMs = start;
        for (long still = 0; !done(); ++still) {
            if (ComNowMs() != lastMs) {
                lastMs = ComNowMs();
                still = 0;
            }
            if (still == kMostRoundsAtOneTime)
                throw std::logic_error("the ticks run round after round and the clock stands still");
            const std::uint32_t passed = ComNowMs() - start;
            if (passed >= ms)
                return false;
            if (RunPostedCall())
                continue;
            const TState* next = NextDue();
            if (!next || static_cast<std::int32_t>(next->DueMs - start) > static_cast<std::int32_t>(ms)) {
                WaitMs(ms - passed);
                return done();
            }
            if (static_cast<std::int32_t>(next->DueMs - ComNowMs()) > 0)
                WaitMs(next->DueMs - ComNowMs());
            RunRound();
        }
        return true;
    }

private:
    static constexpr long kMostRoundsAtOneTime = 100'000;

    struct TState {
        std::function<void()> Handler;
        bool Posted = false;
        bool Active = false;
        int IntervalMs = 0;
        std::uint32_t DueMs = 0;
        // When it was last set due: of two due at once, the one set earlier ticks first.
        std::uint64_t Armed = 0;
    };

    class TSource final : public TTickSource {
    public:
        TSource(TClockedTicks& ticks, TState& state) : ticks_(ticks), state_(state) {}
        ~TSource() override { state_ = {}; }
        void OnTick(std::function<void()> handler) override { state_.Handler = std::move(handler); }
        int IntervalMs() const override { return state_.IntervalMs; }
        // As QTimer::setInterval: a running timer starts its count anew.
        void SetIntervalMs(int ms) override
        {
            if (ms == state_.IntervalMs)
                return;
            state_.IntervalMs = ms;
            if (state_.Active)
                ticks_.Arm(state_, ComNowMs() + static_cast<std::uint32_t>(ms));
        }
        void Start() override
        {
            if (state_.Active)
                return;
            state_.Active = true;
            ticks_.Arm(state_, ComNowMs() + static_cast<std::uint32_t>(state_.IntervalMs));
        }
        void Stop() override { state_.Active = false; }
        bool IsActive() const override { return state_.Active; }

    private:
        TClockedTicks& ticks_;
        TState& state_;
    };

    TState& At(TTicker ticker)
    {
        TState& state = states_.at(static_cast<std::size_t>(ticker));
        state.Posted = ticker == TTicker::WindowTurn;
        return state;
    }

    void Arm(TState& state, std::uint32_t dueMs)
    {
        state.DueMs = dueMs;
        state.Armed = ++armed_;
    }

    static bool Earlier(const TState* a, const TState* b)
    {
        const auto ahead = static_cast<std::int32_t>(a->DueMs - b->DueMs);
        return ahead != 0 ? ahead < 0 : a->Armed < b->Armed;
    }

    bool RunPostedCall()
    {
        for (TState& state : states_)
            if (state.Posted && state.Active) {
                state.Active = false;
                if (state.Handler)
                    state.Handler();
                return true;
            }
        return false;
    }

    const TState* NextDue() const
    {
        const TState* next = nullptr;
        for (const TState& state : states_)
            if (!state.Posted && state.Active && (!next || Earlier(&state, next)))
                next = &state;
        return next;
    }

    void RunRound()
    {
        const std::uint32_t roundMs = ComNowMs();
        std::vector<TState*> due;
        for (TState& state : states_)
            if (!state.Posted && state.Active && static_cast<std::int32_t>(state.DueMs - roundMs) <= 0)
                due.push_back(&state);
        std::ranges::sort(due, Earlier);
        std::vector<std::uint64_t> armed;
        for (const TState* state : due)
            armed.push_back(state->Armed);
        for (std::size_t k = 0; k < due.size(); ++k) {
            TState& state = *due[k];
            // Stopped or started anew by an earlier tick of the round.
            if (!state.Active || state.Armed != armed[k])
                continue;
            const auto interval = static_cast<std::uint32_t>(state.IntervalMs);
            const std::uint32_t next = state.DueMs + interval;
            Arm(state, static_cast<std::int32_t>(next - roundMs) < 0 ? roundMs + interval : next);
            if (state.Handler)
                state.Handler();
        }
    }

    std::array<TState, TickerCount> states_;
    std::uint64_t armed_ = 0;
};
