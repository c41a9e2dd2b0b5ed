#include "ChartScale.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Rounds halves to even (the default rounding mode) after holding the value
// within ±limit, so the conversion to int is defined for any number but NaN.
int RoundWithin(double value, int limit)
{
    return static_cast<int>(std::nearbyint(std::clamp(value, -double(limit), double(limit))));
}

// Pixels from the low end of an axis of `extent` pixels that spans min..max.
std::optional<int> LinearOffset(double value, double min, double max, int extent)
{
    if (!(max > min))
        return std::nullopt;
    return PixelOffset(extent * ((value - min) / (max - min)));
}

} // namespace

std::optional<int> PixelOffset(double offset)
{
    if (std::isnan(offset))
        return std::nullopt;
    return RoundWithin(offset, PixelLimit);
}

std::optional<int> MapX(double x, const TPlotArea& area, const TChartScale& scale)
{
    const auto offset = LinearOffset(x, scale.Xmin, scale.Xmax, area.Width);
    if (!offset)
        return std::nullopt;
    return area.Left + *offset;
}

std::optional<int> MapY(double y, const TPlotArea& area, const TChartScale& scale)
{
    const auto offset = LinearOffset(y, scale.Ymin, scale.Ymax, area.Height);
    if (!offset)
        return std::nullopt;
    return area.Top + area.Height - *offset;
}

std::optional<QPoint> MapPoint(double x, double y, const TPlotArea& area, const TChartScale& scale)
{
    const auto px = MapX(x, area, scale);
    const auto py = MapY(y, area, scale);
    if (!px || !py)
        return std::nullopt;
    return QPoint(*px, *py);
}

int TickDecimals(double min, double step)
{
    // Past ±400 the count no longer changes a label: every double's 18
    // significant digits end before its 400th decimal.
    constexpr int DecimalsLimit = 400;
    int decimals = 1;
    if (std::fabs(min) > 0)
        decimals = RoundWithin(std::log10(std::fabs(min)), DecimalsLimit) + 1;
    if (step == std::nearbyint(step))
        decimals = 0;
    return decimals;
}

std::vector<double> LinearTicks(double min, double max, double step)
{
    std::vector<double> ticks;
    const double last = max + max * 0.01;
    for (double x = min; x <= last && std::ssize(ticks) < MaxGridLines;) {
        ticks.push_back(x);
        const double next = x + step;
        if (next == x)
            break;
        x = next;
    }
    return ticks;
}
