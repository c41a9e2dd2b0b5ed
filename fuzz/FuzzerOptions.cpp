// AddressSanitizer's settings for the libFuzzer executables; ASAN_OPTIONS in
// the environment still overrides them. Qt's libraries have no frame
// pointers, so the fast unwinder that notes where each block was allocated
// and freed runs off into garbage past their frames: nearly every block then
// leaves a stack of its own, which takes much of each run's time and makes
// the memory grow run by run. A report still shows where a fault is;
// ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0 on a run of its
// input shows where the memory came from.

extern "C" const char* __asan_default_options() { return "malloc_context_size=0"; }
