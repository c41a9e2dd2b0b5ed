#pragma once

#include "Chart.h"
#include "MedianTiming.h"

#include <cstdio>

// Times a chart's full paint, first as it is, then with the segments that
// drawSegments adds from OnPainted, and prints both against the floor of
// filling an image of the chart's size.
template <typename DrawSegments>
void ReportChartPaint(const char* chartName, TChart& chart, int rounds, int segments, DrawSegments drawSegments)
{
    const double frameOnly = MedianMicroseconds(rounds, [&chart](int) { chart.Paint(); });
    QObject::connect(&chart, &TGraphicControl::OnPainted, drawSegments);
    const double withSegments = MedianMicroseconds(rounds, [&chart](int) { chart.Paint(); });
    const double floor = ImageFillMicroseconds(rounds, chart.size());

    std::printf("%s paint at %d x %d with %d segments, median of %d: %.1f us\n", chartName, chart.width(),
                chart.height(), segments, rounds, withSegments);
    std::printf("the same paint without segments: %.1f us\n", frameOnly);
    std::printf("floor (create and fill an image of that size): %.1f us\n", floor);
    std::printf("paint / floor: %.1f; without segments / floor: %.1f; per segment: %.2f us\n", withSegments / floor,
                frameOnly / floor, (withSegments - frameOnly) / segments);
}
