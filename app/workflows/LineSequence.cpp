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
    ending_ = false;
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
    if (ending_) {
        step_ = {};
        Free();
        return;
    }
    TStep step = std::exchange(step_, {});
    const bool more = step();
    // The step may have begun a sequence of its own, which then holds the line.
    if (step_)
        return;
    // Past its last exchange the sequence holds the line for one step more,
    // so that no other flow's exchange follows it in the same round of the
    // event loop's timers: the window has its turn between any two.
    step_ = std::move(step);
    ending_ = !more;
}

void TLineSequence::Abandon()
{
    if (!step_)
        return;
    // A sequence that is only ending has had its say.
    std::function<void()> abandoned = ending_ ? nullptr : std::move(abandoned_);
    step_ = {};
    Free();
    if (abandoned)
        abandoned();
}

void TLineSequence::Free()
{
    ending_ = false;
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
