#include "Chart.h"

#include "ChartAxes.h"
#include "ChartPolyline.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

constexpr int MarginLeft = 60;
constexpr int MarginTop = 30;
constexpr int MarginBottom = 50;

// The cursor's look: a line in its own colour, a ring on the curve and the
// label in a tooltip's colours at the top of the plot area.
constexpr TColor CursorColor = clBlue;
constexpr int CursorRing = 3;
constexpr TColor LabelBackground = 0xE1FFFF;
constexpr int LabelGap = 4;
// The range: strips along the plot area's top and bottom edges, lines at its
// ends, the fitted line in red and the box of figures below the labels' row.
constexpr TColor BandColor = 0xF5D9B0;
constexpr TColor BandEdgeColor = 0xE0A060;
constexpr int BandStrip = 5;
constexpr TColor FittedLineColor = clRed;
constexpr int BoxPadding = 3;
// A restart's mark: dashes in orange, apart from the curve, the grid, the
// cursor and the fitted line.
constexpr TColor MarkColor = 0x0080FF;
constexpr int MarkDash = 4;
constexpr int MarkGap = 3;
// The legend's line of an entry, ahead of its text.
constexpr int SwatchLength = 16;
constexpr int SwatchThickness = 2;
constexpr int SwatchGap = 4;

// To assistive technology a chart is a chart whose value is the reading under
// its cursor; its description adds the figures of the range selected and
// the legend's entries.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(TChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Value && t != QAccessible::Description)
            return QAccessibleWidget::text(t);
        const TChart* chart = static_cast<const TChart*>(widget());
        QStringList parts;
        if (chart->Cursor())
            parts << chart->Cursor()->Label;
        if (t == QAccessible::Description) {
            if (chart->Range())
                parts << chart->Range()->Figures;
            for (const TChartLegendEntry& entry : chart->Legend())
                parts << entry.Text;
        }
        return parts.join(u'\n');
    }
};

QAccessibleInterface* ChartInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(TChart::staticMetaObject.className()))
        return nullptr;
    return new ChartAccessible(static_cast<TChart*>(object));
}

// A box in the labels' background with a line of text a row: where it lies
// and how its rows are spaced.
struct TTextBox {
    int Left = 0;
    int Top = 0;
    int LineHeight = 0;

    int RowTop(int row) const { return Top + BoxPadding + row * LineHeight; }
};

// The height of a line of text in the canvas's font, accents and descenders included.
int LineHeight(const TCanvas& canvas)
{
    return canvas.TextHeight(QStringLiteral("Ág"));
}

// Draws the box with its left edge, or its right one, at x and the texts
// `indent` further in than its padding.
TTextBox DrawTextBox(TCanvas& canvas, const TFont& font, int x, bool rightEdge, int top, int indent,
                     const QStringList& lines)
{
    canvas.SetFont(font);
    const int lineHeight = LineHeight(canvas);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, canvas.TextWidth(line));
    width += indent + 2 * BoxPadding;
    const TTextBox box{rightEdge ? x - width : x, top, lineHeight};
    canvas.SetPenWidth(1);
    canvas.SetPenColor(clGray);
    canvas.SetBrushStyle(TBrushStyle::bsSolid);
    canvas.SetBrushColor(LabelBackground);
    canvas.Rectangle(box.Left, top, box.Left + width, box.RowTop(static_cast<int>(lines.size())) + BoxPadding);
    canvas.SetTextAlign({THorzAlign::taLeft, TVertAlign::taTop});
    for (int row = 0; row < lines.size(); ++row)
        canvas.TextOut(box.Left + BoxPadding + indent, box.RowTop(row), lines[row]);
    return box;
}

// The labels' and the boxes' font: the chart's, in black.
TFont LabelFont(const TFont& chartFont)
{
    TFont font = chartFont;
    font.Color = clBlack;
    return font;
}

