#include "ChartScale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The plot area of a 300 x 200 chart.
constexpr TPlotArea Area{60, 30, 210, 120};

struct MapCase {
    const char* name;
    double value;
    double min;
    double max;
    std::optional<int> expected;
};

void PrintTo(const MapCase& c, std::ostream* out)
{
    *out << c.name;
}

class MapXCases : public testing::TestWithParam<MapCase> {};
class MapYCases : public testing::TestWithParam<MapCase> {};

TEST_P(MapXCases, GiveThePixelColumn)
{
    const MapCase& c = GetParam();
    EXPECT_EQ(MapX(c.value, Area, {.Xmin = c.min, .Xmax = c.max}), c.expected);
}

TEST_P(MapYCases, GiveThePixelRow)
{
    const MapCase& c = GetParam();
    EXPECT_EQ(MapY(c.value, Area, {.Ymin = c.min, .Ymax = c.max}), c.expected);
}

std::string CaseName(const testing::TestParamInfo<MapCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Values, MapXCases,
    testing::Values(MapCase{"MinOnLeftEdge", 0, 0, 100, 60}, MapCase{"MaxOnRightEdge", 100, 0, 100, 270},
                    MapCase{"Middle", 50, 0, 100, 165},
                    // 210 * 5 / 100 = 10.5 and 210 * 15 / 100 = 31.5: halves go to the even pixel.
                    MapCase{"TieRoundsDownToEven", 5, 0, 100, 70}, MapCase{"TieRoundsUpToEven", 15, 0, 100, 92},
                    MapCase{"BelowRangeLeftOfArea", -10, 0, 100, 39},
                    MapCase{"AboveRangeRightOfArea", 150, 0, 100, 375},
                    MapCase{"NegativeRange", -90, -100, -10, 83},
                    MapCase{"HugeHeldAtLimit", DBL_MAX, 0, 100, 60 + PixelLimit},
                    MapCase{"MinusInfinityHeldAtLimit", -Inf, 0, 100, 60 - PixelLimit},
                    MapCase{"NaNHasNoPixel", NaN, 0, 100, std::nullopt},
                    MapCase{"ScaleWithoutSpan", 5, 0, 0, std::nullopt},
                    MapCase{"ReversedScale", 5, 100, 0, std::nullopt},
                    // Spans and distances beyond the range of doubles still map.
                    MapCase{"MiddleOfTheWholeRangeOfDoubles", 0, -DBL_MAX, DBL_MAX, 165},
                    MapCase{"MaxOfTheWholeRangeOfDoubles", DBL_MAX, -DBL_MAX, DBL_MAX, 270},
                    MapCase{"FarBeyondAHugeRange", DBL_MAX, -DBL_MAX, 0, 480}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Values, MapYCases,
    testing::Values(MapCase{"MinOnBottomEdge", 0, 0, 240, 150}, MapCase{"MaxOnTopEdge", 240, 0, 240, 30},
                    // 120 * 1 / 240 = 0.5, 120 * 3 / 240 = 1.5, 120 * -5 / 240 = -2.5.
                    MapCase{"TieRoundsDownToEven", 1, 0, 240, 150}, MapCase{"TieRoundsUpToEven", 3, 0, 240, 148},
                    MapCase{"NegativeTieRoundsToEven", -5, 0, 240, 152},
                    MapCase{"AboveRangeIntoTopMargin", 300, 0, 240, 0},
                    MapCase{"InfinityHeldAtLimit", Inf, 0, 240, 150 - PixelLimit},
                    MapCase{"NaNHasNoPixel", NaN, 0, 240, std::nullopt},
                    MapCase{"ScaleWithoutSpan", 5, 0, 0, std::nullopt}),
    CaseName);

TEST(MapPoint, NeedsAPixelOnBothAxes)
{
    const TChartScale scale{0, 100, 0, 240, 10, 24};
    EXPECT_EQ(MapPoint(50, 3, Area, scale), QPoint(165, 148));
    EXPECT_EQ(MapPoint(NaN, 3, Area, scale), std::nullopt);
    EXPECT_EQ(MapPoint(50, NaN, Area, scale), std::nullopt);
    EXPECT_EQ(MapPoint(50, 3, Area, TChartScale{}), std::nullopt);
}

TEST(MapX, TurnsOverWithANegativeWidth)
{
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
    for (const double value : {-Inf, 50.0, Inf, DBL_MAX}) {
        EXPECT_EQ(MapX(value, flat, scale), 60) << value;
        EXPECT_EQ(MapY(value, flat, scale), 30) << value;
    }
    EXPECT_EQ(MapX(NaN, flat, scale), std::nullopt);
    EXPECT_EQ(MapY(NaN, flat, scale), std::nullopt);
}

struct DecimalsCase {
    double min;
    double step;
    int expected;
};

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
    EXPECT_EQ(LinearTicks(c.min, c.max, c.step), c.expected);
}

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
    EXPECT_NEAR(ticks.back(), (MaxGridLines - 1) * 1e-3, 1e-9);
}

TEST(LinearTicks, EndWhenTheSumTurnsInfinite)
{
    // Near DBL_MAX the tolerance overflows to infinity; the loop must still end.
    const std::vector<double> ticks = LinearTicks(-DBL_MAX, DBL_MAX, Inf);
    EXPECT_EQ(ticks, (std::vector<double>{-DBL_MAX, Inf}));
}

} // namespace
