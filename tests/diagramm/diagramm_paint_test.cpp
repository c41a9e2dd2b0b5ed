// What only the recorder's chart draws: its log axes, its markers and its
// later paint; what both charts draw is in chart_paint_test.cpp.
#include "ChartDrawing.h"
#include "Diagramm.h"
#include "EventLoopTurn.h"
#include "ImageProbe.h"
#include "NonFinite.h"
#include "PlotAreas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRect>

#include <cfloat>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

struct PaintTypCase {
    TDiaType typ;
    AxisDrawing xAxis;
    AxisDrawing yAxis;
};

void PrintTo(const PaintTypCase& c, std::ostream* out)
{
    *out << "Typ " << int(c.typ);
}

class AxesByTyp : public testing::TestWithParam<PaintTypCase> {};

TEST_P(AxesByTyp, DrawXThenYAxisLinearOrLogarithmic)
{
    TDiagramm chart;
    chart.SetTyp(GetParam().typ);
    chart.SetXmin(1);
    chart.SetXmax(1000);
    chart.SetYmin(1);
    chart.SetYmax(1000);
    const std::vector<std::string> calls = RecordedPaint(chart);

    const TChartScale scale{1, 1000, 1, 1000, 99.9, 99.9};
    EXPECT_EQ(chart.PlotArea(), RecorderArea);
    EXPECT_EQ(chart.ActiveScale(), scale);
    EXPECT_THAT(calls, ElementsAreArray(ExpectedCalls()
                                            .Add(ChartBackground())
                                            .Axes(RecorderArea, scale, GetParam().xAxis, GetParam().yAxis)
                                            .Calls()));
}

INSTANTIATE_TEST_SUITE_P(All, AxesByTyp,
                         testing::Values(PaintTypCase{XLinYLin, DrawLinearXAxis, DrawLinearYAxis},
                                         PaintTypCase{XLinYLog, DrawLinearXAxis, DrawLogYAxis},
                                         PaintTypCase{XLogYLin, DrawLogXAxis, DrawLinearYAxis},
                                         PaintTypCase{XLogYLog, DrawLogXAxis, DrawLogYAxis}));

struct RefusalCase {
    const char* name;
    std::function<void(TDiagramm&)> refuse;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedRanges : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedRanges, DrawTheBackgroundOnlyFireOnPaintedAndKeepTheLastScale)
{
    int paints = 0;   // declared first, so that it outlives the chart
    TDiagramm chart;
    QObject::connect(&chart, &TGraphicControl::OnPainted, [&paints] { ++paints; });
    chart.SetXmin(1);
    chart.SetYmin(1);
    BackInTheEventLoop();
    const TChartScale accepted{1, 100, 1, 100, 9.9, 9.9};
    ASSERT_EQ(chart.ActiveScale(), accepted);

    GetParam().refuse(chart);
    BackInTheEventLoop();

    EXPECT_EQ(paints, 2);
    EXPECT_EQ(chart.ActiveScale(), accepted);
    EXPECT_THAT(RecordedPaint(chart), ElementsAreArray(ChartBackground()));
}

