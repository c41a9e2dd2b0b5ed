#include "NearestReading.h"

#include <algorithm>
#include <iterator>

std::optional<std::size_t> NearestReading(const std::vector<TSample>& samples, double seconds)
{
    if (samples.empty())
        return std::nullopt;
    const double ms = seconds * 1000.0;
    const auto later = std::ranges::lower_bound(samples, ms, {}, [](const TSample& s) { return double(s.TimeMs); });
    if (later == samples.begin())
        return 0;
    if (later == samples.end())
        return samples.size() - 1;
    const auto earlier = std::prev(later);
    const bool earlierIsNearer = ms - earlier->TimeMs <= later->TimeMs - ms;
    return static_cast<std::size_t>((earlierIsNearer ? earlier : later) - samples.begin());
}
