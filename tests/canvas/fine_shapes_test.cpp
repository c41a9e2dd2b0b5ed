// Fills, outlines and wide pens on images finer than one pixel per unit.
#include "Canvas.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <tuple>

namespace {

constexpr QSize FineShapeUnits(40, 30);

// What the steps draw with a red pen and a yellow brush on a white image of FineShapeUnits at the ratio.
QImage FineShapesDrawnAt(qreal ratio, const std::function<void(TCanvas&)>& steps)
{
    QImage image = BlankImageAt(FineShapeUnits, ratio);
    {
        TCanvas canvas(image);
        canvas.SetPenColor(clRed);
        canvas.SetBrushColor(clYellow);
        steps(canvas);
    }
    return image;
}

// Whether the colour fills a rectangle of whole device pixels, solidly, whose
// edges lie within half a pixel of the units' edges at the ratio.
testing::AssertionResult CoversUnits(const QImage& image, TColor color, QRect units, qreal ratio)
{
    const QRect box = BoundingBoxOf(image, color);
    if (CountColor(image, color) != box.width() * box.height())
        return testing::AssertionFailure() << "not solid in its box";
    const auto near = [ratio](int pixelEdge, int unitEdge) { return std::abs(pixelEdge - unitEdge * ratio) <= 0.5; };
    if (!near(box.left(), units.left()) || !near(box.top(), units.top())
        || !near(box.right() + 1, units.right() + 1) || !near(box.bottom() + 1, units.bottom() + 1))
        return testing::AssertionFailure() << "box " << testing::PrintToString(box) << " off its units";
    return testing::AssertionSuccess();
}

void FillOf(TCanvas& c, TColor color, const TRect& rect)
{
    c.SetBrushColor(color);
    c.FillRect(rect);
}

class FineShapes : public testing::TestWithParam<qreal> {};

// Neighbouring units share no device pixel and leave none out, whatever the
// ratio: a red block, a blue one beside it, a green band below both.
TEST_P(FineShapes, FillsOfNeighbouringUnitsTileWithoutGapOrOverlap)
{
    const qreal ratio = GetParam();
    const QImage image = FineShapesDrawnAt(ratio, [](TCanvas& c) {
        FillOf(c, clRed, {2, 3, 5, 6});
        FillOf(c, clBlue, {5, 3, 11, 6});
        FillOf(c, clLime, {2, 6, 11, 9});
    });

    EXPECT_TRUE(CoversUnits(image, clRed, {2, 3, 3, 3}, ratio));
    EXPECT_TRUE(CoversUnits(image, clBlue, {5, 3, 6, 3}, ratio));
    EXPECT_TRUE(CoversUnits(image, clLime, {2, 6, 9, 3}, ratio));
    EXPECT_EQ(BoundingBoxOf(image, clRed).right() + 1, BoundingBoxOf(image, clBlue).left());
    EXPECT_EQ(BoundingBoxOf(image, clRed).bottom() + 1, BoundingBoxOf(image, clLime).top());
    const QRect all = InkBox(image);
    EXPECT_EQ(CountColor(image, clRed) + CountColor(image, clBlue) + CountColor(image, clLime),
              all.width() * all.height())
        << "a gap";
}

// A thin outline sets the units of its 1x pixels: one unit wide along each
// side, the inside filled up to it.
TEST_P(FineShapes, ThinRectangleOutlinesTheSameUnitsAsAt1x)
{
    const qreal ratio = GetParam();
    const QImage image = FineShapesDrawnAt(ratio, [](TCanvas& c) { c.Rectangle(2, 3, 8, 9); });
    const QImage sides = FineShapesDrawnAt(ratio, [](TCanvas& c) {
        FillOf(c, clYellow, {3, 4, 7, 8});
        for (const TRect& side : {TRect{2, 3, 8, 4}, TRect{2, 8, 8, 9}, TRect{2, 3, 3, 9}, TRect{7, 3, 8, 9}})
            FillOf(c, clRed, side);
    });

    EXPECT_EQ(image, sides);
    EXPECT_TRUE(CoversUnits(image, clYellow, {3, 4, 4, 4}, ratio));
}

INSTANTIATE_TEST_SUITE_P(Ratios, FineShapes, testing::Values(1.5, 2.0, 3.0));

struct SmoothShape {
    const char* name;
    std::function<void(TCanvas&)> draw;
};

void PrintTo(const SmoothShape& shape, std::ostream* out)
{
    *out << shape.name;
}

const SmoothShape SmoothShapes[] = {
    {"ellipse", [](TCanvas& c) { c.Ellipse(10, 10, 30, 22); }},
    {"wide line",
     [](TCanvas& c) {
         c.SetPenWidth(3);
         c.MoveTo(5, 10);
         c.LineTo(25, 10);
     }},
    {"wide slanted line",
     [](TCanvas& c) {
         c.SetPenWidth(2);
         c.MoveTo(5, 5);
         c.LineTo(30, 20);
     }},
    {"wide rectangle",
     [](TCanvas& c) {
         c.SetPenWidth(3);
         c.Rectangle(5, 5, 30, 25);
     }},
};

class SmoothShapeAtWholeRatio : public testing::TestWithParam<std::tuple<SmoothShape, int>> {};

// Smoothed, but over the units it covers at 1x, give or take the unit that
// smoothing a round end may add, brush inside included.
TEST_P(SmoothShapeAtWholeRatio, KeepsItsExtentAt1x)
{
    const auto [shape, ratio] = GetParam();
    const QImage exact = FineShapesDrawnAt(1, shape.draw);
    const QImage fine = FineShapesDrawnAt(ratio, shape.draw);

    const QRect extent = InkBox(exact);
    EXPECT_TRUE(DeviceRect(extent.adjusted(-1, -1, 1, 1), ratio).contains(InkBox(fine)));
    EXPECT_TRUE(InkBox(fine).contains(DeviceRect(extent.adjusted(1, 1, -1, -1), ratio)));
    EXPECT_EQ(CountColor(fine, clYellow) > 0, CountColor(exact, clYellow) > 0);
    EXPECT_GT(CountPixels(fine, [](QRgb p) { return p != qRgb(255, 255, 255) && p != qRgb(255, 0, 0)
                                                    && p != qRgb(255, 255, 0); }),
              0)
        << "not smoothed";
}

INSTANTIATE_TEST_SUITE_P(PensAndEllipse, SmoothShapeAtWholeRatio,
                         testing::Combine(testing::ValuesIn(SmoothShapes), testing::Values(2, 3)));

} // namespace
