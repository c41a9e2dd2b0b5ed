#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise of the code under test: said on stderr, then the process
// aborts, which both libFuzzer and the corpus replay report as a crash with the
// input that caused it.
inline void FuzzCheck(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}
