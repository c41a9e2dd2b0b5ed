// A recording's curve drawn as one polyline is the picture its segments drew
// one by one, pixel for pixel, breaks at readings without a pixel included.
#include "Diagramm.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <cmath>
#include <vector>

namespace {

// Light in lux on the log axis, with readings of 0 that have no pixel there.
std::vector<QPointF> LightWithDarkReadings()
{
    std::vector<QPointF> points;
    for (int k = 0; k < 300; ++k) {
        const double lux = k % 37 == 5 || k == 120 || k == 121 ? 0 : std::pow(10.0, 2 + 1.5 * std::sin(k / 20.0));
        points.emplace_back(k * 10.0 / 299, lux);
    }
    return points;
}

TEST(DiagrammPolyline, DrawsWhatItsSegmentsDrewAndBreaksWhereTheyBreak)
{
    TDiagramm chart;
    chart.resize(410, 334);
    chart.SetXmax(10);
    chart.SetTyp(XLinYLog);
    chart.SetYmin(1);
    chart.SetYmax(50000);
    chart.Paint();
    const QImage blank = chart.Frame();
    const std::vector<QPointF> points = LightWithDarkReadings();

    for (std::size_t k = 1; k < points.size(); ++k)
        chart.PlotLine(points[k - 1].x(), points[k - 1].y(), points[k].x(), points[k].y());
    const QImage segments = chart.Frame();
    ASSERT_NE(segments, blank);

    chart.Paint();
    chart.PlotPolyline(points);
    EXPECT_EQ(chart.Frame(), segments);
}

} // namespace
