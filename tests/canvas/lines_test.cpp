/*
 * Pins down which pixels TCanvas lines set: thin lines by LineTo and Polyline, lines with far-off
 * end points, a wide pen and lines under a clip. A thin line sets its start and leaves out its
 * end, and joined lines and closed outlines rest on that rule. Each test draws through a canvas in
 * an inner scope and reads the image after that canvas is destroyed, so the checks see the
 * finished picture.
 */
#include "Canvas.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

namespace {

constexpr QPoint Start(20, 20);

// A line from the middle of a 41 x 41 image to Start + offset.
class ThinLine : public testing::TestWithParam<QPoint> {
protected:
    QImage DrawTo(QPoint end)
    {
        QImage image = BlankImage(41, 41);
        {
            TCanvas canvas(image);
            canvas.SetPenColor(clRed);
            canvas.MoveTo(Start.x(), Start.y());
            canvas.LineTo(end.x(), end.y());
            // The pen stands on the end point although that pixel is not set; a following LineTo
            // starts there and sets it.
            EXPECT_EQ(canvas.PenPos(), end);
        }
        return image;
    }
};

TEST_P(ThinLine, SetsOnePixelPerStepNearTheIdealLineAndLeavesOutTheEndPoint)
{
    const QPoint offset = GetParam();
    const QPoint end = Start + offset;
    const QImage image = DrawTo(end);

    // An exact diagonal counts as x-major. The larger offset gives the number of steps and so of
    // pixels: (-4, 9) is y-major with 9 of each.
    const bool xMajor = std::abs(offset.x()) >= std::abs(offset.y());
    const int steps = std::max(std::abs(offset.x()), std::abs(offset.y()));
    EXPECT_EQ(CountColor(image, clRed), steps);
    // With offset (0, 0) there are no steps, so not even the start pixel may be set.
    EXPECT_EQ(HasColor(image, Start, clRed), steps > 0);
    EXPECT_FALSE(HasColor(image, end, clRed));

    std::set<int> stepsSeen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!HasColor(image, {x, y}, clRed))
                continue;
            const QPoint d = QPoint(x, y) - Start;
            const int along = xMajor ? d.x() : d.y();
            const int across = xMajor ? d.y() : d.x();
            const int majorOffset = xMajor ? offset.x() : offset.y();
            const int minorOffset = xMajor ? offset.y() : offset.x();
            // Both numbers carry the sign of the direction, so t runs from 0 to just below 1
            // whichever way the line goes. For offset (-9, -4) the pixel at along = -3 has t = 1/3
            // and an ideal position of -1.33 across, so it must lie at -1; -2 would be 0.67 away.
            const double t = static_cast<double>(along) / majorOffset;
            EXPECT_GE(t, 0.0) << "pixel behind the start at " << x << "," << y;
            EXPECT_LT(t, 1.0) << "pixel at or beyond the end at " << x << "," << y;
            EXPECT_LE(std::abs(across - t * minorOffset), 0.5) << "pixel off the line at " << x << "," << y;
            stepsSeen.insert(along);
        }
    }
    // The set drops repeated steps. Together with the pixel count above, a size equal to steps
    // means exactly one pixel on each step.
    EXPECT_EQ(static_cast<int>(stepsSeen.size()), steps) << "two pixels on one step";
}

INSTANTIATE_TEST_SUITE_P(EightDirectionsSlopesAndZeroLength, ThinLine,
                         testing::Values(QPoint(9, 0), QPoint(9, 9), QPoint(0, 9), QPoint(-9, 9),
                                         QPoint(-9, 0), QPoint(-9, -9), QPoint(0, -9), QPoint(9, -9),
                                         QPoint(9, 4), QPoint(-4, 9), QPoint(-9, -4), QPoint(4, -9),
                                         QPoint(7, 2), QPoint(1, 0), QPoint(0, -1), QPoint(0, 0)));

// The last point repeats the first: the final line leaves out a pixel that the first line has
// already set, so the outline has no hole.
const QPoint Square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};

QImage SquareByLineTo()
{
    QImage image = BlankImage(30, 30);
    {
        TCanvas canvas(image);
        canvas.SetPenColor(clRed);
        canvas.MoveTo(Square[0].x(), Square[0].y());
        for (const QPoint& corner : std::span(Square).subspan(1))
            canvas.LineTo(corner.x(), corner.y());
    }
    return image;
}

TEST(JoinedLines, CloseWithEveryBorderPixelSetAndNothingElse)
{
    const QImage image = SquareByLineTo();

    EXPECT_EQ(InkBox(image), QRect(10, 10, 11, 11));
    // Four sides of 10 steps each. The border of an 11 x 11 box has 40 pixels, so no side may miss
    // one or stray from it.
    EXPECT_EQ(CountColor(image, clRed), 40);
    for (const QPoint& corner : Square)
        EXPECT_TRUE(HasColor(image, corner, clRed)) << corner.x() << "," << corner.y();
}

TEST(Polyline, DrawsLikeLineToWithoutMovingThePen)
{
    QImage image = BlankImage(30, 30);
    {
        TCanvas canvas(image);
        canvas.SetPenColor(clRed);
        canvas.MoveTo(3, 4);
        canvas.Polyline(Square);
        EXPECT_EQ(canvas.PenPos(), QPoint(3, 4));
    }
    // Equality of the whole images also proves that the pen position (3, 4) had no part in the
    // drawing.
    EXPECT_EQ(image, SquareByLineTo());
}

