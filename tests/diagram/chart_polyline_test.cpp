// A line of any length becomes pixel polylines bounded by the plot area's
// width, which keep every peak and every break; a short one stays itself.
#include "ChartPolyline.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::vector<QPoint>>;

// 101 pixel columns; values from 0 to 100 are their own pixels, Y upwards.
constexpr TPlotArea Area{0, 0, 100, 100};
constexpr TChartScale Scale{.Xmin = 0, .Xmax = 100, .Ymin = 0, .Ymax = 100};
constexpr TChartScale LogScale{.Xmin = 0, .Xmax = 100, .Ymin = 1, .Ymax = 1e10};
constexpr double NoReply = std::numeric_limits<double>::quiet_NaN();

// `count` readings evenly from x = 0 to x = `xmax`, all of `level` but
// those that `at` changes.
template <typename Change>
std::vector<QPointF> Readings(std::size_t count, double xmax, double level, Change at)
{
    std::vector<QPointF> points;
    points.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        points.emplace_back(xmax * static_cast<double>(k) / static_cast<double>(count - 1), at(k, level));
    return points;
}

std::size_t PointCount(const TLines& lines)
{
    std::size_t count = 0;
    for (const auto& line : lines)
        count += line.size();
    return count;
}

bool Holds(const TLines& lines, QPoint pixel)
{
    for (const auto& line : lines)
        for (const QPoint& point : line)
            if (point == pixel)
                return true;
    return false;
}

struct ShortCase {
    const char* name;
    std::vector<QPointF> points;
    TLines expected;
};

class ShortRun : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortRun, IsTheRunItselfMapped)
{
    EXPECT_EQ(PlotPolylines(GetParam().points, Area, Scale, 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlotPolylines, ShortRun,
    testing::Values(
        ShortCase{"Empty", {}, {}},
        ShortCase{"Joined", {{0, 0}, {10, 50}, {10.2, 60}, {20, 40}}, {{{0, 100}, {10, 50}, {10, 40}, {20, 60}}}},
        ShortCase{"BrokenAtNoReply",
                  {{0, 10}, {1, 20}, {2, NoReply}, {3, 30}, {4, NoReply}, {5, NoReply}, {6, 40}},
                  {{{0, 90}, {1, 80}}, {{3, 70}}, {{6, 60}}}},
        // 101 readings, one a column: still every one of them.
        ShortCase{"OneAColumn", Readings(101, 100, 0, [](std::size_t k, double) { return double(k % 2); }),
                  [] {
                      std::vector<QPoint> line;
                      for (int k = 0; k <= 100; ++k)
                          line.emplace_back(k, 100 - k % 2);
                      return TLines{line};
                  }()}),
    [](const testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

// A long run: 100,000 readings over 101 columns.
constexpr std::size_t Long = 100'000;

struct LongCase {
    const char* name;
    const TChartScale* scale;
    int axisMode;
    double level;     // the run's value
    double special;   // the value of reading 54,321
    QPoint levelPixel;
    std::optional<QPoint> specialPixel;   // none: a break
};

void PrintTo(const LongCase& c, std::ostream* out)
{
    *out << c.name;
}

class LongRun : public testing::TestWithParam<LongCase> {};

TEST_P(LongRun, KeepsItsOneReadingAndStaysWithinFourPointsAColumn)
{
    const LongCase& c = GetParam();
    constexpr std::size_t Special = 54'321;
    const auto at = [&c](std::size_t k, double level) { return k == Special ? c.special : level; };
    const std::vector<QPointF> points = Readings(Long, 100, c.level, at);
    const int specialColumn = static_cast<int>(std::nearbyint(points[Special].x()));
    const TLines lines = PlotPolylines(points, Area, *c.scale, c.axisMode);

    EXPECT_LE(PointCount(lines), 4u * 101);
    EXPECT_TRUE(Holds(lines, {0, c.levelPixel.y()}));
    EXPECT_TRUE(Holds(lines, {100, c.levelPixel.y()}));
    if (c.specialPixel) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Holds(lines, {specialColumn, c.specialPixel->y()}));
    } else {
        // The reading before the break ends a line and the one after starts the next.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].back().x(), specialColumn);
        EXPECT_EQ(lines[1].front().x(), specialColumn);
        EXPECT_EQ(lines[0].front(), QPoint(0, c.levelPixel.y()));
        EXPECT_EQ(lines[1].back(), QPoint(100, c.levelPixel.y()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlotPolylines, LongRun,
    testing::Values(LongCase{"PeakUp", &Scale, 0, 10, 90, {0, 90}, QPoint(0, 10)},
                    LongCase{"PeakDown", &Scale, 0, 90, 10, {0, 10}, QPoint(0, 90)},
                    LongCase{"NoReply", &Scale, 0, 50, NoReply, {0, 50}, std::nullopt},
                    LongCase{"LogPeak", &LogScale, LogYAxis, 100, 1e8, {0, 80}, QPoint(0, 20)},
                    // 0 has no pixel on a log axis: a break, as an unanswered reading.
                    LongCase{"LogZero", &LogScale, LogYAxis, 100, 0, {0, 80}, std::nullopt}),
    [](const testing::TestParamInfo<LongCase>& info) { return std::string(info.param.name); });

TEST(PlotPolylines, KeepsEveryReadingOfAZoomAndEachSideBeyondItAsOneColumn)
{
    // 100,000 readings from x = 0 to 10,000; the scale shows 4,000 to 4,010,
    // one reading a pixel column.
    const std::vector<QPointF> points =
        Readings(Long, 9999.9, 0, [](std::size_t k, double) { return double(k % 7) * 10; });
    const TChartScale zoom{.Xmin = 4000, .Xmax = 4010, .Ymin = 0, .Ymax = 100};
    const TLines lines = PlotPolylines(points, Area, zoom, 0);

    ASSERT_EQ(lines.size(), 1u);
    std::vector<QPoint> shown;
    for (const QPoint& point : lines[0])
        if (point.x() >= 0 && point.x() <= 100)
            shown.push_back(point);
    std::vector<QPoint> expected;
    for (int k = 40'000; k <= 40'100; ++k)
        expected.push_back(*MapPoint(points[k].x(), points[k].y(), Area, zoom));
    EXPECT_EQ(shown, expected);
    // Four points each side at most, the lines into the plot area among them.
    EXPECT_LE(lines[0].size(), expected.size() + 8);
    EXPECT_EQ(lines[0].front(), *MapPoint(0, 0, Area, zoom));
    EXPECT_EQ(lines[0].back(), *MapPoint(points.back().x(), points.back().y(), Area, zoom));
}

TEST(PlotPolylines, KeepsThePeakOfEachSweepWhereXFallsBack)
{
    // Two sweeps over the axis, one after the other, each with a peak of its own.
    std::vector<QPointF> points = Readings(Long, 100, 50, [](std::size_t k, double level) {
        return k == 20'000 ? 95.0 : level;
    });
    const std::vector<QPointF> second = Readings(Long, 100, 50, [](std::size_t k, double level) {
        return k == 70'000 ? 5.0 : level;
    });
    points.insert(points.end(), second.begin(), second.end());
    const TLines lines = PlotPolylines(points, Area, Scale, 0);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].size(), 2u * 4 * 101);
    EXPECT_TRUE(Holds(lines, {20, 5}));
    EXPECT_TRUE(Holds(lines, {70, 95}));
    EXPECT_EQ(lines[0].front(), QPoint(0, 50));
    EXPECT_EQ(lines[0].back(), QPoint(100, 50));
}

} // namespace
