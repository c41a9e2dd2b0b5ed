// Time of one full repaint of the recorder's chart in units of the light
// channel (log Y axis 1 to 50000), with the 1499 segments of a full recording
// drawn one at a time in OnPainted as the recorder tab draws them, at pixel
// ratios 1 and 2, against the floor of merely clearing an image of the
// frame's size, all measured here. Then, at ratio 2, the same repaint with
// the segments drawn as one polyline against one at a time, and a move of the
// chart's cursor over the kept picture against a full repaint, each shown on
// a screen copy. Last, the full repaint with seven runs overlaid as
// polylines, of 150,000 readings each against 1,500 each.

#include "BenchApplication.h"
#include "ChartPaintReport.h"
#include "Diagramm.h"
#include "MedianTiming.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 500;
constexpr int Width = 410;
constexpr int Height = 334;
constexpr int Samples = 1500;
constexpr double Seconds = 10;

// Light readings in lux over a recording: a day-long swing through four
// decades with a flicker on top, as a lamp switched on and off would give.
std::vector<double> LightRecording()
{
    std::vector<double> lux(Samples);
    for (int k = 0; k < Samples; ++k)
        lux[k] = std::pow(10.0, 2.3 + 2 * std::sin(k / 240.0) + 0.1 * std::sin(k / 3.0));
    return lux;
}

// `count` light readings over the recording's seconds, of the same swing.
std::vector<QPointF> LightRun(int count, int run)
{
    std::vector<QPointF> points;
    points.reserve(count);
    for (int k = 0; k < count; ++k) {
        const double t = k * Seconds / (count - 1);
        points.emplace_back(t, std::pow(10.0, 2.3 + 2 * std::sin(t * 0.6 + run) + 0.1 * std::sin(t * 50.0)));
    }
    return points;
}

} // namespace

int main(int argc, char* argv[])
{
    MixedScreensBenchApplication app(argc, argv);

    // Set up as the recorder tab does for the light channel in units.
    TDiagramm chart;
    chart.resize(Width, Height);
    chart.SetColor(12639424);
    chart.SetCaptionX(QStringLiteral("Sekunden"));
    chart.SetXmax(Seconds);
    chart.SetTyp(XLinYLog);
    chart.SetYmin(1);
    chart.SetYmax(50000);
    chart.SetYdiv(25);
    chart.SetCaptionY(QStringLiteral("Lux"));
    QCoreApplication::processEvents();   // the one deferred paint; it also warms the glyph cache

    const std::vector<double> lux = LightRecording();
    const double step = Seconds / (Samples - 1);
    const auto drawSegments = [&chart, &lux, step] {
        for (int k = 1; k < Samples; ++k)
            chart.PlotLine((k - 1) * step, lux[k - 1], k * step, lux[k]);
    };
    const ChartPaintTimes fine = ReportChartPaint("TDiagramm (log Y 1..50000)", chart, Rounds, Samples - 1, drawSegments);
    std::printf("full repaint of a recording at ratio 2: %.2f ms (goal: under 5 ms)\n", fine.withSegments / 1000);

    // The chart stays on the screen at ratio 2, where the last paints went.
    std::vector<QPointF> points;
    for (int k = 0; k < Samples; ++k)
        points.emplace_back(k * step, lux[k]);
    enum class TCurve { None, Segments, Polyline };
    TCurve curve = TCurve::Segments;
    QObject::connect(&chart, &TGraphicControl::OnPainted, [&curve, &drawSegments, &chart, &points] {
        if (curve == TCurve::Segments)
            drawSegments();
        else if (curve == TCurve::Polyline)
            chart.PlotPolyline(points);
    });
    const auto paint = [&chart](int) { chart.Paint(); };
    const double bySegmentUs = MedianMicroseconds(Rounds, paint);
    curve = TCurve::Polyline;
    const double byPolylineUs = MedianMicroseconds(Rounds, paint);
    std::printf("repaint at ratio 2 with the %d segments one at a time: %.1f us; as one polyline: %.1f us; "
                "polyline / segments %.3f (goal: at most 0.5)\n",
                Samples - 1, bySegmentUs, byPolylineUs, byPolylineUs / bySegmentUs);
    curve = TCurve::Segments;
    QImage screen(chart.Frame().size(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(chart.Frame().devicePixelRatio());
    const auto show = [&chart, &screen] { chart.render(&screen); };
    const double repaintUs = MedianMicroseconds(Rounds, [&chart, &show](int) {
        chart.Paint();
        show();
    });
    curve = TCurve::None;   // the kept picture holds them; a move draws none
    const double moveUs = MedianMicroseconds(Rounds, [&](int round) {
        const int k = (round * 7) % Samples;
        chart.SetCursor(TChartCursor{k * step, lux[k], QStringLiteral("%1 s: %2 Lux").arg(k * step).arg(lux[k])});
        show();
    });
    std::printf("cursor move at ratio 2: %.1f us; full repaint with its segments, both shown: %.1f us; "
                "move / repaint %.3f (goal: at most 0.1)\n",
                moveUs, repaintUs, moveUs / repaintUs);

    constexpr int OverlaidRuns = 7;
    std::vector<std::vector<QPointF>> runs;
    QObject::connect(&chart, &TGraphicControl::OnPainted, [&chart, &runs] {
        for (const std::vector<QPointF>& run : runs)
            chart.PlotPolyline(run);
    });
    const auto overlaidRepaintUs = [&](int readings) {
        runs.clear();
        for (int run = 0; run < OverlaidRuns; ++run)
            runs.push_back(LightRun(readings, run));
        return MedianMicroseconds(Rounds / 10, paint);
    };
    const double longUs = overlaidRepaintUs(150'000);
    const double shortUs = overlaidRepaintUs(1'500);
    std::printf("full repaint at ratio 2 of %d overlaid runs of 150000 readings: %.2f ms (goal: at most 16 ms); "
                "of 1500 readings: %.2f ms; 150000 / 1500 %.2f (goal: at most 3)\n",
                OverlaidRuns, longUs / 1000, shortUs / 1000, longUs / shortUs);
    return 0;
}
