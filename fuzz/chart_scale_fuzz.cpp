// The charts' scale mapping and grid values over any doubles (NaN,
// infinities, denormals, huge ranges): pixels within their documented
// limits, no pixel exactly where the mapping promises none, bounded grids.
#include "ChartScale.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"

#include <cmath>

namespace {

// A control is never larger than Qt's widget size limit (QWIDGETSIZE_MAX).
constexpr int kMaxControlSize = (1 << 24) - 1;
// The upper bound for linear and log ticks alike. Linear decimals may also go down to -399, while
// log decimals stop at zero.
constexpr int kMaxDecimals = 401;
constexpr int kLinesPerDecade = 9;

// The remainder keeps the sign of the raw number, so results run from -16777215 to 16777215 and
// negative widths and heights come up too. The sum of two of them still fits an int.
int ControlCoordinate(FuzzInput& input)
{
    return input.Raw<int32_t>() % (kMaxControlSize + 1);
}

// The order of these reads decides which input bytes become which field; changing it gives every
// kept input another meaning.
TPlotArea AreaOf(FuzzInput& input)
{
    TPlotArea area;
    area.Left = ControlCoordinate(input);
    area.Top = ControlCoordinate(input);
    area.Width = ControlCoordinate(input);
    area.Height = ControlCoordinate(input);
    return area;
}

// Takes its bounds in either order, which negative extents rely on, and is false as soon as a NaN
// is involved.
bool Between(double value, double a, double b) { return (a <= value && value <= b) || (b <= value && value <= a); }

// One axis of any mapping: `extent` pixels from `origin`, the pixel of min,
// rightwards (direction 1) or upwards (direction -1).
void CheckAxis(std::optional<int> pixel, double value, double min, double max, int origin, int extent, int direction,
               TAxisScaling scaling)
{
    const bool logarithmic = scaling == TAxisScaling::Logarithmic;
    // The negated comparisons also catch NaN limits: max > min is false for them, whereas max <=
    // min would be false as well and let them through.
    const bool documentedNone
        = std::isnan(value) || !(max > min) || (logarithmic && (!(value > 0) || !(min > 0)));
    if (documentedNone) {
        FuzzCheck(!pixel, "NaN, a scale without span and non-positive log values have no pixel");
        return;
    }
    const bool finite = std::isfinite(value) && std::isfinite(min) && std::isfinite(max);
    // With an infinite value or limit either outcome is accepted, but a pixel that is given must
    // still pass the limit check below.
    FuzzCheck(pixel.has_value() || !finite, "a finite value on a finite scale has a pixel");
    if (!pixel)
        return;
    // Turned so that larger values give larger offsets on both axes: upwards from origin 300,
    // pixel 250 becomes 50. Widened first, because the pixel is still unchecked and the difference
    // might not fit an int.
    const long long offset = direction * (static_cast<long long>(*pixel) - origin);
    FuzzCheck(offset >= -PixelLimit && offset <= PixelLimit, "a pixel lies within PixelLimit of the axis");
    if (finite && Between(value, min, max)) {
        // Rounded to the nearest pixel: at most one beyond either edge.
        const int outwards = extent < 0 ? -1 : 1;
        // An extent of 100 allows offsets from -1 to 101, one of -100 allows 1 down to -101.
        FuzzCheck(Between(static_cast<double>(offset), -outwards, extent + outwards),
                  "a value within the range maps within the plot area");
    }
}

void CheckMapping(FuzzInput& input)
{
    const TPlotArea area = AreaOf(input);
    // Elements in braces are evaluated left to right, so the bytes behind each limit are fixed;
    // between function arguments that order would be unspecified.
    const TChartScale scale{input.Raw<double>(), input.Raw<double>(), input.Raw<double>(), input.Raw<double>(), 0, 0};
    const int axisMode = input.Byte() & (LogXAxis | LogYAxis);
    const double x = input.Raw<double>();
    const double y = input.Raw<double>();

    const auto px = MapX(x, area, scale, XScaling(axisMode));
    const auto py = MapY(y, area, scale, YScaling(axisMode));
    CheckAxis(px, x, scale.Xmin, scale.Xmax, area.Left, area.Width, 1, XScaling(axisMode));
    // The minimum lies at the bottom edge, Top + Height, and pixel numbers fall as values rise.
    CheckAxis(py, y, scale.Ymin, scale.Ymax, area.Top + area.Height, area.Height, -1, YScaling(axisMode));
    const auto point = MapPoint(x, y, area, scale, axisMode);
    FuzzCheck(point.has_value() == (px && py), "a point has a pixel when both its coordinates have");
    if (point)
        FuzzCheck(point->x() == *px && point->y() == *py, "a point maps as its coordinates do");

    const double offset = input.Raw<double>();
    const auto pixels = PixelOffset(offset);
    // Infinities must therefore give a pixel too, which the next check holds to PixelLimit.
    FuzzCheck(pixels.has_value() != std::isnan(offset), "only NaN has no pixel offset");
    if (pixels) {
        FuzzCheck(*pixels >= -PixelLimit && *pixels <= PixelLimit, "a pixel offset lies within PixelLimit");
        // Either neighbour passes at a half: 2.5 may become 2 or 3, but 2.4 only 2.
        if (std::fabs(offset) <= PixelLimit)
            FuzzCheck(std::fabs(*pixels - offset) <= 0.5, "a pixel offset is the nearest pixel");
    }
}

void CheckLinearTicks(FuzzInput& input)
{
    const double min = input.Raw<double>();
    const double max = input.Raw<double>();
    const double step = input.Raw<double>();
    const int decimals = TickDecimals(min, step);
    FuzzCheck(decimals >= -kMaxDecimals + 2 && decimals <= kMaxDecimals, "tick decimals are bounded");

    const auto ticks = LinearTicks(min, max, step);
    FuzzCheck(std::ssize(ticks) <= MaxGridLines, "an axis has at most MaxGridLines grid lines");
    // The slack is a hundredth of max, so a max of 200 admits lines up to 202. A NaN max fails
    // every comparison, so its grid has to be empty.
    const double last = max + max * 0.01;
    for (const double tick : ticks)
        FuzzCheck(tick <= last, "no grid line passes the axis' end");
    // Compared exactly: the first line is min itself, not a rounded multiple of the step. A NaN
    // min equals nothing and must give no lines.
    if (!ticks.empty())
        FuzzCheck(ticks.front() == min, "the grid starts at min");
}

void CheckLogDecades(const std::vector<TLogDecade>& decades, double max)
{
    FuzzCheck(std::ssize(decades) <= MaxGridLines, "a log axis has at most MaxGridLines decades");
    const double last = max + max * 0.01;
    for (const TLogDecade& decade : decades) {
        // Together with the cap on decades this bounds the whole axis at nine times MaxGridLines
        // lines.
        FuzzCheck(std::ssize(decade.Lines) <= kLinesPerDecade, "a decade has at most nine lines");
        for (const double line : decade.Lines)
            FuzzCheck(line <= last, "no decade line passes the axis' end");
    }
}

void CheckLogTicks(FuzzInput& input)
{
    const double min = input.Raw<double>();
    const double max = input.Raw<double>();
    const int decimals = LogTickDecimals(min);
    FuzzCheck(decimals >= 0 && decimals <= kMaxDecimals, "log tick decimals are bounded");
    // The limits go in as read, so reversed, negative and NaN ranges reach both functions.
    CheckLogDecades(LogXDecades(min, max), max);
    CheckLogDecades(LogYDecades(min, max), max);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The first byte picks the check. An empty input reads as zero and runs CheckMapping with all
    // limits zero, where a scale without span must give no pixel.
    switch (input.Byte() % 3) {
    case 0: CheckMapping(input); break;
    case 1: CheckLinearTicks(input); break;
    default: CheckLogTicks(input); break;
    }
    return 0;
}
