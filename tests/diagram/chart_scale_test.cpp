/*
 * Checks how a value becomes a pixel and how an axis gets its grid lines, by calling free
 * functions with no chart or paint involved. Tables of parameters cover single-axis mapping, the
 * decimals of tick labels and linear tick positions, while plain tests cover points, degenerate
 * areas and the limits on tick counts. A table row passes through its parameterised test to one
 * function call and an exact comparison, so rounding to even and the line between a far-off pixel
 * and no pixel are both pinned. The tests share nothing but constants and can run in any order.
 */
#include "ChartScale.h"
#include "NonFinite.h"
#include "PlotAreas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Picks MapX or MapY for a row, so that one table can hold both axes.
enum class Axis { X, Y };
using enum Axis;
constexpr TAxisScaling Linear = TAxisScaling::Linear;
constexpr TAxisScaling Log = TAxisScaling::Logarithmic;

// One value on one axis. The range is min to max whichever axis is chosen, and an expected nullopt
// means that the value has no pixel, which differs from pixel 0 or one outside the area.
struct MapCase {
    const char* name;
    Axis axis;
    TAxisScaling scaling;
    TPlotArea area;
    double value;
    double min;
    double max;
    std::optional<int> expected;
};

// The table reuses short names such as MinOnLeftEdge for both scalings, and GoogleTest needs
// unique ones within a suite. The prefix separates them, as in LinearXMinOnLeftEdge and
// LogXMinOnLeftEdge.
std::string NameOf(const MapCase& c)
{
    return std::string(c.scaling == Linear ? "Linear" : "Log") + (c.axis == X ? "X" : "Y") + c.name;
}

void PrintTo(const MapCase& c, std::ostream* out)
{
    *out << NameOf(c);
}

class ScaleMap : public testing::TestWithParam<MapCase> {};

TEST_P(ScaleMap, GivesThePixelColumnOrRow)
{
    const MapCase& c = GetParam();
    // Only the tested axis gets a range; the other keeps the defaults of TChartScale, so a mapping
    // that depended on the other axis would show up here.
    const std::optional<int> pixel = c.axis == X ? MapX(c.value, c.area, {.Xmin = c.min, .Xmax = c.max}, c.scaling)
                                                 : MapY(c.value, c.area, {.Ymin = c.min, .Ymax = c.max}, c.scaling);
    EXPECT_EQ(pixel, c.expected);
}

