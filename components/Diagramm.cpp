#include "Diagramm.h"

namespace {

constexpr int DiagrammMarginRight = 60;
// Until a paint accepts the ranges, PlotLine maps by 0 .. 5 on both axes.
constexpr TChartScale StartScale{0, 5, 0, 5, 0, 0};

// The axis mode holds the X axis in bit 0, where the type names it first.
int AxisModeOf(TDiaType typ)
{
    switch (typ) {
    case XLinYLin:
        return 0;
    case XLinYLog:
        return LogYAxis;
    case XLogYLin:
        return LogXAxis;
    case XLogYLog:
        return LogXAxis | LogYAxis;
    }
    return 0;
}

} // namespace

TDiagramm::TDiagramm(QWidget* parent)
    : TChart(parent, DiagrammMarginRight, StartScale)
{
}

void TDiagramm::SetTyp(TDiaType typ)
{
    if (typ == typ_)
        return;
    typ_ = typ;
    SetAxisMode(AxisModeOf(typ));
    Repaint();
}

void TDiagramm::SetMarker(TMarkerOptions marker)
{
    Change(marker_, marker);
}

// At run time a new size waits for the next paint; there is no design time
// here that would ask for one.
void TDiagramm::SetMarkerGroesse(int size)
{
    if (size >= 0)
        markerGroesse_ = size;
}

void TDiagramm::Repaint()
{
    Invalidate();
}

void TDiagramm::DrawSample(TCanvas& canvas)
{
    const TChartScale& scale = ActiveScale();
    PlotLineOn(canvas, scale.Xmin, scale.Ymin, scale.Xmax, scale.Ymax);
    PlotMarkerOn(canvas, scale.Xmin, scale.Ymin, marker_, markerGroesse_);
    PlotMarkerOn(canvas, scale.Xmax, scale.Ymax, marker_, markerGroesse_);
}
