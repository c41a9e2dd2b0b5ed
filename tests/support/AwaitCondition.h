#pragma once

#include <chrono>
#include <thread>

// How long a test waits for the other end of a line: far beyond what even a
// busy machine needs, only so that a fault fails the test instead of hanging it.
inline constexpr std::chrono::milliseconds kPatience{10'000};

// The same for a program of its own to start, to take its port or to end.
inline constexpr std::chrono::milliseconds kProcessPatience{30'000};
inline constexpr int kProcessPatienceMs = static_cast<int>(kProcessPatience.count());

// Checks the condition every millisecond until it holds; false when it still
// does not once the patience is spent.
template <typename Condition>
bool AwaitCondition(Condition condition, std::chrono::milliseconds patience = kPatience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