// The boxes' top edge, below the row of the cursor's label.
int BoxTop(TCanvas& canvas, const TFont& labelFont, const TPlotArea& area)
{
    canvas.SetFont(labelFont);
    return area.Top + 2 + LineHeight(canvas) + LabelGap;
}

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
    // Installed once; the first chart asked for its interface already finds it.
    QAccessible::installFactory(ChartInterface);
    resize(300, 200);
    font_.Name = QStringLiteral("ARIAL");
    // The cursor follows the pointer without a button held, and the keys
    // once Tab or a click has come here.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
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
void TChart::SetZoom(std::optional<TChartZoom> zoom) { Change(zoom_, zoom); }

bool TChart::ClipToPlot(TCanvas& canvas) const
{
    if (zoom_)
        canvas.SetClip(TRect{plotArea_.Left, plotArea_.Top, plotArea_.Left + plotArea_.Width + 1,
                             plotArea_.Top + plotArea_.Height + 1});
    return zoom_.has_value();
}

void TChart::PlotOnFrame(const std::function<void(TCanvas&)>& plot)
{
    if (renderCanvas_) {
        plot(*renderCanvas_);
        return;
    }
    {
        TCanvas canvas(PresentedFrame());   // a new canvas draws with a 1-pixel pen
        plot(canvas);
    }
    update();
}

void TChart::PlotLine(double x1, double y1, double x2, double y2)
{
    PlotOnFrame([&](TCanvas& canvas) { PlotLineOn(canvas, x1, y1, x2, y2); });
}

void TChart::PlotPolyline(std::span<const QPointF> points)
{
    PlotOnFrame([&](TCanvas& canvas) { PlotPolylineOn(canvas, points); });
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
    DrawOverlayOn(canvas);
}

