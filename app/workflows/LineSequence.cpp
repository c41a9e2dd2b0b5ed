#include "LineSequence.h"

#include "comphard.h"

#include <utility>

TLineSequence::TLineSequence(const TTickSourceFactory& ticks)
    : ticks_(ticks(TTicker::LineStep))
{
    ticks_->SetIntervalMs(0);
    ticks_->OnTick([this] { Step(); });
}

TLineSequence::~TLineSequence()
{
    // Those who wait for the line or its sequence's end go first; ending the
    // sequence still lets go of what it holds, such as the reset line.
    waiting_.clear();
    abandoned_ = {};
    step_ = {};
}

void TLineSequence::Run(TStep step, std::function<void()> abandoned)
{
    Abandon();
    ++begun_;
    step_ = std::move(step);
    abandoned_ = std::move(abandoned);
    ticks_->Start();
}

void TLineSequence::RunReset(std::function<void(const std::string&)> outcome, std::function<void()> abandoned)
{
    // Begun here, so that the run it stops is over from the click on.
    auto handshake = std::make_shared<TResetHandshake>();
    Run(
        [handshake, outcome = std::move(outcome)] {
            if (handshake->Step())
                return true;
            if (outcome)
                outcome(handshake->Outcome());
            return false;
        },
        std::move(abandoned));
}

void TLineSequence::Step()
{
    if (!step_)
        return;
    // The step may start a sequence of its own, which then holds the line.
    TStep step = std::move(step_);
    step_ = {};
    const bool more = step();
    if (more && !step_)
        step_ = std::move(step);
    else if (!step_)
        Free();
}

void TLineSequence::Abandon()
{
    if (!step_)
        return;
    std::function<void()> abandoned = std::move(abandoned_);
    step_ = {};
    Free();
    if (abandoned)
        abandoned();
}

void TLineSequence::Free()
{
    abandoned_ = {};
    ticks_->Stop();
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const std::function<void()>& action : waiting)
        action();
}

void TLineSequence::WhenFree(std::function<void()> action)
{
    if (HoldsLine())
        waiting_.push_back(std::move(action));
    else
        action();
}
