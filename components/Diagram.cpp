#include "Diagram.h"

#include "ChartAxes.h"

namespace {

constexpr int MarginLeft = 60;
constexpr int MarginRight = 30;
constexpr int MarginTop = 30;
constexpr int MarginBottom = 50;
constexpr int MarkerHalfSize = 4;

// Grid step of an axis: the given one, or a tenth of the range.
double GridStep(double div, double min, double max)
{
    return div > 0 ? div : (max - min) / 10;
}

} // namespace

TDiagram::TDiagram(QWidget* parent)
    : TGraphicControl(parent)
{
    resize(300, 200);
    font_.Name = QStringLiteral("ARIAL");
}

template <typename T>
void TDiagram::Change(T& property, const T& value)
{
    if (value == property)
        return;
    property = value;
    Paint();
}

void TDiagram::SetColor(TColor color) { Change(color_, color); }
void TDiagram::SetColorGrid(TColor color) { Change(colorGrid_, color); }
void TDiagram::SetColorText(TColor color) { Change(colorText_, color); }
void TDiagram::SetColorPoint(TColor color) { colorPoint_ = color; }
void TDiagram::SetColorLine(TColor color) { colorLine_ = color; }
void TDiagram::SetSample(bool sample) { Change(sample_, sample); }
void TDiagram::SetXmin(double value) { Change(xmin_, value); }
void TDiagram::SetXmax(double value) { Change(xmax_, value); }
void TDiagram::SetXdiv(double value) { Change(xdiv_, value); }
void TDiagram::SetYmin(double value) { Change(ymin_, value); }
void TDiagram::SetYmax(double value) { Change(ymax_, value); }
void TDiagram::SetYdiv(double value) { Change(ydiv_, value); }

void TDiagram::PlotLine(double x1, double y1, double x2, double y2)
{
    {
        TCanvas canvas(PresentedFrame());   // a new canvas draws with a 1-pixel pen
        PlotLineOn(canvas, x1, y1, x2, y2);
    }
    update();
}

void TDiagram::Paint()
{
    QImage frame = NewFrame();
    {
        TCanvas canvas(frame);
        PaintOn(canvas);
    }
    Present(std::move(frame));
}

void TDiagram::PaintOn(TCanvas& canvas)
{
    plotArea_ = {MarginLeft, MarginTop, width() - MarginLeft - MarginRight,
                 height() - MarginTop - MarginBottom};

    canvas.SetBrushStyle(TBrushStyle::bsSolid);
    canvas.SetBrushColor(color_);
    canvas.FillRect({0, 0, width(), height()});

    canvas.SetPenWidth(1);
    canvas.SetPenColor(colorGrid_);
    TFont font = font_;
    font.Color = colorText_;
    canvas.SetFont(font);

    DrawAxes(canvas);

    if (sample_) {
        PlotLineOn(canvas, 10, 10, 25, 25);
        PlotMarker(canvas, 25, 25);
    }
}

void TDiagram::DrawAxes(TCanvas& canvas)
{
    // Invalid ranges draw no axes and keep the last accepted scale for PlotLine.
    // Nothing below can fail: points without a pixel are skipped and the grid
    // loops are bounded, so the paint always goes on to its sample.
    if (!(xmax_ > xmin_) || !(ymax_ > ymin_))
        return;
    activeScale_ = {xmin_, xmax_, ymin_, ymax_, GridStep(xdiv_, xmin_, xmax_), GridStep(ydiv_, ymin_, ymax_)};
    DrawLinearXAxis(canvas, plotArea_, activeScale_, captionX_);
    DrawLinearYAxis(canvas, plotArea_, activeScale_, captionY_);
}

void TDiagram::PlotLineOn(TCanvas& canvas, double x1, double y1, double x2, double y2) const
{
    const auto from = MapPoint(x1, y1, plotArea_, activeScale_);
    const auto to = MapPoint(x2, y2, plotArea_, activeScale_);
    if (!from || !to)
        return;
    canvas.SetPenColor(colorLine_);
    canvas.MoveTo(from->x(), from->y());
    canvas.LineTo(to->x(), to->y());
}

// A diamond: its sides run from the top corner clockwise round to the top again.
void TDiagram::PlotMarker(TCanvas& canvas, double x, double y) const
{
    const auto centre = MapPoint(x, y, plotArea_, activeScale_);
    if (!centre)
        return;
    const int px = centre->x();
    const int py = centre->y();
    canvas.SetPenColor(colorPoint_);
    canvas.MoveTo(px, py - MarkerHalfSize);
    canvas.LineTo(px + MarkerHalfSize, py);
    canvas.LineTo(px, py + MarkerHalfSize);
    canvas.LineTo(px - MarkerHalfSize, py);
    canvas.LineTo(px, py - MarkerHalfSize);
}
