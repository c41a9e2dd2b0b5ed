#include "ChartScale.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// Past ±400 a count of decimals no longer changes a label: every double's 18
// significant digits end before its 400th decimal.
constexpr int DecimalsLimit = 400;

// Rounds halves to even (the default rounding mode) after holding the value
// within ±limit, so the conversion to int is defined for any number but NaN.
int RoundWithin(double value, int limit)
{
    return static_cast<int>(std::nearbyint(std::clamp(value, -double(limit), double(limit))));
}

// log10(a / b) of positive a and b, also where the quotient leaves the range of doubles.
double Log10Ratio(double a, double b)
{
    const double quotient = a / b;
    if (std::isfinite(quotient) && quotient > 0)
        return std::log10(quotient);
    return std::log10(a) - std::log10(b);
}

// (value - min) / (max - min), from the halves where a difference of finite
// values leaves the range of doubles (a range from -1E308 to 1E308).
double LinearFraction(double value, double min, double max)
{
    const double offset = value - min;
    const double span = max - min;
    if (std::isfinite(offset) && std::isfinite(span))
        return offset / span;
    return (value / 2 - min / 2) / (max / 2 - min / 2);
}

// Where the value lies on an axis spanning min..max, 0 at min and 1 at max.
std::optional<double> AxisFraction(double value, double min, double max, TAxisScaling scaling)
{
    if (!(max > min))
        return std::nullopt;
    if (scaling == TAxisScaling::Linear)
        return LinearFraction(value, min, max);
    if (!(min > 0) || !(value > 0))
        return std::nullopt;
    return Log10Ratio(value, min) / Log10Ratio(max, min);
}

// Pixels from the low end of an axis of `extent` pixels that spans min..max.
std::optional<int> AxisOffset(double value, double min, double max, int extent, TAxisScaling scaling)
{
    const auto fraction = AxisFraction(value, min, max, scaling);
    if (!fraction)
        return std::nullopt;
    // An axis without pixels has every value on its one edge, however far out.
    if (extent == 0 && !std::isnan(*fraction))
        return 0;
    return PixelOffset(extent * *fraction);
}

// The decades from exponent e on: each labelled with 10^e and lined at
// 2 .. 10 times it, while `continues` holds for log10 max and e.
template <typename LoopTest>
std::vector<TLogDecade> LogDecades(double e, double max, LoopTest continues)
{
    constexpr int LinesPerDecade = 9;
    std::vector<TLogDecade> decades;
    const double logMax = std::log10(max);
    const double last = max + max * 0.01;
    for (; continues(logMax, e) && std::ssize(decades) < MaxGridLines; e += 1) {
        const double power = std::pow(10.0, e);
        TLogDecade decade{power, {}};
        double v = power;
        for (int k = 0; k < LinesPerDecade; ++k) {
            v += power;
            if (v <= last)
                decade.Lines.push_back(v);
        }
        decades.push_back(std::move(decade));
    }
    return decades;
}

} // namespace

TAxisScaling XScaling(int axisMode)
{
    return axisMode & LogXAxis ? TAxisScaling::Logarithmic : TAxisScaling::Linear;
}

TAxisScaling YScaling(int axisMode)
{
    return axisMode & LogYAxis ? TAxisScaling::Logarithmic : TAxisScaling::Linear;
}

std::optional<int> PixelOffset(double offset)
{
    if (std::isnan(offset))
        return std::nullopt;
    return RoundWithin(offset, PixelLimit);
}

std::optional<int> MapX(double x, const TPlotArea& area, const TChartScale& scale, TAxisScaling scaling)
{
    const auto offset = AxisOffset(x, scale.Xmin, scale.Xmax, area.Width, scaling);
    if (!offset)
        return std::nullopt;
    return area.Left + *offset;
}

std::optional<double> UnmapX(int pixel, const TPlotArea& area, const TChartScale& scale, TAxisScaling scaling)
{
    if (area.Width <= 0 || !(scale.Xmax > scale.Xmin))
        return std::nullopt;
    const double fraction = static_cast<double>(pixel - area.Left) / area.Width;
    if (scaling == TAxisScaling::Linear)
        return scale.Xmin + fraction * (scale.Xmax - scale.Xmin);
    if (!(scale.Xmin > 0))
        return std::nullopt;
    const double logMin = std::log10(scale.Xmin);
    return std::pow(10.0, logMin + fraction * (std::log10(scale.Xmax) - logMin));
}

std::optional<int> MapY(double y, const TPlotArea& area, const TChartScale& scale, TAxisScaling scaling)
{
    const auto offset = AxisOffset(y, scale.Ymin, scale.Ymax, area.Height, scaling);
    if (!offset)
        return std::nullopt;
    return area.Top + area.Height - *offset;
}

std::optional<QPoint> MapPoint(double x, double y, const TPlotArea& area, const TChartScale& scale,
                               int axisMode)
{
    const auto px = MapX(x, area, scale, XScaling(axisMode));
    const auto py = MapY(y, area, scale, YScaling(axisMode));
    if (!px || !py)
        return std::nullopt;
    return QPoint(*px, *py);
}

int TickDecimals(double min, double step)
{
    int decimals = 1;
    if (std::fabs(min) > 0)
        decimals = RoundWithin(std::log10(std::fabs(min)), DecimalsLimit) + 1;
    if (step == std::nearbyint(step))
        decimals = 0;
    return decimals;
}

std::vector<double> LinearTicks(double min, double max, double step, bool exactEnds)
{
    std::vector<double> ticks;
    const double last = exactEnds ? max + step * 0.01 : max + max * 0.01;
    for (double x = min; x <= last && std::ssize(ticks) < MaxGridLines;) {
        ticks.push_back(x);
        const double next = x + step;
        if (next == x)
            break;
        x = next;
    }
    return ticks;
}

int LogTickDecimals(double min)
{
    const double decade = std::log10(min);
    return decade < 0 ? RoundWithin(-decade, DecimalsLimit) : 0;
}

std::vector<TLogDecade> LogXDecades(double min, double max)
{
    return LogDecades(std::nearbyint(std::log10(std::fabs(min))), max,
                      [](double logMax, double e) { return logMax >= e; });
}

std::vector<TLogDecade> LogYDecades(double min, double max)
{
    return LogDecades(std::log10(std::fabs(min)), max, [](double logMax, double e) { return logMax > e; });
}
