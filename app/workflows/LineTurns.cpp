#include "LineTurns.h"

#include "comphard.h"

#include <algorithm>
#include <utility>

TLineTurns::TLineTurns(const TTickSourceFactory& ticks)
    : ticks_(ticks(TTicker::LineStep))
    , windowTurn_(ticks(TTicker::WindowTurn))
    , unansweredSeen_(ComUnansweredReads())
{
    ticks_->SetIntervalMs(0);
    ticks_->OnTick([this] { Step(); });
    windowTurn_->OnTick([this] { WindowHadItsTurn(); });
}

TLineTurns::~TLineTurns()
{
    // Those who wait for the line or its sequence's end go first; ending the
    // sequence still lets go of what it holds, such as the reset line.
    retries_.clear();
    waiting_.clear();
    abandoned_ = {};
    step_ = {};
}

void TLineTurns::Run(TStep step, std::function<void()> abandoned)
{
    Abandon();
    ++begun_;
    step_ = std::move(step);
    abandoned_ = std::move(abandoned);
    ticks_->Start();
}

void TLineTurns::RunReset(std::function<void(const std::string&)> outcome, std::function<void()> abandoned)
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

void TLineTurns::Step()
{
    if (!step_ || (unanswered_ && *unanswered_ != TTicker::LineStep))
        return;
    TStep step = std::exchange(step_, {});
    const bool more = step();
    AfterExchange(TTicker::LineStep);
    // The step may have begun a sequence of its own, which then holds the line.
    if (step_)
        return;
    if (more)
        step_ = std::move(step);
    else
        Free();
}

void TLineTurns::Abandon()
{
    if (!step_)
        return;
    std::function<void()> abandoned = std::move(abandoned_);
    step_ = {};
    Free();
    if (abandoned)
        abandoned();
}

void TLineTurns::Free()
{
    abandoned_ = {};
    ticks_->Stop();
    const auto waiting = std::exchange(waiting_, {});
    for (const std::function<void()>& action : waiting)
        action();
}

bool TLineTurns::MayExchange(TTicker flow, std::function<void()> retry)
{
    if (HoldsLine())
        return false;
    if (!unanswered_ || *unanswered_ == flow)
        return true;
    if (retry) {
        const auto queued = std::ranges::find(retries_, flow, &std::pair<TTicker, std::function<void()>>::first);
        if (queued == retries_.end())
            retries_.emplace_back(flow, std::move(retry));
    }
    return false;
}

void TLineTurns::AfterExchange(TTicker flow)
{
    const std::uint64_t unanswered = ComUnansweredReads();
    if (unanswered == unansweredSeen_)
        return;
    unansweredSeen_ = unanswered;
    unanswered_ = flow;
    windowTurn_->Start();
}

void TLineTurns::WindowHadItsTurn()
{
    windowTurn_->Stop();
    unanswered_.reset();
    // A retry may send a flow back again, for the next turn.
    const auto retries = std::exchange(retries_, {});
    for (const auto& [flow, retry] : retries)
        retry();
}

void TLineTurns::WhenFree(std::function<void()> action)
{
    if (HoldsLine())
        waiting_.push_back(std::move(action));
    else
        action();
}
