/*
 * Lays out a needle meter: ForSize derives pivot and radius from a size, PointAt turns an angle
 * and a distance into a pixel, and MeterTicks joins both with the scale text. Tick angles are
 * whole degrees, while NeedleAngle keeps fractions.
 */
#include "MeterGeometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double TickInner = 0.86;   // major ticks run from here to the radius
constexpr double MinorOuter = 0.92;  // minor ticks run from here to TickInner
constexpr double LabelDistance = 1.1;

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

TMeterGeometry TMeterGeometry::ForSize(int width, int height)
{
    // A size of 200 x 100 gives S = 150, F = 83, M = 33, the pivot (100, 117) and the radius 102.
    TMeterGeometry g;
    g.S = (width + height) / 2;
    g.F = 5 * g.S / 9;
    g.M = (g.S - g.F) / 2;
    g.Pivot = QPoint(width / 2, g.S - g.M);
    g.Radius = 9 * g.S / 10 - g.M;
    return g;
}

QPoint TMeterGeometry::PointAt(double angle, double distance) const
{
    // Reduced first, so that the needle of an extreme value keeps its precision.
    const double radians = std::fmod(angle, 360.0) * std::numbers::pi / 180.0;
    // Both terms are subtracted: angle 0 points left and, as pixel y grows downwards, 90 points
    // up.
    return QPoint(Pivot.x() - RoundHalfEven(distance * std::cos(radians)),
                  Pivot.y() - RoundHalfEven(distance * std::sin(radians)));
}

QStringList ScaleLabels(const QString& scale)
{
    // At least two labels result either way, so MeterTicks never divides by zero intervals.
    if (!scale.contains(u';'))
        return {scale, scale};
    return scale.split(u';');
}

int MajorTickAngle(int tick, int intervals)
{
    // Multiplying before dividing puts the last tick exactly on 135: 4 intervals give 45, 67, 90,
    // 112 and 135.
    return 45 + static_cast<int>(90LL * tick / intervals);
}

std::vector<int> MinorTickAngles(int majorAngle, int intervals, int minorCount)
{
    std::vector<int> angles;
    if (majorAngle >= 135 || minorCount <= 0)
        return angles;
    // Both divisions truncate: 4 intervals with 4 minor ticks give 22 / 5 = 4 degrees, so 45 is
    // followed by 49, 53, 57 and 61, with a wider gap before 67.
    const int step = 90 / intervals / (minorCount + 1);
    for (int i = 1; i <= minorCount; ++i)
        angles.push_back(majorAngle + i * step);
    return angles;
}

double NeedleAngle(int value, int max)
{
    return 45.0 + 90.0 * value / max;
}

std::vector<TMeterTick> MeterTicks(const TMeterGeometry& geometry, const QString& scale,
                                   int minorCount)
{
    const QStringList labels = ScaleLabels(scale);
    const auto intervals = static_cast<int>(labels.size() - 1);
    const double r = geometry.Radius;
    std::vector<TMeterTick> ticks;
    ticks.reserve(labels.size());
    for (int k = 0; k <= intervals; ++k) {
        TMeterTick tick;
        tick.Angle = MajorTickAngle(k, intervals);
        tick.Line = {geometry.PointAt(tick.Angle, TickInner * r), geometry.PointAt(tick.Angle, r)};
        tick.LabelAt = geometry.PointAt(tick.Angle, LabelDistance * r);
        tick.Label = labels[k];
        for (const int angle : MinorTickAngles(tick.Angle, intervals, minorCount))
            tick.Minors.push_back(
                {geometry.PointAt(angle, MinorOuter * r), geometry.PointAt(angle, TickInner * r)});
        ticks.push_back(std::move(tick));
    }
    return ticks;
}
