// Thin lines on images finer than one pixel per unit: the 1x picture drawn at
// the device's resolution.
#include "Canvas.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr QSize FineLineUnits(41, 41);
constexpr QPoint FineLineStart(20, 20);

// What the steps draw with the canvas's own black pen on a white image of FineLineUnits at the ratio.
QImage FineLinesDrawnAt(qreal ratio, const std::function<void(TCanvas&)>& steps)
{
    QImage image = BlankImageAt(FineLineUnits, ratio);
    {
        TCanvas canvas(image);
        steps(canvas);
    }
    return image;
}

QImage LineAt(qreal ratio, QPoint from, QPoint to)
{
    return FineLinesDrawnAt(ratio, [&](TCanvas& c) {
        c.MoveTo(from.x(), from.y());
        c.LineTo(to.x(), to.y());
    });
}

std::vector<QPoint> InkedPixels(const QImage& image)
{
    std::vector<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image.pixel(x, y)) > 0)
                pixels.emplace_back(x, y);
    return pixels;
}

// The ink of a line on each step along its major axis, in units of area,
// and where it lies across, as the ink-weighted centre in units.
struct Step {
    double ink = 0;
    double centre = 0;
};

std::map<int, Step> InkPerStep(const QImage& image, bool xMajor)
{
    const qreal ratio = image.devicePixelRatio();
    std::map<int, Step> steps;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double ink = Ink(image.pixel(x, y)) / 255.0;
            if (ink == 0)
                continue;
            const int along = xMajor ? x : y;
            const double across = ((xMajor ? y : x) + 0.5) / ratio;
            // A device pixel may straddle two units along the axis: each takes its share.
            for (int unit = qFloor(along / ratio); unit < (along + 1) / ratio; ++unit) {
                const double share = std::min<double>(along + 1, (unit + 1) * ratio) - std::max<double>(along, unit * ratio);
                const double area = ink * share / (ratio * ratio);
                steps[unit].ink += area;
                steps[unit].centre += area * across;
            }
        }
    }
    for (auto& [unit, step] : steps)
        step.centre /= step.ink;
    return steps;
}

struct StraightCase {
    QPoint from;
    QPoint to;
    QRect units;   // what the line covers at 1x
};

void PrintTo(const StraightCase& c, std::ostream* out)
{
    *out << '(' << c.from.x() << ',' << c.from.y() << ")->(" << c.to.x() << ',' << c.to.y() << ')';
}

// Right, left, down and up; the end point is left out in every direction.
const StraightCase StraightCases[] = {{{2, 5}, {10, 5}, {2, 5, 8, 1}},
                                      {{10, 5}, {2, 5}, {3, 5, 8, 1}},
                                      {{7, 3}, {7, 12}, {7, 3, 1, 9}},
                                      {{7, 12}, {7, 3}, {7, 4, 1, 9}}};

class StraightLineAtWholeRatio : public testing::TestWithParam<std::tuple<StraightCase, int>> {};

TEST_P(StraightLineAtWholeRatio, SetsExactlyTheDevicePixelsOfItsUnits)
{
    const auto [line, ratio] = GetParam();
    const QImage image = LineAt(ratio, line.from, line.to);

    const QRect expected = DeviceRect(line.units, ratio);
    EXPECT_EQ(InkBox(image), expected);
    EXPECT_EQ(CountColor(image, clBlack), expected.width() * expected.height()) << "not crisp";
}

INSTANTIATE_TEST_SUITE_P(FourDirections, StraightLineAtWholeRatio,
                         testing::Combine(testing::ValuesIn(StraightCases), testing::Values(2, 3)));

// At a fractional ratio a unit takes a varying number of device pixels; a
// line takes the ratio rounded, so that lines look alike wherever they fall:
// crisp, as long as a fill of its units, centred on them across.
class StraightLineAtFractionalRatio : public testing::TestWithParam<std::tuple<StraightCase, qreal>> {};

TEST_P(StraightLineAtFractionalRatio, IsTheRatioRoundedWideAndAsLongAsItsUnits)
{
    const auto [line, ratio] = GetParam();
    const QImage image = LineAt(ratio, line.from, line.to);
    const QRect drawn = InkBox(image);
    const QRect& u = line.units;
    const QRect fill = InkBox(FineLinesDrawnAt(ratio, [&](TCanvas& c) {
        c.SetBrushColor(clBlack);
        c.FillRect({u.left(), u.top(), u.right() + 1, u.bottom() + 1});
    }));

    EXPECT_EQ(CountColor(image, clBlack), drawn.width() * drawn.height()) << "not crisp";
    // Start and size along the line and across it, whichever way it runs.
    const bool horizontal = u.height() == 1;
    const auto along = [horizontal](QRect r) { return horizontal ? std::pair{r.left(), r.width()} : std::pair{r.top(), r.height()}; };
    const auto across = [horizontal](QRect r) { return horizontal ? std::pair{r.top(), r.height()} : std::pair{r.left(), r.width()}; };
    EXPECT_EQ(along(drawn), along(fill));
    const auto [first, width] = across(drawn);
    EXPECT_EQ(width, qRound(ratio));
    EXPECT_LE(std::abs(first + width / 2.0 - (across(u).first + 0.5) * ratio), 0.5) << "off its units";
}

