#pragma once

#include <QPoint>

#include <optional>
#include <vector>

// The plot area of a chart in pixels of its client area. Width and height turn
// negative when the control is smaller than its margins; the drawing then
// turns over instead of being refused.
struct TPlotArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TPlotArea&) const = default;
};

// The ranges and grid steps that a chart's last accepted paint established.
struct TChartScale {
    double Xmin = 0;
    double Xmax = 0;
    double Ymin = 0;
    double Ymax = 0;
    double XStep = 0;
    double YStep = 0;
    // A zoomed chart's grid ends with its ranges (LinearTicks).
    bool ExactEnds = false;

    bool operator==(const TChartScale&) const = default;
};

// Mapped pixels are held this far from the plot area's edge, so that huge and
// infinite values still give a defined int and a line that leaves the control.
inline constexpr int PixelLimit = 1 << 23;

// However small the step against the range, an axis draws no more grid lines.
inline constexpr int MaxGridLines = 1000;

// An offset in pixels, an extent times a fraction of it, rounded
// to the nearest pixel with halves to even and held within ±PixelLimit.
// NaN has no pixel.
std::optional<int> PixelOffset(double offset);

// How an axis spreads its range over its pixels.
enum class TAxisScaling { Linear, Logarithmic };

// A chart's axis mode: which of its axes are logarithmic, bit 0 the X axis
// and bit 1 the Y axis; 0 means both are linear.
inline constexpr int LogXAxis = 1;
inline constexpr int LogYAxis = 2;

TAxisScaling XScaling(int axisMode);
TAxisScaling YScaling(int axisMode);

// Data to pixels: Xmin on the left edge, Xmax on the right edge, Ymin on the
// bottom, Ymax on the top, in equal steps of the value on a linear axis and of
// its logarithm on a logarithmic one; values beyond the ranges map beyond the
// edges. NaN, a scale without span (as before any accepted paint) and, on a
// logarithmic axis, a value or minimum of 0 or less give no pixel.
std::optional<int> MapX(double x, const TPlotArea& area, const TChartScale& scale,
                        TAxisScaling scaling = TAxisScaling::Linear);
std::optional<int> MapY(double y, const TPlotArea& area, const TChartScale& scale,
                        TAxisScaling scaling = TAxisScaling::Linear);
std::optional<QPoint> MapPoint(double x, double y, const TPlotArea& area, const TChartScale& scale,
                               int axisMode = 0);
// Pixels back to data: the X value that MapX puts on a pixel column; none
// for a scale without span or, on a logarithmic axis, a minimum of 0 or less.
std::optional<double> UnmapX(int pixel, const TPlotArea& area, const TChartScale& scale,
                             TAxisScaling scaling = TAxisScaling::Linear);

// Digits after the point in the labels of a linear axis starting at `min` with
// grid step `step`; negative when the labels need the exponent form.
int TickDecimals(double min, double step);

// The grid values of a linear axis: min, min + step, ... accumulated while
// they do not pass max + max * 0.01 (so a negative max shrinks the range);
// with exactEnds, max plus a hundredth of a step, so that a range far from 0
// (a zoom) gets no lines beyond its end. Ends early at MaxGridLines values
// or when the step no longer advances.
std::vector<double> LinearTicks(double min, double max, double step, bool exactEnds = false);

// Digits after the point in the labels of a logarithmic axis starting at
// `min`: as many as the decades below 1, none from 1 up.
int LogTickDecimals(double min);

// One decade of a logarithmic axis: the power of ten that starts it, which is
// labelled, and the grid lines at 2, 3, ... 10 times that power as far as they
// do not pass max + max * 0.01.
struct TLogDecade {
    double Label = 0;
    std::vector<double> Lines;

    bool operator==(const TLogDecade&) const = default;
};

// The decades of a logarithmic X axis: from the power of ten nearest min, up
// to and including the one whose exponent equals log10 max.
std::vector<TLogDecade> LogXDecades(double min, double max);
// The decades of a logarithmic Y axis: from min itself in factors of ten, each
// starting strictly below max.
std::vector<TLogDecade> LogYDecades(double min, double max);
// Both end early at MaxGridLines decades, as an infinite max would never stop.
