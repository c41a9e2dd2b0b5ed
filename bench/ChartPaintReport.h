#pragma once

#include "Chart.h"
#include "MedianTiming.h"
#include "MixedScreens.h"

#include <cstdio>

// Median times of a chart's full paint on one screen, in microseconds.
struct ChartPaintTimes {
    double withSegments = 0;
    double frameOnly = 0;   // without the segments
    double floor = 0;       // creating and filling an image of the frame's size
};

// Times a chart's full paint on the screens at ratio 1 and 2 (the application
// runs with MixedScreens), first as it is, then with the segments that
// drawSegments adds from OnPainted, and prints both against the floor of
// filling an image of the frame's size. Returns the times at ratio 2.
template <typename DrawSegments>
ChartPaintTimes ReportChartPaint(const char* chartName, TChart& chart, int rounds, int segments,
                                 DrawSegments drawSegments)
{
    bool drawing = false;
    // Disconnected before the return, so that later paints do not reach these locals.
    const QMetaObject::Connection segmentsOnPaint =
        QObject::connect(&chart, &TGraphicControl::OnPainted, [&drawing, &drawSegments] {
            if (drawing)
                drawSegments();
        });
    const auto timeAt = [&](qreal ratio) {
        MixedScreens::PlaceOn(chart, *MixedScreens::AtRatio(ratio));
        chart.Paint();   // warms the glyph cache at this ratio
        const auto paint = [&chart](int) { chart.Paint(); };
        ChartPaintTimes times;
        times.frameOnly = MedianMicroseconds(rounds, paint);
        drawing = true;
        times.withSegments = MedianMicroseconds(rounds, paint);
        drawing = false;
        times.floor = ImageFillMicroseconds(rounds, chart.Frame().size());
        return times;
    };
    const ChartPaintTimes exact = timeAt(1);
    const ChartPaintTimes fine = timeAt(2);
    QObject::disconnect(segmentsOnPaint);

    std::printf("%s paint at %d x %d with %d segments, median of %d:\n", chartName, chart.width(), chart.height(),
                segments, rounds);
    for (const auto& [ratio, times] : {std::pair{1, exact}, std::pair{2, fine}}) {
        std::printf("  ratio %d: %.1f us; without segments %.1f us; floor (create and fill an image of the frame's "
                    "size) %.1f us\n",
                    ratio, times.withSegments, times.frameOnly, times.floor);
        std::printf("    paint / floor: %.1f; without segments / floor: %.1f; per segment: %.2f us\n",
                    times.withSegments / times.floor, times.frameOnly / times.floor,
                    (times.withSegments - times.frameOnly) / segments);
    }
    std::printf("ratio 2 / ratio 1: %.2f; without segments: %.2f (goal: at most 4)\n",
                fine.withSegments / exact.withSegments, fine.frameOnly / exact.frameOnly);
    return fine;
}