// LoggerArea runs from column 60 over 210 pixels and from row 30 over 120, so a linear x is 60
// plus its rounded share of 210, and a y is 150 minus its share of 120. For example, -10 on 0 ..
// 100 gives 60 - 21 = 39. Values outside the range are not clipped to the area; they are held only
// at PixelLimit, counted from the edge where the minimum lies.
INSTANTIATE_TEST_SUITE_P(
    Values, ScaleMap,
    testing::Values(
        MapCase{"MinOnLeftEdge", X, Linear, LoggerArea, 0, 0, 100, 60},
        MapCase{"MaxOnRightEdge", X, Linear, LoggerArea, 100, 0, 100, 270},
        MapCase{"Middle", X, Linear, LoggerArea, 50, 0, 100, 165},
        // 210 * 5 / 100 = 10.5 and 210 * 15 / 100 = 31.5: halves go to the even pixel.
        MapCase{"TieRoundsDownToEven", X, Linear, LoggerArea, 5, 0, 100, 70},
        MapCase{"TieRoundsUpToEven", X, Linear, LoggerArea, 15, 0, 100, 92},
        MapCase{"BelowRangeLeftOfArea", X, Linear, LoggerArea, -10, 0, 100, 39},
        MapCase{"AboveRangeRightOfArea", X, Linear, LoggerArea, 150, 0, 100, 375},
        MapCase{"NegativeRange", X, Linear, LoggerArea, -90, -100, -10, 83},
        MapCase{"HugeHeldAtLimit", X, Linear, LoggerArea, DBL_MAX, 0, 100, 60 + PixelLimit},
        MapCase{"MinusInfinityHeldAtLimit", X, Linear, LoggerArea, -Inf, 0, 100, 60 - PixelLimit},
        MapCase{"NaNHasNoPixel", X, Linear, LoggerArea, NaN, 0, 100, std::nullopt},
        MapCase{"ScaleWithoutSpan", X, Linear, LoggerArea, 5, 0, 0, std::nullopt},
        MapCase{"ReversedScale", X, Linear, LoggerArea, 5, 100, 0, std::nullopt},
        // Spans and distances beyond the range of doubles still map.
        MapCase{"MiddleOfTheWholeRangeOfDoubles", X, Linear, LoggerArea, 0, -DBL_MAX, DBL_MAX, 165},
        MapCase{"MaxOfTheWholeRangeOfDoubles", X, Linear, LoggerArea, DBL_MAX, -DBL_MAX, DBL_MAX, 270},
        MapCase{"FarBeyondAHugeRange", X, Linear, LoggerArea, DBL_MAX, -DBL_MAX, 0, 480},

        MapCase{"MinOnBottomEdge", Y, Linear, LoggerArea, 0, 0, 240, 150},
        MapCase{"MaxOnTopEdge", Y, Linear, LoggerArea, 240, 0, 240, 30},
        // 120 * 1 / 240 = 0.5, 120 * 3 / 240 = 1.5, 120 * -5 / 240 = -2.5.
        MapCase{"TieRoundsDownToEven", Y, Linear, LoggerArea, 1, 0, 240, 150},
        MapCase{"TieRoundsUpToEven", Y, Linear, LoggerArea, 3, 0, 240, 148},
        MapCase{"NegativeTieRoundsToEven", Y, Linear, LoggerArea, -5, 0, 240, 152},
        MapCase{"AboveRangeIntoTopMargin", Y, Linear, LoggerArea, 300, 0, 240, 0},
        MapCase{"InfinityHeldAtLimit", Y, Linear, LoggerArea, Inf, 0, 240, 150 - PixelLimit},
        MapCase{"NaNHasNoPixel", Y, Linear, LoggerArea, NaN, 0, 240, std::nullopt},
        MapCase{"ScaleWithoutSpan", Y, Linear, LoggerArea, 5, 0, 0, std::nullopt},

        // 2 .. 1000 spans log10 500 = 2.699 decades, 66.69 pixels each.
        MapCase{"MinOnLeftEdge", X, Log, RecorderArea, 2, 2, 1000, 60},
        MapCase{"MaxOnRightEdge", X, Log, RecorderArea, 1000, 2, 1000, 240},
        MapCase{"DecadeInside", X, Log, RecorderArea, 10, 2, 1000, 107},
        MapCase{"ThreeHalvesOfMin", X, Log, RecorderArea, 3, 2, 1000, 72},
        MapCase{"BetweenZeroAndMinLeftOfArea", X, Log, RecorderArea, 1, 2, 1000, 40},
        MapCase{"BeyondMaxRightOfArea", X, Log, RecorderArea, 10000, 2, 1000, 307},
        // Quotients beyond the range of doubles still have their logarithms.
        MapCase{"WholeRangeOfDoubles", X, Log, RecorderArea, 1, 1e-300, 1e300, 150},
        MapCase{"TinyOnAHugeRange", X, Log, RecorderArea, 5e-324, 1e-10, DBL_MAX, 60 - 177},
        MapCase{"FarAboveANarrowRangeHeldAtLimit", X, Log, RecorderArea, 1e300, 1, 1 + 1e-12, 60 + PixelLimit},
        MapCase{"FarBelowANarrowRangeHeldAtLimit", X, Log, RecorderArea, 1e-300, 1, 1 + 1e-12, 60 - PixelLimit},
        MapCase{"ZeroHasNoPixel", X, Log, RecorderArea, 0, 2, 1000, std::nullopt},
        MapCase{"NegativeHasNoPixel", X, Log, RecorderArea, -5, 2, 1000, std::nullopt},
        MapCase{"NaNHasNoPixel", X, Log, RecorderArea, NaN, 2, 1000, std::nullopt},
        MapCase{"ZeroMinHasNoPixel", X, Log, RecorderArea, 5, 0, 1000, std::nullopt},
        MapCase{"NegativeMinHasNoPixel", X, Log, RecorderArea, 5, -1, 1000, std::nullopt},
        MapCase{"ScaleWithoutSpan", X, Log, RecorderArea, 5, 5, 5, std::nullopt},
        MapCase{"InfiniteMaxHasNoPixelForInfinity", X, Log, RecorderArea, Inf, 1, Inf, std::nullopt},

        // 1 .. 10000 gives each of the four decades 30 pixels.
        MapCase{"MinOnBottomEdge", Y, Log, RecorderArea, 1, 1, 10000, 150},
        MapCase{"MaxOnTopEdge", Y, Log, RecorderArea, 10000, 1, 10000, 30},
        MapCase{"DecadesThirtyPixelsApart", Y, Log, RecorderArea, 100, 1, 10000, 90},
        MapCase{"TwoIsNinePixelsUp", Y, Log, RecorderArea, 2, 1, 10000, 141},
        MapCase{"NineRoundsToTwentyNine", Y, Log, RecorderArea, 9, 1, 10000, 121},
        MapCase{"BelowMinIntoBottomMargin", Y, Log, RecorderArea, 0.1, 1, 10000, 180},
        MapCase{"ZeroHasNoPixel", Y, Log, RecorderArea, 0, 1, 10000, std::nullopt},
        MapCase{"StartingScaleHasNoPixel", Y, Log, RecorderArea, 2, 0, 5, std::nullopt}),
    [](const testing::TestParamInfo<MapCase>& info) { return NameOf(info.param); });

