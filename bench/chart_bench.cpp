// Time of one full repaint of the logger tab's line chart, with the 60
// segments of a stored measurement drawn in OnPainted, at pixel ratios 1 and
// 2, against the floor of merely clearing an image of the frame's size, all
// measured here.

#include "BenchApplication.h"
#include "ChartPaintReport.h"
#include "Diagram.h"

#include <array>
#include <cmath>

namespace {

constexpr int Rounds = 1000;
constexpr int Width = 410;
constexpr int Height = 302;

// 61 readings of 0 to 250, as a stored measurement of a slowly changing channel gives them.
std::array<double, 61> StoredMeasurement()
{
    std::array<double, 61> readings{};
    for (int k = 0; k < 61; ++k)
        readings[k] = std::round(125 + 125 * std::sin(k / 8.0));
    return readings;
}

} // namespace

int main(int argc, char* argv[])
{
    MixedScreensBenchApplication app(argc, argv);

    // Set up as the logger tab does after a 60-second measurement.
    TDiagram chart;
    chart.resize(Width, Height);
    chart.SetYmax(250);
    chart.SetYdiv(25);
    chart.SetXmax(60);
    chart.SetCaptionX(QStringLiteral("Sekunden"));
    chart.Paint();   // warms the glyph cache

    const std::array<double, 61> readings = StoredMeasurement();
    ReportChartPaint("TDiagram", chart, Rounds, 60, [&chart, &readings] {
        const double step = chart.Xmax() / 60;
        double x = 0;
        for (int k = 1; k <= 60; ++k) {
            chart.PlotLine(x, readings[k - 1], x + step, readings[k]);
            x += step;
        }
    });
    return 0;
}
