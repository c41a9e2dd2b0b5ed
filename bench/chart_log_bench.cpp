// Time of one full repaint of the recorder's chart in units of the light
// channel (log Y axis 1 to 50000), with the 1499 segments of a full recording
// drawn in OnPainted, against the floor of merely clearing an image of that
// size, both measured here.

#include "Diagramm.h"
#include "LayoutFonts.h"
#include "PaintTiming.h"

#include <QApplication>
#include <QCoreApplication>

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

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseLayoutFonts();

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

    const double frameOnly = MedianMicroseconds(Rounds, [&chart](int) { chart.Paint(); });

    const std::vector<double> lux = LightRecording();
    QObject::connect(&chart, &TGraphicControl::OnPainted, [&chart, &lux] {
        const double step = Seconds / (Samples - 1);
        for (int k = 1; k < Samples; ++k)
            chart.PlotLine((k - 1) * step, lux[k - 1], k * step, lux[k]);
    });
    const double withSegments = MedianMicroseconds(Rounds, [&chart](int) { chart.Paint(); });

    const double floor = ImageFillMicroseconds(Rounds, {Width, Height});

    std::printf("TDiagramm paint at %d x %d, log Y 1..50000, with %d segments, median of %d: %.1f us\n", Width,
                Height, Samples - 1, Rounds, withSegments);
    std::printf("the same paint without segments: %.1f us\n", frameOnly);
    std::printf("floor (create and fill a %d x %d image): %.1f us\n", Width, Height, floor);
    std::printf("paint / floor: %.1f; without segments / floor: %.1f; per segment: %.2f us\n", withSegments / floor,
                frameOnly / floor, (withSegments - frameOnly) / (Samples - 1));
    return 0;
}
