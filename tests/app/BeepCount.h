#pragma once

#include "MessageBeep.h"

// Counts the beeps of the test's window for as long as it lives.
class BeepCount {
public:
    BeepCount() { UseMessageBeep([this] { ++beeps; }); }
    ~BeepCount() { UseMessageBeep({}); }
    BeepCount(const BeepCount&) = delete;
    BeepCount& operator=(const BeepCount&) = delete;
    int beeps = 0;
};
