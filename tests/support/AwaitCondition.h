#pragma once

#include <chrono>
#include <thread>

// How long a test waits for the other end of a line: far beyond what even a
// busy machine needs, only so that a fault fails the test instead of hanging it.
inline constexpr std::chrono::seconds kPatience{10};

// Checks the condition every millisecond until it holds; false when it still
// does not after kPatience.
template <typename Condition>
bool AwaitCondition(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
