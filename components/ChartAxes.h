#pragma once

#include "Canvas.h"
#include "ChartScale.h"

#include <QString>

// Axis drawing shared by the charts. Each call draws with the pen, font and
// brush that the canvas holds; text cells are opaque in the brush colour.

// Vertical grid lines at the ticks of the X range, each labelled centred
// below the plot area, then the X axis line and its caption.
void DrawLinearXAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale,
                     const QString& captionX);

// Horizontal grid lines at the ticks of the Y range, each labelled right
// aligned left of the axis on the line's height, then the Y axis line and
// its caption written upwards.
void DrawLinearYAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale,
                     const QString& captionY);

// Logarithmic X axis: each decade's power of ten labelled half a line below
// the plot area, vertical grid lines at 2 to 10 times it, Xmax labelled again
// at the right edge, then the X axis line and its caption.
void DrawLogXAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale, const QString& captionX);

// Logarithmic Y axis: Ymin and its multiples by ten labelled just below their
// lines, horizontal grid lines at 2 to 10 times each, Ymax labelled at the
// top, then the Y axis line and its caption.
void DrawLogYAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale, const QString& captionY);

// The X axis line along the bottom of the plot area and the caption centred
// under the labels, in the text alignment in force.
void DrawXAxisLineAndCaption(TCanvas& canvas, const TPlotArea& area, const QString& captionX);

// The Y axis line along the left of the plot area and the caption written
// upwards, centred on the plot area's height, its cell's bottom facing the axis.
void DrawYAxisLineAndCaption(TCanvas& canvas, const TPlotArea& area, const QString& captionY);

// Writes the text turned 90 degrees counter-clockwise at (x, y) under the
// text alignment in force; an empty or blank text draws nothing.
void DrawVerticalText(TCanvas& canvas, int x, int y, const QString& text);
