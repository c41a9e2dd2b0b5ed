#include "ChartMarkers.h"

#include "ChartScale.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

struct TSegment {
    QPoint From;
    QPoint To;
};

// The shapes drawn with lines, in the order they are drawn over the circle.
constexpr std::array LineShapes{mtKreuz, mtRaute, mtKasten, mtDelta, mtPunkt, mtPlus};

// The lines of a shape around (x, y) with half-size s; each leaves out its end point.
std::vector<TSegment> ShapeSegments(TMarkerTypes shape, int x, int y, int s)
{
    switch (shape) {
    case mtKreuz:
        return {{{x - s, y - s}, {x + s, y + s}}, {{x + s, y - s}, {x - s, y + s}}};
    case mtRaute:
        return {{{x, y - s}, {x + s, y}}, {{x + s, y}, {x, y + s}}, {{x, y + s}, {x - s, y}}, {{x - s, y}, {x, y - s}}};
    case mtKasten:
        return {{{x - s, y - s}, {x + s, y - s}},
                {{x + s, y - s}, {x + s, y + s}},
                {{x + s, y + s}, {x - s, y + s}},
                {{x - s, y + s}, {x - s, y - s}}};
    case mtDelta:
        return {{{x, y - s}, {x + s, y + s}}, {{x + s, y + s}, {x - s, y + s}}, {{x - s, y + s}, {x, y - s}}};
    case mtPunkt:
        return {{{x, y}, {x + 1, y + 1}}};
    case mtPlus:
        return {{{x - s, y}, {x + s, y}}, {{x, y - s}, {x, y + s}}};
    case mtKreis:
        break;
    }
    return {};
}

void DrawSegments(TCanvas& canvas, std::span<const TSegment> segments)
{
    for (const TSegment& segment : segments) {
        canvas.MoveTo(segment.From.x(), segment.From.y());
        canvas.LineTo(segment.To.x(), segment.To.y());
    }
}

} // namespace

void DrawMarker(TCanvas& canvas, QPoint centre, TMarkerOptions markers, int size)
{
    // Held like a mapped pixel, so that no corner leaves the range of int.
    const int s = std::clamp(size, 0, PixelLimit);
    const int x = centre.x();
    const int y = centre.y();
    if (markers.Contains(mtKreis))
        canvas.Ellipse(x - s, y - s, x + s, y + s);
    for (const TMarkerTypes shape : LineShapes)
        if (markers.Contains(shape))
            DrawSegments(canvas, ShapeSegments(shape, x, y, s));
}