template <typename T>
void TChart::ChangeOverlay(T& part, T value)
{
    if (value == part)
        return;
    part = std::move(value);
    // The kept picture stays; only the screen's copy of it is drawn again.
    update();
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void TChart::SetCursor(std::optional<TChartCursor> cursor) { ChangeOverlay(cursor_, std::move(cursor)); }

void TChart::SetRange(std::optional<TChartRange> range) { ChangeOverlay(range_, std::move(range)); }

void TChart::SetLegend(std::vector<TChartLegendEntry> legend) { ChangeOverlay(legend_, std::move(legend)); }

void TChart::SetMarks(std::vector<double> xs) { ChangeOverlay(marks_, std::move(xs)); }

void TChart::DrawRangeOn(TCanvas& canvas) const
{
    if (!range_)
        return;
    const TAxisScaling scaling = XScaling(axisMode_);
    const auto from = MapX(std::min(range_->FromX, range_->ToX), plotArea_, activeScale_, scaling);
    const auto to = MapX(std::max(range_->FromX, range_->ToX), plotArea_, activeScale_, scaling);
    if (!from || !to)
        return;
    const int left = std::max(*from, plotArea_.Left);
    const int right = std::min(*to, plotArea_.Left + plotArea_.Width);
    const int bottom = plotArea_.Top + plotArea_.Height;
    if (left <= right) {
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        canvas.SetBrushColor(BandColor);
        canvas.FillRect({left, plotArea_.Top, right + 1, plotArea_.Top + BandStrip});
        canvas.FillRect({left, bottom - BandStrip + 1, right + 1, bottom + 1});
        canvas.SetPenWidth(1);
        canvas.SetPenColor(BandEdgeColor);
        for (const int edge : {left, right}) {
            canvas.MoveTo(edge, plotArea_.Top);
            canvas.LineTo(edge, bottom + 1);
        }
    }
    canvas.SetPenColor(FittedLineColor);
    const bool clipped = ClipToPlot(canvas);
    for (std::size_t k = 1; k < range_->Line.size(); ++k) {
        const auto a = MapPoint(range_->Line[k - 1].x(), range_->Line[k - 1].y(), plotArea_, activeScale_, axisMode_);
        const auto b = MapPoint(range_->Line[k].x(), range_->Line[k].y(), plotArea_, activeScale_, axisMode_);
        if (!a || !b)
            continue;
        canvas.MoveTo(a->x(), a->y());
        canvas.LineTo(b->x(), b->y());
    }
    if (clipped)
        canvas.SetClip(std::nullopt);
    if (range_->Figures.isEmpty())
        return;
    const TFont font = LabelFont(font_);
    DrawTextBox(canvas, font, plotArea_.Left + LabelGap, false, BoxTop(canvas, font, plotArea_), 0, range_->Figures);
}

void TChart::DrawMarksOn(TCanvas& canvas) const
{
    const int bottom = plotArea_.Top + plotArea_.Height + 1;
    canvas.SetPenWidth(1);
    canvas.SetPenColor(MarkColor);
    for (const double at : marks_) {
        const auto x = PlotPixelX(at);
        if (!x)
            continue;
        for (int y = plotArea_.Top; y < bottom; y += MarkDash + MarkGap) {
            canvas.MoveTo(*x, y);
            canvas.LineTo(*x, std::min(y + MarkDash, bottom));
        }
    }
}

void TChart::DrawLegendOn(TCanvas& canvas) const
{
    if (legend_.empty())
        return;
    QStringList texts;
    for (const TChartLegendEntry& entry : legend_)
        texts << entry.Text;
    const TFont font = LabelFont(font_);
    const TTextBox box = DrawTextBox(canvas, font, plotArea_.Left + plotArea_.Width - LabelGap, true,
                                     BoxTop(canvas, font, plotArea_), SwatchLength + SwatchGap, texts);
    const int swatchLeft = box.Left + BoxPadding;
    for (int row = 0; row < std::ssize(legend_); ++row) {
        const int middle = box.RowTop(row) + box.LineHeight / 2;
        canvas.SetBrushColor(legend_[static_cast<std::size_t>(row)].Colour);
        canvas.FillRect({swatchLeft, middle - SwatchThickness / 2, swatchLeft + SwatchLength,
                         middle - SwatchThickness / 2 + SwatchThickness});
    }
}

void TChart::DrawCursorOn(TCanvas& canvas) const
{
    if (!cursor_)
        return;
    const auto x = PlotPixelX(cursor_->X);
    if (!x)
        return;
    canvas.SetPenWidth(1);
    canvas.SetPenColor(CursorColor);
    canvas.MoveTo(*x, plotArea_.Top);
    canvas.LineTo(*x, plotArea_.Top + plotArea_.Height + 1);
    if (cursor_->Y) {
        if (const auto centre = MapPoint(cursor_->X, *cursor_->Y, plotArea_, activeScale_, axisMode_)) {
            canvas.SetBrushStyle(TBrushStyle::bsSolid);
            canvas.SetBrushColor(color_);
            DrawMarker(canvas, *centre, {mtKreis}, CursorRing);
        }
    }
    canvas.SetFont(LabelFont(font_));
    canvas.SetBrushStyle(TBrushStyle::bsSolid);
    canvas.SetBrushColor(LabelBackground);
    // Right of the line, or left of it where the plot area ends first.
    const bool fitsRight = *x + LabelGap + canvas.TextWidth(cursor_->Label) <= plotArea_.Left + plotArea_.Width;
    canvas.SetTextAlign({fitsRight ? THorzAlign::taLeft : THorzAlign::taRight, TVertAlign::taTop});
    canvas.TextOut(fitsRight ? *x + LabelGap : *x - LabelGap, plotArea_.Top + 2, cursor_->Label);
}

void TChart::DrawOverlayOn(TCanvas& canvas) const
{
    DrawMarksOn(canvas);
    DrawRangeOn(canvas);
    DrawLegendOn(canvas);
    DrawCursorOn(canvas);
}

std::optional<int> TChart::PlotPixelX(double x) const
{
    const auto pixel = MapX(x, plotArea_, activeScale_, XScaling(axisMode_));
    if (!pixel || *pixel < plotArea_.Left || *pixel > plotArea_.Left + plotArea_.Width)
        return std::nullopt;
    return pixel;
}

bool TChart::HasOverlay() const
{
    return cursor_ || range_ || !legend_.empty() || !marks_.empty();
}

void TChart::paintEvent(QPaintEvent* event)
{
    TGraphicControl::paintEvent(event);
    if (!HasOverlay() && !hasFocus())
        return;
    QPainter painter(this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    TCanvas canvas(painter);
    DrawOverlayOn(canvas);
}

std::optional<double> TChart::PlotX(QPoint at) const
{
    const bool inPlot = at.x() >= plotArea_.Left && at.x() <= plotArea_.Left + plotArea_.Width &&
                        at.y() >= plotArea_.Top && at.y() <= plotArea_.Top + plotArea_.Height;
    return inPlot ? UnmapX(at.x(), plotArea_, activeScale_, XScaling(axisMode_)) : std::nullopt;
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<double> x = PlotX(event->position().toPoint());
    if (!x)
        return;
    if (dragFrom_ && (event->buttons() & Qt::LeftButton))
        emit OnDragged(*dragFrom_, *x);
    else
        emit OnPointed(*x);
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    TGraphicControl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    dragFrom_ = PlotX(event->position().toPoint());
    if (dragFrom_)
        emit OnDragged(*dragFrom_, *dragFrom_);
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    TGraphicControl::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        dragFrom_.reset();
}

void TChart::keyPressEvent(QKeyEvent* event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left: emit OnCursorMove(TCursorMove::Previous, extend); return;
    case Qt::Key_Right: emit OnCursorMove(TCursorMove::Next, extend); return;
    case Qt::Key_Home: emit OnCursorMove(TCursorMove::First, extend); return;
    case Qt::Key_End: emit OnCursorMove(TCursorMove::Last, extend); return;
    case Qt::Key_Escape:
        if (range_) {
            emit OnRangeCleared();
            return;
        }
        break;
    default: break;
    }
    TGraphicControl::keyPressEvent(event);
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
    const TChartZoom ranges = zoom_.value_or(TChartZoom{xmin_, xmax_, ymin_, ymax_});
    if (!(ranges.Xmax > ranges.Xmin) || !(ranges.Ymax > ranges.Ymin))
        return;
    if ((logX && !(ranges.Xmin > 0)) || (logY && !(ranges.Ymin > 0)))
        return;
    activeScale_ = {ranges.Xmin, ranges.Xmax, ranges.Ymin, ranges.Ymax,
                    GridStep(zoom_ ? 0 : xdiv_, ranges.Xmin, ranges.Xmax),
                    GridStep(zoom_ ? 0 : ydiv_, ranges.Ymin, ranges.Ymax), zoom_.has_value()};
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
    const bool clipped = ClipToPlot(canvas);
    canvas.MoveTo(from->x(), from->y());
    canvas.LineTo(to->x(), to->y());
    if (clipped)
        canvas.SetClip(std::nullopt);
}

void TChart::PlotPolylineOn(TCanvas& canvas, std::span<const QPointF> points) const
{
    canvas.SetPenColor(colorLine_);
    const bool clipped = ClipToPlot(canvas);
    for (const std::vector<QPoint>& line : PlotPolylines(points, plotArea_, activeScale_, axisMode_))
        canvas.Polyline(line);
    if (clipped)
        canvas.SetClip(std::nullopt);
}

void TChart::PlotMarkerOn(TCanvas& canvas, double x, double y, TMarkerOptions markers, int size) const
{
    const auto centre = MapPoint(x, y, plotArea_, activeScale_, axisMode_);
    if (!centre)
        return;
    canvas.SetPenColor(colorPoint_);
    DrawMarker(canvas, *centre, markers, size);
}