// Linear ranges that either chart refuses are in chart_paint_test.cpp.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRanges,
    testing::Values(RefusalCase{"LogXFromZeroLikeTheTimeAxis",
                                [](TDiagramm& c) {
                                    c.SetTyp(XLogYLin);
                                    c.SetXmin(0);
                                }},
                    RefusalCase{"LogYFromZero",
                                [](TDiagramm& c) {
                                    c.SetTyp(XLinYLog);
                                    c.SetYmin(0);
                                }},
                    RefusalCase{"LogYFromBelowZero",
                                [](TDiagramm& c) {
                                    c.SetTyp(XLogYLog);
                                    c.SetYmin(-10);
                                }},
                    RefusalCase{"LogXFromNaN",
                                [](TDiagramm& c) {
                                    c.SetTyp(XLogYLin);
                                    c.SetXmin(NaN);
                                }}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A sample whose diagonal runs from the lower left corner (60, 150) to the
// upper right (240, 30), with its markers at the lower, then the upper end.
std::vector<std::string> CornerToCornerSample(TMarkerOptions marker, int size)
{
    return ExpectedCalls()
        .Add({"SetPenColor(00008000)", "MoveTo(60,150)", "LineTo(240,30)", "SetPenColor(00000080)"})
        .Marker({60, 150}, marker, size)
        .Add({"SetPenColor(00000080)"})
        .Marker({240, 30}, marker, size)
        .Calls();
}

struct SampleCase {
    const char* name;
    TMarkerOptions marker;
    int size;
};

void PrintTo(const SampleCase& c, std::ostream* out)
{
    *out << c.name;
}

class SampleMarkers : public testing::TestWithParam<SampleCase> {};

// On the default 0 .. 100 ranges the sample runs corner to corner.
TEST_P(SampleMarkers, FollowTheDiagonalAtItsLowerThenItsUpperEnd)
{
    const SampleCase& c = GetParam();
    TDiagramm chart;
    chart.SetSample(true);
    chart.SetMarker(c.marker);
    chart.SetMarkerGroesse(c.size);
    const std::vector<std::string> calls = RecordedPaint(chart);

    const std::vector<std::string> sample = CornerToCornerSample(c.marker, c.size);
    ASSERT_GE(calls.size(), sample.size());
    EXPECT_THAT(std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(sample.size()), calls.end()),
                ElementsAreArray(sample));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SampleMarkers,
    testing::Values(SampleCase{"DefaultDiamond", {mtRaute}, 3},
                    SampleCase{"AllSevenCircleFirst",
                               {mtKreuz, mtRaute, mtKasten, mtDelta, mtPunkt, mtPlus, mtKreis},
                               5},
                    SampleCase{"EmptySetOnlyTheDiagonal", {}, 3}, SampleCase{"SizeZero", {mtKasten, mtPunkt}, 0}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST(DiagrammSample, RefusedRangesDrawItOnTheStartingScale)
{
    TDiagramm chart;
    chart.SetXmax(0);
    chart.SetSample(true);

    // 0 .. 5 on both axes: (0, 0) is the lower left corner, (5, 5) the upper right.
    EXPECT_THAT(RecordedPaint(chart), ElementsAreArray(ExpectedCalls()
                                                           .Add(ChartBackground())
                                                           .Add(CornerToCornerSample({mtRaute}, 3))
                                                           .Calls()));
    EXPECT_EQ(chart.ActiveScale(), (TChartScale{0, 5, 0, 5, 0, 0}));
}

TEST(DiagrammSample, HasNoPositionOnTheStartingScaleWithALogAxis)
{
    TDiagramm chart;
    chart.SetTyp(XLinYLog);   // Ymin 0 is refused and the starting scale has no log position
    chart.SetSample(true);

    EXPECT_THAT(RecordedPaint(chart), ElementsAreArray(ChartBackground()));
}

// The recorder's chart with a log Y axis from 1 to 10000, painted once the
// event loop runs: a decade every 30 pixels, 1 on row 150, 10000 on row 30.
class LogPaintedDiagramm : public testing::Test {
protected:
    LogPaintedDiagramm()
    {
        chart.SetTyp(XLinYLog);
        chart.SetYmin(1);
        chart.SetYmax(10000);
        BackInTheEventLoop();
    }

    TDiagramm chart;
};

TEST_F(LogPaintedDiagramm, FrameShowsTheLogGridInItsColours)
{
    const QImage& frame = chart.Frame();
    ASSERT_EQ(frame.size(), QSize(300, 200));
    EXPECT_TRUE(HasColor(frame, {160, 141}, clGray));     // the line at 2
    EXPECT_TRUE(HasColor(frame, {160, 120}, clGray));     // at 10
    EXPECT_TRUE(HasColor(frame, {160, 90}, clGray));      // at 100
    EXPECT_TRUE(HasColor(frame, {160, 30}, clGray));      // at 10000, on the top edge
    EXPECT_TRUE(HasColor(frame, {160, 145}, clWindow));   // between 1 and 2
    EXPECT_TRUE(HasColor(frame, {160, 100}, clWindow));   // between 50 and 60
    EXPECT_TRUE(HasColor(frame, {270, 90}, clWindow));    // the wider right margin
}

TEST_F(LogPaintedDiagramm, PlotLineMapsYByItsLogarithm)
{
    chart.PlotLine(0, 100, 100, 100);
    chart.SetColorLine(clRed);
    chart.PlotLine(50, 1, 50, 10000);

    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clGreen), QRect(QPoint(60, 90), QPoint(239, 90)));
    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clRed), QRect(QPoint(150, 31), QPoint(150, 150)));
}

