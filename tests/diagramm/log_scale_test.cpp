/*
 * Checks the arithmetic under the logarithmic axes without drawing anything: mapping a value to a
 * pixel, choosing the decimals of the labels, and splitting a range into decades with a label and
 * grid lines. X and Y decades follow different rules for where they start and whether a decade
 * beginning exactly at the maximum counts, so the table of ranges names the function to call in
 * each case. The remaining tests push the ranges to infinity and to the limits of double, where
 * the loops must still end.
 */
#include "ChartScale.h"
#include "NonFinite.h"
#include "PlotAreas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::DoubleNear;
using testing::Pointwise;

TEST(LogMapPoint, FollowsTheAxisModeBitXFirst)
{
    // On the logarithmic scale 100 lies 2 of 4 decades in, which gives column 60 + 90 and row 150
    // - 60.
    const TChartScale scale{1, 10000, 1, 10000, 0, 0};
    // Linear, 100 of 1 .. 10000 is 1.78 pixels in on X, 1.19 on Y; logarithmic, it is halfway.
    EXPECT_EQ(MapPoint(100, 100, RecorderArea, scale, LogYAxis), QPoint(62, 90));
    EXPECT_EQ(MapPoint(100, 100, RecorderArea, scale, LogXAxis), QPoint(150, 149));
    EXPECT_EQ(MapPoint(100, 100, RecorderArea, scale, LogXAxis | LogYAxis), QPoint(150, 90));
    // Zero has no logarithm, so it yields no point on a logarithmic axis. On a linear axis it is
    // just 0.02 pixels left of the minimum 1 and rounds to column 60.
    EXPECT_EQ(MapPoint(0, 100, RecorderArea, scale, LogYAxis), QPoint(60, 90));
    EXPECT_EQ(MapPoint(100, 0, RecorderArea, scale, LogYAxis), std::nullopt);
    EXPECT_EQ(MapPoint(0, 100, RecorderArea, scale, LogXAxis), std::nullopt);
}

struct LogDecimalsCase {
    double min;
    int expected;
};

// GoogleTest finds this overload through the argument's type. Without it a failing case would be
// shown as raw bytes.
void PrintTo(const LogDecimalsCase& c, std::ostream* out)
{
    *out << "min " << c.min;
}

class LogTickDecimalsCases : public testing::TestWithParam<LogDecimalsCase> {};

// The count is the decimal logarithm of the minimum, rounded and negated, and never below 0. For
// 0.03 that is -1.52, rounded to -2, so two decimals.
TEST_P(LogTickDecimalsCases, CountTheDecadesBelowOne)
{
    EXPECT_EQ(LogTickDecimals(GetParam().min), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, LogTickDecimalsCases,
                         testing::Values(LogDecimalsCase{1, 0}, LogDecimalsCase{2, 0}, LogDecimalsCase{50000, 0},
                                         LogDecimalsCase{0.5, 0},    // log10 0.5 = -0.30 rounds to 0
                                         LogDecimalsCase{0.3, 1},    // -0.52 rounds to -1
                                         LogDecimalsCase{0.1, 1}, LogDecimalsCase{0.01, 2},
                                         LogDecimalsCase{0.03, 2},   // 1.52 decades below 1
                                         LogDecimalsCase{1e-300, 300},
                                         LogDecimalsCase{0, 400},    // held where more decimals change nothing
                                         LogDecimalsCase{NaN, 0}));

struct DecadesCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // A pointer to the function under test, so that X and Y ranges share one table and one test
    // body.
    std::vector<TLogDecade> (*decades)(double, double);
    double min;
    double max;
    std::vector<TLogDecade> expected;
};

void PrintTo(const DecadesCase& c, std::ostream* out)
{
    *out << c.name;
}

class LogDecadesCases : public testing::TestWithParam<DecadesCase> {};

// Powers of ten reached by summing are close to, not always equal to, their decimal values.
TEST_P(LogDecadesCases, StartWithTheirLabelAndLineTwoToTenTimesIt)
{
    const DecadesCase& c = GetParam();
    const std::vector<TLogDecade> decades = c.decades(c.min, c.max);
    // Stops here on a wrong count, because the loop below indexes both lists with the same i.
    ASSERT_EQ(decades.size(), c.expected.size());
    for (std::size_t i = 0; i < decades.size(); ++i) {
        SCOPED_TRACE(i);
        // The tolerance grows with the label, as rounding errors do. Lines reach ten times the
        // label and get ten times the tolerance: for the decade of 10000 that is 1e-8 for the
        // label and 1e-7 for its lines.
        const double tolerance = 1e-12 * c.expected[i].Label;
        EXPECT_NEAR(decades[i].Label, c.expected[i].Label, tolerance);
        // Pointwise also fails when the lengths differ, so a line too many or too few past the
        // maximum is caught.
        EXPECT_THAT(decades[i].Lines, Pointwise(DoubleNear(tolerance * 10), c.expected[i].Lines));
    }
}

