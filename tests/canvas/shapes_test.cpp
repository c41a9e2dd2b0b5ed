/*
 * Checks what FillRect, Rectangle and Ellipse cover at one pixel per unit, and that a canvas on a
 * null image takes every call without a warning. All three shapes stop short of the right and
 * bottom given. Except for the null image, the tests draw through Drawn, whose red pen and yellow
 * brush let outline and inside be counted apart.
 */
#include "Canvas.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <functional>

namespace {

// What the steps draw with a red pen and a yellow brush on a 40 x 30 white image.
QImage Drawn(const std::function<void(TCanvas&)>& steps)
{
    QImage image = BlankImage(40, 30);
    {
        TCanvas canvas(image);
        canvas.SetPenColor(clRed);
        canvas.SetBrushColor(clYellow);
        steps(canvas);
    }
    return image;
}

TEST(Shapes, FillRectFillsUpToButNotIncludingRightAndBottom)
{
    const QImage image = Drawn([](TCanvas& c) { c.FillRect({2, 3, 6, 8}); });

    EXPECT_EQ(InkBox(image), QRect(2, 3, 4, 5));
    EXPECT_EQ(CountColor(image, clYellow), 20);
}

TEST(Shapes, RectangleHasTheSameExtentWithAPenOutline)
{
    const QImage image = Drawn([](TCanvas& c) { c.Rectangle(2, 3, 8, 9); });

    EXPECT_EQ(InkBox(image), QRect(2, 3, 6, 6));
    // The box is 6 x 6: its border has 20 pixels and the 4 x 4 inside 16. The outline lies within
    // the box, so (7, 8) is its last pixel.
    EXPECT_EQ(CountColor(image, clRed), 20);
    EXPECT_EQ(CountColor(image, clYellow), 16);
    EXPECT_TRUE(HasColor(image, {7, 8}, clRed));
}

TEST(Shapes, RectangleTakesItsCornersInAnyOrder)
{
    const QImage image = Drawn([](TCanvas& c) { c.Rectangle(8, 9, 2, 3); });
    EXPECT_EQ(image, Drawn([](TCanvas& c) { c.Rectangle(2, 3, 8, 9); }));
}

TEST(Shapes, EmptyRectanglesDrawNothing)
{
    const QImage image = Drawn([](TCanvas& c) {
        c.FillRect({6, 3, 6, 8});
        // Right before left counts as empty here; FillRect does not swap its corners as Rectangle
        // does.
        c.FillRect({6, 3, 2, 8});
        c.FillRect({2, 8, 6, 3});
        // With no width or no height not even the pen's outline appears.
        c.Rectangle(4, 4, 4, 9);
        c.Rectangle(4, 4, 9, 4);
    });
    EXPECT_TRUE(InkBox(image).isNull());
}

TEST(Shapes, ClearBrushLeavesTheInsideAlone)
{
    const QImage image = Drawn([](TCanvas& c) {
        c.SetBrushStyle(TBrushStyle::bsClear);
        c.FillRect({0, 0, 40, 30});
        c.Rectangle(2, 3, 8, 9);
        c.Ellipse(10, 10, 30, 22);
    });
    // A clear brush turns FillRect into nothing, while the pen still outlines the other two
    // shapes.
    EXPECT_EQ(CountColor(image, clYellow), 0);
    EXPECT_TRUE(HasColor(image, {4, 5}, clWhite));
    EXPECT_TRUE(HasColor(image, {20, 16}, clWhite));
    EXPECT_TRUE(HasColor(image, {2, 3}, clRed));
}

TEST(Shapes, EllipseFitsItsRectangleLikeRectangleDoes)
{
    const QImage image = Drawn([](TCanvas& c) { c.Ellipse(10, 10, 30, 22); });

    EXPECT_EQ(InkBox(image), QRect(10, 10, 20, 12));
    EXPECT_EQ(BoundingBoxOf(image, clRed), QRect(10, 10, 20, 12));
    EXPECT_TRUE(HasColor(image, {20, 16}, clYellow));
}

TEST(NullImage, EveryOperationIsAcceptedWithoutAWord)
{
    // The message handler is a plain function pointer, so its lambda cannot capture and needs a
    // static counter.
    static int warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                ++warnings;
        });
    {
        QImage empty;
        TCanvas canvas(empty);
        canvas.SetPenColor(clRed);
        canvas.SetPenWidth(2);
        canvas.SetBrushColor(clYellow);
        TFont large;
        large.Height = 20;
        canvas.SetFont(large);
        canvas.FillRect({0, 0, 5, 5});
        canvas.Rectangle(0, 0, 5, 5);
        canvas.MoveTo(0, 0);
        canvas.LineTo(5, 5);
        const QPoint points[] = {{0, 0}, {3, 3}};
        canvas.Polyline(points);
        canvas.Ellipse(0, 0, 5, 5);
        canvas.TextOut(1, 1, QStringLiteral("Wert"));
        // Measuring text must give real sizes even though there is no image to write on.
        EXPECT_GT(canvas.TextWidth(QStringLiteral("Wert")), 0);
        EXPECT_GT(canvas.TextHeight(QStringLiteral("Wert")), 0);
    }
    // Put back only after the canvas and image are destroyed, so warnings from their destructors
    // count too.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
}

} // namespace