TEST(MapPoint, NeedsAPixelOnBothAxes)
{
    // x = 50 is half of 210, 105 pixels right of 60; y = 3 is 1.5 pixels, rounded to 2 and taken
    // from 150.
    const TChartScale scale{0, 100, 0, 240, 10, 24};
    EXPECT_EQ(MapPoint(50, 3, LoggerArea, scale), QPoint(165, 148));
    EXPECT_EQ(MapPoint(NaN, 3, LoggerArea, scale), std::nullopt);
    EXPECT_EQ(MapPoint(50, NaN, LoggerArea, scale), std::nullopt);
    // A default scale maps nothing. It is what TDiagram still holds as its active scale while no
    // range has been accepted.
    EXPECT_EQ(MapPoint(50, 3, LoggerArea, TChartScale{}), std::nullopt);
}

TEST(MapX, TurnsOverWithANegativeWidth)
{
    // Such areas arise when a control is smaller than its margins. The maximum then lies left of
    // the minimum, at 60 - 40 = 20, and the bottom edge, 30 - 30 = 0, lies above the top one.
    const TPlotArea small{60, 30, -40, -30};
    const TChartScale scale{0, 100, 0, 100, 10, 10};
    EXPECT_EQ(MapX(100, small, scale), 20);
    EXPECT_EQ(MapY(100, small, scale), 30);
    EXPECT_EQ(MapY(0, small, scale), 0);
}

TEST(MapX, PutsEveryValueOnTheEdgeOfAnAreaWithoutWidth)
{
    const TPlotArea flat{60, 30, 0, 0};
    const TChartScale scale{0, 100, 0, 100, 10, 10};
    // Infinity times a width of zero is NaN in floating point, so a plain product would lose the
    // pixel that is expected here.
    for (const double value : {-Inf, 50.0, Inf, DBL_MAX}) {
        EXPECT_EQ(MapX(value, flat, scale), 60) << value;
        EXPECT_EQ(MapY(value, flat, scale), 30) << value;
    }
    // NaN stays without a pixel even where all other values share one.
    EXPECT_EQ(MapX(NaN, flat, scale), std::nullopt);
    EXPECT_EQ(MapY(NaN, flat, scale), std::nullopt);
}

struct DecimalsCase {
    double min;
    double step;
    int expected;
};

// These rows have no name, so the printed start and step identify a failing one.
void PrintTo(const DecimalsCase& c, std::ostream* out)
{
    *out << "min " << c.min << ", step " << c.step;
}

class TickDecimalsCases : public testing::TestWithParam<DecimalsCase> {};

TEST_P(TickDecimalsCases, FollowTheStartAndTheStep)
{
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(TickDecimals(c.min, c.step), c.expected);
}

