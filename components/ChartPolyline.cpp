#include "ChartPolyline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

// A stretch of points in one column: the indices of its first point, of the
// lowest and the highest point before its last, and of its last.
struct TColumnStretch {
    int Column = 0;
    std::size_t First = 0;
    std::size_t Lowest = 0;
    std::size_t Highest = 0;
    std::size_t Last = 0;
    double LowestY = 0;
    double HighestY = 0;
};

// Whether every X is a number no smaller than the one before it.
bool XRising(std::span<const QPointF> points)
{
    for (std::size_t k = 1; k < points.size(); ++k)
        if (!(points[k - 1].x() <= points[k].x()))
            return false;
    return points.empty() || !std::isnan(points.front().x());
}

// Whether MapY gives the value a pixel; a finite value on a finite scale is
// decided without taking its logarithm, as it is in every real reading.
class TYPixels {
public:
    TYPixels(const TPlotArea& area, const TChartScale& scale, TAxisScaling scaling)
        : area_(area)
        , scale_(scale)
        , scaling_(scaling)
        , finiteScale_(std::isfinite(scale.Ymin) && std::isfinite(scale.Ymax) && scale.Ymax > scale.Ymin
                       && (scaling == TAxisScaling::Linear || scale.Ymin > 0))
    {
    }

    bool Has(double y) const
    {
        if (finiteScale_ && std::isfinite(y))
            return scaling_ == TAxisScaling::Linear || y > 0;
        return MapY(y, area_, scale_, scaling_).has_value();
    }

private:
    const TPlotArea& area_;
    const TChartScale& scale_;
    TAxisScaling scaling_;
    bool finiteScale_;
};

// The pixel polylines as they grow: a point without a pixel ends the one
// under way.
class TPixelLines {
public:
    TPixelLines(const TPlotArea& area, const TChartScale& scale, int axisMode)
        : area_(area)
        , scale_(scale)
        , axisMode_(axisMode)
    {
    }

    void Add(QPointF point)
    {
        if (const auto pixel = MapPoint(point.x(), point.y(), area_, scale_, axisMode_))
            lines_.back().push_back(*pixel);
        else
            Break();
    }

    void Break()
    {
        if (!lines_.back().empty())
            lines_.emplace_back();
    }

    std::vector<std::vector<QPoint>> Take()
    {
        if (lines_.back().empty())
            lines_.pop_back();
        return std::move(lines_);
    }

private:
    const TPlotArea& area_;
    const TChartScale& scale_;
    int axisMode_;
    std::vector<std::vector<QPoint>> lines_{1};
};

} // namespace

std::vector<std::vector<QPoint>> PlotPolylines(std::span<const QPointF> points, const TPlotArea& area,
                                               const TChartScale& scale, int axisMode)
{
    const int leftEdge = std::min(area.Left, area.Left + area.Width);
    const int rightEdge = std::max(area.Left, area.Left + area.Width);
    TPixelLines lines(area, scale, axisMode);
    if (points.size() <= static_cast<std::size_t>(rightEdge - leftEdge + 1)) {
        for (const QPointF& point : points)
            lines.Add(point);
        return lines.Take();
    }

    const TAxisScaling xScaling = XScaling(axisMode);
    const TYPixels yPixels(area, scale, YScaling(axisMode));
    // The column a point's X falls into, the points beyond each edge in one.
    const auto columnOf = [&](std::size_t k) -> std::optional<int> {
        const auto px = MapX(points[k].x(), area, scale, xScaling);
        if (!px)
            return std::nullopt;
        return std::clamp(*px, leftEdge - 1, rightEdge + 1);
    };
    // With X rising, as in every run, MapX keeps the order, so a column's
    // points follow each other and where they end is searched, not mapped.
    const bool rising = XRising(points);
    const auto columnEnd = [&](std::size_t k, int column) {
        if (!rising)
            return k + 1;
        std::size_t inside = k;
        std::size_t step = 1;
        std::size_t beyond = k + 1;
        while (beyond < points.size() && columnOf(beyond) == column) {
            inside = beyond;
            step *= 2;
            beyond = inside + step;
        }
        beyond = std::min(beyond, points.size());
        while (beyond - inside > 1) {
            const std::size_t middle = inside + (beyond - inside) / 2;
            (columnOf(middle) == column ? inside : beyond) = middle;
        }
        return beyond;
    };

    std::optional<TColumnStretch> stretch;
    // Mapped again one by one: a lowest value has the lowest pixel, as MapY never turns its order over.
    const auto endStretch = [&] {
        if (!stretch)
            return;
        std::array<std::size_t, 4> kept{stretch->First, std::min(stretch->Lowest, stretch->Highest),
                                        std::max(stretch->Lowest, stretch->Highest), stretch->Last};
        const auto end = std::unique(kept.begin(), kept.end());
        for (auto k = kept.begin(); k != end; ++k)
            lines.Add(points[*k]);
        stretch.reset();
    };
    const auto breakLine = [&] {
        endStretch();
        lines.Break();
    };
    for (std::size_t k = 0; k < points.size();) {
        const auto column = columnOf(k);
        if (!column) {
            breakLine();
            ++k;
            continue;
        }
        if (stretch && stretch->Column != *column)
            endStretch();
        const std::size_t end = columnEnd(k, *column);
        for (; k < end; ++k) {
            const double y = points[k].y();
            if (!yPixels.Has(y)) {
                breakLine();
                continue;
            }
            if (!stretch) {
                stretch = TColumnStretch{*column, k, k, k, k, y, y};
                continue;
            }
            // The extremes come from the points before the last: the line
            // goes on from theirs within the column, as through every point.
            const double lastY = points[stretch->Last].y();
            if (lastY < stretch->LowestY) {
                stretch->Lowest = stretch->Last;
                stretch->LowestY = lastY;
            }
            if (lastY > stretch->HighestY) {
                stretch->Highest = stretch->Last;
                stretch->HighestY = lastY;
            }
            stretch->Last = k;
        }
    }
    endStretch();
    return lines.Take();
}
