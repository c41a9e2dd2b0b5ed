#include "Chart.h"

#include "ChartAxes.h"

namespace {

constexpr int MarginLeft = 60;
constexpr int MarginTop = 30;
constexpr int MarginBottom = 50;

// Grid step of an axis: the given one, or a tenth of the range.
double GridStep(double div, double min, double max)
{
    return div > 0 ? div : (max - min) / 10;
}

} // namespace

TChart::TChart(QWidget* parent, int marginRight, const TChartScale& startScale)
    : TGraphicControl(parent)
    , marginRight_(marginRight)
    , activeScale_(startScale)
{
    resize(300, 200);
    font_.Name = QStringLiteral("ARIAL");
}

void TChart::SetColor(TColor color) { Change(color_, color); }
void TChart::SetColorGrid(TColor color) { Change(colorGrid_, color); }
void TChart::SetColorText(TColor color) { Change(colorText_, color); }
void TChart::SetColorPoint(TColor color) { colorPoint_ = color; }
void TChart::SetColorLine(TColor color) { colorLine_ = color; }
void TChart::SetSample(bool sample) { Change(sample_, sample); }
void TChart::SetXmin(double value) { Change(xmin_, value); }
void TChart::SetXmax(double value) { Change(xmax_, value); }
void TChart::SetXdiv(double value) { Change(xdiv_, value); }
void TChart::SetYmin(double value) { Change(ymin_, value); }
void TChart::SetYmax(double value) { Change(ymax_, value); }
void TChart::SetYdiv(double value) { Change(ydiv_, value); }

void TChart::PlotLine(double x1, double y1, double x2, double y2)
{
    if (renderCanvas_) {
        PlotLineOn(*renderCanvas_, x1, y1, x2, y2);
        return;
    }
    {
        TCanvas canvas(PresentedFrame());   // a new canvas draws with a 1-pixel pen
        PlotLineOn(canvas, x1, y1, x2, y2);
    }
    update();
}

void TChart::Paint()
{
    QImage frame = NewFrame();
    {
        TCanvas canvas(frame);
        PaintOn(canvas);
    }
    Present(std::move(frame));
}

void TChart::Render(TCanvas& canvas)
{
    PaintOn(canvas);
    renderCanvas_ = &canvas;
    emit OnPainted();
    renderCanvas_ = nullptr;
}

void TChart::PaintOn(TCanvas& canvas)
{
    plotArea_ = {MarginLeft, MarginTop, width() - MarginLeft - marginRight_, height() - MarginTop - MarginBottom};

    canvas.SetBrushStyle(TBrushStyle::bsSolid);
    canvas.SetBrushColor(color_);
    canvas.FillRect({0, 0, width(), height()});

    canvas.SetPenWidth(1);
    canvas.SetPenColor(colorGrid_);
    TFont font = font_;
    font.Color = colorText_;
    canvas.SetFont(font);

    DrawAxes(canvas);

    if (sample_)
        DrawSample(canvas);
}

void TChart::DrawAxes(TCanvas& canvas)
{
    // Refused ranges draw no axes and keep the last accepted scale for PlotLine.
    // Nothing below can fail: points without a pixel are skipped and the grid
    // loops are bounded, so the paint always goes on to its sample.
    const bool logX = XScaling(axisMode_) == TAxisScaling::Logarithmic;
    const bool logY = YScaling(axisMode_) == TAxisScaling::Logarithmic;
    if (!(xmax_ > xmin_) || !(ymax_ > ymin_))
        return;
    if ((logX && !(xmin_ > 0)) || (logY && !(ymin_ > 0)))
        return;
    activeScale_ = {xmin_, xmax_, ymin_, ymax_, GridStep(xdiv_, xmin_, xmax_), GridStep(ydiv_, ymin_, ymax_)};
    if (logX)
        DrawLogXAxis(canvas, plotArea_, activeScale_, captionX_);
    else
        DrawLinearXAxis(canvas, plotArea_, activeScale_, captionX_);
    if (logY)
        DrawLogYAxis(canvas, plotArea_, activeScale_, captionY_);
    else
        DrawLinearYAxis(canvas, plotArea_, activeScale_, captionY_);
}

void TChart::PlotLineOn(TCanvas& canvas, double x1, double y1, double x2, double y2) const
{
    const auto from = MapPoint(x1, y1, plotArea_, activeScale_, axisMode_);
    const auto to = MapPoint(x2, y2, plotArea_, activeScale_, axisMode_);
    if (!from || !to)
        return;
    canvas.SetPenColor(colorLine_);
    canvas.MoveTo(from->x(), from->y());
    canvas.LineTo(to->x(), to->y());
}

void TChart::PlotMarkerOn(TCanvas& canvas, double x, double y, TMarkerOptions markers, int size) const
{
    const auto centre = MapPoint(x, y, plotArea_, activeScale_, axisMode_);
    if (!centre)
        return;
    canvas.SetPenColor(colorPoint_);
    DrawMarker(canvas, *centre, markers, size);
}
