#include "RangeReadings.h"

#include "SamplePoint.h"

#include <algorithm>

std::vector<std::optional<TReadingPoint>> RangeReadings(const TMeasurement& measurement, std::size_t first,
                                                        std::size_t last, bool units)
{
    std::vector<std::optional<TReadingPoint>> readings;
    const std::size_t taken = std::min(measurement.Samples.size(), measurement.StoppedAfter.value_or(measurement.Samples.size()));
    for (std::size_t k = first; k <= last && k < measurement.Samples.size(); ++k) {
        const TSample& sample = measurement.Samples[k];
        if (k >= taken || sample.Count < 0) {
            readings.emplace_back();
            continue;
        }
        const QPointF point = SamplePoint(sample, measurement.Channel, units);
        readings.push_back(TReadingPoint{point.x(), point.y()});
    }
    return readings;
}