// A segment with an end at 0 or below on the log axis has no position and is left out.
TEST_F(LogPaintedDiagramm, SegmentsReachingZeroOrBelowAreLeftOutLive)
{
    const QImage before = chart.Frame().copy();
    chart.PlotLine(0, 0, 50, 100);
    chart.PlotLine(0, 100, 50, -3);
    chart.PlotLine(0, -Inf, 50, 100);
    chart.PlotLine(0, NaN, 50, 100);
    EXPECT_EQ(chart.Frame(), before);
}

TEST_F(LogPaintedDiagramm, SegmentsReachingZeroAreLeftOutOnRepaintToo)
{
    QObject::connect(&chart, &TGraphicControl::OnPainted, [this] {
        chart.PlotLine(0, 10, 50, 0);
        chart.PlotLine(50, 0, 100, 100);
        chart.PlotLine(0, 100, 100, 100);
    });
    chart.SetColor(clWhite);
    BackInTheEventLoop();

    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clGreen), QRect(QPoint(60, 90), QPoint(239, 90)));
}

TEST_F(LogPaintedDiagramm, PlotLineAfterTypChangedUsesTheNewAxesWithTheOldRanges)
{
    chart.SetTyp(XLinYLin);   // Y is linear at once, still on 1 .. 10000
    chart.PlotLine(0, 5000.5, 100, 5000.5);

    EXPECT_EQ(BoundingBoxOf(chart.Frame(), clGreen), QRect(QPoint(60, 90), QPoint(239, 90)));

    chart.SetTyp(XLogYLin);   // log X on 0 .. 100 has no position at all
    const QImage before = chart.Frame().copy();
    chart.PlotLine(10, 10, 100, 100);
    EXPECT_EQ(chart.Frame(), before);
}

// Settings that could make a log axis loop for ever or overflow, with the
// number of lines (grid lines and the two axes) the paint must draw.
struct ExtremeCase {
    const char* name;
    TDiaType typ;
    double ymin, ymax;
    int lines;
};

void PrintTo(const ExtremeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExtremeLogRanges : public testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeLogRanges, PaintEndsWithABoundedNumberOfLines)
{
    const ExtremeCase& c = GetParam();
    int paints = 0;   // declared first, so that it outlives the chart
    TDiagramm chart;
    QObject::connect(&chart, &TGraphicControl::OnPainted, [&paints] { ++paints; });
    chart.SetTyp(c.typ);
    chart.SetYmin(c.ymin);
    chart.SetYmax(c.ymax);
    BackInTheEventLoop();
    chart.PlotLine(0, c.ymin, 100, c.ymax);
    chart.PlotLine(0, DBL_MIN, 100, DBL_MAX);

    EXPECT_EQ(paints, 1);
    EXPECT_EQ(std::ssize(CallsStartingWith(RecordedPaint(chart), "MoveTo(")), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremeLogRanges,
    testing::Values(
        // 600 decades of 9 lines, with the 11 lines of the linear X axis.
        ExtremeCase{"SixHundredDecades", XLinYLog, 1e-300, 1e300, 11 + 600 * 9 + 2},
        // The decades stop at the cap; from 1e308 on their lines are infinite and have no row.
        ExtremeCase{"InfiniteMaxStopsAtTheCap", XLinYLog, 1, Inf, 11 + 308 * 9 + 2},
        ExtremeCase{"NaNMinIsRefused", XLinYLog, NaN, 100, 0}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

} // namespace
