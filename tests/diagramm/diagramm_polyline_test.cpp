// A recording's curve drawn as one polyline is the picture its segments drew
// one by one, pixel for pixel, breaks at readings without a pixel included,
// also where a long recording keeps only each pixel column's extremes.
#include "Diagramm.h"
#include "FinePicture.h"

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

// Many readings a pixel column: a swing with a fast flicker, one bright
// reading alone, one dark reading alone and a dark stretch over some columns.
std::vector<QPointF> LongLightWithDarkReadings(int count)
{
    std::vector<QPointF> points;
    for (int k = 0; k < count; ++k) {
        const double t = k * 10.0 / (count - 1);
        double lux = std::pow(10.0, 2 + 1.5 * std::sin(t) + 0.2 * std::sin(k / 1.7));
        if (k == count / 3)
            lux = 40000;
        if (k == count / 2 || (t > 7 && t < 7.3))
            lux = 0;
        points.emplace_back(t, lux);
    }
    return points;
}

class LongRecording : public testing::Test {
protected:
    LongRecording()
    {
        chart.resize(410, 334);
        chart.SetXmax(10);
        chart.SetTyp(XLinYLog);
        chart.SetYmin(1);
        chart.SetYmax(50000);
        QObject::connect(&chart, &TGraphicControl::OnPainted, [this] {
            if (curve == TCurve::Polyline)
                chart.PlotPolyline(points);
            else if (curve == TCurve::Segments)
                for (std::size_t k = 1; k < points.size(); ++k)
                    chart.PlotLine(points[k - 1].x(), points[k - 1].y(), points[k].x(), points[k].y());
        });
    }

    enum class TCurve { None, Segments, Polyline };

    QImage Picture(TCurve drawn)
    {
        curve = drawn;
        return PaintAt(chart.size(), 1, [this](TCanvas& c) { chart.Render(c); });
    }

    TDiagramm chart;
    const std::vector<QPointF> points = LongLightWithDarkReadings(20'000);
    TCurve curve = TCurve::None;
};

// Pixel for pixel at one pixel per unit. Finer, a column's line may end in
// the smoothed line to the next column where the segments' went on, and a
// few of its pixels take a lighter shade.
TEST_F(LongRecording, DrawsWhatItsSegmentsDrew)
{
    const QImage segments = Picture(TCurve::Segments);
    EXPECT_NE(segments, Picture(TCurve::None));
    EXPECT_EQ(Picture(TCurve::Polyline), segments);
}

} // namespace
