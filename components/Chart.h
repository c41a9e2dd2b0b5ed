#pragma once

#include "Canvas.h"
#include "ChartMarkers.h"
#include "ChartScale.h"
#include "Colors.h"
#include "GraphicControl.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QKeyEvent;
class QMouseEvent;

// The reading a chart's cursor stands on, in data coordinates, and the label
// that names it; a missing reading has no value and shows as its line alone.
struct TChartCursor {
    double X = 0;
    std::optional<double> Y;
    QString Label;

    bool operator==(const TChartCursor&) const = default;
};

// A range of readings the owner selected: its band from one X to the other,
// a line through data points drawn over it (the fitted line, which a
// logarithmic axis bends), and the box of its figures, a line of text each.
struct TChartRange {
    double FromX = 0;
    double ToX = 0;
    std::vector<QPointF> Line;
    QStringList Figures;

    bool operator==(const TChartRange&) const = default;
};

// The part of the data a chart is zoomed into: its X and Y ranges in place
// of the chart's own while set.
struct TChartZoom {
    double Xmin = 0;
    double Xmax = 0;
    double Ymin = 0;
    double Ymax = 0;

    bool operator==(const TChartZoom&) const = default;
};

// One line of a chart's legend: a curve's colour and what it shows.
struct TChartLegendEntry {
    QString Text;
    TColor Colour;

    bool operator==(const TChartLegendEntry&) const = default;
};

// Where a key asks a chart's cursor to go.
enum class TCursorMove { Previous, Next, First, Last };

// What the line charts share. A chart draws the frame of a chart only:
// background, numbered grid, axis lines and captions. It keeps no data; the
// owner draws its curve with PlotLine, in data coordinates, from OnPainted,
// which fires after every paint. A derived chart decides when a changed
// property shows (Repaint) and what the sample is (DrawSample).
class TChart : public TGraphicControl {
    Q_OBJECT
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor ColorGrid() const { return colorGrid_; }
    void SetColorGrid(TColor color);
    TColor ColorText() const { return colorText_; }
    void SetColorText(TColor color);
    // Used by the next marker or segment; nothing is repainted.
    TColor ColorPoint() const { return colorPoint_; }
    void SetColorPoint(TColor color);
    TColor ColorLine() const { return colorLine_; }
    void SetColorLine(TColor color);
    // When set, every paint adds a sample segment and markers.
    bool Sample() const { return sample_; }
    void SetSample(bool sample);

    // Captions show at the next paint; setting one does not repaint.
    const QString& CaptionX() const { return captionX_; }
    void SetCaptionX(const QString& caption) { captionX_ = caption; }
    const QString& CaptionY() const { return captionY_; }
    void SetCaptionY(const QString& caption) { captionY_ = caption; }
    // Kept, never drawn.
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    // Ranges are stored as given; a maximum not above its minimum, or a
    // minimum of 0 or less on a logarithmic axis, makes the next paint skip
    // the axes. A step of 0 or less means a tenth of the range.
    double Xmin() const { return xmin_; }
    void SetXmin(double value);
    double Xmax() const { return xmax_; }
    void SetXmax(double value);
    double Xdiv() const { return xdiv_; }
    void SetXdiv(double value);
    double Ymin() const { return ymin_; }
    void SetYmin(double value);
    double Ymax() const { return ymax_; }
    void SetYmax(double value);
    double Ydiv() const { return ydiv_; }
    void SetYdiv(double value);

    // Established by the last paint: the plot area by every paint, the scale
    // by the last one whose ranges were accepted.
    const TPlotArea& PlotArea() const { return plotArea_; }
    const TChartScale& ActiveScale() const { return activeScale_; }
    // Which axes map logarithmically (LogXAxis, LogYAxis bits); it takes
    // effect at once, also for PlotLine under the scale of the last paint.
    int AxisMode() const { return axisMode_; }

    // Draws one segment in ColorLine straight into the shown frame, by the
    // scale of the last accepted paint; the next paint wipes it. A point
    // without a pixel (NaN, no accepted scale yet, or 0 or less on a
    // logarithmic axis) leaves the whole segment out.
    void PlotLine(double x1, double y1, double x2, double y2);
    // The joined line through the points, drawn as PlotLine draws each of its
    // segments but on one canvas; a point without a pixel breaks the line
    // there. A line of more points than the plot area has pixel columns draws
    // each column's lowest and highest point (PlotPolylines), so that its
    // lines are bounded by the width.
    void PlotPolyline(std::span<const QPointF> points);

    void Paint() override;
    // Draws the chart at the control's size on any canvas and takes its
    // plot area and scale from that paint; OnPainted is left to Paint.
    void PaintOn(TCanvas& canvas);
    // Draws the chart as the screen shows it, the owner's curve and the
    // cursor included, on another canvas of the control's size (a picture
    // file, a page): a paint whose OnPainted sends PlotLine to that canvas.
    void Render(TCanvas& canvas);