TEST(Polyline, LeavesOutOnlyTheLastPoint)
{
    QImage image = BlankImage(30, 30);
    {
        TCanvas canvas(image);
        canvas.SetPenColor(clRed);
        const QPoint corner[] = {{5, 5}, {15, 5}, {15, 15}};
        canvas.Polyline(corner);
    }
    // Two runs of 10 pixels: the first leaves out (15, 5), the second starts there and sets it,
    // and (15, 15) stays white.
    EXPECT_EQ(CountColor(image, clRed), 20);
    EXPECT_TRUE(HasColor(image, {15, 5}, clRed));
    EXPECT_FALSE(HasColor(image, {15, 15}, clRed));
}

TEST(ThinLineClipping, FarEndPointsDrawExactlyThePixelsInsideTheImage)
{
    QImage image = BlankImage(30, 20);
    {
        TCanvas canvas(image);
        canvas.SetPenColor(clRed);
        canvas.MoveTo(5, 3);
        canvas.LineTo(INT_MAX, 3);
        // The ends lie 4,000,000,000 apart on each axis, which does not fit an int, so the line
        // cannot be worked out from plain int differences.
        canvas.MoveTo(-2'000'000'000, -2'000'000'000);
        canvas.LineTo(2'000'000'000, 2'000'000'000);
        canvas.MoveTo(INT_MIN, INT_MAX);
        canvas.LineTo(INT_MAX, INT_MIN);
    }
    // The row from x = 5 on, the diagonal x = y, and the anti-diagonal,
    // which crosses the image on x + y = -1 and therefore misses it.
    for (int x = 0; x < 30; ++x) {
        // Pixel x = 3 is where the diagonal crosses this row; the row's own line starts at x = 5.
        EXPECT_EQ(HasColor(image, {x, 3}, clRed), x >= 5 || x == 3) << x;
        if (x < 20) {
            EXPECT_TRUE(HasColor(image, {x, x}, clRed)) << x;
        }
    }
    // The row gives x = 5 to 29, which is 25 pixels, and the diagonal one for each of the 20 rows.
    // They share none, since the diagonal meets row 3 at x = 3, and a stray pixel elsewhere would
    // raise the count.
    EXPECT_EQ(CountColor(image, clRed), 25 + 20);
}

TEST(WidePen, CoversItsWidthAndItsEndPoint)
{
    QImage image = BlankImage(30, 20);
    {
        TCanvas canvas(image);
        canvas.SetPenColor(clRed);
        canvas.SetPenWidth(3);
        canvas.MoveTo(5, 10);
        canvas.LineTo(25, 10);
    }
    // Width 3 centred on y = 10 covers rows 9 to 11. Rows 8 and 12 are not checked, only the ones
    // beyond them.
    for (int y = 9; y <= 11; ++y)
        EXPECT_TRUE(HasColor(image, {15, y}, clRed)) << y;
    EXPECT_FALSE(HasColor(image, {15, 7}, clRed));
    EXPECT_FALSE(HasColor(image, {15, 13}, clRed));
    EXPECT_TRUE(HasColor(image, {25, 10}, clRed));
}

} // namespace

namespace {

// A limit keeps lines inside its rectangle, pixel for pixel what they draw
// there without one, at ratio 1 and finer; lifted, lines draw anywhere again.
TEST(CanvasClip, KeepsLinesInsideItsRectangleWithTheirOwnPixels)
{
    for (const qreal ratio : {1.0, 2.0}) {
        QImage whole = BlankImageAt({60, 40}, ratio);
        // Copied while still blank, so both pictures start from the same white pixels and ratio.
        // QImage detaches on writing, so drawing on one leaves the other alone.
        QImage clipped = whole;
        const TRect limit{10, 5, 40, 30};
        {
            TCanvas canvas(whole);
            canvas.MoveTo(0, 0);
            canvas.LineTo(59, 39);
        }
        {
            TCanvas canvas(clipped);
            canvas.SetClip(limit);
            canvas.MoveTo(0, 0);
            canvas.LineTo(59, 39);
            canvas.SetClip(std::nullopt);
            // This line lies wholly outside the limit, left of x = 10 and below y = 30, so it can
            // show only once the clip is lifted.
            canvas.MoveTo(0, 39);
            canvas.LineTo(5, 39);
        }
        // TRect holds right and bottom, QRect width and height: the limit from 10 to 40 and 5 to
        // 30 becomes 30 by 25.
        const QRect inside = DeviceRect({10, 5, 30, 25}, static_cast<int>(ratio));
        // At ratio 1 the very pixels; finer, the smoothed stroke takes the
        // clipped path of Qt's rasterizer, which may shade its pixels a
        // little differently (by 5 of 255 in this line).
        if (ratio == 1)
            EXPECT_EQ(clipped.copy(inside), whole.copy(inside));
        else
            EXPECT_LE(LargestInkDifference(clipped.copy(inside), whole.copy(inside)), 16);
        // Compares the black pixels in the whole strip left of the limit with those in its bottom
        // unit row alone. Equal counts mean that the first line left nothing black higher up.
        EXPECT_EQ(CountColor(clipped.copy(QRect(0, 0, inside.left(), clipped.height())), clBlack),
                  CountColor(clipped.copy(QRect(0, clipped.height() - static_cast<int>(ratio), inside.left(), static_cast<int>(ratio))), clBlack))
            << "left of the limit only the line drawn after it was lifted, ratio " << ratio;
        // Without this the comparison above would also hold if neither line had drawn anything
        // there.
        EXPECT_GT(CountColor(clipped.copy(QRect(0, clipped.height() - static_cast<int>(ratio), inside.left(), static_cast<int>(ratio))), clBlack), 0);
    }
}

} // namespace
