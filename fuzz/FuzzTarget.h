#pragma once

#include <cstddef>
#include <cstdint>

// The entry point libFuzzer calls once per input, and the corpus replay in its stead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
