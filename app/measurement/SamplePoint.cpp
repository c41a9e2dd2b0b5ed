/*
 * Turns samples into plot points, with seconds as x and either the raw count or the channel's
 * reading as y.
 */
#include "SamplePoint.h"

#include "Channels.h"

#include <array>
#include <optional>

QPointF SamplePoint(const TSample& sample, TChannel channel, bool units)
{
    const double value = units ? ReadingValue(channel, sample.Count) : sample.Count;
    return {sample.TimeMs / 1000.0, value};
}

std::vector<QPointF> SamplePoints(std::span<const TSample> samples, TChannel channel, bool units)
{
    // Remembers the reading of each count from 0 to 255, so a count that occurs 1000 times is
    // converted once. Valid only within one call, as the readings belong to its channel.
    std::array<std::optional<double>, 256> values;
    std::vector<QPointF> points;
    points.reserve(samples.size());
    for (const TSample& sample : samples) {
        if (!units || sample.Count < 0 || sample.Count >= static_cast<int>(values.size())) {
            points.push_back(SamplePoint(sample, channel, units));
            continue;
        }
        std::optional<double>& value = values[static_cast<std::size_t>(sample.Count)];
        if (!value)
            value = ReadingValue(channel, sample.Count);
        // Passing false takes just x from SamplePoint and skips a second conversion.
        points.emplace_back(SamplePoint(sample, channel, false).x(), *value);
    }
    return points;
}
