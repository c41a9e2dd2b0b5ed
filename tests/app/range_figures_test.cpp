// The figures of a range of readings, against values computed independently:
// Anscombe's quartet as published, and a range deep in a 24-hour measurement
// worked out in exact rational arithmetic; and the reading under a cursor.
#include "CursorReading.h"
#include "RangeFigures.h"
#include "RangeReadings.h"
#include "RangeText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using Readings = std::vector<std::optional<TReadingPoint>>;

Readings FromColumns(const std::vector<double>& seconds, const std::vector<double>& values)
{
    Readings readings;
    for (std::size_t i = 0; i < seconds.size(); ++i)
        readings.push_back(TReadingPoint{seconds[i], values[i]});
    return readings;
}

const std::vector<double> AnscombeX{10, 8, 13, 9, 11, 14, 6, 4, 12, 7, 5};

struct AnscombeSet {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
};

void PrintTo(const AnscombeSet& set, std::ostream* out) { *out << set.name; }

class Anscombe : public testing::TestWithParam<AnscombeSet> {};

// Every set: mean y 7.50, the line y = 3.00 + 0.500 x, r² 0.67, to the
// digits given.
TEST_P(Anscombe, EverySetHasTheSameMeanLineAndRSquared)
{
    const TRangeFigures figures = RangeFigures(FromColumns(GetParam().x, GetParam().y));
    ASSERT_TRUE(figures.Values);
    const TValueFigures& values = *figures.Values;
    EXPECT_EQ(values.Count, 11u);
    EXPECT_EQ(figures.Missing, 0u);
    EXPECT_NEAR(values.Mean, 7.50, 0.005);
    ASSERT_TRUE(values.Line);
    EXPECT_NEAR(values.Line->Slope, 0.500, 0.0005);
    EXPECT_NEAR(values.Line->Intercept, 3.00, 0.005);
    ASSERT_TRUE(values.Line->RSquared);
    EXPECT_NEAR(*values.Line->RSquared, 0.67, 0.005);
    // The sample variance of y is 4.12 to two places in every set.
    ASSERT_TRUE(values.StandardDeviation);
    EXPECT_NEAR(*values.StandardDeviation * *values.StandardDeviation, 4.12, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Quartet, Anscombe,
    testing::Values(
        AnscombeSet{"I", AnscombeX, {8.04, 6.95, 7.58, 8.81, 8.33, 9.96, 7.24, 4.26, 10.84, 4.82, 5.68}},
        AnscombeSet{"II", AnscombeX, {9.14, 8.14, 8.74, 8.77, 9.26, 8.10, 6.13, 3.10, 9.13, 7.26, 4.74}},
        AnscombeSet{"III", AnscombeX, {7.46, 6.77, 12.74, 7.11, 7.81, 8.84, 6.08, 5.39, 8.15, 6.42, 5.73}},
        AnscombeSet{"IV", {8, 8, 8, 8, 8, 8, 8, 19, 8, 8, 8},
                    {6.58, 5.76, 7.71, 8.84, 8.47, 7.04, 5.25, 12.50, 5.56, 7.91, 6.89}}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight readings 1.5 s apart near 86,000 s. The expected figures are exact
// rational arithmetic on these very doubles, rounded once; sums of squares
// taken about zero would be off in the tenth digit.
TEST(RangeFiguresDeepInADay, KeepTheirDigits)
{
    std::vector<double> seconds;
    for (int k = 0; k < 8; ++k)
        seconds.push_back(86000 + 1.5 * k);
    const TRangeFigures figures =
        RangeFigures(FromColumns(seconds, {23.51, 23.5425, 23.625, 23.7175, 23.74, 23.8325, 23.845, 23.9375}));
    ASSERT_TRUE(figures.Values && figures.Values->Line);
    const TValueFigures& values = *figures.Values;
    const auto expectClose = [](double actual, double expected, const char* what) {
        EXPECT_LE(std::abs(actual - expected), 1e-12 * std::abs(expected)) << what << ": " << actual;
    };
    expectClose(values.Mean, 23.71875, "mean");
    expectClose(values.Line->Slope, 0.04087301587301569, "slope");
    expectClose(values.Line->Intercept, -3491.5751984126828, "intercept");
    expectClose(*values.Line->SlopeError, 0.002198474776118228, "slope error");
    expectClose(*values.Line->RSquared, 0.9829373417979526, "r²");
    expectClose(*values.StandardDeviation, 0.15147489183736912, "standard deviation");
    EXPECT_EQ(values.DeltaSeconds, 10.5);
    EXPECT_DOUBLE_EQ(values.DeltaValue, 23.9375 - 23.51);
}

// The small and the degenerate ranges.
TEST(RangeFigures, FewOrEqualOrMissingReadings)
{
    const TReadingPoint a{2.0, 0.1};
    const TReadingPoint b{2.5, 0.3};

    const TRangeFigures constant = RangeFigures(Readings{a, TReadingPoint{3.0, 0.1}, TReadingPoint{4.0, 0.1}});
    ASSERT_TRUE(constant.Values && constant.Values->Line);
    EXPECT_EQ(constant.Values->Mean, 0.1) << "exact, however the sum rounds";
    EXPECT_EQ(*constant.Values->StandardDeviation, 0);
    EXPECT_EQ(constant.Values->Line->Slope, 0);
    EXPECT_EQ(constant.Values->Line->Intercept, 0.1);
    EXPECT_FALSE(constant.Values->Line->RSquared) << "a flat range has none";
    EXPECT_EQ(constant.Values->Line->SlopeError, 0);

    const TRangeFigures two = RangeFigures(Readings{a, b});
    ASSERT_TRUE(two.Values && two.Values->Line);
    EXPECT_DOUBLE_EQ(two.Values->Line->Slope, 0.4);
    EXPECT_DOUBLE_EQ(two.Values->Line->ValueAt(2.0), 0.1);
    EXPECT_DOUBLE_EQ(two.Values->Line->ValueAt(2.5), 0.3);
    EXPECT_FALSE(two.Values->Line->SlopeError) << "two readings leave no error to estimate";
    EXPECT_DOUBLE_EQ(*two.Values->Line->RSquared, 1);
    EXPECT_DOUBLE_EQ(*two.Values->StandardDeviation, std::sqrt(0.02));

    const TRangeFigures one = RangeFigures(Readings{std::nullopt, b, std::nullopt});
    ASSERT_TRUE(one.Values);
    EXPECT_EQ(one.Missing, 2u);
    EXPECT_EQ(one.Values->Count, 1u);
    EXPECT_EQ(one.Values->Mean, 0.3);
    EXPECT_EQ(one.Values->DeltaSeconds, 0);
    EXPECT_FALSE(one.Values->StandardDeviation);
    EXPECT_FALSE(one.Values->Line);

    const TRangeFigures none = RangeFigures(Readings{std::nullopt, std::nullopt});
    EXPECT_EQ(none.Missing, 2u);
    EXPECT_FALSE(none.Values);

    // Missing readings are left out of the figures: the same as without them.
    const TRangeFigures gaps = RangeFigures(Readings{a, std::nullopt, b, std::nullopt, TReadingPoint{3.5, 0.2}});
    const TRangeFigures whole = RangeFigures(Readings{a, b, TReadingPoint{3.5, 0.2}});
    EXPECT_EQ(gaps.Missing, 2u);
    ASSERT_TRUE(gaps.Values && whole.Values);
    EXPECT_EQ(gaps.Values->Count, 3u);
    EXPECT_EQ(gaps.Values->Mean, whole.Values->Mean);
    EXPECT_EQ(gaps.Values->Line->Slope, whole.Values->Line->Slope);
    EXPECT_EQ(gaps.Values->DeltaSeconds, 1.5);
}

// The readings of a measurement as the chart shows them: the stored
// measurement's missing ones and those past a reset are none, the rest in
// counts or in the channel's unit.
TEST(RangeReadings, TakeTheChartsValuesAndNameTheMissing)
{
    TMeasurement stored{.Kind = TMeasurementKind::Stored, .Channel = chTemperature, .DurationMs = 7500,
                        .Samples = {{0, 100}, {125, -1}, {250, 110}, {375, 120}, {500, 130}},
                        .StoppedAfter = 4, .RestartsMs = {}, .Ended = QDateTime(QDate(2026, 12, 18), QTime(9, 0))};
    const Readings counts = RangeReadings(stored, 0, 4, false);
    EXPECT_EQ(counts, (Readings{TReadingPoint{0, 100}, std::nullopt, TReadingPoint{0.25, 110},
                                TReadingPoint{0.375, 120}, std::nullopt}));
    EXPECT_EQ(RangeReadings(stored, 2, 9, false).size(), 3u) << "the range ends with the measurement";

    const Readings units = RangeReadings(stored, 2, 2, true);
    ASSERT_EQ(units.size(), 1u);
    ASSERT_TRUE(units[0]);
    EXPECT_NE(units[0]->Value, 110) << "in °C, not counts";
}

// The cursor stands on a reading, never between two: the nearest one by
// time, the earlier of two as near, the first or last beyond the ends.
TEST(NearestReading, IsTheReadingClosestInTime)
{
    const std::vector<TSample> samples{{0, 1}, {125, 2}, {250, 3}, {1000, 4}};
    struct Case {
        double seconds;
        std::optional<std::size_t> reading;
    };
    const Case cases[] = {{-3.0, 0}, {0.0, 0}, {0.06, 0}, {0.0625, 0}, {0.07, 1}, {0.125, 1},
                          {0.6, 2},  {0.625, 2}, {0.63, 3}, {1.0, 3},  {50.0, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(NearestReading(samples, c.seconds), c.reading) << c.seconds << " s";
    EXPECT_EQ(NearestReading({}, 1.0), std::nullopt);
}

// The keys step the cursor among the readings and, with Shift, the range's
// anchor stays or begins where the cursor stood.
TEST(SteppedReading, StepsHoldsAtTheEndsAndBeginsTheRange)
{
    using enum TReadingStep;
    struct Case {
        std::optional<std::size_t> at;
        TReadingStep step;
        std::optional<std::size_t> to;
    };
    const Case cases[] = {{2, Next, 3},  {4, Next, 4},  {0, Previous, 0}, {3, Previous, 2}, {3, First, 0},
                          {1, Last, 4},  {std::nullopt, Next, 0}, {std::nullopt, Previous, 4}, {9, Previous, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(SteppedReading(c.at, c.step, 5), c.to) << c.at.value_or(99) << " " << int(c.step);
    EXPECT_EQ(SteppedReading(2, Next, 0), std::nullopt) << "no readings";

    EXPECT_EQ(RangeAnchor(std::nullopt, 2, 3, true), 2u) << "begins where the cursor stood";
    EXPECT_EQ(RangeAnchor(1, 2, 3, true), 1u) << "an anchor stays";
    EXPECT_EQ(RangeAnchor(std::nullopt, std::nullopt, 0, true), 0u) << "without a cursor, where it arrives";
    EXPECT_EQ(RangeAnchor(1, 2, 3, false), std::nullopt) << "a step alone ends the range";
}

// What the box and the clipboard say of a range, in each number format; a
// figure that does not exist is a dash.
TEST(RangeFigureLines, NameEveryFigureToFourDigitsInTheLocalesFormat)
{
    const TRangeFigures figures =
        RangeFigures(Readings{TReadingPoint{0.5, 100}, std::nullopt, TReadingPoint{1.0, 110}, TReadingPoint{1.5, 125}});
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(RangeFigureLines(figures, german),
              (QStringList{"Δt = 1 s   Δ = 25", "n = 3   (1 ohne Antwort)", "Min = 100   Max = 125",
                           "Mittelwert = 111,7   s = 12,58", "Steigung = 25 /s ± 2,887",
                           "Achsenabschnitt = 86,67   r² = 0,9868"}));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(RangeFigureLines(figures, english)[3], "Mittelwert = 111.7   s = 12.58") << "the decimal point follows the locale";

    const TRangeFigures two = RangeFigures(Readings{TReadingPoint{0, 5}, TReadingPoint{2, 5}});
    EXPECT_EQ(RangeFigureLines(two, german).mid(4),
              (QStringList{"Steigung = 0 /s ± –", "Achsenabschnitt = 5   r² = –"}));
    EXPECT_EQ(RangeFigureLines(RangeFigures(Readings{std::nullopt, std::nullopt}), german),
              QStringList{"2 ohne Antwort"});
}

TEST(SignificantText, RoundsToTheDigitsItShows)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},          {1, "1"},         {0.04087301587, "0,04087"}, {-3491.5752, "-3492"},
                          {86412.3, "86412"}, {9.99951, "10"}, {0.000123456, "0,0001235"}, {111.66667, "111,7"}};
    for (const Case& c : cases)
        EXPECT_EQ(SignificantText(c.value, 4, german), c.text) << c.value;
}

} // namespace
