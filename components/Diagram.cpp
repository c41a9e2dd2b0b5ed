#include "Diagram.h"

namespace {

constexpr int MarginRight = 30;
constexpr int MarkerHalfSize = 4;

} // namespace

TDiagram::TDiagram(QWidget* parent)
    : TChart(parent, MarginRight, TChartScale{})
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
