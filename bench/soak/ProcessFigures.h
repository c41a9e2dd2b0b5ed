#pragma once

// The soak run's own process as the system and the allocator see it.
struct TMemoryFigures {
    double ResidentMb = 0; // VmRSS: the pages the process holds
    double HeapMb = 0;     // what malloc has handed out and not got back
};

TMemoryFigures MemoryNow();

// Processor time the process has used so far, user and system, in seconds.
double ProcessorSeconds();