INSTANTIATE_TEST_SUITE_P(FourDirections, StraightLineAtFractionalRatio,
                         testing::Combine(testing::ValuesIn(StraightCases), testing::Values(1.25, 1.5, 2.5)));

class SlantedLine : public testing::TestWithParam<std::tuple<QPoint, qreal>> {};

// A smooth stroke of one unit's width along the 1x pixels: on each of their
// steps a unit's worth of ink (more as the line leans, up to 1.41 at 45
// degrees) centred within half a unit of the pixel's centre, as Bresenham's
// pixels lie within half a unit of the line; before the first step and from
// the end point on no more than the corner of a square end.
TEST_P(SlantedLine, RunsSmoothlyAlongItsExactPixels)
{
    const auto [offset, ratio] = GetParam();
    const QPoint end = FineLineStart + offset;
    const bool xMajor = std::abs(offset.x()) >= std::abs(offset.y());
    const QImage image = LineAt(ratio, FineLineStart, end);
    std::map<int, Step> steps = InkPerStep(image, xMajor);

    const std::vector<QPoint> exact = InkedPixels(LineAt(1, FineLineStart, end));
    ASSERT_EQ(std::ssize(exact), std::max(std::abs(offset.x()), std::abs(offset.y())));
    for (const QPoint& pixel : exact) {
        const int along = xMajor ? pixel.x() : pixel.y();
        const Step step = steps[along];
        EXPECT_GE(step.ink, 0.8) << "step " << along;
        EXPECT_LE(step.ink, 1.5) << "step " << along;
        EXPECT_NEAR(step.centre, (xMajor ? pixel.y() : pixel.x()) + 0.5, 0.6) << "step " << along;
        steps.erase(along);
    }
    for (const auto& [along, step] : steps)
        EXPECT_LE(step.ink, 0.25) << "ink off the run at step " << along;
    EXPECT_GT(CountPixels(image, [](QRgb p) { return Ink(p) > 0 && Ink(p) < 255; }), 0) << "not smoothed";
}

INSTANTIATE_TEST_SUITE_P(SlopesAndDirections, SlantedLine,
                         testing::Combine(testing::Values(QPoint(9, 4), QPoint(-4, 9), QPoint(-9, -4),
                                                          QPoint(4, -9), QPoint(9, 9), QPoint(-9, 9),
                                                          QPoint(7, 2), QPoint(2, 1), QPoint(1, 1)),
                                          testing::Values(1.5, 2.0, 3.0)));

// Joined lines: a square, then a slant back to its start.
const QPoint Path[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {17, 14}};

QImage PathByLineTo(qreal ratio)
{
    return FineLinesDrawnAt(ratio, [](TCanvas& c) {
        c.MoveTo(Path[0].x(), Path[0].y());
        for (const QPoint& corner : std::span(Path).subspan(1))
            c.LineTo(corner.x(), corner.y());
    });
}

class FinePolyline : public testing::TestWithParam<qreal> {};

TEST_P(FinePolyline, DrawsLikeLineTo)
{
    const qreal ratio = GetParam();
    EXPECT_EQ(FineLinesDrawnAt(ratio, [](TCanvas& c) { c.Polyline(Path); }), PathByLineTo(ratio));
}

INSTANTIATE_TEST_SUITE_P(Ratios, FinePolyline, testing::Values(1.5, 2.0, 3.0));

struct FarCase {
    qreal ratio;
    // At a fractional ratio a line may end on a pixel centre, exactly between
    // two units; far-off coordinates may tip such a pixel either way.
    int tiePixels;
};

void PrintTo(const FarCase& c, std::ostream* out)
{
    *out << "ratio " << c.ratio;
}

class FarEndPoints : public testing::TestWithParam<FarCase> {};

// Far end points cost nothing and draw what near ones on the same lines draw.
TEST_P(FarEndPoints, DrawTheSameAsNearOnes)
{
    const auto [ratio, tiePixels] = GetParam();
    const auto lines = [](const std::vector<std::pair<QPoint, QPoint>>& ends) {
        return [ends](TCanvas& c) {
            for (const auto& [from, to] : ends) {
                c.MoveTo(from.x(), from.y());
                c.LineTo(to.x(), to.y());
            }
        };
    };
    const QImage far = FineLinesDrawnAt(ratio, lines({{{5, 3}, {INT_MAX, 3}},
                                             {{INT_MIN, 8}, {INT_MAX, 8}},
                                             {{30, INT_MIN}, {30, INT_MAX}},
                                             {{-2'000'000'000, -2'000'000'000}, {2'000'000'000, 2'000'000'000}},
                                             {{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}}}));
    const QImage near = FineLinesDrawnAt(ratio, lines({{{5, 3}, {100, 3}},
                                              {{-100, 8}, {100, 8}},
                                              {{30, -100}, {30, 100}},
                                              {{-100, -100}, {100, 100}},
                                              {{-100, 99}, {100, -101}}}));

    int apart = 0;   // by more than the rounding of smoothed edges
    for (int y = 0; y < far.height(); ++y)
        for (int x = 0; x < far.width(); ++x)
            apart += std::abs(Ink(far.pixel(x, y)) - Ink(near.pixel(x, y))) > 4 ? 1 : 0;
    EXPECT_LE(apart, tiePixels);
}

INSTANTIATE_TEST_SUITE_P(Ratios, FarEndPoints, testing::Values(FarCase{1.5, 2}, FarCase{2, 0}, FarCase{3, 0}));

} // namespace
