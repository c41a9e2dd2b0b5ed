/*
 * Checks the layout arithmetic of a needle meter against fixed pixel and degree values, without
 * drawing anything. ForSize turns a width and height into a TMeterGeometry, whose PointAt maps an
 * angle and a distance to a pixel. Labels, tick angles and needle angles are first checked on
 * their own, then MeterTicks is checked as their combination. The scale runs from 45 degrees on
 * the left over 90 upright to 135 on the right, with y shrinking as a point rises.
 */
#include "MeterGeometry.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>
#include <cmath>
#include <vector>

namespace {

struct SizeCase {
    int width;
    int height;
    TMeterGeometry expected;
};

class MeterSize : public testing::TestWithParam<SizeCase> {};

TEST_P(MeterSize, GivesFaceHeightPivotAndRadius)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(TMeterGeometry::ForSize(c.width, c.height), c.expected);
}

// The pivot's x is half the width cut to an integer, so 3 gives 1. Its y may lie below the given
// height, as with 410 by 231 (y 249) or 400 by 10 (y 159), so it must not be clamped to that
// height.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MeterSize,
    testing::Values(SizeCase{190, 145, {.S = 167, .F = 92, .M = 37, .Pivot = {95, 130}, .Radius = 113}},
                    SizeCase{410, 231, {.S = 320, .F = 177, .M = 71, .Pivot = {205, 249}, .Radius = 217}},
                    SizeCase{0, 0, {.S = 0, .F = 0, .M = 0, .Pivot = {0, 0}, .Radius = 0}},
                    SizeCase{3, 2, {.S = 2, .F = 1, .M = 0, .Pivot = {1, 2}, .Radius = 1}},
                    SizeCase{400, 10, {.S = 205, .F = 113, .M = 46, .Pivot = {200, 159}, .Radius = 138}}));

TEST(MeterPoints, MatchTheKnownPositionsOfBothSizes)
{
    const auto small = TMeterGeometry::ForSize(190, 145);
    // 0.86 of the radius 113 is 97.18, and 130 - 97.18 = 32.82 rounds to 33.
    EXPECT_EQ(small.PointAt(90, 0.86 * small.Radius), QPoint(95, 33));
    EXPECT_EQ(small.PointAt(90, small.Radius), QPoint(95, 17));

    const auto large = TMeterGeometry::ForSize(410, 231);
    // 1.1 times 217 is 238.7, which at 45 degrees is 168.79 along both axes: 205 - 168.79 gives 36
    // and 249 - 168.79 gives 80. At 135 degrees the cosine changes sign, so x becomes 205 +
    // 168.79, rounded to 374.
    EXPECT_EQ(large.PointAt(45, 1.1 * large.Radius), QPoint(36, 80));
    EXPECT_EQ(large.PointAt(135, 1.1 * large.Radius), QPoint(374, 80));
}

TEST(MeterPoints, RoundHalvesToTheEvenNeighbour)
{
    TMeterGeometry g;
    g.Pivot = {100, 100};
    // At 0 and 180 degrees the cosine is exactly 1 and -1 and the sine vanishes.
    EXPECT_EQ(g.PointAt(0, 2.5), QPoint(98, 100));
    // 96.5 goes down to 96, while the 97.5 of the case before goes up to 98. Rounding halves away
    // from zero would give 97 here.
    EXPECT_EQ(g.PointAt(0, 3.5), QPoint(96, 100));
    EXPECT_EQ(g.PointAt(180, 2.5), QPoint(102, 100));
    EXPECT_EQ(g.PointAt(180, 0.5), QPoint(100, 100));
    EXPECT_EQ(g.PointAt(90, 4.5), QPoint(100, 96));
}

TEST(MeterPoints, FarAnglesStayOnTheCircle)
{
    TMeterGeometry g;
    g.Pivot = {0, 0};
    for (const double angle : {NeedleAngle(INT_MIN, 2), NeedleAngle(INT_MAX, 2), 1e300, -1e300}) {
        const QPoint p = g.PointAt(angle, 1000);
        // Rounding shifts each coordinate by at most half a pixel, so the distance is off by at
        // most 0.71 and stays within the tolerance of 1.
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 1000, 1) << angle;
    }
}

struct LabelCase {
    QString scale;
    QStringList labels;
};

class Labels : public testing::TestWithParam<LabelCase> {};

TEST_P(Labels, SplitTheScaleTextOnePerMajorTick)
{
    EXPECT_EQ(ScaleLabels(GetParam().scale), GetParam().labels);
}

// A text without a semicolon is used for both ends, since a scale needs at least two ticks. Empty
// parts count as labels, also at the start and the end, so that the remaining labels keep their
// places.
INSTANTIATE_TEST_SUITE_P(
    ScaleTexts, Labels,
    testing::Values(LabelCase{"0;50;100;150;200;250", {"0", "50", "100", "150", "200", "250"}},
                    LabelCase{"0;1;2;3;4;5", {"0", "1", "2", "3", "4", "5"}},
                    LabelCase{"Volt", {"Volt", "Volt"}},
                    LabelCase{"0;5;", {"0", "5", ""}},
                    LabelCase{";a;", {"", "a", ""}},
                    LabelCase{"0;;10", {"0", "", "10"}}));

