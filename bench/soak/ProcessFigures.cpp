/*
 * Each call takes a fresh reading of the process, from /proc/self/status, mallinfo2 and getrusage,
 * and keeps nothing between calls.
 */
#include "ProcessFigures.h"

#include <fstream>
#include <sstream>
#include <string>

#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr double BytesPerMb = 1024.0 * 1024.0;

double ResidentMbFromProc()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        // Past the six characters of the label, extraction skips the padding and stops before the
        // unit: "VmRSS:  2048 kB" gives 2048, so 2.0 MB.
        std::istringstream fields(line.substr(6));
        double kb = 0;
        fields >> kb;
        return kb * 1024 / BytesPerMb;
    }
    // An unreadable file or absent line yields 0, not an error.
    return 0;
}

double Seconds(const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }

} // namespace

TMemoryFigures MemoryNow()
{
    const struct mallinfo2 heap = mallinfo2();
    // Blocks in the arenas and blocks mapped on their own for large requests.
    return {ResidentMbFromProc(), double(heap.uordblks + heap.hblkhd) / BytesPerMb};
}

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}
