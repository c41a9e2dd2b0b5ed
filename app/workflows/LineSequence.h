#pragma once

#include "TickSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Exchanges that must follow one another on the line with no other flow's
// bytes between them, such as the reset handshake: one wait or one exchange
// a step, each as soon as the window has had its turn. While a sequence
// holds the line, the other flows do not send: their polls and ticks skip,
// and what they must send goes out once the line is free.
class TLineSequence {
public:
    // One wait or one exchange; true while the sequence has more to do.
    using TStep = std::function<bool()>;

    explicit TLineSequence(const TTickSourceFactory& ticks);
    // A sequence still under way ends without a word to those who wait for it.
    ~TLineSequence();
    TLineSequence(const TLineSequence&) = delete;
    TLineSequence& operator=(const TLineSequence&) = delete;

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

private:
    void Free();

    std::unique_ptr<TTickSource> ticks_;
    TStep step_;
    std::function<void()> abandoned_;
    std::vector<std::function<void()>> waiting_;
    unsigned long long begun_ = 0;
    // The last step is over; the next lets go of the line.
    bool ending_ = false;
};