TEST(TickAngles, SpreadOverNinetyDegreesByIntegerSteps)
{
    const std::vector<int> five{45, 63, 81, 99, 117, 135};
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(MajorTickAngle(k, 5), five[k]) << k;
    EXPECT_EQ(MajorTickAngle(0, 1), 45);
    EXPECT_EQ(MajorTickAngle(1, 1), 135);
    // The product is divided, not the step multiplied: 45 + 1 * 90 / 4 is 67, and 45 + 3 * 90 / 4
    // is 112. Three steps of 90 / 4 = 22 would end at 111.
    EXPECT_EQ(MajorTickAngle(1, 4), 67);
    EXPECT_EQ(MajorTickAngle(3, 4), 112);
}

TEST(TickAngles, MinorTicksDivideTheIntervalAndStopAtTheRightEnd)
{
    EXPECT_EQ(MinorTickAngles(45, 5, 1), std::vector<int>{54});
    EXPECT_EQ(MinorTickAngles(117, 5, 2), (std::vector<int>{123, 129}));
    // The interval of 18 degrees is split by three ticks into four steps of 18 / 4 = 4. The cut
    // step is added repeatedly, so the third tick stands at 57 and not at 58.
    EXPECT_EQ(MinorTickAngles(45, 5, 3), (std::vector<int>{49, 53, 57}));
    EXPECT_EQ(MinorTickAngles(45, 1, 2), (std::vector<int>{75, 105}));
    // 135 is the last major tick, with no interval after it to divide.
    EXPECT_TRUE(MinorTickAngles(135, 5, 1).empty());
    EXPECT_TRUE(MinorTickAngles(45, 5, 0).empty());
}

TEST(NeedleAngles, AreUnlimitedFractionsOfTheScale)
{
    EXPECT_DOUBLE_EQ(NeedleAngle(0, 255), 45);
    EXPECT_DOUBLE_EQ(NeedleAngle(255, 255), 135);
    EXPECT_DOUBLE_EQ(NeedleAngle(1, 2), 90);
    EXPECT_DOUBLE_EQ(NeedleAngle(128, 255), 90.17647058823529);
    EXPECT_DOUBLE_EQ(NeedleAngle(765, 255), 315);
    EXPECT_DOUBLE_EQ(NeedleAngle(-255, 255), -45);
    // 90 * INT_MAX does not fit an int, so the fraction has to be formed in floating point.
    EXPECT_DOUBLE_EQ(NeedleAngle(INT_MAX, INT_MAX), 135);
    EXPECT_DOUBLE_EQ(NeedleAngle(INT_MIN, INT_MAX), -45.000000041909516);
}

TEST(DialTicks, OfTheDirectModeMeter)
{
    const auto g = TMeterGeometry::ForSize(410, 231);
    const std::vector<TMeterTick> ticks = MeterTicks(g, "0;50;100;150;200;250", 1);

    // The loop below indexes five minor segments by tick, so a wrong count has to end the test
    // here.
    ASSERT_EQ(ticks.size(), 6u);
    // Major lines run from 0.86 of the radius outwards to the full radius. The extra parentheses
    // keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(ticks[0].Line, (TMeterSegment{{73, 117}, {52, 96}}));
    EXPECT_EQ(ticks[5].Line, (TMeterSegment{{337, 117}, {358, 96}}));
    EXPECT_EQ(ticks[0].LabelAt, QPoint(36, 80));
    EXPECT_EQ(ticks[5].LabelAt, QPoint(374, 80));
    EXPECT_EQ(ticks[2].Label, "100");
    // One minor tick midway between two major ones (at 54, 72, 90, 108 and 126
    // degrees), shorter than they are and on their inner part: from 0.92 to
    // 0.86 of the radius of 217 pixels around the pivot (205, 249).
    const TMeterSegment minors[] = {{{88, 87}, {95, 98}},
                                    {{143, 59}, {147, 72}},
                                    {{205, 49}, {205, 62}},
                                    {{267, 59}, {263, 72}},
                                    {{322, 87}, {315, 98}}};
    // A tick holds the minor ticks of the interval that follows it, which leaves the last one
    // without any.
    for (std::size_t k = 0; k + 1 < ticks.size(); ++k)
        EXPECT_EQ(ticks[k].Minors, std::vector<TMeterSegment>{minors[k]}) << k;
    EXPECT_TRUE(ticks[5].Minors.empty());
}

TEST(DialTicks, ScaleWithoutSeparatorLabelsBothEnds)
{
    const auto g = TMeterGeometry::ForSize(190, 145);
    const std::vector<TMeterTick> ticks = MeterTicks(g, "Volt", 0);

    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].Angle, 45);
    EXPECT_EQ(ticks[1].Angle, 135);
    EXPECT_EQ(ticks[0].Label, "Volt");
    EXPECT_EQ(ticks[1].Label, "Volt");
}

TEST(DialTicks, TheUprightTickOfTheSmallMeter)
{
    const auto g = TMeterGeometry::ForSize(190, 145);
    const std::vector<TMeterTick> ticks = MeterTicks(g, "0;1;2;3;4", 0);

    ASSERT_EQ(ticks.size(), 5u);
    // Five labels make four intervals, and 45 + 2 * 90 / 4 is 90.
    EXPECT_EQ(ticks[2].Angle, 90);
    EXPECT_EQ(ticks[2].Line, (TMeterSegment{{95, 33}, {95, 17}}));
}

} // namespace
