/*
 * Gives TChart a right margin, a start scale without span and a sample in fixed data coordinates,
 * whatever the scale.
 */
#include "Diagram.h"

namespace {

constexpr int DiagramMarginRight = 30;
constexpr int MarkerHalfSize = 4;

} // namespace

TDiagram::TDiagram(QWidget* parent)
    : TChart(parent, DiagramMarginRight, TChartScale{})
{
}

void TDiagram::Repaint()
{
    Paint();
}

void TDiagram::DrawSample(TCanvas& canvas)
{
    PlotLineOn(canvas, 10, 10, 25, 25);
    PlotMarkerOn(canvas, 25, 25, {mtRaute}, MarkerHalfSize);
}