    // The cursor over the kept picture: setting it redraws that alone. The
    // owner places it, on the reading the pointer or a key asks for.
    const std::optional<TChartCursor>& Cursor() const { return cursor_; }
    void SetCursor(std::optional<TChartCursor> cursor);
    // While set, the axes span the zoom's ranges with grid steps of a tenth
    // of each, the chart's own ranges and steps wait, and the curve and the
    // fitted line keep inside the plot area. Shows as a changed range does.
    const std::optional<TChartZoom>& Zoom() const { return zoom_; }
    void SetZoom(std::optional<TChartZoom> zoom);

    // The selected range over the kept picture, drawn beneath the cursor.
    const std::optional<TChartRange>& Range() const { return range_; }
    void SetRange(std::optional<TChartRange> range);
    // A legend in the plot area's top right corner: a short line in each
    // entry's colour and its text, one entry a row, on an opaque box so the
    // grid does not run through it; none while empty.
    const std::vector<TChartLegendEntry>& Legend() const { return legend_; }
    void SetLegend(std::vector<TChartLegendEntry> legend);
    // Dashed lines across the plot area at these X of the data (where a
    // recording began anew), beneath the range and the cursor; a mark
    // outside the shown X range is left out.
    const std::vector<double>& Marks() const { return marks_; }
    void SetMarks(std::vector<double> xs);
    // The marks, the range's band, line and box, the legend, then the
    // cursor's line, its mark on the curve and its label, by the scale of
    // the last paint.
    void DrawOverlayOn(TCanvas& canvas) const;

signals:
    // The pointer is over the plot area, at this X of the data.
    void OnPointed(double x);
    // A drag across the plot area, from where the button went down to here.
    void OnDragged(double fromX, double toX);
    // A key asks the cursor to go on; with Shift, taking the range along.
    void OnCursorMove(TCursorMove move, bool extend);
    // Escape: no range any more.
    void OnRangeCleared();

protected:
    TChart(QWidget* parent, int marginRight, const TChartScale& startScale);

    // Shows a changed property: at once or at a later paint.
    virtual void Repaint() = 0;
    // Draws the sample of a paint with Sample set.
    virtual void DrawSample(TCanvas& canvas) = 0;

    // Stores a new value and repaints; an equal value changes nothing.
    template <typename T>
    void Change(T& property, const T& value)
    {
        if (value == property)
            return;
        property = value;
        Repaint();
    }

    void SetAxisMode(int axisMode) { axisMode_ = axisMode; }

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void PlotLineOn(TCanvas& canvas, double x1, double y1, double x2, double y2) const;
    void PlotPolylineOn(TCanvas& canvas, std::span<const QPointF> points) const;
    // The markers in ColorPoint around the pixel of (x, y), if it has one.
    void PlotMarkerOn(TCanvas& canvas, double x, double y, TMarkerOptions markers, int size) const;

private:
    void DrawAxes(TCanvas& canvas);

    int marginRight_;
    TColor color_ = clWindow;
    TColor colorGrid_ = clGray;
    TColor colorText_ = clBlack;
    TColor colorPoint_ = clMaroon;
    TColor colorLine_ = clGreen;
    bool sample_ = false;
    QString captionX_ = QStringLiteral("X-Achse");
    QString captionY_ = QStringLiteral("Y-Achse");
    QString caption_ = QStringLiteral("Titel");
    double xmin_ = 0;
    double xmax_ = 100;
    double xdiv_ = 0;
    double ymin_ = 0;
    double ymax_ = 100;
    double ydiv_ = 0;

    TFont font_;
    TCanvas* renderCanvas_ = nullptr;   // where PlotLine draws during Render
    TPlotArea plotArea_;
    TChartScale activeScale_;
    int axisMode_ = 0;
    std::optional<TChartCursor> cursor_;
    std::optional<TChartRange> range_;
    std::optional<TChartZoom> zoom_;
    std::vector<TChartLegendEntry> legend_;
    std::vector<double> marks_;
    // Where a drag began, while the button is down.
    std::optional<double> dragFrom_;

    // Draws into the shown frame, or during Render onto its canvas.
    void PlotOnFrame(const std::function<void(TCanvas&)>& plot);
    // Stores a part of the overlay and shows it; an equal value changes nothing.
    template <typename T>
    void ChangeOverlay(T& part, T value);
    // The data X under a point of the plot area; none outside it.
    std::optional<double> PlotX(QPoint at) const;
    // The pixel column of a data X in the plot area; none outside it.
    std::optional<int> PlotPixelX(double x) const;
    // Zoomed, a line keeps inside the plot area (true: the canvas is
    // limited until SetClip lifts it); unzoomed it may pass its edges, as the
    // chart always let it.
    bool ClipToPlot(TCanvas& canvas) const;
    // Whether there is anything to draw over the kept picture.
    bool HasOverlay() const;
    void DrawMarksOn(TCanvas& canvas) const;
    void DrawRangeOn(TCanvas& canvas) const;
    void DrawLegendOn(TCanvas& canvas) const;
    void DrawCursorOn(TCanvas& canvas) const;
};