// A whole step, an infinite one included, needs no decimals. Otherwise the count is one for a
// start of 0, and else one plus the rounded log10 of the start's magnitude: -10 gives 1 + 1 = 2,
// and 0.03 gives 1 - 2 = -1.
INSTANTIATE_TEST_SUITE_P(
    Values, TickDecimalsCases,
    testing::Values(DecimalsCase{0, 10, 0},       // whole step: none
                    DecimalsCase{0, 0.5, 1},      // start 0: one
                    DecimalsCase{0, 0.75, 1},
                    DecimalsCase{2.5, 0.25, 1},   // log10 2.5 rounds to 0
                    DecimalsCase{-10, 10, 0},     // whole step wins over the start
                    DecimalsCase{-10, 0.5, 2},
                    DecimalsCase{1000, 0.5, 4},
                    DecimalsCase{0.05, 0.01, 0},  // log10 0.05 rounds to -1
                    DecimalsCase{0.03, 0.01, -1}, // log10 0.03 rounds to -2: exponent form
                    DecimalsCase{1e300, 0.5, 301},
                    DecimalsCase{-Inf, Inf, 0}));

struct TicksCase {
    const char* name;
    double min;
    double max;
    double step;
    std::vector<double> expected;
};

void PrintTo(const TicksCase& c, std::ostream* out)
{
    *out << c.name;
}

class LinearTicksCases : public testing::TestWithParam<TicksCase> {};

TEST_P(LinearTicksCases, AccumulateTheStepUpToTheTolerance)
{
    const TicksCase& c = GetParam();
    // Exact comparison of doubles works because the steps in the table, 0.75 among them, add up
    // without rounding error.
    EXPECT_EQ(LinearTicks(c.min, c.max, c.step), c.expected);
}

// Ticks go on up to 1.01 times the maximum, so 101 still passes for 100. With a maximum of -10
// that end is -10.1, which drops the tick at -10. A step that does not raise the sum ends the list
// after the start: doubles near 1e20 lie thousands apart, so adding 1 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, LinearTicksCases,
    testing::Values(
        TicksCase{"TenthsOfARange", 0, 100, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        TicksCase{"FractionalStepEndsOnMax", 0, 7.5, 0.75,
                  {0, 0.75, 1.5, 2.25, 3, 3.75, 4.5, 5.25, 6, 6.75, 7.5}},
        TicksCase{"StepThatMissesMax", 0, 10, 3, {0, 3, 6, 9}},
        TicksCase{"NegativeMaxShrinksTheRange", -100, -10, 10, {-100, -90, -80, -70, -60, -50, -40, -30, -20}},
        TicksCase{"OnePercentPastMaxIsIn", 0, 100, 101, {0, 101}},
        TicksCase{"MoreThanOnePercentPastMaxIsOut", 0, 100, 102, {0}},
        TicksCase{"StepTooSmallToAdvance", 1e20, 1e21, 1, {1e20}},
        TicksCase{"ZeroStep", 5, 10, 0, {5}},
        TicksCase{"NaNStep", 5, 10, NaN, {5}},
        TicksCase{"StartBeyondTheEnd", 10, 5, 1, {}}),
    [](const testing::TestParamInfo<TicksCase>& info) { return std::string(info.param.name); });

TEST(LinearTicks, StopAtTheCapWhenTheStepIsTinyAgainstTheRange)
{
    const std::vector<double> ticks = LinearTicks(0, 1e9, 1e-3);
    ASSERT_EQ(std::ssize(ticks), MaxGridLines);
    EXPECT_EQ(ticks.front(), 0);
    // The start counts towards the cap, hence one step fewer than ticks. The margin allows for
    // rounding, as 1e-3 has no exact double and its error builds up over the additions.
    EXPECT_NEAR(ticks.back(), (MaxGridLines - 1) * 1e-3, 1e-9);
}

TEST(LinearTicks, EndWhenTheSumTurnsInfinite)
{
    // Near DBL_MAX the tolerance overflows to infinity; the loop must still end.
    const std::vector<double> ticks = LinearTicks(-DBL_MAX, DBL_MAX, Inf);
    // The first sum is infinite and still passes the infinite tolerance, so it becomes a tick.
    // Adding the step again leaves it unchanged, which ends the loop.
    EXPECT_EQ(ticks, (std::vector<double>{-DBL_MAX, Inf}));
}

} // namespace
