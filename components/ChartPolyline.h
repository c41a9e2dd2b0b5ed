#pragma once

#include "ChartScale.h"

#include <QPointF>

#include <span>
#include <vector>

// The pixel polylines that draw a joined line through the data points on the
// plot area, in their order, broken where a point has no pixel (MapPoint).
// Where there are no more points than the plot area has pixel columns, they
// are the points themselves, each mapped. Where there are more, each
// unbroken stretch of points in one column keeps its first point, the lowest
// and the highest of those before its last, and its last, in their order:
// the column shows the vertical line between its extremes, drawn as the line
// through all its points draws it, neighbouring columns stay joined, every
// peak and every break stays, and the polylines hold at most four points a
// column. The points beyond the left edge count as one column, and so do
// those beyond the right edge, so that a zoom into a long run costs no more
// than its width.
std::vector<std::vector<QPoint>> PlotPolylines(std::span<const QPointF> points, const TPlotArea& area,
                                               const TChartScale& scale, int axisMode);