const std::vector<double> OneToTen{2, 3, 4, 5, 6, 7, 8, 9, 10};

// Takes the values by copy, which leaves OneToTen unchanged for the next case.
std::vector<double> Times(double factor, std::vector<double> values)
{
    for (double& v : values)
        v *= factor;
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LogDecadesCases,
    testing::Values(
        // The recorder's light channel: up to 50000, the last line on Ymax, 60000 left out.
        DecadesCase{"Y1To50000",
                    LogYDecades,
                    1,
                    50000,
                    {{1, OneToTen},
                     {10, Times(10, OneToTen)},
                     {100, Times(100, OneToTen)},
                     {1000, Times(1000, OneToTen)},
                     {10000, {20000, 30000, 40000, 50000}}}},
        DecadesCase{"Y2To1000StartsAtTheMinimumItself",
                    LogYDecades,
                    2,
                    1000,
                    {{2, Times(2, OneToTen)}, {20, Times(20, OneToTen)}, {200, {400, 600, 800, 1000}}}},
        // log10 10000 = 4 is not above the exponent 4: no decade 10000.
        DecadesCase{"Y1To10000StopsBeforeTheLastDecade",
                    LogYDecades,
                    1,
                    10000,
                    {{1, OneToTen}, {10, Times(10, OneToTen)}, {100, Times(100, OneToTen)}, {1000, Times(1000, OneToTen)}}},
        DecadesCase{"X1To10000TakesTheLastDecade",
                    LogXDecades,
                    1,
                    10000,
                    {{1, OneToTen},
                     {10, Times(10, OneToTen)},
                     {100, Times(100, OneToTen)},
                     {1000, Times(1000, OneToTen)},
                     {10000, {}}}},
        // The start decade is rounded: 2 lies in the decade of 1.
        DecadesCase{"X2To1000StartsAtTheNearestPower",
                    LogXDecades,
                    2,
                    1000,
                    {{1, OneToTen}, {10, Times(10, OneToTen)}, {100, Times(100, OneToTen)}, {1000, {}}}},
        DecadesCase{"X4To20RoundsUpToTheDecadeOf10", LogXDecades, 4, 20, {{10, {20}}}},
        DecadesCase{"LineWithinOnePercentPastMaxIsIn", LogXDecades, 1, 4.96, {{1, {2, 3, 4, 5}}}},
        DecadesCase{"LineMoreThanOnePercentPastMaxIsOut", LogXDecades, 1, 4.95, {{1, {2, 3, 4}}}},
        DecadesCase{"YFractionsOfOne", LogYDecades, 0.01, 0.05, {{0.01, {0.02, 0.03, 0.04, 0.05}}}},
        DecadesCase{"NaNMaxHasNone", LogXDecades, 1, NaN, {}},
        DecadesCase{"NaNMinHasNone", LogYDecades, NaN, 100, {}}),
    [](const testing::TestParamInfo<DecadesCase>& info) { return std::string(info.param.name); });

TEST(LogDecades, StopAtTheCapWhenMaxIsInfinite)
{
    for (const auto decades : {LogXDecades, LogYDecades}) {
        // The logarithm of infinity exceeds every exponent, so nothing but the cap ends the loop.
        // Labels past 1e308 overflow to infinity, and the index 308 needs a cap above that number.
        const std::vector<TLogDecade> capped = decades(1, Inf);
        ASSERT_EQ(std::ssize(capped), MaxGridLines);
        EXPECT_EQ(capped[308].Label, 1e308);
        EXPECT_EQ(capped.back().Label, Inf);
    }
}

TEST(LogDecades, SpanTheWholeRangeOfDoublesBelowTheCap)
{
    const std::vector<TLogDecade> decades = LogXDecades(DBL_MIN, DBL_MAX);
    // log10 of DBL_MIN is -307.65, which rounds to -308, and log10 of DBL_MAX is 308.25. That
    // makes 308 decades below 1, the decade of 1, and 308 above it. The first label is smaller
    // than DBL_MIN itself and still has to come out exact.
    EXPECT_EQ(decades.size(), 308U + 308U + 1U);
    EXPECT_EQ(decades.front().Label, 1e-308);
    EXPECT_EQ(decades.back().Label, 1e308);
}

} // namespace
