#include "ChartAxes.h"
#include "Diagram.h"
#include "RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> RecordedPaint(TDiagram& chart)
{
    QImage image(chart.size(), QImage::Format_RGB32);
    RecordingCanvas canvas(image);
    chart.PaintOn(canvas);
    return canvas.Calls();
}

// What every paint of a default-coloured 300 x 200 chart starts with:
// background, then pen and font for the axes.
const std::vector<std::string> Background{"SetBrushStyle(0)",       "SetBrushColor(80000005)",
                                          "FillRect(0,0,300,200)",  "SetPenWidth(1)",
                                          "SetPenColor(00808080)",  "SetFont(ARIAL,11,0)"};

// The two axes as the shared axis drawing gives them for this area and scale.
std::vector<std::string> Axes(QSize size, const TPlotArea& area, const TChartScale& scale)
{
    QImage image(size, QImage::Format_RGB32);
    RecordingCanvas canvas(image);
    TFont font;
    font.Name = QStringLiteral("ARIAL");
    canvas.SetFont(font);
    DrawLinearXAxis(canvas, area, scale, QStringLiteral("X-Achse"));
    DrawLinearYAxis(canvas, area, scale, QStringLiteral("Y-Achse"));
    return {canvas.Calls().begin() + 1, canvas.Calls().end()};
}

std::vector<std::string> Concatenated(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(DiagramPaint, FillsTheBackgroundThenDrawsBothAxesOfTheAcceptedScale)
{
    TDiagram chart;
    const std::vector<std::string> calls = RecordedPaint(chart);

    const TPlotArea area{60, 30, 210, 120};
    const TChartScale scale{0, 100, 0, 100, 10, 10};
    EXPECT_EQ(chart.PlotArea(), area);
    EXPECT_EQ(chart.ActiveScale(), scale);
    EXPECT_THAT(calls, ElementsAreArray(Concatenated(Background, Axes(chart.size(), area, scale))));
}

TEST(DiagramPaint, SampleAddsASegmentAndADiamondInTheirColours)
{
    TDiagram chart;
    chart.SetSample(true);
    const std::vector<std::string> calls = RecordedPaint(chart);

    // (10, 10) is pixel (81, 138); (25, 25) is (112, 120), 210 * 0.25 = 52.5 going to the even 52.
    // The diamond's four sides run clockwise from its top corner.
    const std::vector<std::string> sample{"SetPenColor(00008000)", "MoveTo(81,138)",  "LineTo(112,120)",
                                          "SetPenColor(00000080)", "MoveTo(112,116)", "LineTo(116,120)",
                                          "MoveTo(116,120)",       "LineTo(112,124)", "MoveTo(112,124)",
                                          "LineTo(108,120)",       "MoveTo(108,120)", "LineTo(112,116)"};
    ASSERT_GE(calls.size(), sample.size());
    EXPECT_THAT(std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(sample.size()), calls.end()),
                ElementsAreArray(sample));
}

TEST(DiagramPaint, InvalidRangesDrawBackgroundOnlyAndKeepTheLastScale)
{
    const std::vector<std::function<void(TDiagram&)>> refusals{
        [](TDiagram& c) { c.SetXmax(c.Xmin()); },
        [](TDiagram& c) { c.SetYmin(c.Ymax() + 1); },
        [](TDiagram& c) { c.SetXmin(NaN); },
    };
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        SCOPED_TRACE(i);
        TDiagram chart;
        int paints = 0;
        QObject::connect(&chart, &TGraphicControl::OnPainted, [&paints] { ++paints; });
        chart.SetXmax(50);
        const TChartScale accepted = chart.ActiveScale();

        refusals[i](chart);

        EXPECT_EQ(paints, 2);
        EXPECT_EQ(chart.ActiveScale(), accepted);
        EXPECT_THAT(RecordedPaint(chart), ElementsAreArray(Background));
    }
}

TEST(DiagramPaint, NoSampleBeforeAnyScaleWasAccepted)
{
    TDiagram chart;
    chart.SetYmax(0);
    chart.SetSample(true);

    EXPECT_EQ(chart.ActiveScale(), TChartScale{});
    EXPECT_THAT(RecordedPaint(chart), ElementsAreArray(Background));
}

TEST(DiagramPaint, ControlSmallerThanTheMarginsDrawsTurnedOver)
{
    TDiagram chart;
    chart.resize(49, 39);
    const std::vector<std::string> calls = RecordedPaint(chart);

    const TPlotArea area{60, 30, -41, -41};
    EXPECT_EQ(chart.PlotArea(), area);
    std::vector<std::string> background = Background;
    background[2] = "FillRect(0,0,49,39)";
    const TChartScale scale{0, 100, 0, 100, 10, 10};
    EXPECT_THAT(calls, ElementsAreArray(Concatenated(background, Axes(chart.size(), area, scale))));
}

// Settings that could make a paint divide by zero, overflow or loop for
// ever, with the number of lines (grid lines and the two axes) it must draw.
struct ExtremeCase {
    const char* name;
    double xmin, xmax, xdiv, ymin, ymax, ydiv;
    int lines;
};

void PrintTo(const ExtremeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExtremeRanges : public testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeRanges, PaintEndsWithABoundedNumberOfLines)
{
    const ExtremeCase& c = GetParam();
    TDiagram chart;
    int paints = 0;
    QObject::connect(&chart, &TGraphicControl::OnPainted, [&paints] { ++paints; });
    chart.SetXmin(c.xmin);
    chart.SetXmax(c.xmax);
    chart.SetXdiv(c.xdiv);
    chart.SetYmin(c.ymin);
    chart.SetYmax(c.ymax);
    chart.SetYdiv(c.ydiv);
    chart.PlotLine(c.xmin, c.ymin, c.xmax, c.ymax);

    EXPECT_GT(paints, 0);
    EXPECT_EQ(std::ssize(CallsStartingWith(RecordedPaint(chart), "MoveTo(")), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremeRanges,
    testing::Values(ExtremeCase{"TinyXStepStopsAtTheCap", 0, 1e9, 1e-3, 0, 100, 0, MaxGridLines + 11 + 2},
                    ExtremeCase{"TinyYStepStopsAtTheCap", 0, 100, 0, 0, 1e12, 1e-9, 11 + MaxGridLines + 2},
                    ExtremeCase{"StepTooSmallToAdvance", 1e20, 1e21, 1, 0, 100, 0, 1 + 11 + 2},
                    ExtremeCase{"InfiniteStep", 0, 100, Inf, 0, 100, 0, 1 + 11 + 2},
                    // 0 to DBL_MAX in tenths; the eleventh step overflows to an infinity that
                    // still passes the overflowed tolerance and maps far off the control.
                    ExtremeCase{"UpToDblMax", 0, DBL_MAX, 0, 0, 100, 0, 12 + 11 + 2},
                    // The span itself overflows: the step is infinite, and x + step is an
                    // infinity that maps far off the control like the one above.
                    ExtremeCase{"FullDoubleRange", -DBL_MAX, DBL_MAX, 0, 0, 100, 0, 2 + 11 + 2},
                    ExtremeCase{"InfiniteMax", 0, 100, 0, 0, Inf, 0, 11 + 1 + 2},
                    ExtremeCase{"SubnormalSpan", 0, 5e-324, 0, 0, 100, 0, 1 + 11 + 2},
                    ExtremeCase{"NaNIsRefused", NaN, 100, NaN, 0, 100, 0, 0},
                    ExtremeCase{"InfiniteMinIsAccepted", -Inf, 100, 0, 0, 100, 0, 0 + 11 + 2}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

} // namespace
