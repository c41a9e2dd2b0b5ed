#include "RangeFigures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sums of products about the means.
struct TCentredSums {
    double Sxx = 0;
    double Sxy = 0;
    double Syy = 0;
};

TCentredSums CentredSums(const std::vector<TReadingPoint>& points, double meanX, double meanY)
{
    TCentredSums sums;
    for (const TReadingPoint& p : points) {
        const double dx = p.Seconds - meanX;
        const double dy = p.Value - meanY;
        sums.Sxx += dx * dx;
        sums.Sxy += dx * dy;
        sums.Syy += dy * dy;
    }
    return sums;
}

// The mean about the first point, which keeps a constant exact.
double MeanOf(const std::vector<TReadingPoint>& points, double TReadingPoint::*coordinate)
{
    const double origin = points.front().*coordinate;
    double sum = 0;
    for (const TReadingPoint& p : points)
        sum += p.*coordinate - origin;
    return origin + sum / static_cast<double>(points.size());
}

TFittedLine FittedLine(const std::vector<TReadingPoint>& points, double meanX, double meanY, const TCentredSums& sums,
                       bool flat)
{
    TFittedLine line;
    line.Slope = flat ? 0 : sums.Sxy / sums.Sxx;
    line.Intercept = meanY - line.Slope * meanX;
    if (!flat)
        line.RSquared = std::clamp(sums.Sxy * sums.Sxy / (sums.Sxx * sums.Syy), 0.0, 1.0);
    const std::size_t n = points.size();
    if (n > 2) {
        double residuals = 0;
        for (const TReadingPoint& p : points) {
            const double residual = (p.Value - meanY) - line.Slope * (p.Seconds - meanX);
            residuals += residual * residual;
        }
        line.SlopeError = std::sqrt(residuals / static_cast<double>(n - 2) / sums.Sxx);
    }
    return line;
}

} // namespace

TRangeFigures RangeFigures(std::span<const std::optional<TReadingPoint>> readings)
{
    TRangeFigures figures;
    std::vector<TReadingPoint> points;
    points.reserve(readings.size());
    for (const std::optional<TReadingPoint>& reading : readings) {
        if (reading)
            points.push_back(*reading);
        else
            ++figures.Missing;
    }
    if (points.empty())
        return figures;

    TValueFigures values;
    values.Count = points.size();
    values.DeltaSeconds = points.back().Seconds - points.front().Seconds;
    values.DeltaValue = points.back().Value - points.front().Value;
    const auto [lowest, highest] = std::ranges::minmax(points, {}, &TReadingPoint::Value);
    values.Minimum = lowest.Value;
    values.Maximum = highest.Value;
    const bool flat = values.Minimum == values.Maximum;
    values.Mean = flat ? values.Minimum : MeanOf(points, &TReadingPoint::Value);
    if (points.size() >= 2) {
        const double meanX = MeanOf(points, &TReadingPoint::Seconds);
        const TCentredSums sums = CentredSums(points, meanX, values.Mean);
        values.StandardDeviation = std::sqrt(sums.Syy / static_cast<double>(points.size() - 1));
        // Readings all at one time have no line of value against time.
        if (sums.Sxx > 0)
            values.Line = FittedLine(points, meanX, values.Mean, sums, flat);
    }
    figures.Values = values;
    return figures;
}
