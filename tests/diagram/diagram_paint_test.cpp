// What only the logger's chart draws; what both charts draw is in chart_paint_test.cpp.
#include "ChartDrawing.h"
#include "Diagram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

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

TEST(DiagramPaint, NoSampleBeforeAnyScaleWasAccepted)
{
    TDiagram chart;
    chart.SetYmax(0);
    chart.SetSample(true);

    EXPECT_EQ(chart.ActiveScale(), TChartScale{});
    EXPECT_THAT(RecordedPaint(chart), ElementsAreArray(ChartBackground()));
}

} // namespace
