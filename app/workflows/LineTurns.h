#pragma once

#include "TickSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Who talks to the device when, so that the window has its turn between any
// two long exchanges.
// - A sequence, such as the reset handshake, holds the line: its exchanges
//   follow one another with no other flow's bytes between them, one wait or
//   one exchange a step, each as soon as the window has had its turn.
//   Meanwhile the other flows do not send: their polls and ticks skip, and
//   what they must send goes out once the line is free.
// - A request the device left unanswered took a whole read limit: before
//   another flow's exchange the window has its turn, and that flow's tick
//   comes again right after it.
class TLineTurns {
public:
    // One wait or one exchange; true while the sequence has more to do.
    using TStep = std::function<bool()>;

    explicit TLineTurns(const TTickSourceFactory& ticks);
    // A sequence still under way ends without a word to those who wait for it.
    ~TLineTurns();
    TLineTurns(const TLineTurns&) = delete;
    TLineTurns& operator=(const TLineTurns&) = delete;

    // Runs the step from the next tick on until it says it is done. A
    // sequence still under way is abandoned first: the newer one replaces it.
    // When this one is abandoned in turn, abandoned runs.
    void Run(TStep step, std::function<void()> abandoned = {});
    // The reset handshake, then outcome with its text.
    void RunReset(std::function<void(const std::string&)> outcome = {}, std::function<void()> abandoned = {});
    bool HoldsLine() const { return static_cast<bool>(step_); }
    // How many sequences have begun: tells the end of one from the start of
    // the next, which a tick right after it may bring.
    unsigned long long Begun() const { return begun_; }
    // One step of the sequence under way, as its tick runs it.
    void Step();
    // Ends the sequence under way between two of its steps.
    void Abandon();
    // Runs the action now while the line is free, else once it is.
    void WhenFree(std::function<void()> action);

    // Whether the flow may exchange now: no sequence holds the line, and no
    // other flow's request went unanswered since the window's last turn. In
    // that case retry runs right after the turn.
    bool MayExchange(TTicker flow, std::function<void()> retry = {});
    // After the flow's exchanges: notes whether the device left one unanswered.
    void AfterExchange(TTicker flow);
    // The window has had its turn, as its tick says: the flows sent back go again.
    void WindowHadItsTurn();

private:
    void Free();

    std::unique_ptr<TTickSource> ticks_;
    std::unique_ptr<TTickSource> windowTurn_;
    TStep step_;
    std::function<void()> abandoned_;
    std::vector<std::function<void()>> waiting_;
    unsigned long long begun_ = 0;
    // The flow whose request went unanswered since the window's last turn.
    std::optional<TTicker> unanswered_;
    std::uint64_t unansweredSeen_;
    std::vector<std::pair<TTicker, std::function<void()>>> retries_;
};
