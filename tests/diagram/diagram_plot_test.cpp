#include "Diagram.h"
#include "ImageProbe.h"
#include "NonFinite.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cfloat>
#include <limits>

namespace {

// A default 300 x 200 chart, painted once: its plot area runs from column 60
// to 270 and from row 30 down to 150, 0 to 100 on both axes.
class PaintedDiagram : public testing::Test {
protected:
    PaintedDiagram() { chart.Paint(); }

    TDiagram chart;
};

TEST_F(PaintedDiagram, FrameShowsBackgroundGridAndAxisInTheirColours)
{
    const QImage& frame = chart.Frame();
    ASSERT_EQ(frame.size(), QSize(300, 200));
    EXPECT_TRUE(HasColor(frame, {165, 95}, clGray));     // the vertical grid line at x = 50
    EXPECT_TRUE(HasColor(frame, {200, 102}, clGray));    // the horizontal grid line at y = 40
    EXPECT_TRUE(HasColor(frame, {100, 150}, clGray));    // the X axis
    EXPECT_TRUE(HasColor(frame, {170, 95}, clWindow));   // between the lines
    EXPECT_TRUE(HasColor(frame, {5, 5}, clWindow));      // the margin
}

TEST_F(PaintedDiagram, PlotLineDrawsAtOnceInTheLineColourOverTheGrid)
{
    chart.PlotLine(0, 50, 100, 50);

    // Row 90 is also a grid line; the segment covers it up to its end point.
    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clGreen), QRect(QPoint(60, 90), QPoint(269, 90)));
    EXPECT_TRUE(HasColor(chart.Frame(), {270, 90}, clGray));
}

TEST_F(PaintedDiagram, PlotLineBeyondYmaxRunsIntoTheTopMargin)
{
    chart.PlotLine(0, 0, 100, 150);   // ends at row -30, above the control

    const QRect line = BoundingBoxOf(chart.Frame(), clGreen);
    EXPECT_EQ(line.top(), 0);
    EXPECT_EQ(line.bottomLeft(), QPoint(60, 150));
    EXPECT_GT(line.right(), 200);
}

TEST_F(PaintedDiagram, NewLineColourTakesEffectAtTheNextSegment)
{
    chart.SetColorLine(clRed);
    chart.PlotLine(0, 50, 50, 50);

    EXPECT_TRUE(HasColor(chart.Frame(), {100, 90}, clRed));
    EXPECT_TRUE(BoundingBoxOf(chart.Frame(), clGreen).isEmpty());
}

TEST_F(PaintedDiagram, NextPaintWipesSegmentsUnlessOnPaintedDrawsThemAgain)
{
    chart.PlotLine(0, 50, 100, 50);
    chart.Paint();
    EXPECT_TRUE(BoundingBoxOf(chart.Frame(), clGreen).isEmpty());

    QObject::connect(&chart, &TGraphicControl::OnPainted, [this] { chart.PlotLine(0, 20, 100, 20); });
    chart.SetYmax(200);

    // 20 of 0..200 is a tenth of the height: row 138.
    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clGreen), QRect(QPoint(60, 138), QPoint(269, 138)));
}

TEST_F(PaintedDiagram, PlotLineAfterARefusedPaintUsesTheLastAcceptedScale)
{
    chart.SetXmax(0);
    ASSERT_TRUE(BoundingBoxOf(chart.Frame(), clGray).isEmpty());

    chart.PlotLine(0, 0, 100, 100);

    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clGreen), QRect(QPoint(60, 31), QPoint(269, 150)));
}

TEST_F(PaintedDiagram, PointsWithoutAPositionDrawNothing)
{
    const QImage before = chart.Frame().copy();
    chart.PlotLine(NaN, 0, 50, 50);
    chart.PlotLine(0, 0, 50, NaN);
    EXPECT_EQ(chart.Frame(), before);
}

TEST_F(PaintedDiagram, InfiniteAndHugeValuesDrawToTheBoundsOfTheControl)
{
    chart.PlotLine(-Inf, 50, Inf, 50);
    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clGreen), QRect(QPoint(0, 90), QPoint(299, 90)));

    chart.SetColorLine(clRed);
    chart.PlotLine(-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX);
    EXPECT_FALSE(BoundingBoxOf(chart.Frame(), clRed).isEmpty());
}

TEST(DiagramPlotLine, BeforeAnyPaintDrawsNothing)
{
    TDiagram chart;
    chart.PlotLine(10, 10, 25, 25);
    EXPECT_TRUE(chart.Frame().isNull());
}

TEST(DiagramPlotLine, BeforeAnyAcceptedScaleDrawsNothing)
{
    TDiagram chart;
    chart.SetXmax(0);   // paints, but accepts no scale
    const QImage before = chart.Frame().copy();

    chart.PlotLine(0, 0, 100, 100);
    chart.PlotLine(0, 0, 0, 0);

    EXPECT_EQ(chart.Frame(), before);
}

} // namespace
